// The relationship plan as a row of its lists: 13 own columns (all shown,
// the date a date cell, the others text), then the five common document
// columns, hidden; and as a row of search results.
#pragma once

#include "crm/CRMRelationshipElement.h"

class TAdvCRMRelationshipElement : public TCRMRelationshipElement, public virtual IRichListItem {
public:
    int GetOwnColumnCount() override { return 13; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    int GetOwnColumnKind(int) override { return 0; }
    unsigned GetOwnColumnFlags(int column) override;
    // The second value of an own column: its caption.
    QVariant GetDisplayValue(int column) override;
};

class TSrchCRMRelationshipElement : public TCRMRelationshipElement {
public:
    int GetColumnCount() override { return GetListFieldCount(); }
    QString GetColumnCaption(int index) override { return GetListFieldCaption(index); }
    // The document columns, with the scale in column 6 and column 7 empty.
    QVariant GetValue(int index) override;
    int GetColumnKind(int) override { return 0; }
    unsigned GetColumnFlags(int index) override { return GetListFieldKind(index); }
};

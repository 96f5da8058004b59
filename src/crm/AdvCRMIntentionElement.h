// The intention plan as a row of its lists (14 own columns: the state with
// the record-a-contact action, the contact count with the history, the
// customer, the representative, the amount ...) and of search results.
#pragma once

#include "crm/CRMIntentionElement.h"

class TAdvCRMIntentionElement : public TCRMIntentionElement, public virtual IRichListItem {
public:
    int GetOwnColumnCount() override { return 14; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    // Hidden by default: the last-visit date, the contact person, the trade.
    int GetOwnColumnKind(int column) override { return column == 3 || column == 6 || column == 8 ? -1 : 0; }
    unsigned GetOwnColumnFlags(int column) override;
    // Column 1 the record-a-contact action, column 2 the contact history,
    // the others their captions.
    QVariant GetDisplayValue(int column) override;
};

class TSrchCRMIntentionElement : public TCRMIntentionElement {
public:
    int GetColumnCount() override { return GetListFieldCount(); }
    QString GetColumnCaption(int index) override { return GetListFieldCaption(index); }
    // The document columns, with the contact person in column 6 and column 7 empty.
    QVariant GetValue(int index) override;
    int GetColumnKind(int) override { return 0; }
    unsigned GetColumnFlags(int index) override { return GetListFieldKind(index); }
};

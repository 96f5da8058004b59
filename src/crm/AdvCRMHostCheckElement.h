// The host check plan as a row of its lists (19 own columns: the state with
// the record-a-check action, the check count with the history, the host,
// the running hours and place of the last check ...), as a search row (the
// host-document columns), and the kind's converter.
#pragma once

#include "crm/CRMHostCheckElement.h"
#include "hosts/HostSearchRow.h"
#include "hosts/HostVoucherConvert.h"

class TAdvCRMHostCheckElement : public TCRMHostCheckElement, public virtual IRichListItem {
public:
    int GetOwnColumnCount() override { return 19; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    // Hidden by default: the last check date, the engine number, the contact, phone and trade.
    int GetOwnColumnKind(int column) override { return column == 3 || (column >= 9 && column <= 13 && column != 10) ? -1 : 0; }
    unsigned GetOwnColumnFlags(int column) override;
    // Column 1 the record-a-check action, column 2 the check history, the
    // others their captions (16 "售后代表").
    QVariant GetDisplayValue(int column) override;
};

class TSrchCRMHostCheckElement : public THostSearchRow<TCRMHostCheckElement> {
public:
    // The host-document columns, with the contact in 6, 7 empty and the kind's name in 9.
    QVariant GetValue(int index) override;
};

class TCrmHostCheckConvert
    : public THostVoucherConvert<TCRMHostCheckElement, TAdvCRMHostCheckElement, TSrchCRMHostCheckElement> {
public:
    explicit TCrmHostCheckConvert(const Ref<IInterface>& book) : THostVoucherConvert(book, "TCrmHostCheckConvert") {}
};

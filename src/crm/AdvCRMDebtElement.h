// The debt plan as a row of its lists (16 own columns: the state with the
// record-a-collection action, the collection count with the history, the
// grade, the customer, both representatives, the amount ...), and the
// kind's converter.
#pragma once

#include "crm/CRMDebtElement.h"
#include "hosts/HostVoucherConvert.h"

class TAdvCRMDebtElement : public TCRMDebtElement, public virtual IRichListItem {
public:
    int GetOwnColumnCount() override { return 16; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    // Hidden by default: the last collection date, the contact person, the trade.
    int GetOwnColumnKind(int column) override { return column == 3 || column == 7 || column == 9 ? -1 : 0; }
    unsigned GetOwnColumnFlags(int column) override;
    // Column 1 the record-a-collection action, column 2 the history, the others their captions.
    QVariant GetDisplayValue(int column) override;
};

class TCRMDebtConvert : public THostVoucherConvert<TCRMDebtElement, TAdvCRMDebtElement, TAdvCRMDebtElement> {
public:
    explicit TCRMDebtConvert(const Ref<IInterface>& book) : THostVoucherConvert(book, "TCRMDebtConvert") {}
};

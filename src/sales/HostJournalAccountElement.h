// The host fund voucher (主机资金凭证): money in or out of a capital account
// against an account heading for one host. The host object sums these
// vouchers by heading. A posted voucher is not edited: the kind writes a
// voucher once, so an edit would be lost.
#pragma once

#include "product/TavVoucher.h"
#include "sales/JournalAccountVoucher.h"

class THostJournalAccountElement
    : public TJournalAccountVoucher<TTavHostVoucher, TTavDataView::HostJournalAccount, &JournalKindTables::HostJournalAccount> {
public:
    static const QUuid TypeIID;

    QUuid GetTypeIID() override { return TypeIID; }
    QUuid GetHostIID() override { return record_.Host_IID; }
    Ref<IInterface> GetEditor() override;
    QString GetHoldKey() override { return QStringLiteral("THostJournalAccountElement"); }

    // ---- The card "HostJournalAccount.htm" (14 arguments) ----
    void GetViewData(QVariant& data) override;
    QStringList CardValues();
    // The search rows: the heading's name as the company, the signed amount.
    QString SearchCompany() { return HeadingName(); }
    Currency SearchAmount() { return GetSignedAmount(); }
};

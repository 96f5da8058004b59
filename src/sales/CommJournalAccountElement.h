// The general fund voucher (一般资金凭证): the host fund voucher without a
// host, with the handler (经办人) entered in its form.
#pragma once

#include "product/TavVoucher.h"
#include "sales/JournalAccountVoucher.h"

class TCommJournalAccountElement : public TJournalAccountVoucher<TTavVoucher, TTavDataView::CommJournalAccount, &JournalKindTables::CommJournalAccount> {
public:
    static const QUuid TypeIID;

    QUuid GetTypeIID() override { return TypeIID; }
    Ref<IInterface> GetEditor() override;
    QString GetHoldKey() override { return QStringLiteral("TCommJournalAccountElement"); }

    // ---- The card "CommJournalAccount.htm" (13 arguments) ----
    void GetViewData(QVariant& data) override;
    QStringList CardValues();
};

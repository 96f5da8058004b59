/*
 * Opens the editor and builds the card of a host's fund voucher. The shared voucher base supplies
 * the common card values, and this code adds those that concern the host. GetViewData then places
 * the whole list in the card by position.
 */
#include "sales/HostJournalAccountElement.h"

#include "hosts/HostCard.h"
#include "product/TavVoucherKinds.h"
#include "sales/FmHostJournalAccount.h"
#include "sales/PreReceivedLog.h"
#include "hosts/KindRegistration.h"
#include "sales/AdvHostJournalAccountElement.h"
#include "sales/JournalAccountConverts.h"
#include "sales/JournalAccountManagers.h"

const QUuid THostJournalAccountElement::TypeIID = TavKinds::HostJournalAccount;

Ref<IInterface> THostJournalAccountElement::GetEditor()
{
    auto form = new TFmHostJournalAccount(nullptr);
    // The form is told which headings to offer before its editing interface is requested.
    form->SetExpenseHeadingsOnly(ExpenseHeadingsOnly());
    return form->EditUI();
}

QStringList THostJournalAccountElement::CardValues()
{
    QString status;
    GetStatusHtml(status);
    // These four land at positions 10 to 13, so CommonCardValues must give exactly ten values; one
    // more or less would shift the host's details into the wrong placeholders.
    return CommonCardValues() << QStringList{GetModelName(), GetHostNo(), PreReceivedLink(), status};
}

void THostJournalAccountElement::GetViewData(QVariant& data)
{
    data = Guarded(lcPreReceived(), QVariant(QString()), [&] {
        // Positions 12 and 13, the pre-received link and the status, are HTML.
        return QVariant(FillHostCard(QStringLiteral("HostJournalAccount.htm"), CardValues(), {12, 13},
                                     QStringLiteral("<h3>主机资金凭证 %0:s</h3><p>%1:s 往来单位 %3:s 金额 %4:s</p><p>摘要 %5:s</p>"
                                                    "<p>资金科目 %6:s 资金账户 %7:s %8:s %9:s</p><p>主机 %10:s %11:s</p>"
                                                    "<p>%2:s</p><p>%12:s</p><p>%13:s</p>")));
    });
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration hostJournalAccountClasses(TKindClassSet::PreReceived, [] {
    RegisterKind<TAdvHostJournalAccountElement, THostJournalAccountConvert, THostJournalAccountManager>(TavKinds::HostJournalAccount, 51, "THostJournalAccountManager");
});

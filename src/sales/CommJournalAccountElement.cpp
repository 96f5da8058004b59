/*
 * Gives the general fund voucher its edit form and its card, and registers its row class,
 * converter and manager under the voucher's kind id.
 */
#include "sales/CommJournalAccountElement.h"

#include "hosts/HostCard.h"
#include "product/TavVoucherKinds.h"
#include "sales/FmCommJournalAccount.h"
#include "sales/PreReceivedLog.h"
#include "hosts/KindRegistration.h"
#include "sales/AdvCommJournalAccountElement.h"
#include "sales/JournalAccountConverts.h"
#include "sales/JournalAccountManagers.h"

const QUuid TCommJournalAccountElement::TypeIID = TavKinds::CommJournalAccount;

Ref<IInterface> TCommJournalAccountElement::GetEditor()
{
    auto form = new TFmCommJournalAccount(nullptr);
    // The heading limit comes from the voucher and is set before the form is handed out as an edit
    // interface.
    form->SetExpenseHeadingsOnly(ExpenseHeadingsOnly());
    return form->EditUI();
}

// The order is fixed because the card picks values by position: the common values fill 0 to 9,
// then follow the handler at 10, the link at 11 and the status at 12.
QStringList TCommJournalAccountElement::CardValues()
{
    QString status;
    GetStatusHtml(status);
    return CommonCardValues() << QStringList{record_.EmployeeName, PreReceivedLink(), status};
}

void TCommJournalAccountElement::GetViewData(QVariant& data)
{
    data = Guarded(lcPreReceived(), QVariant(QString()), [&] {
        // 11 and 12 are the positions of the link and the status HTML, so they have to move
        // whenever CardValues changes its order.
        return QVariant(FillHostCard(QStringLiteral("CommJournalAccount.htm"), CardValues(), {11, 12},
                                     QStringLiteral("<h3>一般资金凭证 %0:s</h3><p>%1:s 往来单位 %3:s 金额 %4:s</p><p>摘要 %5:s</p>"
                                                    "<p>资金科目 %6:s 资金账户 %7:s %8:s %9:s</p><p>经办人 %10:s</p>"
                                                    "<p>%2:s</p><p>%11:s</p><p>%12:s</p>")));
    });
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration commJournalAccountClasses(TKindClassSet::PreReceived, [] {
    RegisterKind<TAdvCommJournalAccountElement, TCommJournalAccountConvert, TCommJournalAccountManager>(TavKinds::CommJournalAccount, 50, "TCommJournalAccountManager");
});

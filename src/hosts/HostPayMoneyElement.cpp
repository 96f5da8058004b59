/*
 * Handles a payment to a provider: its start values, its card, what a batch keeps from one payment
 * to the next, and its void. A payment split off a prepayment gives its amount back when voided,
 * so CanInValid first tries whether GiveBackSql can make that statement, and AddToVoid later makes
 * it again for the batch.
 */
#include "hosts/HostPayMoneyElement.h"

#include "core/FormatRoutines.h"
#include "core/InterfaceList.h"
#include "platform/CaughtException.h"
#include "hosts/FmHostPayMoney.h"
#include "hosts/HostCard.h"
#include "hosts/HostsClock.h"
#include "hosts/PrepaidRemainSql.h"
#include "product/TavVoucherKinds.h"
#include "hosts/AdvHostPayMoneyElement.h"
#include "hosts/HostPayMoneyConvert.h"
#include "hosts/HostPayMoneyManager.h"
#include "hosts/KindRegistration.h"

const QUuid THostPayMoneyElement::TypeIID = TavKinds::HostPayMoney;

QString THostPayMoneyElement::GetHint()
{
    return QStringLiteral("金额:%1").arg(FormatMoneyShort(record_.Amount));
}

void THostPayMoneyElement::InitNew()
{
    // The start values are set after this call, so they stand whatever it clears.
    ClearPayment();
    record_.Host_IID = QUuid();
    record_.Provider_IID = QUuid();
    record_.UseFor = QStringLiteral("主机款");
    record_.PayStyleEx = PayCash;
}

// Only builds the statement; the caller decides where it runs. The result is false without a
// connection, else what TPrepaidRemainSql answers. The amount in the remark comes from this copy
// of the payment, unlike the amount given back.
bool THostPayMoneyElement::GiveBackSql(QString& sql)
{
    auto conn = GetDataConn();
    if (!conn)
        return false;
    const QString note = QStringLiteral("%1作废付款单 %2 ,预付款增加%3")
                             .arg(ShortDateText(THostsClock::Today()), GetSN(), conn->CurrencyToSql(record_.Amount));
    // What goes back, and where, is what the stored payment says.
    const QString id = conn->GuidToSql(GetIID());
    // Makes a subselect for one column: for "Amount" it is the Amount of the V_HostPayMoney row
    // with this IID. The data base evaluates it when the statement runs.
    const auto stored = [&id](const char* column) {
        return QStringLiteral("(select %1 From V_HostPayMoney where IID=%2)").arg(QLatin1String(column), id);
    };
    return TPrepaidRemainSql::GiveBackSqlOf(*conn, stored("VPrePaidIID"), stored("Amount"), note, sql);
}

bool THostPayMoneyElement::AddToVoid(ISqlDataConn& conn, QStringList& statements)
{
    // What goes back, and where, is read from the stored row (nothing for a
    // payment split off no prepayment), whatever the copy shows.
    QString giveBack;
    if (!GiveBackSql(giveBack))
        return record_.VPrePaidIID.isNull();
    // The give-back goes ahead of the base's void statements, so its subselects read the payment
    // before those have run.
    statements << giveBack;
    return THostMoneyElement::AddToVoid(conn, statements);
}

bool THostPayMoneyElement::CanInValid(QString& text)
{
    if (!TTavHostVoucher::CanInValid(text))
        return false;
    QString giveBack;
    // The statement is made only as a trial and its text dropped. Payments without a prepayment
    // skip the trial, since they have nothing to give back.
    if (!record_.VPrePaidIID.isNull() && !GiveBackSql(giveBack)) {
        text = QStringLiteral("该帐套的数据库不支持退回预付款,不能作废%1").arg(GetSN());
        return false;
    }
    return true;
}

Ref<IInterface> THostPayMoneyElement::GetEditor()
{
    return (new TFmHostPayMoney(nullptr))->EditUI();
}

HResult THostPayMoneyElement::GetSourceElements(const Ref<IProgressTaskCallback>&, Ref<IInterfaceList>& list)
{
    return ListHostDocument(TavKinds::HostProviderAgreement, list);
}

QString THostPayMoneyElement::SearchCompany()
{
    auto provider = GetProvider();
    return provider ? provider->GetProviderName() : QString();
}

// Positions 3 and 10, the provider's link and the status, are HTML already, and GetViewData names
// them to FillHostCard by index. Moving a value means changing that set, the template and the
// fallback card together.
QStringList THostPayMoneyElement::CardValues()
{
    auto provider = GetProvider();
    auto account = GetCapitalAccount();
    QString status;
    GetStatusHtml(status);
    return {GetSN(),
            ShortDateText(GetVrDate().date()),
            GetComments(),
            provider ? provider->GetLinkHtml() : QString(),
            GetModelName(),
            GetHostNo(),
            FormatMoneyShort(record_.Amount),
            PayStyleText(),
            record_.BankdraftSN,
            UseForAndAccountText(record_.UseFor, account ? account->GetName() : QString()),
            status};
}

void THostPayMoneyElement::GetViewData(QVariant& data)
{
    data = Guarded(lcHosts(), QString(), [&] {
        return FillHostCard(QStringLiteral("HostPayMoney.htm"), CardValues(), {3, 10},
                            QStringLiteral("<h3>主机付款单 %0:s</h3><p>%1:s %3:s %4:s %5:s</p><p>%6:s %7:s %8:s %9:s</p>"
                                           "<p>%10:s</p>"))
            + GetAttachmentsHtml();
    });
}

QString THostPayMoneyElement::GetHoldCaption(int index)
{
    static const char* const captions[] = {"自动编号", "保持付款单位", "保持付款时间", "保持付款用途", "保持付款方式"};
    // The bound 5 is the number of captions and must grow with the array. Index 1 gives "保持付款单位",
    // while -1 or 5 gives an empty text.
    return index >= 0 && index < 5 ? QString::fromUtf8(captions[index]) : QString();
}

void THostPayMoneyElement::ApplyHoldFlags(quint32 flags)
{
    // This has to be a copy, taken before the new payment is started, because record_ is changed
    // afterwards. The provider is then put back from it, and only when its flag is set.
    const auto kept = record_;
    StartNewKeeping(flags, kept, GetVrDate());
    if (HoldFlag::IsSet(flags, KeepPayer))
        record_.Provider_IID = kept.Provider_IID;
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration hostPayMoneyClasses(TKindClassSet::Hosts, [] {
    RegisterKind<TAdvHostPayMoneyElement, THostPayMoneyConvert, THostPayMoneyManager>(TavKinds::HostPayMoney, 45, "THostPayMoneyManager");
});

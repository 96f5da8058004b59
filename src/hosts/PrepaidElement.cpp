/*
 * Splits a prepayment into payments for single hosts and draws its card. The menu item starts
 * GeneratePayMoneyFromPrepaid, which prepares a payment, lets the user complete it in the form and
 * hands it to SplitInto from the form's store step. SplitInto saves the payment and lowers the
 * remainder together, then reads this prepayment again. The card compares the remainder with the
 * total to decide whether to show a link to the split-off payments, and GetChild answers that
 * link.
 */
#include "hosts/PrepaidElement.h"

#include <QMenu>

#include "core/EditFormRun.h"
#include "core/FormatRoutines.h"
#include "core/OrvikDataView.h"
#include "data/SQLVoucherOP.h"
#include "grid/CellsetOp.h"
#include "hosts/AdvHostPayMoneyElement.h"
#include "hosts/FmHostPayMoney.h"
#include "hosts/FmPrepaid.h"
#include "hosts/HostCard.h"
#include "hosts/HostsClock.h"
#include "hosts/PrepaidHostPayMoneyView.h"
#include "hosts/PrepaidRemainSql.h"
#include "product/TavVoucherKinds.h"
#include "hosts/AdvPrepaidElement.h"
#include "hosts/KindRegistration.h"
#include "hosts/PrePaidConvert.h"
#include "hosts/PrepaidManager.h"

const QUuid TPrepaidElement::TypeIID = TavKinds::Prepaid;

void TPrepaidElement::InitNew()
{
    ClearAmounts();
    record_.Provider_IID = QUuid();
}

bool TPrepaidElement::CanInValid(QString& text)
{
    // The text names the way out: voiding a payment gives its amount back, and once all of them
    // are voided the prepayment is whole again.
    return CanInValidWhole(text, QStringLiteral("该预付款已被用来生成主机付款单,请先作废相关主机付款单!"));
}

Ref<IInterface> TPrepaidElement::GetEditor()
{
    return (new TFmPrepaid(nullptr))->EditUI();
}

// ---- The split ----------------------------------------------------------------------------

void TPrepaidElement::Refuse(const QString& text, bool quiet)
{
    if (!quiet)
        ProgramMessageBox(text, GetTypeName(), MsgBox::IconStop);
}

void TPrepaidElement::PreparePayment(THostPayMoneyElement& payment)
{
    auto& p = payment.Record();
    p.Provider_IID = record_.Provider_IID;
    p.PayStyle = record_.PayStyle;
    p.CapitalAccount_IID = record_.CapitalAccount_IID;
    p.BankdraftSN = record_.BankdraftSN;
    p.PayStyleEx = record_.PayStyleEx;
    p.AcceptDateFrom = record_.AcceptDateFrom;
    p.AcceptDateToo = record_.AcceptDateToo;
    // The list of split-off payments finds its rows by this field, so a payment without it would
    // not show up under the prepayment.
    p.VPrePaidIID = GetIID();
    payment.Prem().VrDate = GetVrDate();
    // The first payment takes the prepayment's number; once a payment has
    // it, the next one is proposed the next number of the day, as
    // "单据编号>>" draws it (the save checks the number again).
    bool used = false;
    QString serial;
    // If the check or the drawing of a new number fails, the payment falls back to the
    // prepayment's own number, and the save decides.
    if (payment.IsSNInUse(GetSN(), used) == S_OK && used && payment.GetNewSN(serial) == S_OK)
        payment.SetSN(serial);
    else
        payment.SetSN(GetSN());
}

HResult TPrepaidElement::GeneratePayMoneyFromPrepaid()
{
    return Guarded<HResult>(lcHosts(), E_FAIL, [&]() -> HResult {
        auto payment = std::make_shared<TAdvHostPayMoneyElement>();
        payment->SetAccountBook(GetAccountBook());
        payment->InitNew();
        PreparePayment(*payment);
        // Starts from the remainder in memory and then asks for the current one. The form only
        // gets it as a guide; the condition in the update statement is what really guards the
        // amount.
        Currency remain = record_.RemainAmount;
        ReadRemain(remain);
        TFmHostPayMoney form(nullptr);
        form.SetPrepaidRemain(remain);
        form.Readfrom(*payment);
        // Saved from the open form: a split that fails (SplitInto tells
        // why) keeps it open.
        TEditFormRun run;
        run.show = [&] { return form.SplitModal(); };
        run.store = [&]() -> HResult {
            // The form writes first, because TMoneyForm::WriteHead replaces the comments whole and
            // would wipe out a note added before it.
            if (form.WriteToElement(std::static_pointer_cast<IInterface>(payment)) != S_OK)
                return E_FAIL;
            payment->SetSourcePrepaid(GetHref());
            payment->Prem().Comments += QStringLiteral("该付款单由预付单 %1 生成").arg(GetSN());
            bool mendable = false;
            const HResult r = SplitInto(*payment, false, &mendable);
            // S_FALSE alone does not tell an amount that is too large from a prepayment changed
            // elsewhere. Only the first kind can be corrected in the open form, so it gets an
            // answer of its own.
            return r == S_FALSE && mendable ? StoreAnswer::Mendable : r;
        };
        int flags = 0;
        const HResult stored = run.Run([&form](TEditFormRun::TStoreStep step) { form.SetStoreStep(std::move(step)); }, flags);
        // A form closed without being accepted counts as cancelled, whatever an earlier store
        // attempt returned.
        return EditAnswer::IsAccepted(flags) ? stored : S_FALSE;
    });
}

// Everything that can be refused without touching the data base is settled first: the connection,
// the amount, and a statement for this kind of data base. Only then is the payment saved, with the
// decrement running inside that save. The result is S_OK when both are done, S_FALSE for a refusal
// and E_FAIL for a failure.
HResult TPrepaidElement::SplitInto(THostPayMoneyElement& payment, bool quiet, bool* mendable)
{
    bool ownMendable = false;
    // Gives the code below one flag to set, whether or not the caller passed one.
    bool& canMend = mendable ? *mendable : ownMendable;
    canMend = false;
    auto conn = GetDataConn();
    if (!conn)
        return E_FAIL;
    const Currency amount = payment.Record().Amount;
    // A negative amount must not reach the update: with -50, RemainAmount>=-50 would hold and
    // subtracting it would raise the remainder by 50.
    if (amount <= Currency()) {
        Refuse(QStringLiteral("从预付款生成的付款单金额必须大于零。"), quiet);
        canMend = true;
        return S_FALSE;
    }
    const QString note = QStringLiteral("%1预付转收款%2,预付金额减少%3 ")
                             .arg(ShortDateText(THostsClock::Today()), payment.GetSN(), FormatMoneyShort(amount));
    QString decrement;
    if (!TPrepaidRemainSql::DecrementSql(*conn, GetIID(), amount, note, decrement)) {
        Refuse(QStringLiteral("该帐套的数据库不支持从预付款生成付款单。"), quiet);
        return E_FAIL;
    }
    // The payment is saved through its own checked path (its number, its
    // sale place, a stale copy), with this prepayment as its source (still
    // live, in the user's range) and the remainder lowered in the same
    // transaction, only while it covers the amount.
    bool uncovered = false;
    // The lambda captures by reference the statement and the flag, which live in this function, so
    // it may run only during the Save call below.
    TDerivation from{.source = SelfRef(), .after = [&](ISqlDataConn& c) -> HResult {
                         int rows = 0;
                         if (c.ExecuteNoRecords(decrement, &rows) != S_OK)
                             return E_FAIL;
                         // The statement names one prepayment, so one changed row means the
                         // remainder was lowered. No row means that it is no longer posted or
                         // rechecked, or that too little is left: with 1000 left, a payment of
                         // 1200 matches nothing.
                         uncovered = rows != 1;
                         return uncovered ? S_FALSE : S_OK;
                     }};
    const HResult r = payment.GetSQLVoucherOP().Save(quiet, from);
    // A smaller amount is what the user can mend where the remainder fell short.
    canMend = r == S_FALSE && (uncovered || payment.GetSQLVoucherOP().RefusalIsMendable());
    if (r != S_OK) {
        // Read anew for the message, since the remainder in memory may be the very figure that
        // another program has changed. If it cannot be read, no message about the remainder is
        // shown.
        Currency remain;
        if (uncovered && ReadRemain(remain) == S_OK)
            Refuse(QStringLiteral("预付款%1的现余金额%2不足以支付%3,付款单没有保存。")
                       .arg(GetSN(), FormatMoneyShort(remain), FormatMoneyShort(amount)),
                   quiet);
        else if (r == E_FAIL)
            Refuse(QStringLiteral("付款单没有保存。\r\n%1").arg(conn->GetLastError()), quiet);
        return r;
    }
    // The update changed the remainder and the comments in the table only, so this object has to
    // be read again or the card and the next split would start from the old remainder.
    if (auto sync = query<ISynchronizationAble>(SelfRef()))
        sync->Synchronize(0, nullptr);
    return S_OK;
}

HResult TPrepaidElement::AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b)
{
    const HResult r = TTavVoucher::AddMenuItems(menu, view, a, b);
    const int status = GetStatus();
    // These are the two states that the decrement asks for as well, so the item is not offered
    // where the split would find no row to lower.
    if (view.Is<IHtmlAble>() && (status == VoucherStatus::Posted || status == VoucherStatus::Rechecked)) {
        menu.addSeparator();
        AddMenuAction(menu, QStringLiteral("生成主机付款单(&R)"), true, [this] { return int(GeneratePayMoneyFromPrepaid()); });
    }
    return r;
}

Ref<IInterface> TPrepaidElement::GetChild(const QString& segment)
{
    // A segment matches when it contains the word anywhere, not only when it equals it.
    if (!segment.toLower().contains(QLatin1String("receivemoneys")))
        return nullptr;
    auto list = std::make_shared<TPrepaidHostPayMoney>(std::dynamic_pointer_cast<TPrepaidElement>(SelfRef()));
    return std::static_pointer_cast<IAccountBookSyntax>(list);
}

// ---- The card -----------------------------------------------------------------------------

QString TPrepaidElement::PaymentsTable()
{
    auto list = std::make_shared<TPrepaidHostPayMoneyView>(std::dynamic_pointer_cast<TPrepaidElement>(SelfRef()));
    // The list has to be filled before its cells are asked for; without cells the card gets an
    // empty text.
    if (auto sync = query<ISynchronizationAble>(std::static_pointer_cast<IAccountBookSyntax>(list)))
        sync->Synchronize(0, nullptr);
    QString html;
    if (auto cells = list->GetCellSet())
        CellsetHtml(cells, nullptr, false, html);
    return html;
}

QStringList TPrepaidElement::CardValues()
{
    const auto& r = record_;
    auto provider = GetProvider();
    auto account = GetCapitalAccount();
    QString status;
    GetStatusHtml(status);
    // With 1000 prepaid and 400 split off, the amount reads as 1000 -> 600 and the link to the
    // payments appears. While nothing is used, only the total is shown and the link stays empty.
    const bool split = r.RemainAmount != r.TotalAmount;
    QString amount = FormatMoneyShort(r.TotalAmount);
    if (split)
        amount += QStringLiteral("->") + FormatMoneyShort(r.RemainAmount);
    QString payStyle = r.PayStyle;
    if (r.PayStyleEx == 1)
        payStyle += QStringLiteral("(%1-%2)").arg(ShortDateText(r.AcceptDateFrom.date()), ShortDateText(r.AcceptDateToo.date()));
    const QString link =
        split ? QStringLiteral("<a title=\"%1\" href=\"zuride:%2\">%3</a>")
                    .arg(QString(), QStringLiteral("%1.%2").arg(GetHref(), QStringLiteral("receivemoneys")).toHtmlEscaped(),
                         QStringLiteral("转收款清单"))
              : QString();
    // The order is fixed by the card's numbered placeholders, from 0 for the number to 10 for the
    // status.
    return {GetSN(),
            ShortDateText(GetVrDate().date()),
            GetComments(),
            provider ? provider->GetLinkHtml() : QString(),
            amount,
            payStyle,
            r.BankdraftSN,
            UseForAndAccountText(r.UseFor, account ? account->GetName() : QString()),
            link,
            PaymentsTable(),
            status};
}

void TPrepaidElement::GetViewData(QVariant& data)
{
    data = Guarded(lcHosts(), QString(), [&] {
        // Entries 3, 8, 9 and 10 of CardValues are the ones that already hold HTML: the provider
        // link, the list link, the payments table and the status. Moving an entry there means
        // changing these indexes and the placeholders too.
        return FillHostCard(QStringLiteral("Prepaid.htm"), CardValues(), {3, 8, 9, 10},
                            QStringLiteral("<h3>预付款单 %0:s</h3><p>%1:s %3:s %4:s %5:s %6:s %7:s</p><p>%8:s</p>%9:s"
                                           "<p>%10:s</p>"))
            + GetAttachmentsHtml();
    });
}

// The kind's list-row class, converter and manager, registered with its folder's.
const TKindClassRegistration prepaidClasses(TKindClassSet::Hosts, [] {
    RegisterKind<TAdvPrepaidElement, TPrePaidConvert, TPrepaidManager>(TavKinds::Prepaid, 43, "TPrepaidManager");
});

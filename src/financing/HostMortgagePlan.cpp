/*
 * Shows a host's repayment plan, one row per period, mixing deductions already made with the
 * amounts still planned. The plan selects the rows from a database function by term and host, and
 * turns each into an item that shares the plan's mortgage-back object. A deducted row shows its
 * stored figures; an open one asks the mortgage-back for its date, principal and interest. The row
 * right after the last deducted period carries an action that creates the next deduction and
 * copies it into the row. Navigation links lead from the plan to the host's other documents.
 */
#include "financing/HostMortgagePlan.h"

#include "core/ActionEvent.h"
#include "core/CellBits.h"
#include "core/Guid.h"
#include "core/RowColumns.h"
#include "core/Program.h"
#include "core/ShortCutBuilder.h"
#include "data/RvAccountBookElement.h"
#include "financing/FinancingLog.h"
#include "product/HostRecordElement.h"
#include "product/LoanComputations.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"

const QUuid THostMortgagePlan::PlanIID{QStringLiteral("{B283585B-F712-40EE-8790-743D30EDF94A}")};

// ---- Rows ------------------------------------------------------------------------------------

TMortgagePlanItem::TMortgagePlanItem(const Ref<IInterface>& book, const Ref<IHostMortgageBackElement>& back)
    : book_(book), back_(back)
{
}

// The select list is generated from this table, so the values of a fetched row arrive in this
// order. It differs from the displayed order in GetValue: position 1 is Principay here but the due
// date there.
const TRowColumns<TMortgagePlanItem>& TMortgagePlanItem::Columns()
{
    static const TRowColumns<TMortgagePlanItem> columns = TRowColumns<TMortgagePlanItem>()
        ("PeriodIndex", &TMortgagePlanItem::PeriodIndex)
        ("Principay", &TMortgagePlanItem::Principay)
        ("Forfeit", &TMortgagePlanItem::Forfeit)
        ("Interest", &TMortgagePlanItem::Interest)
        ("Leasing", &TMortgagePlanItem::Leasing)
        ("MoneySource", &TMortgagePlanItem::MoneySource)
        ("MaturityDate", &TMortgagePlanItem::MaturityDate)
        ("VIID", &TMortgagePlanItem::VIID);
    return columns;
}

// Deductions go in sequence, so at most one period number qualifies: with three periods deducted,
// only period 4 is next. Without a mortgage-back row nothing is.
bool TMortgagePlanItem::IsNext() const
{
    return !IsDeducted() && back_ && PeriodIndex == back_->GetBackPeriodIndex() + 1;
}

QDateTime TMortgagePlanItem::DueDate() const
{
    if (IsDeducted())
        return MaturityDate;
    // Period 1 falls on the first repayment date itself, hence the minus one: with a first
    // repayment on 15 January, period 4 is due on 15 April.
    return back_ ? LoanComputations::AddMonths(back_->GetRepaymentDate(), PeriodIndex - 1) : QDateTime();
}

// The index is the displayed column, 0 to 7, and must keep the same meaning in GetValue and
// GetColumnFlags; outside that range the caption is empty.
QString TMortgagePlanItem::GetColumnCaption(int index)
{
    static const char* const captions[] = {"期数", "扣款", "资金来源", "垫款金额", "扣款总额", "本金", "利息", "罚息"};
    return index >= 0 && index < 8 ? QString::fromUtf8(captions[index]) : QString();
}

QVariant TMortgagePlanItem::GetValue(int index)
{
    const bool deducted = IsDeducted();
    // Computes an open period's principal or interest on demand. A missing mortgage-back or an
    // exception in the calculation yields zero, so one bad period does not stop the grid from
    // showing the others.
    auto planned = [&](bool principal) -> QVariant {
        if (!back_)
            return QVariant::fromValue(Currency());
        try {
            return QVariant::fromValue(principal ? back_->GetPeriodPrincipay(PeriodIndex, 0)
                                                 : back_->GetPeriodInterest(PeriodIndex, 0));
        } catch (const std::exception&) {
            return QVariant::fromValue(Currency());
        }
    };
    switch (index) {
    case 0: return PeriodIndex;
    case 1: return DueDate();
    case 2:
        if (!deducted)
            return QString();
        return MoneySource == 0 ? QStringLiteral("客户自有") : MoneySource == 1 ? QStringLiteral("公司代垫") : QStringLiteral("未知");
    case 3: return deducted ? QVariant::fromValue(Leasing) : QVariant(QString());
    // The total is principal, interest and penalty, for example 900 + 45.75 + 10 = 955.75. The
    // advance in column 3 is not added, since it has a column of its own. Open periods leave both
    // cells blank.
    case 4: return deducted ? QVariant::fromValue(Principay + Interest + Forfeit) : QVariant(QString());
    case 5: return deducted ? QVariant::fromValue(Principay) : planned(true);
    case 6: return deducted ? QVariant::fromValue(Interest) : planned(false);
    case 7: return deducted ? QVariant::fromValue(Forfeit) : QVariant(QString());
    default: return QVariant();
    }
}

// Principal and interest stay in the sums for open periods too, shown grey, so those totals span
// the whole plan, while the advance and total columns add up deducted periods only.
unsigned TMortgagePlanItem::GetColumnFlags(int index)
{
    const bool deducted = IsDeducted();
    switch (index) {
    case 0: return CellBit::Number;
    case 1:
        if (deducted)
            return CellBit::DateTime | CellBit::TextLink;
        // Tested before the overdue colour, so the next period keeps its bold link even when its
        // date has passed; later open periods turn violet once overdue and are grey until then.
        if (IsNext())
            return CellBit::DateTime | CellBit::CellLink | CellBit::Bold;
        return CellBit::DateTime | (LoanComputations::Now() > DueDate() ? CellBit::Violet : CellBit::Grey);
    case 2: return MoneySource != 0 ? CellBit::Text | CellBit::Red : CellBit::Text;
    case 3:
    case 4: return CellBit::Money | CellBit::Summed;
    // Principal and interest are totalled from their four decimals, so the
    // plan's totals are the loan and its interest to the fen, whatever the
    // rounding of the rows shown.
    case 5:
    case 6: return CellBit::Summed | (deducted ? CellBit::Money : CellBit::Money | CellBit::Grey);
    case 7: return CellBit::Money;
    default: return CellBit::Text;
    }
}

// For the date column this returns what the cell opens: the deduction voucher of a deducted
// period, or the action that creates the deduction for the next one.
QVariant TMortgagePlanItem::GetDisplayValue(int column)
{
    if (column == 1) {
        if (IsDeducted()) {
            auto book = query<IRvAccountBookElement>(book_.lock());
            return InterfaceToVariant(book ? book->GetVoucher(TavKinds::HostMortgageReceiveMoney, VIID) : nullptr);
        }
        if (IsNext()) {
            // The action holds the row weakly, so a grid that keeps the action does not keep the
            // row alive; once the row is gone, triggering it does nothing.
            std::weak_ptr<IInterface> weak = SelfRef();
            Ref<IInterface> action = std::make_shared<TActionEvent>([weak](IActionEvent*, const Ref<IInterface>&) {
                if (auto self = std::dynamic_pointer_cast<TMortgagePlanItem>(weak.lock()))
                    self->SetBackProgress();
            });
            return InterfaceToVariant(action);
        }
        return GetColumnFlags(1);
    }
    return GetColumnCaption(column);
}

// Returns 1 when the mortgage-back, the account or the right to create deductions is missing,
// otherwise the result of NewBackVoucher. The row changes only after a zero result with a
// deduction voucher.
int TMortgagePlanItem::SetBackProgress()
{
    return Guarded(lcFinancing(), int(E_FAIL), [&]() -> int {
        auto book = query<ITavAccountBookElement>(book_.lock());
        auto account = book ? book->GetAccount() : nullptr;
        if (!back_ || !account || !account->CheckRight(TavKinds::HostMortgageReceiveMoney, 1))
            return 1;
        Ref<IInterface> voucher;
        const int result = back_->NewBackVoucher(voucher);
        auto deduction = query<IHostMortgageReceiveMoneyElement>(voucher);
        if (result != 0 || !deduction)
            return result;
        // Copying the new voucher's figures and identity lets the row show the deduction without
        // running the plan's query again. PeriodIndex stays, as the row already stands for that
        // period.
        Principay = deduction->GetPrincipay();
        Forfeit = deduction->GetForfeit();
        Interest = deduction->GetInterest();
        Leasing = deduction->GetLeasing();
        MoneySource = deduction->GetMoneySource();
        MaturityDate = deduction->GetMaturityDate();
        VIID = deduction->GetIID();
        return 0;
    });
}

// ---- The plan --------------------------------------------------------------------------------

THostMortgagePlan::THostMortgagePlan(int loanMonth, const Ref<IHostMortgageBackElement>& back)
    : loanMonth_(loanMonth), back_(back)
{
    SetIID(PlanIID);
}

// The address holds only the kind and the fixed PlanIID, so plans of different hosts share it; it
// does not identify the host.
QString THostMortgagePlan::GetHref()
{
    return QStringLiteral("%1.folders[%2]").arg(GUIDToString(TavKinds::HostLeasingReceived), GUIDToString(PlanIID));
}

QString THostMortgagePlan::GetIconUrl()
{
    auto program = GetProgram();
    return QStringLiteral("res://%1/FOLDER_ALARM.BMP").arg(program ? program->GetResourceDllName() : QString());
}

QString THostMortgagePlan::GetSelectSql()
{
    // Without a mortgage-back the null GUID takes the host's place, which keeps the statement well
    // formed.
    const QString host = back_ ? GUIDToString(back_->GetHostIID()) : GUIDToString(QUuid());
    return QStringLiteral("select  ") + TMortgagePlanItem::Columns().FieldList()
        + QStringLiteral(" From Fn_Host_MortgagePlan(%1,'%2') Fn_Host_MortgagePlan").arg(loanMonth_).arg(host);
}

// The element is assigned last, so an exception while the values are set returns E_FAIL and leaves
// the caller's reference untouched.
HResult THostMortgagePlan::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    return Guarded(lcFinancing(), HResult(E_FAIL), [&]() -> HResult {
        auto item = std::make_shared<TMortgagePlanItem>(GetAccountBook(), back_);
        for (int i = 0; i < row.size(); ++i)
            item->SetValue(i, row[i]);
        element = std::static_pointer_cast<IPriorityListItem>(item);
        return S_OK;
    });
}

void THostMortgagePlan::Init_NavBars(const Ref<IInterfaceList>& list)
{
    if (!list || !back_)
        return;
    GuardedRun(lcFinancing(), [&] {
        // The links find the host through this weak reference each time their target is requested,
        // so they neither extend the mortgage-back's life nor hold a stale host; if either is gone
        // the target is null.
        std::weak_ptr<IHostMortgageBackElement> weakBack = back_;
        auto link = [&](const QString& caption, std::function<Ref<IInterface>(IHostElement&)> target) {
            TShortCutBuilder builder;
            builder.Caption = caption;
            builder.Target = [weakBack, target]() -> Ref<IInterface> {
                auto back = weakBack.lock();
                auto host = back ? back->GetHost() : nullptr;
                return host ? target(*host) : nullptr;
            };
            list->Add(builder.Build());
        };
        link(QStringLiteral("交车"), [](IHostElement& h) { return h.GetDocument(TavKinds::HostToCust); });
        link(QStringLiteral("客户合同"), [](IHostElement& h) { return h.GetCustAgreement(); });
        link(QStringLiteral("收款明细"), [](IHostElement& h) { return h.GetReceiveMoneyView2(); });
        link(QStringLiteral("融资合同"), [](IHostElement& h) { return h.GetDocument(TavKinds::HostMortgageAgreement); });
        // The plan's own entry is built as text without a target, marking the current place among
        // the links.
        TShortCutBuilder self;
        self.Caption = QStringLiteral("扣款计划");
        list->Add(self.BuildText());
        link(QStringLiteral("垫款往来"), [](IHostElement& h) { return h.GetLeasingCA(); });
        auto book = query<ITavAccountBookElement>(GetAccountBook());
        auto account = book ? book->GetAccount() : nullptr;
        // The ledger link is added only for accounts with some right on customer agreements. It
        // still yields null when the host has no customer agreement or the borrower cannot be
        // resolved.
        if (account && account->HasAnyRight(TavKinds::HostCustAgreement))
            link(QStringLiteral("总账"), [weakBack](IHostElement& h) -> Ref<IInterface> {
                // The customer of the sale: the agreement's, which the
                // mortgage-back row carries as its borrower.
                auto record = std::dynamic_pointer_cast<THostRecordElement>(weakBack.lock());
                auto cust = h.GetCustAgreement() && record ? query<ICustElement>(record->GetCust()) : nullptr;
                Ref<IInterface> ledger;
                if (cust)
                    cust->GetCustLedger(ledger);
                return ledger;
            });
    });
}

/*
 * Works out the text, amount, flags and link target of each ledger cell. GetValue and
 * GetColumnFlags check the column and then call the row's Subject, Cell or Flags; GetDisplayValue
 * gives the object behind a linked cell, or the plain text elsewhere. Customer rows take their
 * amount from one or two questions to the customer, host rows from the host, its agreement and its
 * financing records. Cell, Flags and GetDisplayValue of a row choose by the same conditions, so a
 * change to one usually needs the others changed too.
 */
#include "basic/CustCARowItems.h"

#include "basic/BasicLog.h"
#include "core/CellBits.h"
#include "core/ViewElement.h"
#include "data/VoucherInterfaces.h"
#include "product/HostCustAgreementInterfaces.h"
#include "product/TavVoucherKinds.h"

namespace {

// The flags of the grid's flag word the ledger sets.
constexpr unsigned kText = CellBit::Text;
constexpr unsigned kMoney = CellBit::Money;
constexpr unsigned kLink = CellBit::TextLink;
constexpr unsigned kGrey = CellBit::Grey;
constexpr unsigned kWide = CellBit::NoSpareWidth;
constexpr unsigned kSection = CellBit::Bold;

QVariant LedgerMoney(Currency amount)
{
    return QVariant::fromValue(amount);
}

}  // namespace

// ---- Every row ------------------------------------------------------------

QString TCustCARowItem::ColumnCaptionOf(int index)
{
    switch (index) {
    case 0: return QStringLiteral("      科目      ");
    case 1: return QStringLiteral("说明");
    case 2: return QStringLiteral("金额(借)");
    case 3: return QStringLiteral("金额(贷)");
    case 4: return QStringLiteral("备注");
    default: return QString();
    }
}

QVariant TCustCARowItem::GetValue(int index)
{
    return Guarded<QVariant>(lcBasic(), QVariant(QString()), [&]() -> QVariant {
        if (index == 0)
            return Subject();
        if (index < 0 || index >= ColumnCount)
            return QVariant(QString());
        return Cell(index);
    });
}

unsigned TCustCARowItem::GetColumnFlags(int index)
{
    // This check lets the Flags overrides index their five-entry tables directly; a column outside
    // 0 to 4 never reaches them.
    if (index < 0 || index >= ColumnCount)
        return 0;
    return Guarded<unsigned>(lcBasic(), kText, [&] {
        return Flags(index);
    });
}

unsigned TCustCARowItem::Flags(int index)
{
    return index == 2 || index == 3 ? kMoney : kText;
}

// ---- The customer's rows --------------------------------------------------

Currency TCustCACustRowItem::Once(std::optional<Currency>& kept, Currency (ICustElement::*ask)())
{
    // The optional tells "not asked yet" from an amount of 0, so a zero balance is not asked for
    // again. If the question throws, nothing is kept and the next call asks anew.
    if (!kept)
        kept = cust_ ? ((*cust_).*ask)().Rounded(4) : Currency();
    return *kept;
}

QVariant TCustCACustRowItem::AmountCell(int index, int column, Currency amount)
{
    return index == column ? LedgerMoney(amount) : QVariant(QString());
}

QVariant TPreReceivedRowItem::Cell(int index)
{
    // Prepayments stand in the credit column 3; the receivable rows use the debit column 2.
    return AmountCell(index, 3, Amount());
}

unsigned TPreReceivedRowItem::Flags(int index)
{
    static const unsigned flags[ColumnCount] = {kText | kWide | kSection, kText | kWide, kMoney, kMoney | kLink,
                                                kText | kWide};
    return flags[index];
}

QVariant TPreReceivedRowItem::GetDisplayValue(int column)
{
    Ref<IInterface> list;
    // The list is fetched at each call and not kept, unlike the amount. Without a customer it
    // stays null.
    if (column == 3 && cust_)
        cust_->GetSplitAblePreReceived(list);
    return column == 3 ? InterfaceToVariant(list) : QVariant(GetValue(column).toString());
}

QVariant TReceiveAbleRowItem::Cell(int index)
{
    return AmountCell(index, 2, Amount());
}

unsigned TReceiveAbleRowItem::Flags(int index)
{
    static const unsigned flags[ColumnCount] = {kText | kSection, kText, kMoney | kLink, kMoney, kText};
    return flags[index];
}

QVariant TReceiveAbleRowItem::GetDisplayValue(int column)
{
    Ref<IInterface> list;
    if (column == 2 && cust_)
        cust_->GetHostReceiveAbleList(list);
    return column == 2 ? InterfaceToVariant(list) : QVariant(GetValue(column).toString());
}

QVariant TReceiveAble_Cust_RowItem::Cell(int index)
{
    return AmountCell(index, 2, Amount());
}

Currency TReceiveAble_Loan_RowItem::Amount()
{
    if (!amount_) {
        const Currency agreements = cust_ ? cust_->GetAgreementReceiveAble().Rounded(4) : Currency();
        const Currency own = cust_ ? cust_->GetCustPriceReceiveAble().Rounded(4) : Currency();
        // Both parts are rounded to 4 places before subtracting, as row 2.1 rounds its own amount,
        // so the two rows fit together: agreements 1000 less own part 300 gives 700 here.
        amount_ = (agreements - own).Rounded(4);
    }
    return *amount_;
}

QVariant TReceiveAble_Loan_RowItem::Cell(int index)
{
    return AmountCell(index, 2, Amount());
}

QVariant TReceiveAble_Leasing_RowItem::Cell(int index)
{
    return AmountCell(index, 2, Amount());
}

unsigned TReceiveAble_HostListCatalog_RowItem::Flags(int index)
{
    return index == 0 ? kText | kSection : TCustCARowItem::Flags(index);
}

unsigned TReceiveAble_CatalogMortagage_RowItem::Flags(int index)
{
    // Plain text flags in the amount columns too, unlike the heading of section 3, which keeps the
    // money flags there.
    return index == 0 ? kText | kSection : kText;
}

// ---- The hosts' rows ------------------------------------------------------

QString TCustCAHostRowItem::HostSubject(int section)
{
    auto element = query<IElement>(host_);
    // Section 3 with index_ 0 gives "  3.1 " and the caption. The caption is filled in last, so a
    // "%1" inside it is not taken for a placeholder.
    return QStringLiteral("  %1.%2 %3").arg(section).arg(index_ + 1).arg(element ? element->GetCaption() : QString());
}

Ref<IInterface> TCustCAHostRowItem::GetCustAgreement()
{
    // Tests whether the question was asked, not whether there is an agreement: a null answer is
    // kept as well, so a host without one is asked only once.
    if (!agreement_)
        agreement_ = host_ ? host_->GetCustAgreement() : nullptr;
    return *agreement_;
}

QString TCustCAHostRowItem::PayStyleText()
{
    auto agreement = query<IHostCustAgreementElement>(GetCustAgreement());
    return agreement ? agreement->GetPayStyleText() : QString();
}

Currency TCustCAHostRowItem::AdvanceReceivable()
{
    if (!advance_)
        advance_ = host_ ? host_->GetAdvanceReceivable().Rounded(4) : Currency();
    return *advance_;
}

QVariant TCustCAHostRowItem::AdvanceAccount()
{
    return InterfaceToVariant(host_ ? host_->GetLeasingCA() : nullptr);
}

Currency THostReceiveAble_RowItem::Amount()
{
    auto agreement = query<IHostCustAgreementElement>(GetCustAgreement());
    // Without an agreement the advances alone are owed; with one they are added to its receivable,
    // so 500 and 20.5 give 520.5.
    if (!agreement)
        return AdvanceReceivable();
    return (agreement->GetReceivable().Rounded(4) + AdvanceReceivable()).Rounded(4);
}

QVariant THostReceiveAble_RowItem::Cell(int index)
{
    switch (index) {
    case 1: {
        auto voucher = query<IVoucherElement>(GetCustAgreement());
        if (!voucher)
            return QStringLiteral("无客户合同");
        const QDate date = voucher->GetVrDate().date();
        // The month is not padded: a voucher of March shows ".3" after the year, then a space and
        // the pay style.
        return QStringLiteral("%1.%2 %3").arg(date.year()).arg(date.month()).arg(PayStyleText());
    }
    case 2:
        return LedgerMoney(Amount());
    case 4:
        return AdvanceReceivable().IsZero() ? QString()
                                            : QStringLiteral("其中:垫 %1").arg(AdvanceReceivable().ToPlainString());
    default:
        return QVariant(QString());
    }
}

unsigned THostReceiveAble_RowItem::Flags(int index)
{
    switch (index) {
    case 2: return kMoney | kLink;
    case 3: return kMoney;
    // Must use the same test as GetDisplayValue, which hands out the advance account just where
    // this sets the link.
    case 4: return AdvanceReceivable().IsZero() ? kText : kText | kLink;
    default: return kText;
    }
}

QVariant THostReceiveAble_RowItem::GetDisplayValue(int column)
{
    if (column == 2)
        return InterfaceToVariant(host_ ? host_->GetDocumentView(TavKinds::HostCustAgreement) : nullptr);
    if (column == 4 && !AdvanceReceivable().IsZero())
        return AdvanceAccount();
    return GetValue(column).toString();
}

Ref<IHostMortgageBackElement> THostMortagage_RowItem::GetMortgageBack()
{
    if (!back_)
        back_ = query<IHostMortgageBackElement>(host_ ? host_->GetMortgageBack() : nullptr);
    return *back_;
}

Ref<IHostLoanStepElement> THostMortagage_RowItem::GetLoanStep()
{
    if (!step_)
        step_ = query<IHostLoanStepElement>(host_ ? host_->GetLoanStep() : nullptr);
    return *step_;
}

QVariant THostMortagage_RowItem::Cell(int index)
{
    if (index == 1) {
        // The furthest stage wins: a repayment record hides the loan step, and the loan step hides
        // the agreement's pay style.
        if (auto back = GetMortgageBack())
            return back->GetBackStatusText();
        if (auto step = GetLoanStep())
            return step->GetProgressText();
        return PayStyleText();
    }
    if (index == 4) {
        auto back = GetMortgageBack();
        const int periods = back ? back->GetLeasingCnt() : 0;
        // A count of 3 gives "垫 3 期"; no record, or a count below 1, leaves the cell empty.
        return periods >= 1 ? QStringLiteral("垫 %1 期").arg(periods) : QString();
    }
    return QVariant(QString());
}

unsigned THostMortagage_RowItem::Flags(int index)
{
    switch (index) {
    case 1:
        // Follows the order of Cell: a link for a repayment record, plain text for a loan step,
        // and grey when only the agreement's pay style is shown.
        if (GetMortgageBack())
            return kText | kLink;
        if (GetLoanStep())
            return kText;
        return GetCustAgreement() ? kText | kGrey : kText;
    case 2:
    case 3:
        return kMoney;
    case 4:
        // The link depends on the advance still owed, not on the number of periods that Cell
        // shows.
        return AdvanceReceivable().IsZero() ? kText : kText | kLink;
    default:
        return kText;
    }
}

QVariant THostMortagage_RowItem::GetDisplayValue(int column)
{
    if (column == 1) {
        // Without a repayment record column 1 has no object to open and falls through to its text.
        if (auto back = GetMortgageBack())
            return InterfaceToVariant(back->GetMortgagePlan());
    }
    if (column == 4 && !AdvanceReceivable().IsZero())
        return AdvanceAccount();
    return GetValue(column).toString();
}

/*
 * Shows the profit of hosts by year of delivery, one row per record of R_HostProfit. A row
 * combines a sales side and a purchase side, either of which may be absent, and computes profit,
 * margin and a funds summary from its Record when cells are asked for. The year list builds the
 * SELECT; one variant takes the current year, and a parameter object creates a list for a year it
 * is given.
 */
#include "reports/HostProfitList.h"

#include "core/DateRanges.h"
#include "core/FormatRoutines.h"
#include "platform/ProgramClock.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "reports/ReportsLog.h"

namespace {

using namespace CellBit;

// An absent contract shows as empty text, so it can be told apart from an amount of zero.
QVariant MoneyIf(bool present, Currency amount)
{
    return present ? QVariant::fromValue(amount) : QVariant(QString());
}

} // namespace

const QList<TReportColumn>& TProfitValueElement::Columns() const
{
    static const QList<TReportColumn> columns{
        {"销售网点", Text, true},         {"销售方式", Text, true},         {"主机型号", Text, true},
        {"主机号", Text, true},           {"交车客户", Text, false},        {"供货商", Text, false},
        {"销售(主机价)", Money, false},   {"销售(费用)", Money, false},     {"结算(主机价)", Money, false},
        {"结算(运费)", Money, false},     {"结算(保证金)", Money, false},   {"结算(调价)", Money, false},
        {"毛利(含保证金)", Money, true},  {"毛利率", Number | Percent, true}, {"资金状况", Text, true},
        {"销售(已收)", Money, true},      {"结算(已付)", Money, true},      {"支出(一般费用)", Money, true},
        {"收付差额", Money, true},        {"销售(应收)", Money, true},      {"结算(应付)", Money, true},
        {"交车日", DateTime, true}};
    return columns;
}

// Sales price less purchase price, freight, price adjustment and general expenses: 110000 - 95000
// - 4000 - 1000 - 2000 = 8000. C_ChargePrice and P_Earnestmoney are not part of it. It does not
// check that both sides exist; the callers do.
Currency TProfitValueElement::GrossProfit() const
{
    const auto& r = Record;
    return r.C_HostPrice - r.P_HostPrice - r.P_Freight - r.P_ExtPrice - r.JournalAccountPayed;
}

// Answers a ratio, not a percentage. General expenses lower the profit but are not in the cost: a
// profit of 8000 on 95000 + 4000 + 1000 gives 0.08. Needs both contracts, otherwise the cell is
// empty.
QVariant TProfitValueElement::Margin() const
{
    if (!WithSales() || !WithPurchase())
        return QString();
    const Currency cost = Record.P_HostPrice + Record.P_Freight + Record.P_ExtPrice;
    // A cost of zero gives a text, which avoids the division; users of this cell must therefore
    // expect text as well as a number.
    if (cost.Raw() == 0)
        return QStringLiteral("Div0");
    return double(GrossProfit().Raw()) / double(cost.Raw());
}

// Joins the purchase part and the sales part, each with its own wording when that contract is
// absent.
QString TProfitValueElement::FundStatus() const
{
    Currency payable;
    QString payPart;
    if (WithPurchase()) {
        payable = Record.GetCostTotal();
        payPart = payable.Raw() > 0 ? QStringLiteral("应付%1").arg(FormatMoneyShort(payable)) : QStringLiteral("结算结清");
    } else {
        payPart = QStringLiteral("无结算合同");
    }
    QString receivePart;
    if (WithSales()) {
        const Currency receivable = Record.GetIncomeTotal();
        receivePart = receivable.Raw() >= 0 ? QStringLiteral("应收%1").arg(FormatMoneyShort(receivable)) : QStringLiteral("销售结清");
    } else {
        receivePart = QStringLiteral("无销售合同");
    }
    // Funds available for payment are added when something is still owed to the provider: with
    // 20000 payable, 80000 received and 50000 paid, the third part shows 30000.
    if (payable.Raw() > 0)
        return QStringLiteral("%1,%2,可支付资金%3").arg(payPart, receivePart, FormatMoneyShort(Record.C_ReceivedAmount - Record.P_PayAmount));
    return QStringLiteral("%1,%2").arg(payPart, receivePart);
}

QString TProfitValueElement::ProviderName()
{
    // Keeps the provider for as long as Provider_IID stays the same. The separate flag marks that
    // the question was asked, so a lookup that found nothing is not repeated for each repaint or
    // sort.
    if (!providerAsked_ || providerId_ != Record.Provider_IID) {
        providerAsked_ = true;
        providerId_ = Record.Provider_IID;
        auto book = Book();
        provider_ = book && !providerId_.isNull() ? Ref<IInterface>(book->GetProvider(providerId_)) : nullptr;
    }
    auto provider = query<IProviderElement>(provider_);
    return provider ? provider->GetProviderName() : QString();
}

QVariant TProfitValueElement::GetValue(int index)
{
    return ReportsGuarded(QVariant(QString()), [&]() -> QVariant {
        const auto& r = Record;
        // Profit and balance compare the two sides, so cells 12 and 18 stay empty unless both
        // contracts exist. Margin and FundStatus make their own checks.
        const bool both = WithSales() && WithPurchase();
        switch (index) {
        case 0: return SalePlaceCaption(r.SalePlace_IID);
        case 1: return r.SaleStyle;
        case 2: return ModelName(r.Host_IID);
        case 3: return SerialNumber(r.Host_IID);
        case 4: return CustName(r.Cust_IID);
        case 5: return ProviderName();
        case 6: return MoneyIf(WithSales(), r.C_HostPrice);
        case 7: return MoneyIf(WithSales(), r.C_ChargePrice);
        case 8: return MoneyIf(WithPurchase(), r.P_HostPrice);
        case 9: return MoneyIf(WithPurchase(), r.P_Freight);
        case 10: return MoneyIf(WithPurchase(), r.P_Earnestmoney);
        case 11: return MoneyCell(r.P_ExtPrice);
        case 12: return MoneyIf(both, GrossProfit());
        case 13: return Margin();
        case 14: return FundStatus();
        case 15: return MoneyCell(r.C_ReceivedAmount);
        case 16: return MoneyCell(r.P_PayAmount);
        case 17: return MoneyCell(r.JournalAccountPayed);
        // Cash actually moved, not contract prices: 80000 received, 50000 paid and 2000 of
        // expenses leave 28000.
        case 18: return MoneyIf(both, r.C_ReceivedAmount - r.P_PayAmount - r.JournalAccountPayed);
        case 19: return MoneyIf(WithSales(), r.GetIncomeTotal());
        case 20: return MoneyIf(WithPurchase(), r.GetCostTotal());
        case 21: return DateCell(r.ToCust_VrDate);
        default: return QString();
        }
    });
}

Ref<IInterface> TProfitValueElement::GetTarget()
{
    return HostDocumentView(Record.Host_IID, TavKinds::HostProviderAgreement);
}

// ---- Reports --------------------------------------------------------------------

TWhatYearHostProfitList::TWhatYearHostProfitList(int year) : TWhatYearHostProfitList(year, QUuid()) {}

TWhatYearHostProfitList::TWhatYearHostProfitList(int year, const QUuid& iid)
    : TKeyedReport<TReportCollection>(iid, QStringLiteral("台帐"), ReportFolders::BizChart), year_(year)
{
}

QString TWhatYearHostProfitList::ColumnList()
{
    return TTavDataView::HostProfitValue::Columns().FieldList();
}

QString TWhatYearHostProfitList::GetSelectSql()
{
    // The delivery date decides the year, so a host sold in one year and delivered in the next
    // counts in the next.
    const TDateRange range = YearRange(year_);
    return QStringLiteral("select  %1 From R_HostProfit where %2 ")
        .arg(ColumnList(), DateRangeToSql(QStringLiteral("ToCust_VrDate"), range.Start, range.End));
}

HResult TWhatYearHostProfitList::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    return MakeRow<TProfitValueElement>(row, element);
}

const QUuid TThisYearHostProfitList::ListIID{QStringLiteral("{232E08F4-2A93-4C88-A0B9-B9A95DC75ECC}")};

// The year is read from the program clock once, on creation; a list kept open past the new year
// still shows the old one.
TThisYearHostProfitList::TThisYearHostProfitList() : TWhatYearHostProfitList(TProgramClock::Now().date().year(), ListIID) {}

const QUuid TQueryYearHostProfitList::ParamIID{QStringLiteral("{BCBE7F57-D080-4498-AB00-419A13E6053C}")};

TQueryYearHostProfitList::TQueryYearHostProfitList()
    : TYearParam(ParamIID, ReportFolders::BizChart, QStringLiteral("报表"), QStringLiteral("FOLDER.BMP"))
{
}

Ref<IInterface> TQueryYearHostProfitList::MakeFor(int year)
{
    // Makes a new list on each call, with a null identity passed to the base, unlike the current
    // year's list with its fixed ListIID.
    return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TWhatYearHostProfitList>(year));
}

/*
 * Lists the receivables of hosts sold on credit, one row per record of a database view, and works
 * out the month's plan, receipts and age from the sums in that record. A list is described by its
 * TKind, from which the base class builds the select; the company list writes its own. ColumnList
 * fixes the order in which the record is filled, while CreditColumns and GetValue share a second
 * order, that of the screen. The plan figures are taken as they stood before this month's
 * receipts, so these are added back in each formula.
 */
#include "reports/CreditReceiveAbleCollection.h"

#include "core/AccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "reports/ReportsLog.h"

namespace {

using namespace CellBit;

// The position of an entry here is the index that GetValue switches on, from 0 to 24. Inserting a
// column means renumbering the cases after it.
const QList<TReportColumn>& CreditColumns()
{
    static const QList<TReportColumn> columns{
        {"销售网点", Text, true},          {"销售方式", Text, true},        {"客户", Text, true},
        {"主机型号", Text, true},          {"主机号", Text, true},          {"应收(总额)", Money, true},
        {"本月(新增应收)", Money, true},   {"本月(历史逾期)", Money, true}, {"本月(垫款应收)", Money, true},
        {"本月(融资计划)", Money, true},   {"本月计划合计", Money, true},   {"本月已收(分期)", Money, true},
        {"本月已收(融资)", Money, true},   {"本月已收(垫款)", Money, true}, {"本月已收合计", Money, true},
        {"融资进度", Text, true},          {"信管", Text, true},            {"销售", Text, false},
        {"业务", Text, true},              {"合同日期", DateTime, true},    {"逾期(天)", Number, false},
        {"逾期(月)", Number, false},       {"逾期(年)", Number, false},     {"逾期帐龄(合同部分)", Text, true},
        {"到期日(合同部分)", DateTime, true}};
    return columns;
}

} // namespace

// ---- Row ---------------------------------------------------------------------------

const QList<TReportColumn>& TCreditReceiveAbleValueElement::Columns() const
{
    return CreditColumns();
}

Currency TCreditReceiveAbleValueElement::TotalOpen() const
{
    return OpenOfReceivable(Record);
}

Currency TCreditReceiveAbleValueElement::NewThisMonth() const
{
    // Both sums run up to a month's end, so their difference is what falls due this month: 12000
    // by this month's end less 10000 by the last one gives 2000.
    return Record.EndofMonthMaturityPrice - Record.PriorMonthMaturityPrice;
}

Currency TCreditReceiveAbleValueElement::OverdueBefore() const
{
    // The received amount includes this month's receipts, so they are added back to see what was
    // open before. With 10000 due by last month's end and 9500 received, 1500 of it this month,
    // the result is 2000. It is not cut at zero: a customer who paid ahead gives a negative
    // amount.
    return Record.PriorMonthMaturityPrice - Record.CustReceivedAmount + Record.ThisMonthCustReceivedAmount;
}

Currency TCreditReceiveAbleValueElement::LeasingPlan() const
{
    // The leasing part still open before this month's receipts: 30000 in total, 12000 received,
    // 2000 of it this month, gives 20000.
    return Record.LeasingTotal - Record.LeasingReceivedAmount + Record.ThisMonthLeasingReceivedAmount;
}

Currency TCreditReceiveAbleValueElement::FinancingPlan() const
{
    return Record.GetReceivable() - Record.GetBalance() + Record.ThisMonthBankReceivedAmount;
}

Currency TCreditReceiveAbleValueElement::PlanTotal() const
{
    // The middle term equals NewThisMonth plus OverdueBefore, as the prior month's sum cancels
    // out: 12000 - 9500 + 1500 is 4000, the same as 2000 + 2000. The total is thus columns 6 to 9,
    // and a change to one of their formulas must be carried over here.
    return FinancingPlan()
        + (Record.EndofMonthMaturityPrice - Record.CustReceivedAmount + Record.ThisMonthCustReceivedAmount) + LeasingPlan();
}

Currency TCreditReceiveAbleValueElement::ReceivedThisMonth() const
{
    return Record.ThisMonthCustReceivedAmount + Record.ThisMonthBankReceivedAmount + Record.ThisMonthLeasingReceivedAmount;
}

TReportAgeing TCreditReceiveAbleValueElement::Ageing()
{
    auto book = query<IOrvikAccountBookElement>(GetAccountBook());
    // The age counts from the book's business date, not the computer's clock. Without a book the
    // date passed on is an invalid QDate.
    const QDate today = book ? book->GetOpNow() : QDate();
    return TReportAgeing::Of(Record.GetDifference(), today, Record.NextMaturitydate);
}

QVariant TCreditReceiveAbleValueElement::GetValue(int index)
{
    // The guard's fallback is an empty string, the same value an unknown column gives.
    return ReportsGuarded(QVariant(QString()), [&]() -> QVariant {
        const auto& r = Record;
        switch (index) {
        case 0: return SalePlaceCaption(r.SalePlace_IID);
        case 1: return ReportPayStyleText(r.PayStyleEx);
        case 2: return CustName(r.Cust_IID);
        case 3: return ModelName(r.Host_IID);
        case 4: return SerialNumber(r.Host_IID);
        case 5: return MoneyCell(TotalOpen());
        case 6: return MoneyCell(NewThisMonth());
        case 7: return MoneyCell(OverdueBefore());
        // The plan columns have leasing before financing, but the received columns 12 and 13 have
        // the bank's money before leasing.
        case 8: return MoneyCell(LeasingPlan());
        case 9: return MoneyCell(FinancingPlan());
        case 10: return MoneyCell(PlanTotal());
        case 11: return MoneyCell(r.ThisMonthCustReceivedAmount);
        case 12: return MoneyCell(r.ThisMonthBankReceivedAmount);
        case 13: return MoneyCell(r.ThisMonthLeasingReceivedAmount);
        case 14: return MoneyCell(ReceivedThisMonth());
        case 15: return ProgressText();
        case 16: return CreditManagerName();
        case 17: return SalesmanName();
        case 18: return DeliveryEmployee();
        case 19: return DateCell(r.VrDate);
        case 20: return Ageing().DaysCell();
        case 21: return Ageing().MonthsCell();
        case 22: return Ageing().YearsCell();
        case 23: return Ageing().Text;
        // The due date shows only while the record's difference is above zero; otherwise the cell
        // stays empty, whatever date the view returned.
        case 24: return r.GetDifference() > Currency() ? DateCell(r.NextMaturitydate) : QVariant(QString());
        default: return QString();
        }
    });
}

// ---- Lists -------------------------------------------------------------------------

TCreditReceiveAbleCollection::TCreditReceiveAbleCollection(const TKind& kind)
    : TKeyedReport<TReportCollection>(kind.IID, QString::fromUtf8(kind.Category), ReportFolders::ReceivePayAble), kind_(kind)
{
}

// The record takes these values by position, so a name may be moved only together with the
// record's own indexes. The order is not that of the screen columns.
QString TCreditReceiveAbleCollection::ColumnList()
{
    return QStringLiteral("SalePlace_IID ,Host_IID ,Cust_IID ,HostPrice ,ChargePrice,HostReceivedAmount,ChargeReceivedAmount "
                          ",CustPrice ,CustReceivedAmount ,NextMaturitydate  ,PriorMonthMaturityPrice,EndofMonthMaturityPrice "
                          ",LeasingTotal ,LeasingReceivedAmount,PayStyleEx,ThisMonthCustReceivedAmount,"
                          "ThisMonthBankReceivedAmount,ThisMonthLeasingReceivedAmount,VrDate");
}

QString TCreditReceiveAbleCollection::GetSelectSql()
{
    // The view's name is read as Latin-1, unlike the UTF-8 title and category, so it must stay
    // within plain characters. The user's places are filtered by the condition for customer
    // agreements.
    return QStringLiteral("select  %1 From %2 where (%3)")
        .arg(ColumnList(), QString::fromLatin1(kind_.View), KindSalePlaceCondition(TavKinds::HostCustAgreement));
}

HResult TCreditReceiveAbleCollection::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    // All the lists make the same row class, so a view must answer every column of ColumnList.
    return MakeRow<TCreditReceiveAbleValueElement>(row, element);
}

// Reads the same view as the company list; what sets them apart is the sale-place condition of the
// inherited select. The TKind is copied but its texts are kept as pointers, so they must be string
// literals or live as long.
TLocalCreditReceiveAbleList::TLocalCreditReceiveAbleList()
    : TCreditReceiveAbleCollection({QUuid(QStringLiteral("{08325D38-E4FA-42C1-94B7-2C7CC2B003C0}")),
                                    "本区域应收账款月度明细表", "台帐", "R_CreditReceiveAble"})
{
}

TCompanyCreditReceiveAbleList::TCompanyCreditReceiveAbleList()
    : TCreditReceiveAbleCollection({QUuid(QStringLiteral("{F6C133B5-B0C9-4F3D-AFD4-0E8DF6E66056}")),
                                    "本公司应收账款月度明细表", "台帐", "R_CreditReceiveAble"})
{
}

QString TCompanyCreditReceiveAbleList::GetSelectSql()
{
    // The view is named in the text itself, so changing View in the constructor's TKind would not
    // change what is read here.
    return QStringLiteral("select  %1 From R_CreditReceiveAble order by SalePlace_IID asc,PayStyleEx asc").arg(ColumnList());
}

// From here on the classes differ only in their TKind and use the inherited select with its
// sale-place condition. The limits of each age lie in the view, not in this code.
TCreditInPeriodReceiveAbleList::TCreditInPeriodReceiveAbleList()
    : TCreditReceiveAbleCollection({QUuid(QStringLiteral("{FBFB9D69-9AE9-4AE4-9240-16795362D140}")), "应收账款月度明细表",
                                    "报表", "R_CreditInPeriodReceiveAble"})
{
}

TCredit1MonthReceiveAbleList::TCredit1MonthReceiveAbleList()
    : TCreditReceiveAbleCollection({QUuid(QStringLiteral("{1EF2E220-A687-467C-B09D-535F07A7AC44}")),
                                    "主机应收账款(逾期1月)信用表", "报表", "R_Credit1MonthReceiveAble"})
{
}

TCredit6MonthReceiveAbleList::TCredit6MonthReceiveAbleList()
    : TCreditReceiveAbleCollection({QUuid(QStringLiteral("{6F77846C-719C-424A-B86F-02110BE3664E}")),
                                    "主机应收账款(逾期1-6月)信用表", "报表", "R_Credit6MonthReceiveAble"})
{
}

TCredit6_12MonthReceiveAbleList::TCredit6_12MonthReceiveAbleList()
    : TCreditReceiveAbleCollection({QUuid(QStringLiteral("{683DED8C-D1D1-4D31-B43A-64C1FD97601E}")),
                                    "主机应收账款(逾期6-12月)信用表", "报表", "R_Credit6_12MonthReceiveAble"})
{
}

TCredit1_2YearReceiveAbleList::TCredit1_2YearReceiveAbleList()
    : TCreditReceiveAbleCollection({QUuid(QStringLiteral("{56929B1D-88EF-4822-9066-B606F1FF6F23}")),
                                    "主机应收账款(逾期1-2年)信用表", "报表", "R_Credit1_2YearReceiveAble"})
{
}

TCreditMoreThan2YearReceiveAbleList::TCreditMoreThan2YearReceiveAbleList()
    : TCreditReceiveAbleCollection({QUuid(QStringLiteral("{0C0261D9-1EED-4C24-A1A5-A82F35C4DF9C}")),
                                    "主机应收账款(逾期>2年)信用表", "报表", "R_CreditMoreThan2YearReceiveAble"})
{
}

// A further list of this kind needs an IID of its own, a title, a category and a view.
TCreditNoDueDateReceiveAbleList::TCreditNoDueDateReceiveAbleList()
    : TCreditReceiveAbleCollection({QUuid(QStringLiteral("{1670A75E-F5DD-43EB-AF9B-D31912D6E5F4}")),
                                    "主机应收账款(无到期日)信用表", "报表", "R_CreditNoDueDateReceiveAble"})
{
}

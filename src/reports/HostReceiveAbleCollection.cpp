/*
 * Builds the host receivables statements: four lists select from R_HostReceiveAble and differ in
 * their filter, caption and IID, while the rows they make are alike. Each select takes its fields
 * from ColumnList(), so that records and statements keep one field order. A row holds its record
 * and works out a cell when GetValue is asked for it: amounts from the record, names by GUID
 * through the inherited helpers, ageing through Ageing(), which needs the row's account book. The
 * customer list also fills a navigation bar, where the links to money depend on what the user may
 * see of that customer.
 */
#include "reports/HostReceiveAbleCollection.h"

#include "core/AccountBookElement.h"
#include "core/ShortCutBuilder.h"
#include "data/SqlAccountBookElement.h"
#include "hosts/CustNavLinks.h"
#include "product/CustomerAccountsAccess.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountElement.h"
#include "product/TavVoucherKinds.h"
#include "reports/ReportsLog.h"

namespace {

using namespace CellBit;

// A column's position here is the index GetValue switches on, so a column put in the middle moves
// every later case number. For example "应收款总额" stands twelfth, is index 11, and is answered by
// TotalOpen().
const QList<TReportColumn>& HostReceiveColumns()
{
    static const QList<TReportColumn> columns{
        {"销售网点", Text, true},        {"销售方式", Text, true},        {"客户", Text, true},
        {"主机型号", Text, true},        {"主机号", Text, true},          {"主机价格", Money, true},
        {"费用", Money, true},           {"垫款", Money, true},           {"融资计划", Money, true},
        {"应收融资额", Money, true},     {"应收客户(含垫)", Money, true}, {"应收款总额", Money, true},
        {"已收主机款", Money, true},     {"已收融资款", Money, true},     {"已收费用款", Money, true},
        {"已收垫款", Money, true},       {"已收款合计", Money, true},     {"融资进度", Text, true},
        {"信管", Text, true},            {"销售", Text, false},           {"业务", Text, true},
        {"合同日期", DateTime, true},    {"逾期(天)", Number, false},     {"逾期(月)", Number, false},
        {"逾期(年)", Number, false},     {"逾期帐龄(合同部分)", Text, true}, {"到期日(合同部分)", DateTime, true}};
    return columns;
}

} // namespace

// ---- Row ---------------------------------------------------------------------------

const QList<TReportColumn>& THostReceiveAbleValueElement::Columns() const
{
    return HostReceiveColumns();
}

// Both column 11 and GetSum() go through here, so the cell and the sum taken from the row cannot
// drift apart.
Currency THostReceiveAbleValueElement::TotalOpen() const
{
    return OpenOfReceivable(Record);
}

Currency THostReceiveAbleValueElement::GetSum()
{
    return ReportsGuarded(Currency(), [this] { return TotalOpen(); });
}

// Ages only the first difference, the contract part, from the next maturity date to the book's
// current date. Without a book an invalid date is passed on. Nothing is kept: cells 22 to 25 each
// work it out anew, so they follow the record and the book.
TReportAgeing THostReceiveAbleValueElement::Ageing()
{
    auto book = query<IOrvikAccountBookElement>(GetAccountBook());
    return TReportAgeing::Of(Record.GetDifference1(), book ? book->GetOpNow() : QDate(), Record.NextMaturitydate);
}

QVariant THostReceiveAbleValueElement::GetValue(int index)
{
    // The fallback is an empty text, the same value an index outside 0 to 26 gives.
    return ReportsGuarded(QVariant(QString()), [&]() -> QVariant {
        const auto& r = Record;
        switch (index) {
        case 0: return SalePlaceCaption(r.SalePlace_IID);
        case 1: return ReportPayStyleText(r.PayStyleEx);
        case 2: return CustName(r.Cust_IID);
        case 3: return ModelName(r.Host_IID);
        case 4: return SerialNumber(r.Host_IID);
        case 5: return MoneyCell(r.HostPrice);
        case 6: return MoneyCell(r.ChargePrice);
        case 7: return MoneyCell(r.LeasingTotal);
        case 8: return MoneyCell(r.GetReceivable());
        case 9: return MoneyCell(r.GetBalance());
        // Both differences count here, but the ageing and the due date look at the first one
        // alone. With a first difference of 0 and a second of 500 this cell shows 500 and the due
        // date in column 26 stays blank.
        case 10: return MoneyCell(r.GetDifference1() + r.GetDifference2());
        case 11: return MoneyCell(TotalOpen());
        case 12: return MoneyCell(r.HostReceivedAmount);
        case 13: return MoneyCell(r.GetReceived());
        case 14: return MoneyCell(r.ChargeReceivedAmount);
        case 15: return MoneyCell(r.LeasingReceivedAmount);
        case 16: return MoneyCell(r.HostReceivedAmount + r.ChargeReceivedAmount + r.LeasingReceivedAmount);
        // The bank has paid something: nothing left to follow.
        case 17: return r.GetReceived() > Currency() ? QString() : ProgressText();
        case 18: return CreditManagerName();
        case 19: return SalesmanName();
        case 20: return DeliveryEmployee();
        case 21: return DateCell(r.VrDate);
        case 22: return Ageing().DaysCell();
        case 23: return Ageing().MonthsCell();
        case 24: return Ageing().YearsCell();
        case 25: return Ageing().Text;
        // The record may still carry a maturity date after the contract part is settled; it shows
        // only while that part is above zero, not when it is zero or overpaid.
        case 26: return r.GetDifference1() > Currency() ? DateCell(r.NextMaturitydate) : QVariant(QString());
        default: return QString();
        }
    });
}

// ---- Lists -------------------------------------------------------------------------

THostReceiveAbleCollection::THostReceiveAbleCollection(const QUuid& iid)
    : TKeyedReport<TReportCollection>(iid, QStringLiteral("台帐"), ReportFolders::ReceivePayAble)
{
}

// Comes from the record's own column table, the one SetValue's indexes belong to. A field list
// written by hand in one of the selects could put values into the wrong members.
QString THostReceiveAbleCollection::ColumnList()
{
    return TTavDataView::HostReceiveAbleValue::Columns().FieldList();
}

HResult THostReceiveAbleCollection::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    return MakeRow<THostReceiveAbleValueElement>(row, element);
}

TLocalHostReceiveAbleList::TLocalHostReceiveAbleList()
    : THostReceiveAbleCollection(QUuid(QStringLiteral("{7FEDEDAB-A4C2-43CF-BA18-7B865F9F8509}")))
{
}

// Limits the rows to the sale places the user has for customer agreements. Both texts go into one
// arg() call, which fills the places in a single pass, so a percent sign inside the first text is
// not taken for a placeholder.
QString TLocalHostReceiveAbleList::GetSelectSql()
{
    return QStringLiteral("select  %1 From R_HostReceiveAble where (%2)")
        .arg(ColumnList(), KindSalePlaceCondition(TavKinds::HostCustAgreement));
}

TCompanyHostReceiveAbleList::TCompanyHostReceiveAbleList()
    : THostReceiveAbleCollection(QUuid(QStringLiteral("{1F359C51-E9A0-4B1D-ABBE-EB342CD4D689}")))
{
}

// No filter: the rows of all sale places come, grouped by sale place and newest first within each.
QString TCompanyHostReceiveAbleList::GetSelectSql()
{
    return QStringLiteral("select  %1 From R_HostReceiveAble order by SalePlace_IID asc,Vrdate desc").arg(ColumnList());
}

// The IID is the same for every sale place; what tells two such lists apart is salePlace_, which
// also drives the caption and the filter.
TSalePlaceHostReceiveAbleList::TSalePlaceHostReceiveAbleList(const Ref<IInterface>& salePlace)
    : THostReceiveAbleCollection(QUuid(QStringLiteral("{5E26B8A6-00DF-4BFB-B040-0721A71BE974}"))), salePlace_(salePlace)
{
}

QString TSalePlaceHostReceiveAbleList::GetCaption()
{
    auto element = query<IElement>(salePlace_);
    return QStringLiteral("%1 应收账款累计明细表").arg(element ? element->GetCaption() : QString());
}

// Without an identifiable sale place the null GUID goes into the filter. The condition is never
// dropped, so a missing sale place does not widen the list to the whole company.
QString TSalePlaceHostReceiveAbleList::GetSelectSql()
{
    auto id = query<IUniqueObject>(salePlace_);
    return QStringLiteral("select  %1 From R_HostReceiveAble where SalePlace_IID=%2;")
        .arg(ColumnList(), GuidLiteral(id ? id->GetIID() : QUuid()));
}

TCustHostReceiveAbleList::TCustHostReceiveAbleList(const Ref<ICustElement>& cust)
    : THostReceiveAbleCollection(QUuid(QStringLiteral("{1FFDB2DE-5288-444F-AEB9-E84E9883E781}"))), cust_(cust)
{
}

QString TCustHostReceiveAbleList::GetCaption()
{
    auto element = query<IElement>(cust_);
    return QStringLiteral("%1 应收账款累计明细表").arg(element ? element->GetCaption() : QString());
}

// Filters by the customer's GUID in the same way, with the null GUID when the customer is missing.
QString TCustHostReceiveAbleList::GetSelectSql()
{
    auto id = query<IUniqueObject>(cust_);
    return QStringLiteral("select  %1 From R_HostReceiveAble where Cust_IID=%2;")
        .arg(ColumnList(), GuidLiteral(id ? id->GetIID() : QUuid()));
}

// Access is decided by GUID, so a customer without one counts as not visible. The fallback is
// false as well: when the check fails, the money links stay away.
bool TCustHostReceiveAbleList::MayShowCustomer()
{
    return ReportsGuarded(false, [this] {
        auto id = query<IUniqueObject>(cust_);
        return id && MayShowCustomerAccounts(GetAccountBook(), id->GetIID());
    });
}

// Fills the caller's list in place, in the order the links are to appear. The customer care link
// needs a right on the CRM relationship, the two money links need MayShowCustomer(), and the two
// conditions are independent. The returned bool only serves the guard and is not used.
void TCustHostReceiveAbleList::Init_NavBars(const Ref<IInterfaceList>& list)
{
    ReportsGuarded(false, [&] {
        if (!list)
            return false;
        auto book = query<IOrvikAccountBookElement>(GetAccountBook());
        auto account = book ? book->GetAccount() : nullptr;
        Ref<ICustElement> cust = cust_;
        if (account && account->HasAnyRight(TavKinds::CRMRelationship))
            list->Add(CustNavLinks::Link(QStringLiteral("客户维护"), cust, &ICustElement::GetCRMRelationship));
        if (MayShowCustomer()) {
            list->Add(CustNavLinks::Link(QStringLiteral("预收余额"), cust, &ICustElement::GetSplitAblePreReceived));
            list->Add(CustNavLinks::Link(QStringLiteral("总账"), cust, &ICustElement::GetCustLedger));
        }
        // Added whatever the rights are; it names the list already open and so has no target.
        list->Add(TShortCutBuilder{QStringLiteral("应收明细"), {}, {}}.BuildText());
        return true;
    });
}

/*
 * Lists instalments by due date from R_Detail_PeriodAgreement, one row object per record.
 * RowColumns ties the SELECT's field list to the members that receive the values, while Columns
 * and GetValue use a separate numbering for the visible cells. The base list keeps the chosen
 * range and builds the date condition; the two derived lists add the sale place conditions and the
 * order.
 */
#include "reports/HostMonthPriceList.h"

#include "core/OrvikDataView.h"
#include "product/TavVoucherKinds.h"
#include "reports/ReportsLog.h"

// One table gives both the field list of the SELECT and the target of each value, so the two
// cannot drift apart. Its positions are not those of GetValue: HostPrice is field 6 here but cell
// 5 on screen.
const TRowColumns<THostMonthPriceValueElement>& THostMonthPriceValueElement::RowColumns()
{
    static const TRowColumns<THostMonthPriceValueElement> columns = TRowColumns<THostMonthPriceValueElement>()
        ("IID", &THostMonthPriceValueElement::IID)
        ("SalePlace_IID", &THostMonthPriceValueElement::SalePlace_IID)
        ("Host_IID", &THostMonthPriceValueElement::Host_IID)
        ("Cust_IID", &THostMonthPriceValueElement::Cust_IID)
        ("VAgreementIID", &THostMonthPriceValueElement::VAgreementIID)
        ("PayStyleEx", &THostMonthPriceValueElement::PayStyleEx)
        ("HostPrice", &THostMonthPriceValueElement::HostPrice)
        ("ChargePrice", &THostMonthPriceValueElement::ChargePrice)
        ("PeriodIndex", &THostMonthPriceValueElement::PeriodIndex)
        ("PeriodPrice", &THostMonthPriceValueElement::PeriodPrice)
        ("MaturityDate", &THostMonthPriceValueElement::MaturityDate);
    return columns;
}

// The order must match the cases of GetValue, from 0 for the sale place to 9 for the due date.
const QList<TReportColumn>& THostMonthPriceValueElement::Columns() const
{
    using namespace CellBit;
    static const QList<TReportColumn> columns{
        {"销售网点", Text, true},  {"销售方式", Text, true},   {"客户", Text, true},       {"主机型号", Text, true},
        {"主机号", Text, true},    {"主机价格", Money, false}, {"费用", Money, false},     {"当前期数", Number, true},
        {"当期金额", Money, true}, {"到期日", DateTime, true}};
    return columns;
}

QVariant THostMonthPriceValueElement::GetValue(int index)
{
    return ReportsGuarded(QVariant(QString()), [&]() -> QVariant {
        switch (index) {
        case 0: return SalePlaceCaption(SalePlace_IID);
        case 1: return ReportPayStyleText(PayStyleEx);
        case 2: return CustName(Cust_IID);
        case 3: return ModelName(Host_IID);
        case 4: return SerialNumber(Host_IID);
        case 5: return MoneyCell(HostPrice);
        case 6: return MoneyCell(ChargePrice);
        case 7: return PeriodIndex;
        case 8: return MoneyCell(PeriodPrice);
        case 9: return DateCell(MaturityDate);
        default: return QString();
        }
    });
}

// Goes through the host and answers the customer agreement that the host gives, not the one named
// by VAgreementIID. Null when the host is not found.
Ref<IInterface> THostMonthPriceValueElement::GetTarget()
{
    return ReportsGuarded(Ref<IInterface>(), [this]() -> Ref<IInterface> {
        auto host = Host(Host_IID);
        return host ? host->GetCustAgreement() : nullptr;
    });
}

TBetweenAndHostMonthPriceList::TBetweenAndHostMonthPriceList(const TDateRange& range, const QString& caption)
    : TReportCollection(QUuid(), QStringLiteral("报表")), caption_(caption), range_(range), given_(range)
{
}

QString TBetweenAndHostMonthPriceList::ColumnList()
{
    return THostMonthPriceValueElement::RowColumns().FieldList();
}

// Calls SetRange first, so an override of it takes effect in the SELECT being built.
QString TBetweenAndHostMonthPriceList::MaturityCondition()
{
    SetRange();
    return DateRangeToSql(QStringLiteral("MaturityDate"), range_.Start, range_.End);
}

HResult TBetweenAndHostMonthPriceList::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    return MakeRow<THostMonthPriceValueElement>(row, element);
}

QString TDateRangeHostMonthPriceList::GetSelectSql()
{
    // The values go in with a single arg call, which does not search inserted text again, so a
    // percent sign in a condition does no harm. The brackets keep each condition whole if it
    // contains an "or".
    return QStringLiteral("select  %1 From R_Detail_PeriodAgreement where (%2) and (%3) order by MaturityDate Asc")
        .arg(ColumnList(), MaturityCondition(), KindSalePlaceCondition(TavKinds::HostCustAgreement));
}

TDateRangeSalePlaceHostMonthPriceList::TDateRangeSalePlaceHostMonthPriceList(const TDateRange& range,
                                                                             const Ref<IInterface>& salePlace,
                                                                             const QString& caption)
    : TBetweenAndHostMonthPriceList(range, caption), salePlace_(salePlace)
{
}

QString TDateRangeSalePlaceHostMonthPriceList::GetSelectSql()
{
    // A sale place outside the user's range shows him nothing.
    auto id = query<IUniqueObject>(salePlace_);
    // Without a usable sale place the condition compares with the null GUID instead of being
    // dropped, so the list does not widen to all the user's places. The user's own limit still
    // applies as the last condition.
    return QStringLiteral("select  %1 From R_Detail_PeriodAgreement where (%2) and (SalePlace_IID=%3) and (%4) order by "
                          "MaturityDate Asc")
        .arg(ColumnList(), MaturityCondition(), GuidLiteral(id ? id->GetIID() : QUuid()),
             KindSalePlaceCondition(TavKinds::HostCustAgreement));
}

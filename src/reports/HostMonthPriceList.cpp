#include "reports/HostMonthPriceList.h"

#include "core/OrvikDataView.h"
#include "product/TavVoucherKinds.h"
#include "reports/ReportsLog.h"

void THostMonthPriceValueElement::SetValue(int index, const QVariant& v)
{
    using namespace FieldValue;
    switch (index) {
    case 0: IID = ToGuid(v); break;
    case 1: SalePlace_IID = ToGuid(v); break;
    case 2: Host_IID = ToGuid(v); break;
    case 3: Cust_IID = ToGuid(v); break;
    case 4: VAgreementIID = ToGuid(v); break;
    case 5: PayStyleEx = ToInt(v); break;
    case 6: HostPrice = ToCurrency(v); break;
    case 7: ChargePrice = ToCurrency(v); break;
    case 8: PeriodIndex = ToInt(v); break;
    case 9: PeriodPrice = ToCurrency(v); break;
    case 10: MaturityDate = ToDateTime(v); break;
    default: break;
    }
}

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
    return QStringLiteral("IID,SalePlace_IID,Host_IID,Cust_IID,VAgreementIID,PayStyleEx,HostPrice,ChargePrice,PeriodIndex,"
                          "PeriodPrice,MaturityDate");
}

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
    return QStringLiteral("select  %1 From R_Detail_PeriodAgreement where (%2) and (SalePlace_IID=%3) and (%4) order by "
                          "MaturityDate Asc")
        .arg(ColumnList(), MaturityCondition(), GuidLiteral(id ? id->GetIID() : QUuid()),
             KindSalePlaceCondition(TavKinds::HostCustAgreement));
}

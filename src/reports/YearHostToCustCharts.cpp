/*
 * Builds the selects behind the delivery, storage and payment charts and turns their rows into
 * chart points. A chart hands out its SQL through GetSelectSql, CreateElementFromRow makes a point
 * from each result row, and the point then answers for its label, its hint, its list cells and the
 * detail list opened from it. For a user limited to some sale places, most charts swap the
 * whole-company select for one that counts or sums again under his condition. Both selects of a
 * chart must return the same columns in the same order, because points take their values by column
 * index.
 */
#include "reports/YearHostToCustCharts.h"

#include "core/FormatRoutines.h"
#include "core/Guid.h"
#include "data/StatusWhere.h"
#include "hosts/DateRangeHostInStorage.h"
#include "hosts/DateRangeHostToCust.h"
#include "hosts/SalePlaceHostToCust.h"
#include "platform/ProgramClock.h"
#include "product/RegisterElementInterfaces.h"
#include "product/SalesDateRangeLists.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucherKinds.h"
#include "reports/HostMonthPriceList.h"
#include "reports/ReportFolders.h"
#include "reports/ReportsLog.h"
#include "reports/ScopedFigures.h"

namespace {

// How many live documents of a host view fall in the chart row's year (and
// month) within the user's sale-place condition over the view.
QString HostCountIn(const QString& view, const QString& salePlace, bool byMonth)
{
    // The subselect is correlated: it reads F.Y, and F.M when byMonth is set, so the outer select
    // must give its table function the alias F. All four texts go in with one arg call, so a
    // percent sign inside a condition is not taken for a placeholder. With no matching document
    // count(*) gives 0, so the row of the outer select stays.
    return QStringLiteral("(select count(*) From %1 D where %4 and YEAR(D.VrDate)=F.Y%2 and %3)")
        .arg(view, byMonth ? QStringLiteral(" and MONTH(D.VrDate)=F.M") : QString(), salePlace,
             StatusWhere::PostedOrRechecked(u"D.Status"));
}

using namespace CellBit;

QString MonthCaption(int year, int month)
{
    return QStringLiteral("%1 年 %2 月").arg(year).arg(month);
}

} // namespace

// ---- Pies -----------------------------------------------------------------------

const QList<TReportColumn>& TYearCountValueElement::Columns() const
{
    static const QList<TReportColumn> columns{{"年度", Text, true}, {"月", Text, true}, {"交车数", Number, true}};
    return columns;
}

QString TYearCountValueElement::GetLabel()
{
    // Name() may look up an element, so the whole text is built inside the guard. An empty name
    // gives an empty label rather than a bare count; a point named A with 12 deliveries reads "A
    // 12 台".
    return ReportsGuarded(QString(), [this] {
        const QString name = Name();
        return name.isEmpty() ? QString() : QStringLiteral("%1 %2 台").arg(name).arg(Count());
    });
}

// The order of the entries is the contract with the chart: SetValue passes a column index, and
// index 0 must be the model GUID in both the whole-company and the limited select. The table is
// built on first use and shared by all points of the class.
const TRowColumns<TModelValueElement>& TModelValueElement::RowColumns()
{
    static const TRowColumns<TModelValueElement> columns = TRowColumns<TModelValueElement>()
        ("Host_Model_IID", &TModelValueElement::Host_Model_IID)
        ("Y", &TModelValueElement::Y)
        ("YearValue", &TModelValueElement::YearValue);
    return columns;
}

Ref<IInterface> TModelValueElement::Model()
{
    // asked_ is needed beside cachedId_ because both GUIDs start out null and would otherwise
    // compare equal before any lookup. Changing Host_Model_IID makes the next call look up again.
    if (asked_ && cachedId_ == Host_Model_IID)
        return model_;
    asked_ = true;
    cachedId_ = Host_Model_IID;
    auto book = Book();
    // A null outcome is kept like a found model, so a repeated call with the same GUID does not
    // ask the book again.
    model_ = book && !Host_Model_IID.isNull() ? Ref<IInterface>(book->GetModel(Host_Model_IID)) : nullptr;
    return model_;
}

QString TModelValueElement::Name()
{
    auto model = query<IModelElement>(Model());
    return model ? model->GetModelName() : QString();
}

const TRowColumns<TSalePlaceValueElement>& TSalePlaceValueElement::RowColumns()
{
    static const TRowColumns<TSalePlaceValueElement> columns = TRowColumns<TSalePlaceValueElement>()
        ("SalePlace_IID", &TSalePlaceValueElement::SalePlace_IID)
        ("Y", &TSalePlaceValueElement::Y)
        ("YearValue", &TSalePlaceValueElement::YearValue);
    return columns;
}

QString TSalePlaceValueElement::Name()
{
    // The place is checked first, so an unknown one yields an empty name, which GetLabel turns
    // into an empty label.
    return SalePlace(SalePlace_IID) ? SalePlaceCaption(SalePlace_IID) : QString();
}

Ref<IInterface> TSalePlaceValueElement::DetailList()
{
    auto place = SalePlace(SalePlace_IID);
    if (!place)
        return nullptr;
    // The cast picks the interface base through which the list is handed out as an IInterface.
    return Bound(std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TSalePlaceHostToCust>(place)));
}

// ---- Bars -----------------------------------------------------------------------

const TRowColumns<TMonthInStorageToCustValueElement>& TMonthInStorageToCustValueElement::RowColumns()
{
    static const TRowColumns<TMonthInStorageToCustValueElement> columns = TRowColumns<TMonthInStorageToCustValueElement>()
        ("Y", &TMonthInStorageToCustValueElement::Y)
        ("M", &TMonthInStorageToCustValueElement::M)
        ("InStorageMonthValue", &TMonthInStorageToCustValueElement::InStorageMonthValue)
        ("ToCustMonthValue", &TMonthInStorageToCustValueElement::ToCustMonthValue);
    return columns;
}

const QList<TReportColumn>& TMonthInStorageToCustValueElement::Columns() const
{
    static const QList<TReportColumn> columns{
        {"年度", Text, true}, {"月", Text, true}, {"入库数", Number, true}, {"交车数", Number, true}};
    return columns;
}

// Cell indexes follow Columns(). Year and month go out as strings to match their Text type, the
// two counts as numbers; an index outside 0 to 3 gives an empty string.
QVariant TMonthInStorageToCustValueElement::GetValue(int index)
{
    switch (index) {
    case 0: return QString::number(Y);
    case 1: return QString::number(M);
    case 2: return InStorageMonthValue;
    case 3: return ToCustMonthValue;
    default: return QString();
    }
}

// Series 0 is the receipts and any other value the deliveries, the same split as in SeriesValue
// and SeriesTitles. The list covers the month of this bar, so its range must stay in step with the
// YEAR and MONTH tests of the select.
Ref<IInterface> TMonthInStorageToCustValueElement::DetailList(int series)
{
    const TDateRange range = MonthRange(Y, M);
    if (series == 0)
        return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TDateRangeHostInStorage>(range, MonthCaption(Y, M)));
    return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TDateRangeHostToCust>(range, MonthCaption(Y, M)));
}

const TRowColumns<THostYearValueElement>& THostYearValueElement::RowColumns()
{
    static const TRowColumns<THostYearValueElement> columns = TRowColumns<THostYearValueElement>()
        ("Y", &THostYearValueElement::Y)
        ("InStorageYearValue", &THostYearValueElement::InStorageYearValue)
        ("ToCustYearValue", &THostYearValueElement::ToCustYearValue);
    return columns;
}

const QList<TReportColumn>& THostYearValueElement::Columns() const
{
    // The received count is declared Text here, unlike in the monthly element, and GetValue
    // returns it as a string accordingly. Change the two together.
    static const QList<TReportColumn> columns{{"年度", Text, true}, {"入库数", Text, true}, {"交车数", Number, true}};
    return columns;
}

QVariant THostYearValueElement::GetValue(int index)
{
    switch (index) {
    case 0: return QString::number(Y);
    case 1: return QString::number(InStorageYearValue);
    case 2: return ToCustYearValue;
    default: return QString();
    }
}

QString THostYearValueElement::Label()
{
    // The clock is read once, so the year test, the date and the time in the label all belong to
    // the same moment. A past year such as 2020 gets just "2020年".
    const QDateTime now = TProgramClock::Now();
    if (Y != now.date().year())
        return QStringLiteral("%1年").arg(Y);
    return QStringLiteral("%1年(截至%2)").arg(Y).arg(ShortDateText(now.date()) + QLatin1Char(' ') + now.time().toString(QStringLiteral("hh:mm:ss")));
}

Ref<IInterface> THostYearValueElement::DetailList(int series)
{
    const TDateRange range = YearRange(Y);
    const QString caption = QStringLiteral("%1 年").arg(Y);
    if (series == 0)
        return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TDateRangeHostInStorage>(range, caption));
    return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TDateRangeHostToCust>(range, caption));
}

// Amounts come before counts, and within each pair the due figure comes before the received one.
// The limited select lists its four figures in this same order.
const TRowColumns<TMonthPriceWithReceivedElement>& TMonthPriceWithReceivedElement::RowColumns()
{
    static const TRowColumns<TMonthPriceWithReceivedElement> columns = TRowColumns<TMonthPriceWithReceivedElement>()
        ("Y", &TMonthPriceWithReceivedElement::Y)
        ("M", &TMonthPriceWithReceivedElement::M)
        ("MonthPrice", &TMonthPriceWithReceivedElement::MonthPrice)
        ("MonthReceivedAmount", &TMonthPriceWithReceivedElement::MonthReceivedAmount)
        ("PriceCnt", &TMonthPriceWithReceivedElement::PriceCnt)
        ("ReceivedCnt", &TMonthPriceWithReceivedElement::ReceivedCnt);
    return columns;
}

const QList<TReportColumn>& TMonthPriceWithReceivedElement::Columns() const
{
    static const QList<TReportColumn> columns{
        {"年度", Text, true}, {"月", Text, true}, {"月到期金额", Number, true}, {"月收款金额", Number, true}};
    return columns;
}

QVariant TMonthPriceWithReceivedElement::GetValue(int index)
{
    switch (index) {
    case 0: return QString::number(Y);
    case 1: return QString::number(M);
    case 2: return MoneyCell(MonthPrice);
    case 3: return MoneyCell(MonthReceivedAmount);
    default: return QString();
    }
}

QString TMonthPriceWithReceivedElement::Hint(int series)
{
    // Both hints show the same rate, received against due, so the argument order matters. The
    // count is filled in first as %1, then the amount and the rate together as %2 and %3.
    const QString rate = RecoveryRateText(MonthReceivedAmount, MonthPrice);
    if (series == 0)
        return QStringLiteral("月到期台量 %1\r\n月到期金额 %2\r\n月货款回收率 %3").arg(PriceCnt).arg(FormatMoneyShort(MonthPrice), rate);
    return QStringLiteral("月收款笔数 %1\r\n月收款金额 %2\r\n月货款回收率 %3").arg(ReceivedCnt).arg(FormatMoneyShort(MonthReceivedAmount), rate);
}

Ref<IInterface> TMonthPriceWithReceivedElement::DetailList(int series)
{
    if (series == 0)
        return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TDateRangeHostMonthPriceList>(Range(), MonthCaption(Y, M)));
    // The null argument stands where the sale-place variant passes its place, so this list is not
    // tied to one place. The factory also takes the account book, which the list of instalments
    // above is built without.
    return TSalesDateRangeLists::New(TSalesDateRangeLists::TKind::CustHostReceiveMoney, Range(),
                                     MonthCaption(Y, M) + QStringLiteral("(自有资金)"), nullptr, GetAccountBook());
}

QString TSalePlaceMonthPriceWithReceivedElement::Label()
{
    // Both year and month must match, otherwise the same month of another year would also read as
    // the current one. With today in March 2024, the bar for 2024 and 3 reads "本月(3)", while that
    // for 2023 and 3 keeps the base label "3月".
    const QDate today = TProgramClock::Now().date();
    if (Y == today.year() && M == today.month())
        return QStringLiteral("本月(%1)").arg(M);
    return TMonthPriceWithReceivedElement::Label();
}

// Relies on SetSalePlace having been called, which the chart does as it creates the row. The place
// goes into both lists as their filter, and its caption only into the title.
Ref<IInterface> TSalePlaceMonthPriceWithReceivedElement::DetailList(int series)
{
    auto place = query<IElement>(salePlace_);
    const QString name = place ? place->GetCaption() : QString();
    if (series == 0)
        return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TDateRangeSalePlaceHostMonthPriceList>(
            Range(), salePlace_, MonthCaption(Y, M) + QLatin1Char(' ') + name));
    return TSalesDateRangeLists::New(TSalesDateRangeLists::TKind::SalePlaceCustHostReceiveMoney, Range(),
                                     MonthCaption(Y, M) + QLatin1Char(' ') + name + QStringLiteral(" (自有资金)"), salePlace_,
                                     GetAccountBook());
}

// ---- Charts ---------------------------------------------------------------------

QString LimitedDeliveriesByKey(int year, const char* key, const char* column, const QString& salePlace)
{
    // The inner select gives the key expression the plain name K, so the outer one can group by it
    // even when the key is itself a subselect. The year fills both %1 first; column, key, place
    // condition and status then go in as %2 to %5. A key without deliveries makes no group and so
    // no slice, unlike the months of the bar chart, which stay with 0.
    return QStringLiteral("select X.K %2,%1 Y,count(*) YearValue From (select %3 K From V_HostToCust D "
                          "where %5 and YEAR(D.VrDate)=%1 and %4) X group by X.K order by YearValue desc;")
        .arg(year)
        .arg(QLatin1String(column), QLatin1String(key), salePlace, StatusWhere::PostedOrRechecked(u"D.Status"));
}

TYearChart::TYearChart(int year, int viewKind) : TReportChart(QUuid(), ReportFolders::BizChart, viewKind), year_(year) {}

// The first select serves a user without limits; the last two texts are the key and column name
// for the limited one. coalesce keeps a null trade from reaching the point as a null.
TYearTradeToCustChart::TYearTradeToCustChart(int year)
    : TYearDeliveryPie(year, "%1年 各行业销售分布图",
                       "select  WhatTrade,Y,YearValue From Fn_YearHostToCustCnt_ByTrade(%1) Fn_YearHostToCustCnt_ByTrade order by "
                       "YearValue desc;",
                       "coalesce(D.WhatTrade,'')", "WhatTrade")
{
}

// A delivery is tied to its model through its host, so the key is a scalar subselect and
// CHostObject must hold at most one row for an IID. A delivery without a host row gets a null key
// but is still counted.
TYearModelToCustChart::TYearModelToCustChart(int year)
    : TYearDeliveryPie(year, "%1年 各型号交车分布图",
                       "select  Host_Model_IID,Y,YearValue From Fn_YearHostToCustCnt_ByModel(%1) Fn_YearHostToCustCnt_ByModel "
                       "order by YearValue desc;",
                       "(select H.Host_model_IID From CHostObject H where H.IID=D.Host_IID)", "Host_Model_IID")
{
}

TYearSaleStyleToCustChart::TYearSaleStyleToCustChart(int year)
    : TYearDeliveryPie(year, "%1年 各销售类型分布图",
                       "select  SaleStyle,Y,YearValue From Fn_YearHostToCustCnt_BySaleStyle(%1) "
                       "Fn_YearHostToCustCnt_BySaleStyle order by YearValue desc;",
                       "coalesce(D.SaleStyle,'')", "SaleStyle")
{
}

// Each row already belongs to one sale place, so a limited user needs no recount: the
// whole-company select is kept and rows are dropped as they are read.
TYearSalePlaceToCustChart::TYearSalePlaceToCustChart(int year)
    : TYearFnChart(year, ViewKindPie, "%1年 各网点交车分布图",
                   "select  SalePlace_IID,Y,YearValue From Fn_YearHostToCustCnt_BySalePlace(%1) "
                   "Fn_YearHostToCustCnt_BySalePlace order by YearValue desc;")
{
}

HResult TYearSalePlaceToCustChart::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    // The row must be read first, because the place to test is known only from the filled point.
    // The result code is passed on unchanged, so a hidden place does not count as a failure.
    const HResult r = TYearFnChart::CreateElementFromRow(row, element);
    // A null element leaves the row out.
    if (auto slice = std::dynamic_pointer_cast<TSalePlaceValueElement>(element); slice && !SeesSalePlace(slice->SalePlace_IID))
        element.reset();
    return r;
}

TYearHostToCustChart::TYearHostToCustChart(int year)
    : TYearFnChart(year, ViewKindChart, "%1年 主机月入库交车图",
                   "select  Y,M,InStorageMonthValue,ToCustMonthValue From Fn_MonthInStorageToCustCnt_ByY(%1) "
                   "Fn_MonthInStorageToCustCnt_ByY;")
{
}

QString TYearHostToCustChart::GetSelectSql()
{
    const QString inStorage = KindSalePlaceCondition(TavKinds::HostInStorage);
    const QString toCust = KindSalePlaceCondition(TavKinds::HostToCust);
    // Receipts and deliveries have their own conditions, and the shortcut is taken only when
    // neither limits the user; if one does, both series are recounted. The test compares the exact
    // text "(1=1)", so a condition spelled differently, though equally true, would lead to the
    // recount.
    if (inStorage == QLatin1String("(1=1)") && toCust == QLatin1String("(1=1)"))
        return TYearFnChart::GetSelectSql();
    // The months of the whole-company function, each counted again over the
    // user's own sale places.
    return QStringLiteral("select  F.Y,F.M,%2,%3 From Fn_MonthInStorageToCustCnt_ByY(%1) F;")
        .arg(Year())
        .arg(HostCountIn(QStringLiteral("V_HostInStorage"), inStorage, true), HostCountIn(QStringLiteral("V_HostToCust"), toCust, true));
}

TALLHostToCustChart::TALLHostToCustChart() : TReportChart(QUuid(), ReportFolders::BizChart, ViewKindChart) {}

QString TALLHostToCustChart::GetSelectSql()
{
    const QString inStorage = KindSalePlaceCondition(TavKinds::HostInStorage);
    const QString toCust = KindSalePlaceCondition(TavKinds::HostToCust);
    if (inStorage == QLatin1String("(1=1)") && toCust == QLatin1String("(1=1)"))
        return QStringLiteral("select  Y,InStorageYearValue,ToCustYearValue From Fn_YearInStorageToCustCnt() Fn_YearInStorageToCustCnt  "
                              "order by Y  asc;");
    // The years come from the whole-company function, so a year in which the user's places had no
    // documents still shows, with zeros. Without byMonth the subselects compare the year alone.
    return QStringLiteral("select  F.Y,%1,%2 From Fn_YearInStorageToCustCnt() F order by F.Y  asc;")
        .arg(HostCountIn(QStringLiteral("V_HostInStorage"), inStorage, false),
             HostCountIn(QStringLiteral("V_HostToCust"), toCust, false));
}

HResult TALLHostToCustChart::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    return MakeRow<THostYearValueElement>(row, element);
}

TYearMonthPriceWithReceivedChart::TYearMonthPriceWithReceivedChart(int year)
    : TYearFnChart(year, ViewKindChart, "%1年 月度客户货款回收",
                   "select  Y,M,MonthPrice,MonthReceivedAmount,PriceCnt,ReceivedCnt From Fn_MonthPriceWithReceived_ByY(%1) "
                   "Fn_MonthPriceWithReceived_ByY;")
{
}

QString TYearMonthPriceWithReceivedChart::GetSelectSql()
{
    // The function given here ties a date column to the current row of F, so the figures only work
    // in a select that uses that alias. Both %1 take the same column: for D.VrDate it gives
    // "YEAR(D.VrDate)=F.Y and MONTH(D.VrDate)=F.M".
    TScopedFigures figures(*this, [](const QString& column) { return QStringLiteral("YEAR(%1)=F.Y and MONTH(%1)=F.M").arg(column); });
    if (!figures.Limited())
        return TYearFnChart::GetSelectSql();
    // The months of the whole-company function, each summed again over the
    // user's own sale places.
    return QStringLiteral("select  F.Y,F.M,%2,%3,%4,%5 From Fn_MonthPriceWithReceived_ByY(%1) F;")
        .arg(Year())
        .arg(figures.Due(), figures.Received(), figures.DueCount(), figures.ReceivedCount());
}

TYearSalePlaceMonthPriceWithReceivedChart::TYearSalePlaceMonthPriceWithReceivedChart(int year, const Ref<IInterface>& salePlace)
    : TYearChart(year, ViewKindChart), salePlace_(salePlace)
{
}

QString TYearSalePlaceMonthPriceWithReceivedChart::GetCaption()
{
    auto place = query<IElement>(salePlace_);
    return QStringLiteral("%1年 %2 月度销售货款回收").arg(year_).arg(place ? place->GetCaption() : QString());
}

// The table function already takes the place as a parameter, so no figure is summed again; the
// user's range only decides whether rows come back. A place that does not answer IUniqueObject is
// passed as the null GUID.
QString TYearSalePlaceMonthPriceWithReceivedChart::GetSelectSql()
{
    auto place = query<IUniqueObject>(salePlace_);
    const QUuid id = place ? place->GetIID() : QUuid();
    // A sale place outside the user's range shows him no figure.
    return QStringLiteral("select  Y,M,MonthPrice,MonthReceivedAmount,PriceCnt,ReceivedCnt From "
                          "Fn_MonthPriceWithReceived_ByYAndSalePlace(%1,%2) Fn_MonthPriceWithReceived_ByYAndSalePlace%3;")
        .arg(year_)
        .arg(GuidLiteral(id), SeesSalePlace(id) ? QString() : QStringLiteral(" where (1=0)"));
}

HResult TYearSalePlaceMonthPriceWithReceivedChart::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    HResult r = MakeRow<TSalePlaceMonthPriceWithReceivedElement>(row, element);
    // The select has no place column, so the chart hands its own place to each point; the point
    // needs it for the filter and title of its detail lists.
    if (auto item = std::dynamic_pointer_cast<TSalePlaceMonthPriceWithReceivedElement>(element))
        item->SetSalePlace(salePlace_);
    return r;
}

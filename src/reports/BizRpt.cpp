/*
 * Builds the monthly and yearly business reports from a select over a book function, and opens the
 * list behind a figure when its cell asks for it. A report's GetSelectSql passes its plain select
 * to SelectFor, which hands it back or replaces it by one that counts again for a limited user.
 * Each row read then goes through CreateElementFromRow, which gives it the report's period and
 * drops it if it belongs to a sale place the user may not see. The row needs that period later,
 * when DetailList turns its category into a list for the same month or year. The navigation bars
 * and the two parameter objects lead to reports of other periods.
 */
#include "reports/BizRpt.h"

#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "core/OrvikDataView.h"
#include "core/ShortCutBuilder.h"
#include "hosts/DateRangeHostInStorage.h"
#include "hosts/DateRangeHostToCust.h"
#include "platform/ProgramClock.h"
#include "product/RptBuilder.h"
#include "product/SalesDateRangeLists.h"
#include "product/TavVoucherKinds.h"
#include "reports/HostMonthPriceList.h"
#include "reports/ReportsLog.h"
#include "reports/ScopedFigures.h"
#include "reports/YearHostToCustCharts.h"
#include "shell/SelectMonth.h"

namespace {

using namespace CellBit;

constexpr unsigned kHeading = 0x1;

// The figures of Fn_BizFigures by the order number (Freqency) it gives them.
namespace BizFigure {
// SelectFor writes these numbers into its CASE expressions. A row with another number keeps the
// amount and remark that the function gave it.
constexpr int InStorage = 20, ToCust = 30, Agreements = 40, AgreementAmount = 50, ProviderPayments = 60, RecoveryRate = 70,
              Due = 80, Received = 90;
}  // namespace BizFigure

// The object leaves here without a book; DetailList asks it for IAccountBookSyntax and sets the
// book there.
template <class T, class... Args>
Ref<IInterface> NewBizList(Args&&... args)
{
    return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<T>(std::forward<Args>(args)...));
}

Ref<IShortCutElement> NavItem(const QString& caption, std::function<Ref<IInterface>()> target)
{
    return TShortCutBuilder{caption, std::move(target), {}}.Build();
}

// "主页": the business chart folder as the book registers it.
Ref<IShortCutElement> HomeItem(const Ref<IInterface>& owner)
{
    // The callback holds the book weakly, so a navigation item does not keep it alive.
    std::weak_ptr<IInterface> book = owner;
    return NavItem(QStringLiteral("主页"), [book]() -> Ref<IInterface> {
        Ref<IInterface> folder;
        auto orvik = query<IOrvikAccountBookElement>(book.lock());
        if (!orvik || orvik->GetSyntax(GUIDToString(ReportFolders::BizChart), folder) != S_OK)
            return nullptr;
        return folder;
    });
}

} // namespace

// ---- Figures --------------------------------------------------------------------

const TRowColumns<TBizRptElement>& TBizRptElement::RowColumns()
{
    // Built once and shared by all rows. Values arrive by position, so both selects that SelectFor
    // can return must list these seven fields in this order.
    static const TRowColumns<TBizRptElement> columns = TRowColumns<TBizRptElement>()
        ("CatalogTypeIID", &TBizRptElement::CatalogTypeIID)
        ("CatalogIID", &TBizRptElement::CatalogIID)
        ("CatalogName", &TBizRptElement::CatalogName)
        .Bound("Amount", [](TBizRptElement& row, const QVariant& value) {
            row.Amount = FieldValue::ToCurrency(value);
            // Remembered apart from Amount, so that a null from the database shows as an empty
            // cell and a real zero still shows as a figure.
            row.HasAmount = !value.isNull();
        })
        ("AmountType", &TBizRptElement::AmountType)
        ("Comments", &TBizRptElement::Comments)
        ("Level", &TBizRptElement::Level);
    return columns;
}

const QList<TReportColumn>& TBizRptElement::Columns() const
{
    static const QList<TReportColumn> columns{
        {"     类别       ", Text | NoSpareWidth, true}, {"     数值      ", Money, true}, {"     说明      ", Text, true}};
    return columns;
}

bool TBizRptElement::IsLink() const
{
    // Must agree with the branches of DetailList: a category that gains a list there needs its
    // place here too, or its cell is not marked as a link.
    return CatalogTypeIID == BizCatalogs::Instalments || CatalogIID == BizCatalogs::HostToCust
        || CatalogIID == BizCatalogs::HostInStorage || CatalogIID == BizCatalogs::HostCustAgreement;
}

QUuid TBizRptElement::RowSalePlace() const
{
    // Within the instalment group, a category other than the three named ones is taken as the IID
    // of a sale place. A new category in that group that is no place must be excluded here, or
    // KeepIfSeen would test it as a place and could drop its row.
    const bool placeRow = CatalogTypeIID == BizCatalogs::Instalments && CatalogIID != BizCatalogs::Instalments
        && CatalogIID != BizCatalogs::InstalmentsDue && CatalogIID != BizCatalogs::OwnFundsReceived;
    return placeRow ? CatalogIID : QUuid();
}

unsigned TBizRptElement::GetColumnFlags(int index)
{
    switch (index) {
    case 0: return Text | NoSpareWidth | (Level == 1 ? kHeading : 0u);
    case 1: {
        // A rate row with AmountType 2 gets Number and Percent, a count with 1 plain Number, and
        // any other value is money. GetValue makes the same distinction, so the two must change
        // together.
        const unsigned kind = AmountType == 1 ? Number : AmountType == 2 ? (Number | Percent) : Money;
        return kind | (IsLink() ? TextLink : 0u);
    }
    case 2: return Text;
    default: return Text;
    }
}

QVariant TBizRptElement::GetValue(int index)
{
    switch (index) {
    case 0: return CatalogName;
    case 1:
        if (!HasAmount)
            return QString();
        // Counts and rates travel in the Currency field as well, and leave it as a double so that
        // they are not formatted as money.
        return AmountType == 1 || AmountType == 2 ? QVariant(Amount.ToDouble()) : MoneyCell(Amount);
    case 2: return Comments;
    default: return QString();
    }
}

QVariant TBizRptElement::GetDisplayValue(int column)
{
    switch (column) {
    case 0: return QString::fromUtf8(Columns()[0].Caption);
    case 1: {
        // The empty reference is the guard's fallback value, and it ends like a figure without a
        // list, as an empty QVariant.
        auto list = ReportsGuarded(Ref<IInterface>(), [this] { return DetailList(); });
        return list ? InterfaceToVariant(list) : QVariant();
    }
    case 2: return QString::fromUtf8(Columns()[2].Caption);
    default: return QVariant();
    }
}

TDateRange TBizRptElement::Range() const
{
    // Month 0 stands for the whole year: SetPeriod(2023, 5) gives May 2023, SetPeriod(2023, 0) all
    // of 2023.
    return month_ > 0 ? MonthRange(year_, month_) : YearRange(year_);
}

QString TBizRptElement::RangeCaption() const
{
    return month_ > 0 ? TMonth(year_, month_).GetCaption() : QStringLiteral("%1 年").arg(year_);
}

Ref<IInterface> TBizRptElement::DetailList()
{
    auto book = GetAccountBook();
    Ref<IInterface> list;
    // The type is tested first because the Instalments IID serves both as the group's type and as
    // the category of its total row.
    if (CatalogTypeIID == BizCatalogs::Instalments) {
        if (CatalogIID == BizCatalogs::Instalments) {
            // This chart and the one for a single sale place take only the year, so a monthly
            // report opens them for its whole year too.
            list = NewBizList<TParamYearPriceWithReceivedChart>(year_);
        } else if (CatalogIID == BizCatalogs::InstalmentsDue) {
            list = NewBizList<TDateRangeHostMonthPriceList>(Range(), RangeCaption());
        } else if (CatalogIID == BizCatalogs::OwnFundsReceived) {
            const QString caption = month_ > 0 ? RangeCaption() + QStringLiteral("(自有资金)") : QStringLiteral("%1 年(自有资金)").arg(year_);
            // This list receives the book as an argument and returns at once, past the
            // SetAccountBook step at the end.
            return TSalesDateRangeLists::New(TSalesDateRangeLists::TKind::CustHostReceiveMoney, Range(), caption, nullptr, book);
        } else if (auto place = SalePlace(RowSalePlace())) {
            list = NewBizList<TYearSalePlaceMonthPriceWithReceivedChart>(year_, place);
        }
    } else if (CatalogIID == BizCatalogs::HostToCust) {
        list = NewBizList<TDateRangeHostToCust>(Range(), RangeCaption());
    } else if (CatalogIID == BizCatalogs::HostInStorage) {
        list = NewBizList<TDateRangeHostInStorage>(Range(), RangeCaption());
    } else if (CatalogIID == BizCatalogs::HostCustAgreement) {
        return TSalesDateRangeLists::New(TSalesDateRangeLists::TKind::HostCustAgreement, Range(), RangeCaption(), nullptr, book);
    }
    // The lists made by NewBizList get their book here, before the caller sees them.
    if (auto syntax = query<IAccountBookSyntax>(list))
        syntax->SetAccountBook(book);
    return list;
}

// ---- Reports --------------------------------------------------------------------

TBizRpt::TBizRpt() : TReportCollection(QUuid(), QStringLiteral("报表"), ReportFolders::BizChart, TLinkWord::Upper) {}

void TBizRpt::KeepIfSeen(Ref<IInterface>& element)
{
    auto row = std::dynamic_pointer_cast<TBizRptElement>(element);
    const QUuid place = row ? row->RowSalePlace() : QUuid();
    // Rows that belong to no single sale place have a null place and pass untested.
    if (!place.isNull() && !SeesSalePlace(place))
        element.reset();
}

// For a limited user the function's rows F are joined with a single row L of figures counted
// again, and each row picks its own figure by its order number. Without a connection, or for a
// user who is not limited, partSelect goes back unchanged. The function text and the range must
// describe the same period, or the figures counted again would not match the rows.
QString TBizRpt::SelectFor(const QString& partSelect, const QString& function, const TDateRange& range)
{
    auto conn = GetDataConn();
    if (!conn)
        return partSelect;
    // The callback refers to conn and range by reference, which holds because figures does not
    // outlive this method.
    TScopedFigures figures(*this, [&conn, &range](const QString& column) {
        return conn->DateRangeToSql(column, range.Start, range.End).trimmed();
    });
    if (!figures.Limited())
        return partSelect;
    using namespace BizFigure;
    // This select has no From clause and so yields one row, which lets the join below keep the
    // number of rows of F. The nine values go in through one arg call, which does not search the
    // inserted SQL for further markers; the tenth is appended after it for the same reason.
    const QString counted = QStringLiteral("(select %1 InStorage,%2 ToCust,%3 Agreements,%4 AgreementAmount,%5 Payments,"
                                           "%6 PaymentCnt,%7 Due,%8 DueCnt,%9 Received,")
                                .arg(figures.Documents(TavKinds::HostInStorage), figures.Documents(TavKinds::HostToCust),
                                     figures.Documents(TavKinds::HostCustAgreement), figures.AgreementAmount(),
                                     figures.ProviderPayments(), figures.ProviderPaymentCount(), figures.Due(), figures.DueCount(),
                                     figures.Received())
        + figures.ReceivedCount() + QStringLiteral(" ReceivedCnt) L");
    // The recovery rate is derived from the recounted sums, not added up: 300 received of 400 due
    // gives 0.75. With nothing due it is 0, which avoids a division by zero.
    const QString amount =
        QStringLiteral("CASE F.Freqency WHEN %1 THEN L.InStorage WHEN %2 THEN L.ToCust WHEN %3 THEN L.Agreements "
                       "WHEN %4 THEN L.AgreementAmount WHEN %5 THEN L.Payments "
                       "WHEN %6 THEN CASE WHEN L.Due=0 THEN 0 ELSE round(L.Received/L.Due,4) END "
                       "WHEN %7 THEN L.Due WHEN %8 THEN L.Received ELSE F.Amount END")
            .arg(InStorage)
            .arg(ToCust)
            .arg(Agreements)
            .arg(AgreementAmount)
            .arg(ProviderPayments)
            .arg(RecoveryRate)
            .arg(Due)
            .arg(Received);
    // Only the payments, due and received rows have a count in their remark. The order numbers are
    // turned into strings so that one arg call can take them together with the SQL texts.
    const QString comments = QStringLiteral("CASE F.Freqency WHEN %1 THEN %2 WHEN %3 THEN %4 WHEN %5 THEN %6 ELSE F.Comments END")
                                 .arg(QString::number(ProviderPayments), figures.CountText(QStringLiteral("L.PaymentCnt")),
                                      QString::number(Due), figures.CountText(QStringLiteral("L.DueCnt")),
                                      QString::number(Received), figures.CountText(QStringLiteral("L.ReceivedCnt")));
    // The column order repeats that of partSelect, since the rows are filled by position from
    // either select.
    return QStringLiteral("select F.CatalogTypeIID,F.CatalogIID, F.CatalogName,%1,F.AmountType,%2,F.Level From %3 F,%4 "
                          "order by F.Freqency  asc")
        .arg(amount, comments, function, counted);
}

TMonthRpt::TMonthRpt(int year, int month) : month_(std::make_shared<TMonth>(year, month)) {}

QString TMonthRpt::GetCaption()
{
    return QStringLiteral("%1 主机经营报表").arg(month_->GetCaption());
}

QString TMonthRpt::GetSelectSql()
{
    // The function call is written twice, in the plain select and as the source for SelectFor, and
    // both must carry the same year and month as the range.
    const int year = month_->GetYear(), month = month_->GetMonth();
    return SelectFor(QStringLiteral("select CatalogTypeIID,CatalogIID, CatalogName,Amount,AmountType,Comments,Level From "
                                    "Fn_Rpt_YearMonth(%1,%2) Fn_Rpt_YearMonth order by Freqency  asc")
                         .arg(year)
                         .arg(month),
                     QStringLiteral("Fn_Rpt_YearMonth(%1,%2)").arg(year).arg(month), MonthRange(year, month));
}

HResult TMonthRpt::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    const HResult r = MakeRow<TMonthRptElement>(row, element);
    // The cast gives null when MakeRow left no element, so a failed row is skipped here.
    if (auto item = std::dynamic_pointer_cast<TBizRptElement>(element))
        item->SetPeriod(month_->GetYear(), month_->GetMonth());
    KeepIfSeen(element);
    // A dropped row is told by its null element alone; the result code stays that of MakeRow.
    return r;
}

void TMonthRpt::GetNavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    ReportsGuarded(0, [&] {
        std::weak_ptr<IInterface> book = GetAccountBook();
        const auto monthItem = [book](const Ref<IMonth>& month) {
            // Year and number are both read from the neighbouring month, so that the step back
            // from January can carry the previous year.
            const int year = month->GetYear(), number = month->GetMonth();
            return NavItem(QStringLiteral("%1 报表").arg(month->GetCaption()),
                           [book, year, number] { return TRptBuilder(QUuid(), book.lock()).AddMonthRpt(year, number); });
        };
        list->Add(HomeItem(GetAccountBook()));
        list->Add(monthItem(month_->AddMonths(-1)));
        // The current month has no target and is built as text, so it stands between its
        // neighbours as a plain label.
        list->Add(TShortCutBuilder{QStringLiteral("%1 报表").arg(month_->GetCaption()), {}, {}}.BuildText());
        list->Add(monthItem(month_->AddMonths(1)));
        const int year = month_->GetYear();
        list->Add(NavItem(QStringLiteral("%1年 报表").arg(year),
                          [book, year] { return TRptBuilder(QUuid(), book.lock()).AddYearRpt(year); }));
        return 0;
    });
}

TYearRpt::TYearRpt(int year) : year_(year) {}

QString TYearRpt::GetSelectSql()
{
    return SelectFor(QStringLiteral("select CatalogTypeIID,CatalogIID, CatalogName,Amount,AmountType,Comments,Level From Fn_Rpt_Year(%1) "
                                    "Fn_Rpt_Year order by Freqency  asc")
                         .arg(year_),
                     QStringLiteral("Fn_Rpt_Year(%1)").arg(year_), YearRange(year_));
}

HResult TYearRpt::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    const HResult r = MakeRow<TYearRptElement>(row, element);
    // The 0 makes the row's range and caption cover the whole year.
    if (auto item = std::dynamic_pointer_cast<TBizRptElement>(element))
        item->SetPeriod(year_, 0);
    KeepIfSeen(element);
    return r;
}

void TYearRpt::GetNavBars(const Ref<IInterfaceList>& list)
{
    if (!list)
        return;
    ReportsGuarded(0, [&] {
        std::weak_ptr<IInterface> book = GetAccountBook();
        // Only the weak book and the year number are captured, so the item depends neither on this
        // report nor on its lifetime.
        const auto yearItem = [book](int year) {
            return NavItem(QStringLiteral("%1年 报表").arg(year),
                           [book, year] { return TRptBuilder(QUuid(), book.lock()).AddYearRpt(year); });
        };
        list->Add(HomeItem(GetAccountBook()));
        list->Add(yearItem(year_ - 1));
        list->Add(TShortCutBuilder{QStringLiteral("%1年 报表").arg(year_), {}, {}}.BuildText());
        list->Add(yearItem(year_ + 1));
        return 0;
    });
}

// ---- Parameter objects ----------------------------------------------------------

const QUuid TWhatMonthRpt::ParamIID{QStringLiteral("{23E567C7-F12D-483D-9AB0-732FB9959D13}")};

TWhatMonthRpt::TWhatMonthRpt() : TReportParam(ParamIID, ReportFolders::BizChart, QStringLiteral("报表"), QStringLiteral("FOLDER.BMP")) {}

HResult TWhatMonthRpt::Execute()
{
    return Guarded(lcReports(), E_FAIL, [&]() -> HResult {
        // Stepping back from the full date also crosses the year: in January 2024 the dialog is
        // preset to December 2023.
        const QDate last = TProgramClock::Now().addMonths(-1).date();
        const auto chosen = TFmSelectMonth::Ask(nullptr, last.year(), last.month());
        // Without a choice the result is S_FALSE, and year_ and month_ keep the values they had.
        if (!chosen)
            return S_FALSE;
        year_ = chosen->first;
        month_ = chosen->second;
        return S_OK;
    });
}

Ref<IInterface> TWhatMonthRpt::GetResult()
{
    // Month 0 is the starting value and means that no month has been chosen yet.
    if (month_ == 0)
        return nullptr;
    // Each call makes a new report, which gets this object's book before it is handed out.
    auto report = std::make_shared<TMonthRpt>(year_, month_);
    report->SetAccountBook(GetAccountBook());
    return std::static_pointer_cast<IAccountBookSyntax>(report);
}

const QUuid TWhatYearRpt::ParamIID{QStringLiteral("{A1B7B307-48C6-422D-9ACB-938EA6345AB4}")};

TWhatYearRpt::TWhatYearRpt() : TYearParam(ParamIID, ReportFolders::BizChart, QStringLiteral("报表"), QStringLiteral("FOLDER.BMP")) {}

Ref<IInterface> TWhatYearRpt::MakeFor(int year)
{
    // TWhatYearRpt overrides neither Execute nor GetResult, so the year comes in from the base
    // class.
    return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TYearRpt>(year));
}

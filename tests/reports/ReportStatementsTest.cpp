// The reports' statements and views: every SELECT a report sends to a SQL
// Server book is T-SQL with Unicode literals (RecordingConn fails a bare
// one; scripts/tsql-check.sh parses them), a report of the user's range
// without a logged-in user reads nothing, and in an SQLite book no view
// reads the engine's own clock: the views' today is the program's clock.
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "data/SqliteBookCreator.h"
#include "data/SqlDataConn.h"
#include "platform/ProgramClock.h"
#include "product/TavAccountBookElement.h"
#include "reports/BizRpt.h"
#include "reports/CreditReceiveAbleCollection.h"
#include "reports/HostChargeAgreementWithChild.h"
#include "reports/HostMonthPriceList.h"
#include "reports/HostMortgageReceiveAbleList.h"
#include "reports/HostReceiveAbleCollection.h"
#include "reports/LeasingReceiveAbleList.h"
#include "reports/OrganStorageChart.h"
#include "reports/PayAbleCollection.h"
#include "reports/ReceiveAbleCharts.h"
#include "reports/StorageHostCollection.h"
#include "reports/YearHostToCustCharts.h"
#include "reports/YearPriceWithReceivedChart.h"
#include "support/RecordingConn.h"
#include "support/TestText.h"

#include <QTemporaryDir>

namespace {

// Adds nothing of its own; the connection it works on is handed in with SetDataConn, so no book
// file is opened for it.
class TReportStatementsBook : public TTavAccountBookElement {};

// Gives the reports one common base type, so lists and charts of different classes fit into one
// QList; the interfaces are then fetched with query.
template <class T, class... A>
Ref<TDBListBase> MakeReport(A&&... args)
{
    return std::make_shared<T>(std::forward<A>(args)...);
}

} // namespace

TEST(ReportStatements, EveryReportSelectIsTransactSqlAndReadsNothingWithoutAUser)
{
    // The dialect comes with the connection, so the reports must build their text for SQL Server
    // although no server is involved.
    auto conn = std::make_shared<RecordingConn>(TSqlDialect::SqlServer());
    auto book = std::make_shared<TReportStatementsBook>();
    book->SetDataConn(conn);
    // The order counts: the checks after the loop pick reports by position, two to a line from 0,
    // so lists[9] is TLocalHostReceiveAbleList and lists[25] the instalments of May. A new report
    // goes at the end, or those numbers must be moved with it.
    const QList<Ref<TDBListBase>> lists{
        MakeReport<TLocalCreditReceiveAbleList>(),          MakeReport<TCompanyCreditReceiveAbleList>(),
        MakeReport<TCreditInPeriodReceiveAbleList>(),       MakeReport<TCredit1MonthReceiveAbleList>(),
        MakeReport<TCredit6MonthReceiveAbleList>(),         MakeReport<TCredit6_12MonthReceiveAbleList>(),
        MakeReport<TCredit1_2YearReceiveAbleList>(),        MakeReport<TCreditMoreThan2YearReceiveAbleList>(),
        MakeReport<TCreditNoDueDateReceiveAbleList>(),      MakeReport<TLocalHostReceiveAbleList>(),
        MakeReport<TCompanyHostReceiveAbleList>(),          MakeReport<TLeasingReceiveAbleList>(),
        MakeReport<TCompanyMortgageReceiveAble>(),          MakeReport<TLocalHostMortgageReceiveAbleList>(),
        MakeReport<TSalePlaceReceiveAbleChart>(),           MakeReport<TCatalogReceiveAbleChart>(),
        MakeReport<TMoneySourceReceiveAbleChart>(),         MakeReport<TCompanyStoreageHostCollection>(),
        MakeReport<TLocalStoreageHostCollection>(),         MakeReport<TMoveOutStoreageHostCollection>(),
        MakeReport<TOrganStorageChart>(),                   MakeReport<TCompanyCreditPayAbleList>(),
        MakeReport<TCompanyHostPayAbleList>(),              MakeReport<TThisWeekHostChargeWithChildAgreement>(),
        MakeReport<TAllHostChargeWithChildAgreement>(),     MakeReport<TDateRangeHostMonthPriceList>(MonthRange(2024, 5), QStringLiteral("5 月")),
        MakeReport<TMonthRpt>(2024, 5),                     MakeReport<TYearRpt>(2024),
        MakeReport<TYearMonthPriceWithReceivedChart>(2024), MakeReport<TYearPriceWithReceivedChart>(),
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(U(list->GetCaption()));
        list->SetAccountBook(book);
        // The text is taken straight from GetSelectSql, without Synchronize, so the check is on
        // the statement alone and not on any rows.
        const QString sql = query<ISqlReadAbleCollection>(list)->GetSelectSql();
        KeepTsql(sql);
        // With no user there are no places to name, so a place list in the text would mean that a
        // range was taken from somewhere else.
        EXPECT_FALSE(sql.contains(QStringLiteral("SalePlace_IID in"))) << "nobody is logged in";
        // The impossible condition has to stand in a where clause to shut out rows. The search
        // minds upper and lower case, so both spellings in use are accepted; a third, such as
        // WHERE, would fail here.
        if (sql.contains(QStringLiteral("(1=0)"))) {
            EXPECT_TRUE(sql.contains(QStringLiteral("where")) || sql.contains(QStringLiteral("Where")));
        }
    }
    // The limited lists read nothing while nobody is logged in.
    for (const auto& list : {lists[0], lists[9], lists[11], lists[13], lists[18], lists[25], lists[26], lists[27], lists[28], lists[29]})
        EXPECT_TRUE(query<ISqlReadAbleCollection>(list)->GetSelectSql().contains(QStringLiteral("(1=0)")))
            << U(list->GetCaption());
    // BETWEEN includes both ends, so the upper one must be the last moment of 31 May. SQL Server's
    // DATETIME keeps steps of about 3 ms: .998 is stored as .997 and stays in May, while .999
    // would round up to 1 June and let in instalments of the next month.
    EXPECT_TRUE(std::dynamic_pointer_cast<TDateRangeHostMonthPriceList>(lists[25])->GetSelectSql().contains(
        QStringLiteral("MaturityDate between CONVERT(DATETIME,'2024-05-01 00:00:00.000',120) and "
                       "CONVERT(DATETIME,'2024-05-31 23:59:59.998',120)")))
        << U(std::dynamic_pointer_cast<TDateRangeHostMonthPriceList>(lists[25])->GetSelectSql());
    book->UnLoad();
}

TEST(ReportStatements, NoViewReadsTheEnginesClockAndTheirTodayIsTheProgramsClock)
{
    // Declared before the connection and so destroyed after it, which lets the book file be closed
    // before its directory is removed.
    QTemporaryDir dir;
    auto conn = TSqliteBookCreator::Create(dir.filePath(QStringLiteral("clock.tav")), TSqliteBookSeed{});
    ASSERT_TRUE(conn);
    QStringList reading;
    // Searches the text SQLite keeps for each view. The doubled quotes stand for one quote inside
    // the literal, so the pattern finds 'now' as an argument and not the letters in some other
    // word; LIKE ignores case for ASCII letters, so CURRENT_DATE is found too.
    ASSERT_EQ(conn->ReadIntoList(QStringLiteral("select name from sqlite_master where type='view' and "
                                                "(sql like '%''now''%' or sql like '%current_date%' or sql like '%current_timestamp%')"),
                                 reading),
              S_OK);
    EXPECT_TRUE(reading.isEmpty()) << U(reading.join(QLatin1Char(',')));
    // Half an hour before midnight on a leap day: a clock off by one hour forward would give
    // 2024-03-01, and with it another month start and next month start. A month end taken as day
    // 28 would show as well.
    TProgramClock::SetSource([] { return QDateTime(QDate(2024, 2, 29), QTime(23, 30)); });
    QStringList clock;
    // EXPECT and not ASSERT, because a return here would skip the reset below and leave the pinned
    // time to later tests in the same process.
    EXPECT_EQ(conn->ReadIntoList(QStringLiteral("select Today || '|' || MonthStart || '|' || NextMonthStart from R_ReportClock"), clock),
              S_OK);
    // The source is set for the whole program, so it is taken away before the result is judged.
    TProgramClock::SetSource(nullptr);
    EXPECT_EQ(clock, QStringList{QStringLiteral("2024-02-29|2024-02-01 00:00:00.000|2024-03-01 00:00:00.000")});
}

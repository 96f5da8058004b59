// The program runs with the Chinese locale as its default: its money texts,
// SQL literals and stored dates keep their own forms ('.' before the
// decimals, ',' between thousands, ISO dates), and what goes into a book
// comes back unchanged; only dates shown to the user take the Chinese form.
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/ChineseUi.h"
#include "core/Currency.h"
#include "core/FormatRoutines.h"
#include "data/SqliteBookCreator.h"
#include "data/VoucherLog.h"
#include "support/TestText.h"
#include "support/FixtureWrites.h"

namespace {

class ChineseLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        TChineseUi::Install();
        ASSERT_EQ(QLocale().language(), QLocale::Chinese);
        ASSERT_TRUE(dir.isValid());
        QString error;
        TSqliteBookSeed seed;
        seed.TypeIID = QUuid(QStringLiteral("{923CD1EA-A116-4394-8124-C5AE2578FB53}"));
        seed.BookName = QStringLiteral("测试账套");
        conn = TSqliteBookCreator::Create(dir.filePath(QStringLiteral("book.db")), seed, &error);
        ASSERT_TRUE(conn) << U(error);
    }
    void TearDown() override
    {
        if (conn)
            conn->Disconnect();
        TChineseUi::Remove();
    }

    QTemporaryDir dir;
    Ref<TSqliteDataConn> conn;
};

}  // namespace

TEST_F(ChineseLocale, MoneyAndDatesKeepTheProgramsForms)
{
    const Currency money = Currency::FromRaw(12345678905LL);  // 1,234,567.8905
    const QDateTime when(QDate(2024, 2, 29), QTime(23, 59, 58, 7));
    struct Case {
        const char* what;
        QString text;
        QString expected;
    };
    const QList<Case> cases{
        {"money text", money.ToString(), QStringLiteral("1234567.8905")},
        {"money literal", conn->CurrencyToSql(money), QStringLiteral("1234567.8905")},
        {"date literal", conn->DateTimeToSql(when), QStringLiteral("'2024-02-29 23:59:58.007'")},
        {"money shown", FormatMoney(money, 2, 2), QStringLiteral("1,234,567.89")},
        {"short money", FormatMoneyShort(Currency::FromInt(15000)), QStringLiteral("1.5万")},
        {"money cell", FormatCellText(CellBit::Money, QVariant::fromValue(money)), QStringLiteral("1,234,567.89")},
        {"date shown", ShortDateText(QDate(2011, 3, 5)), QStringLiteral("2011/3/5")},
        {"log time shown, no time zone", UserDateTimeText(QDateTime(QDate(2011, 3, 5), QTime(9, 5, 3))),
         QStringLiteral("2011/3/5 09:05:03")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(U(c.text), U(c.expected)) << c.what;

    // Stored and read back through the book, both come back as they were.
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("create table T(K INTEGER PRIMARY KEY, D TEXT, M REAL);")), S_OK);
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("insert into T(K,D,M) values(1,%1,%2)")
                                         .arg(conn->DateTimeToSql(when), conn->CurrencyToSql(money))),
              S_OK)
        << U(conn->GetLastError());
    bool seen = false;
    conn->ReadOneRow(QStringLiteral("select D,M from T where K=1"), [&](const ISqlFields& f) {
        seen = true;
        EXPECT_EQ(f.AsDateTime(0), when);
        EXPECT_EQ(f.AsCurrency(1), money);
        return true;
    });
    EXPECT_TRUE(seen);
}

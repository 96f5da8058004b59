// The connection builder of server books: a book's connection runs on the
// session its information element opened (nothing is opened again), a
// closed or foreign session gives none, and the address typed into the
// options dialog becomes the connection that, with no server there, is
// refused at once with the driver's reason.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "data/AdoMsSqlDataConnBuilder.h"
#include "data/FmOption.h"
#include "data/MsSqlTunnelBuilder.h"
#include "data/OdbcDataConn.h"
#include "data/SrvLocator.h"
#include "support/OdbcTestSupport.h"
#include "support/SilentTcpServer.h"
#include "support/TestDbList.h"

// Checks the builder in two ways: handed a session that is already open, and asked to open one
// from an address. The first test uses a SQLite file over ODBC, so no server is needed, while the
// session carries a server book's locator as its name. Build compares that name with the locator
// asked for and hands back the session or a reason. The second test follows typed text through the
// dialog, the locator split and the tunnel's connection string to a failed Open.
TEST(AdoMsSqlDataConnBuilder, TheBookRunsOnTheOpenSessionOfItsLocatorOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_FALSE(SqliteOdbcDriver().isEmpty()) << "the SQLite ODBC driver (libsqliteodbc) is not installed";
    const QString file = dir.filePath(QStringLiteral("items.tav"));
    ASSERT_TRUE(NewTestItemsBook(file));
    const QString locator = QStringLiteral("SRV:127.0.0.1,1433|tav11Data");
    // The second argument is the name the session goes by, the third what the driver really opens;
    // the builder's locator is compared with the former.
    auto session = std::make_shared<TOdbcDataConn>(TSqlDialect::Sqlite(), locator, SqliteOdbcConnectionString(file));
    ASSERT_TRUE(session->Connect(nullptr)) << session->GetLastError().toStdString();

    struct Case {
        const char* what;
        Ref<ISqlAdoConn> connection;
        QString locator;
        bool built;
    };
    // An empty locator matches whatever session is given and letter case does not count, but a
    // differing address or a missing session gives no connection.
    const Case cases[] = {
        {"the session's own locator", session, locator, true},
        {"no locator: the session's", session, QString(), true},
        {"the same locator in other letters", session, locator.toLower(), true},
        {"another book's locator", session, QStringLiteral("SRV:10.0.0.9|other"), false},
        {"no session", nullptr, locator, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString why;
        const TAdoMsSqlDataConnBuilder builder{QString(), c.connection, c.locator};
        auto built = builder.Build(&why);
        EXPECT_EQ(built != nullptr, c.built);
        // A reason and a connection exclude each other: why stays empty exactly when something was
        // built.
        EXPECT_EQ(why.isEmpty(), c.built) << why.toStdString();
        if (built) {
            // The very session: statements run on what is already open.
            EXPECT_EQ(RefOf(built.get()), RefOf(session.get()));
            EXPECT_EQ(built->GetConnectionString(), locator);
            // A count of 0 from the new, empty TestItems table proves that the session answers
            // statements.
            EXPECT_EQ(built->QueryValue(QStringLiteral("select count(*) from TestItems")).toInt(), 0);
        }
    }

    // Closed last, because the cases above share this session; the locator still matches, so the
    // refusal comes from the closed state alone.
    session->Disconnect();
    QString why;
    EXPECT_FALSE((TAdoMsSqlDataConnBuilder{QString(), session, locator}.Build(&why)));
    EXPECT_FALSE(why.isEmpty());
}

TEST(AdoMsSqlDataConnBuilder, TheDialogsAddressWithNoServerThereIsRefusedAtOnceWithTheReason)
{
    ASSERT_FALSE(FreeTdsOdbcDriver().isEmpty()) << "the FreeTDS ODBC driver (tdsodbc) is not installed";
    TFmOption dialog;
    // Emptied first, since the typed keys would otherwise be added to whatever the field already
    // holds.
    dialog.AddressEdit()->clear();
    QTest::keyClicks(dialog.AddressEdit(), QStringLiteral("127.0.0.1,%1|tav11Data").arg(SilentTcpServer::ClosedPort()));
    const QString locator = dialog.Locator();
    QString rest;
    // The locator carries a tag before the address; the text after it is what Split takes apart
    // into server, port and database.
    ASSERT_TRUE(TSrvLocator::TextAfterTag(locator, rest)) << locator.toStdString();
    const TSrvLocator where = TSrvLocator::Split(rest, QStringLiteral("tav11Data"));
    const TMsSqlTunnelBuilder tunnel{where.Server, where.Port, where.Database, QStringLiteral("Tav 11 tests"),
                                     QStringLiteral("pw"), QStringLiteral("tavop"), 0};
    QString error;
    const QString text = tunnel.ConnectionString(&error);
    EXPECT_TRUE(text.contains(QStringLiteral("Server={127.0.0.1};Port={%1};Database={tav11Data};").arg(where.Port)))
        << text.toStdString();

    QElapsedTimer timer;
    timer.start();
    QString why;
    EXPECT_FALSE(TAdoMsSqlDataConnBuilder::Open(locator, tunnel, 10000, nullptr, why));
    // Open is allowed 10000 ms, so ending within 5000 shows that the refusal came from the closed
    // port and not from the time-out running out.
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(why.contains(QStringLiteral("Unable to connect"))) << why.toStdString();
}

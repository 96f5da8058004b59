// The product's account book on real SQLite books: creation, opening, the
// login dialog and its checks, log rows, rights, sale places, own company.
#include <QApplication>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "product/TavKindRegistry.h"
#include "core/AboutBox.h"
#include "core/Guid.h"
#include "core/InterfaceList.h"
#include "core/MD5.h"
#include "data/AccountBookInfo.h"
#include "data/ElementCollectionBuilder.h"
#include "data/FmLogin.h"
#include "data/ReqListCollection.h"
#include "data/SqliteBookCreator.h"
#include "data/SqliteDataConn.h"
#include "product/MyCompanyElement.h"
#include "product/Tav11Program.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAccountElement.h"
#include "product/TavAuthority.h"
#include "product/TavBookCreator.h"
#include "product/TavLoginLog.h"
#include "product/TavReqManager.h"
#include "product/TavStartUp.h"
#include "support/ProductProgram.h"
#include "support/TestHome.h"
#include "support/FixtureWrites.h"

namespace {

// Runs the product's start-up against book files made in a temporary folder, and reads the results
// back through a connection of its own. A test queues user names and passwords in `tries`, then
// calls Login, which blocks in the modal login dialog while a timer fills it in from the queue.
// Message boxes are answered at once and their texts kept, so a refusal can be recognised by its
// message and by the number of dialogs shown. A successful login leaves an open book that the test
// hands to TTavStartUp::Close, which writes the logout row. The remaining tests need no login: the
// rights catalogue, the about box and the command line.
struct TTry {
    QString user, password;
};

// Shared by the tests that need a program. The timer, the answerer and the dialog all work on
// these members, so they are valid only between SetUp and TearDown.
class TavLoginTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::shared_ptr<TTav11Program> program;
    QStringList messages;
    // What the login dialog is given, one entry per showing; cancelled when none is left.
    QList<TTry> tries;
    int dialogsShown = 0;
    QStringList listedUsers;
    QTimer driver;

    // The test home and the local update server are set before the program is initialized, so that
    // it starts with them in place.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        UseTestHome(dir);
        UseLocalUpdateServer();
        program = std::make_shared<TTav11Program>();
        program->Initialize();
        // Answering in code keeps a message box from waiting for a user. The answer is cancel, so
        // an offer to upgrade is declined.
        program->SetMessageBoxAnswerer([this](const QString& text, const QString&, int) {
            messages << text;
            return MsgBox::IdCancel;
        });
        SetProgram(program);
        driver.setInterval(5);
        // A modal dialog runs an event loop inside the login call, so code after that call cannot
        // reach it. The timer fires within that loop and finds the dialog as the active modal
        // widget.
        QObject::connect(&driver, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<TFmLogin*>(QApplication::activeModalWidget());
            // Other ticks find no login dialog, or one not yet on screen, and leave the queue
            // alone.
            if (!dialog || !dialog->isVisible())
                return;
            ++dialogsShown;
            listedUsers = dialog->UserNames();
            if (tries.isEmpty()) {
                // With the queue empty the dialog is closed with result 2, the cancel; otherwise a
                // login that asks again would never return.
                dialog->done(2);
                return;
            }
            // The entry leaves the queue, so what remains in `tries` afterwards was never asked
            // for.
            const TTry t = tries.takeFirst();
            dialog->SetUserName(t.user);
            dialog->SetPassword(t.password);
            dialog->done(1);
        });
        driver.start();
    }
    // The timer stops first, so no tick works on a fixture being taken down. The global reference
    // goes before the fixture's own.
    void TearDown() override
    {
        driver.stop();
        SetProgram(nullptr);
        program.reset();
    }
    // Makes a book with the given administrator password and closes its connection, so that the
    // test opens the file anew. It reports failure with EXPECT, because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    QString NewBook(const QString& name = QStringLiteral("book.tav"), const QString& password = QStringLiteral("secret"))
    {
        const QString file = dir.filePath(name);
        QString error;
        auto conn = TTavBookCreator::Create(file, password, QStringLiteral("本公司"), &error);
        EXPECT_TRUE(conn) << error.toStdString();
        if (conn)
            conn->Disconnect();
        return file;
    }
    // A connection separate from the book under test: what it reads has really reached the file.
    static Ref<TSqliteDataConn> Conn(const QString& file) { return TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file)); }
    // Returns null when the book or the login is refused. On success `account` receives the user
    // who logged in.
    Ref<ISqlAccountBookElement> Login(const QString& locator, Ref<IAccountElement>& account)
    {
        return TTavStartUp::OpenAndLogin(*program, locator, account);
    }
};

// Follows one login from start to end: the dialog lists the book's only user, the book opens under
// its company name, and the login log gains one row at login and another at logout.
TEST_F(TavLoginTest, NewBookLogsInAndWritesLoginAndLogoutRows)
{
    const QString file = NewBook();
    tries = {{QStringLiteral("Administrator"), QStringLiteral("secret")}};
    Ref<IAccountElement> account;
    auto book = Login(TTavStartUp::LocatorOfArgument(*program, file), account);
    ASSERT_TRUE(book);
    ASSERT_TRUE(account);
    EXPECT_EQ(listedUsers, QStringList{QStringLiteral("Administrator")});
    EXPECT_EQ(account->GetIID(), TTavAccountElement::AdministratorIID);
    EXPECT_EQ(book->GetCaption(), QStringLiteral("本公司"));
    // This GUID is the key of the login's own row in LLoginLog, by which the queries below tell it
    // from the logout row.
    const QUuid login = book->GetLoginIID();
    ASSERT_FALSE(login.isNull());
    auto company = query<IMyCompanyElement>(book->GetMyCompany());
    ASSERT_TRUE(company);
    EXPECT_EQ(company->GetCompanyName(), QStringLiteral("本公司"));
    // The administrator's modules: the login log (its right is held) is a top object.
    Ref<IInterface> log;
    EXPECT_EQ(book->GetSyntax(GUIDToString(TavRights::LoginLog), log), S_OK);

    auto conn = Conn(file);
    const QString row = QStringLiteral("select [Action],[Online],[Client],UserName from LLoginLog where IID=%1").arg(conn->GuidToSql(login));
    QStringList values;
    conn->ReadOneRow(row, [&](const ISqlFields& f) {
        values = {f.AsString(0), f.AsString(1), f.AsString(2), f.AsString(3)};
        return true;
    });
    EXPECT_EQ(values, (QStringList{QStringLiteral("登陆成功"), QStringLiteral("1"), QStringLiteral("11.33"), QStringLiteral("Administrator")}));

    // Close ends the login: the book forgets the login GUID, so it was copied above for the
    // queries that follow.
    TTavStartUp::Close(book);
    EXPECT_TRUE(book->GetLoginIID().isNull());
    // The login row stays in the log, and only its online mark is cleared.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select [Online] from LLoginLog where IID=%1").arg(conn->GuidToSql(login))).toInt(), 0);
    // The logout is a second row with a GUID of its own. In SQLite `is not 1` also matches Null,
    // which `<>1` would leave out.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Count(*) from LLoginLog where [Action]='注销登录' and IID<>%1 and [Online] is not 1")
                                   .arg(conn->GuidToSql(login))).toInt(), 1);
    // Elements linked to the book would keep references to it; after closing none are left.
    EXPECT_EQ(book->GetLinkedElements()->Count(), 0);
}

TEST_F(TavLoginTest, WrongPasswordsEndAfterThreeTriesAndDisabledUserIsRefused)
{
    const QString file = NewBook();
    {
        auto conn = Conn(file);
        // The user li has a correct password but status -1, so only the status can be the reason
        // for the refusal.
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral("insert into Audit(IID,UserName,MD5PassWrd,Status) values ('%1','li',%2,-1);")
                                         .arg(GUIDToString(NewGUID()), conn->QuotedStr(MD5OfText(QStringLiteral("pw"))))),
                  S_OK);
    }
    // A wrong password, a disabled user and an empty password use up the three tries. The fourth
    // entry would succeed, and must not be reached.
    tries = {{QStringLiteral("Administrator"), QStringLiteral("bad")},
             {QStringLiteral("li"), QStringLiteral("pw")},
             {QStringLiteral("Administrator"), QStringLiteral("")},
             {QStringLiteral("Administrator"), QStringLiteral("secret")}};
    Ref<IAccountElement> account;
    auto book = Login(TTavStartUp::LocatorOfArgument(*program, file), account);
    EXPECT_FALSE(book);
    EXPECT_FALSE(account);
    EXPECT_EQ(dialogsShown, 3);
    // The disabled user gets the same message as a wrong password, hence three of one text and not
    // two.
    EXPECT_EQ(messages.count(QStringLiteral("无效的用户名密码")), 3);
    // The one entry left over is the correct one: the login gave up without a fourth dialog.
    EXPECT_EQ(tries.size(), 1);
}

TEST_F(TavLoginTest, BooksThatCannotBeUsedAreToldAndNothingIsOpened)
{
    const QString missing = dir.filePath(QStringLiteral("missing.tav"));
    const QString text = dir.filePath(QStringLiteral("text.tav"));
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no data base at all, just some text\n");
    }
    // A proper book file in every respect but its type GUID, which is a fresh one and so belongs
    // to no known product.
    const QString other = dir.filePath(QStringLiteral("other.tav"));
    {
        TSqliteBookSeed seed;
        seed.TypeIID = NewGUID();
        seed.BookName = QStringLiteral("别的产品");
        ASSERT_TRUE(TSqliteBookCreator::Create(other, seed));
    }
    struct Case {
        QString file, message;
    } cases[] = {{missing, QStringLiteral("帐套文件不存在")},
                 {text, QStringLiteral("帐套")},
                 {other, QStringLiteral("账套不能被该程序解析，请使用其他软件登陆")}};
    // Each file must bring exactly one message and no login dialog: the book is judged before
    // anyone is asked for a password. The messages are cleared for each case so the counts do not
    // add up.
    for (const auto& c : cases) {
        messages.clear();
        Ref<IAccountElement> account;
        EXPECT_FALSE(Login(TTavStartUp::LocatorOfArgument(*program, c.file), account)) << c.file.toStdString();
        ASSERT_EQ(messages.size(), 1) << c.file.toStdString();
        EXPECT_TRUE(messages[0].contains(c.message)) << messages[0].toStdString();
        EXPECT_EQ(dialogsShown, 0);
    }
}

// A book brought to a newer schema by a newer program once opened silently.
TEST_F(TavLoginTest, BookOfANewerProgramIsRefusedAndLeftAsItWas)
{
    const QString file = NewBook();
    // One above the version this program writes is the smallest step that counts as newer.
    const int newer = TSqliteBookCreator::CurrentSchemaVersion() + 1;
    ASSERT_EQ(Fixture(Conn(file))->ExecuteBatch(QStringLiteral("update DbValue set StrValue='%1' where IID='%2';")
                                           .arg(newer)
                                           .arg(GUIDToString(DbValueRows::SchemaVersion()))),
              S_OK);
    // Reads the whole file, so that any write during the refused opening would show as a
    // difference.
    auto bytes = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    // Correct credentials stand ready, so the refusal can only come from the book's version; the
    // dialog count of 0 shows they were never asked for.
    tries = {{QStringLiteral("Administrator"), QStringLiteral("secret")}};
    Ref<IAccountElement> account;
    EXPECT_FALSE(Login(QStringLiteral("LITE:") + file, account));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("更新版本"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QString::number(newer))) << messages[0].toStdString();
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_EQ(bytes(), before);
}

TEST_F(TavLoginTest, BookOfAnotherVersionIsRefusedWithTheUpgradeMessage)
{
    const QString file = NewBook();
    // The book version is held as a GUID, so it is matched for equality and any other GUID will
    // do. The schema version of the test before is a number and can be newer or older.
    Fixture(Conn(file))->ExecuteBatch(QStringLiteral("update DbValue set IIDValue='%1' where IID='%2';")
                                 .arg(GUIDToString(NewGUID()), GUIDToString(DbValueRows::BookVersion())));
    tries = {{QStringLiteral("Administrator"), QStringLiteral("secret")}};
    Ref<IAccountElement> account;
    EXPECT_FALSE(Login(QStringLiteral("LITE:") + file, account));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("帐套文件版本与系统版本不匹配，请在线升级到新版本继续使用系统\r\n现在就在线升级!"));
    // The refusal comes before the login row is written, so the log stays empty.
    EXPECT_EQ(Conn(file)->QueryValue(QStringLiteral("select Count(*) from LLoginLog")).toInt(), 0);
}

TEST_F(TavLoginTest, NewerAnnouncedVersionRefusesTheLoginWithTheUpgradeMessage)
{
    const QString file = NewBook();
    // The data folder may not exist yet in a fresh test home, and opening the file for writing
    // does not create folders.
    ASSERT_TRUE(QDir().mkpath(program->GetDataPath()));
    QFile answer(QDir(program->GetDataPath()).filePath(QStringLiteral("upgrade.xml")));
    ASSERT_TRUE(answer.open(QIODevice::WriteOnly));
    // The announcement names this program's GUID and version 11.40, above the 11.33 that a login
    // records in its Client column.
    answer.write("<r><Version ProgramIID=\"" + GUIDToString(TTav11Program::ProgramIID).toLatin1() + "\" VersionNum=\"11.40\"/></r>");
    // Closing flushes the text to disk before the login reads the file.
    answer.close();
    tries = {{QStringLiteral("Administrator"), QStringLiteral("secret")}};
    Ref<IAccountElement> account;
    EXPECT_FALSE(Login(QStringLiteral("LITE:") + file, account));
    EXPECT_FALSE(account);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("系统有重大更新，请在线升级到新版本以继续使用系统\r\n现在就在线升级!"));
}

TEST_F(TavLoginTest, TwoProgramsUseOneBookAtTheSameTime)
{
    const QString file = NewBook();
    // One entry for each login, as the second login shows a dialog of its own.
    tries = {{QStringLiteral("Administrator"), QStringLiteral("secret")}, {QStringLiteral("Administrator"), QStringLiteral("secret")}};
    Ref<IAccountElement> a1, a2;
    auto first = Login(QStringLiteral("LITE:") + file, a1);
    auto second = Login(QStringLiteral("LITE:") + file, a2);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // Each login has its own connection to the file, as two separate programs would.
    EXPECT_NE(first->GetDataConn().get(), second->GetDataConn().get());
    TTavStartUp::Close(first);
    TTavStartUp::Close(second);
    // Two logins and two logouts give four rows: neither login lost or replaced a row of the
    // other.
    EXPECT_EQ(Conn(file)->QueryValue(QStringLiteral("select Count(*) from LLoginLog")).toInt(), 4);
}

TEST(TavAuthorityTest, CatalogueHasFiftyRightsWithFullMasksForTheAdministrator)
{
    // 50 rights, one of them each document kind's: a kind registered since
    // adds its own (their stored order is held by the kind registry's test).
    auto list = NewTavAuthorityList();
    const int kinds = int(TavKindRegistry::Rows().size());
    // 23 rights belong to no document kind, and each kind adds one: with 27 kinds that makes 50.
    ASSERT_EQ(list->Count(), 50 - 27 + kinds);
    auto at = [&](int i) { return std::dynamic_pointer_cast<TTavAuthorityElement>(list->Get(i)); };
    // Searches by GUID, because a right's place shifts when a kind is added. It returns null for a
    // right not in the list, so callers check before using the result.
    const auto of = [&](const QUuid& right) {
        for (int i = 0; i < list->Count(); ++i)
            if (at(i)->GetIID() == right)
                return at(i);
        return Ref<TTavAuthorityElement>();
    };
    EXPECT_EQ(at(0)->GetIID(), TavRights::ToDo1);
    // The first two rights share a caption, so a caption alone does not identify a right.
    EXPECT_EQ(at(0)->GetCaption(), at(1)->GetCaption());
    ASSERT_TRUE(of(TavKinds::HostCustAgreement));
    EXPECT_EQ(of(TavKinds::HostCustAgreement)->GetGroup(), QStringLiteral("销售管理"));
    ASSERT_TRUE(of(TavRights::Accounts));
    EXPECT_EQ(at(list->Count() - 1)->GetCaption(), QStringLiteral("流程名称"));
    // Counted by the family's numeric value, which serves as the index. The sums below, 12 + kinds
    // + 11, agree with the total checked above.
    int families[3] = {0, 0, 0};
    for (int i = 0; i < list->Count(); ++i) {
        ++families[static_cast<int>(at(i)->Family())];
        EXPECT_EQ(at(i)->GetRights(), 0);
        // A new list grants nothing, so every mask is 0. Basic data rights answer true even then;
        // the other families need a bit set.
        EXPECT_EQ(at(i)->HasRights(), at(i)->Family() == TAuthorityFamily::BasicData);
    }
    EXPECT_EQ(families[0], 12);
    EXPECT_EQ(families[1], kinds);
    EXPECT_EQ(families[2], 11);
    // A full mask has one bit for each operation of the right: 31 is five operations, 7 three, 63
    // six and 1 a single one.
    const QString xml = FullTavAuthorityXml();
    for (const auto& [guid, mask] : std::vector<std::pair<QUuid, int>>{{TavRights::ToDo1, 31}, {TavRights::ToCheck, 7},
                                                                        {TavRights::HostToCust, 63}, {TavRights::LoginLog, 1},
                                                                        {TavRights::Accounts, 31}})
        EXPECT_TRUE(xml.contains(QStringLiteral("<%1>%2</%1>").arg(GUIDToString(guid)).arg(mask)));
}

// Logs in a user with two rights and two sale places, then checks what these allow and which SQL
// conditions they produce. Later steps change the range and the password of the same account, so
// their order matters.
TEST_F(TavLoginTest, RightsChecksAndSalePlaceConditions)
{
    const QString file = NewBook();
    auto conn = Conn(file);
    const QUuid a = NewGUID(), b = NewGUID(), user = NewGUID();
    // Only the to-check right (operation 1) and the delivery flow's "生成交车".
    const QString rights = QStringLiteral("<__AuthorityElements><%1>2</%1><%2>8</%2></__AuthorityElements>")
                               .arg(GUIDToString(TavRights::ToCheck), GUIDToString(TavRights::HostToCustRequestFlow));
    // Stores the user with an empty password, the rights text and a range of both sale places.
    // Texts with quotes or markup go through QuotedStr so that they stay single SQL values.
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(conn->JoinSql(
                  {QStringLiteral("insert into ESalePlace(IID,SalePlaceName) values ('%1','东城'),('%2','西城');").arg(GUIDToString(a), GUIDToString(b)),
                   QStringLiteral("insert into Audit(IID,UserName,MD5PassWrd,Status,AuthorityXML,ARangeSet,ARangeXML) values ('%1','wang',%2,0,%3,8,%4);")
                       .arg(GUIDToString(user), conn->QuotedStr(MD5OfText(QString())), conn->QuotedStr(rights),
                            conn->QuotedStr(QStringLiteral("<ARangeXML><SalePlaceList><Row IID=\"%1\"/><Row IID=\"%2\"/></SalePlaceList></ARangeXML> ")
                                                .arg(GUIDToString(a), GUIDToString(b))))})),
              S_OK);
    tries = {{QStringLiteral("wang"), QString()}};
    Ref<IAccountElement> account;
    auto book = Login(QStringLiteral("LITE:") + file, account);
    ASSERT_TRUE(book);
    auto wang = query<ITavAccountElement>(account);
    ASSERT_TRUE(wang);
    struct Check {
        QUuid right;
        int op;
        bool expected;
    } checks[] = {{TavRights::ToCheck, -1, false}, {NewGUID(), 0, true},     {TavRights::ToCheck, 1, true},
                  {TavRights::ToCheck, 0, false},  {TavRights::ToCheck, 3, true}, {TavRights::ToDo1, 0, false}};
    for (const auto& c : checks)
        EXPECT_EQ(wang->CheckRight(c.right, c.op), c.expected) << c.op;
    // The stored text does not name HostToCust, only its request flow with mask 8; the right is
    // nevertheless expected to be held.
    EXPECT_TRUE(wang->HasRight(TavRights::HostToCust));
    EXPECT_FALSE(wang->HasRight(TavRights::HostCustAgreement));
    EXPECT_TRUE(wang->HasAnyRight(TavRights::ToCheck));
    EXPECT_FALSE(wang->HasAnyRight(TavRights::ToDo2));
    Ref<IInterface> log;
    // The login log opens for the administrator, but without its right the book hands out nothing
    // and `log` stays null.
    book->GetSyntax(GUIDToString(TavRights::LoginLog), log);
    EXPECT_FALSE(log);

    const QString la = conn->GuidToSql(a), lb = conn->GuidToSql(b);
    QString condition;
    auto rv = query<IRvAccountBookElement>(book);
    // A move has a source and a target place, and either one within the user's range is enough to
    // show it.
    ASSERT_TRUE(rv->GetSalePlaceCondition(TavRights::HostMoveStorage, condition));
    EXPECT_EQ(condition, QStringLiteral("(FromLocIID in (%1,%2)) Or (ToLocIID in (%1,%2))").arg(la, lb));
    // Receipts carry their sale place too and are limited by it.
    ASSERT_TRUE(rv->GetSalePlaceCondition(QUuid(QStringLiteral("{E70A6F42-6941-41F0-B3D3-04236103191E}")), condition));
    EXPECT_EQ(condition, QStringLiteral("(SalePlace_IID in (%1,%2))").arg(la, lb));
    // A provider agreement has no sale place: not limited.
    EXPECT_FALSE(rv->GetSalePlaceCondition(QUuid(QStringLiteral("{C8B0F7E5-AFF4-4A84-B174-C5ACFECFBEA2}")), condition));
    QString text;
    // The range as text for the user: the names of the sale places, joined by a comma.
    EXPECT_TRUE(rv->GetSalePlaceRangeText(TavRights::HostToCust, text));
    EXPECT_EQ(text, QStringLiteral("东城,西城"));
    EXPECT_TRUE(wang->InSalePlaceRange(b));
    EXPECT_FALSE(wang->InSalePlaceRange(NewGUID()));

    // An empty range matches no row and stays valid SQL; every sale place gives "(1=1)".
    auto element = std::dynamic_pointer_cast<TTavAccountElement>(account);
    // Range set 8 with no list means limited to nothing, while 0 below means not limited. The two
    // must not be confused, since both come with an empty list.
    element->SetRange(8, QString());
    const QString none = wang->GetSalePlaceCondition({QStringLiteral("IID")});
    // Running the condition proves more than comparing its text: an empty list must still give a
    // statement that SQLite accepts.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Count(*) from ESalePlace where ") + none).toInt(), 0);
    element->SetRange(0, QString());
    EXPECT_EQ(wang->GetSalePlaceCondition({QStringLiteral("IID")}), QStringLiteral("(1=1)"));
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Count(*) from ESalePlace where (1=1)")).toInt(), 2);
    QString warning;
    // True means there is something to warn about, and the text is then in `warning`. Once a
    // password is set the answer is false.
    EXPECT_TRUE(wang->CheckPasswordSafe(warning));
    EXPECT_EQ(warning, QStringLiteral("登陆密码为空"));
    // A wrong old password changes nothing: the next call still succeeds with the empty one.
    EXPECT_EQ(wang->ChangePassword(QStringLiteral("x"), QStringLiteral("y")), S_FALSE);
    EXPECT_EQ(wang->ChangePassword(QString(), QStringLiteral("new")), S_OK);
    EXPECT_FALSE(wang->CheckPasswordSafe(warning));
    TTavStartUp::Close(book);
}

TEST_F(TavLoginTest, LoginLogDurationsAndOwnCompanySaving)
{
    const QString file = NewBook();
    auto conn = Conn(file);
    // Two past logins on one day: the first was last seen at 11:30:30, the second has no last
    // online time.
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(QStringLiteral(
                  "insert into LLoginLog(IID,EstablishTime,LastOnlineTime,UserName,[Online]) values "
                  "('%1','2024-03-05 10:00:00.000','2024-03-05 11:30:30.000','a',1),('%2','2024-03-05 12:00:00.000',Null,'b',1);")
                                     .arg(GUIDToString(NewGUID()), GUIDToString(NewGUID()))),
              S_OK);
    tries = {{QStringLiteral("Administrator"), QStringLiteral("secret")}};
    Ref<IAccountElement> account;
    auto book = Login(QStringLiteral("LITE:") + file, account);
    ASSERT_TRUE(book);
    // The logins of 5 March 2024, through the login log's day list.
    auto manager = std::make_shared<TTavLoginManager>(book);
    auto day = TElementCollectionBuilder{QUuid(), manager->GetConverter(), book}.CreateDayRange(QDate(2024, 3, 5));
    // The day list is filled by the synchronization; its items are read only after that.
    ASSERT_EQ(SynchronizeElement(day.get(), nullptr), S_OK);
    auto items = query<ICollection>(day)->GetItems();
    QList<Ref<IPriorityListItem>> rows;
    for (int i = 0; i < items->Count(); ++i)
        rows << query<IPriorityListItem>(items->Get(i));
    // Only the two stored rows: the login made by this test carries the current time and falls
    // outside that day.
    ASSERT_EQ(rows.size(), 2);
    // Newest first: b started at 12:00, a at 10:00.
    EXPECT_EQ(rows[0]->GetValue(0).toString(), QStringLiteral("b"));
    // Without a last online time there is no duration, so both columns are null and not 0.
    EXPECT_TRUE(rows[0]->GetValue(3).isNull());
    EXPECT_TRUE(rows[0]->GetValue(4).isNull());
    // From 10:00:00 to 11:30:30 is 90 whole minutes in column 3, and 90 * 60 + 30 = 5430 seconds
    // in column 4.
    EXPECT_EQ(rows[1]->GetValue(3).toLongLong(), 90);
    EXPECT_EQ(rows[1]->GetValue(4).toLongLong(), 5430);
    EXPECT_FALSE(rows[1]->GetValue(5).toBool());

    // A book without its company row: the save makes it; money keeps '.' whatever the locale.
    Fixture(conn)->ExecuteBatch(QStringLiteral("delete from DbValue where IID='%1';").arg(GUIDToString(TMyCompanyElement::CompanyIID)));
    auto company = std::make_shared<TMyCompanyElement>();
    // The element reads and writes through its account book, so the book is set before anything is
    // saved.
    query<IAccountBookSyntax>(company)->SetAccountBook(book);
    // The apostrophe would end an SQL text and the ampersand and angle brackets would break the
    // XML, so this name comes back whole only if both are escaped.
    company->SetField(TMyCompanyElement::CompanyName, QStringLiteral("O'Brien & <Co>"));
    company->SetField(TMyCompanyElement::InitialMoney, QStringLiteral("12345,6789"));
    // German writes a decimal comma, so a save that formatted by locale would store one. The
    // default locale is shared by the whole process and is set back right after the save.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(company->Save(), S_OK);
    QLocale::setDefault(QLocale::c());
    // A second element loads from the book, so the values checked come from storage and not from
    // the memory of the first.
    auto again = std::make_shared<TMyCompanyElement>();
    query<IAccountBookSyntax>(again)->SetAccountBook(book);
    ASSERT_EQ(again->Load(), S_OK);
    EXPECT_EQ(again->GetCompanyName(), QStringLiteral("O'Brien & <Co>"));
    // The raw value counts ten-thousandths: 12345.6789 * 10000 = 123456789. The comma typed above
    // was taken as the decimal sign.
    EXPECT_EQ(again->GetInitialMoney(), Currency::FromRaw(123456789));
    EXPECT_TRUE(conn->QueryValue(QStringLiteral("select XmlValue from DbValue where IID='%1'").arg(GUIDToString(TMyCompanyElement::CompanyIID)))
                    .toString().contains(QStringLiteral("<__InitialMoney>12345.6789</__InitialMoney>")));
    // Both elements let go of the book before it is closed.
    query<IAccountBookSyntax>(company)->SetAccountBook(nullptr);
    query<IAccountBookSyntax>(again)->SetAccountBook(nullptr);
    TTavStartUp::Close(book);
}

TEST_F(TavLoginTest, AboutBoxShowsModallyAndAnswersDone)
{
    bool seen = false;
    QTimer closer;
    closer.setInterval(5);
    // ShowAbout returns only when the dialog closes, so the label is checked and the dialog
    // accepted from this timer while the call is still waiting.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* about = qobject_cast<TFmAbout*>(QApplication::activeModalWidget())) {
            seen = about->LbVersion != nullptr && !about->LbVersion->text().isEmpty();
            about->accept();
        }
    });
    closer.start();
    EXPECT_EQ(program->ShowAbout(), S_OK);
    EXPECT_TRUE(seen);
}

TEST(TavStartUpTest, CommandLine)
{
    // `--new-book`, `--password` and `--name` each take the argument after them as their value.
    auto args = TTavStartUp::ParseArguments({QStringLiteral("--new-book"), QStringLiteral("/tmp/x.tav"), QStringLiteral("--password"),
                                             QStringLiteral("p"), QStringLiteral("--name"), QStringLiteral("甲")});
    EXPECT_TRUE(args.NewBook);
    EXPECT_EQ(args.File, QStringLiteral("/tmp/x.tav"));
    EXPECT_EQ(args.Password, QStringLiteral("p"));
    EXPECT_EQ(args.Name, QStringLiteral("甲"));
    // A missing value and an unknown option are reported through Error; the parser does not end
    // the program.
    EXPECT_FALSE(TTavStartUp::ParseArguments({QStringLiteral("--new-book")}).Error.isEmpty());
    EXPECT_FALSE(TTavStartUp::ParseArguments({QStringLiteral("--bogus")}).Error.isEmpty());
    QString message;
    QTemporaryDir dir;
    TStartUpArgs make;
    make.NewBook = true;
    make.File = dir.filePath(QStringLiteral("n.tav"));
    // 0 means the book was made. The second call finds that file in place and must refuse, not
    // overwrite it.
    EXPECT_EQ(TTavStartUp::CreateBook(make, message), 0);
    EXPECT_NE(TTavStartUp::CreateBook(make, message), 0);
    EXPECT_TRUE(message.contains(QStringLiteral("exists")));
}

} // namespace

// Opens the approval centre as a user would, by its GUID through the book, and checks its three
// lists in their order.
TEST_F(TavLoginTest, TheApprovalCentreGathersTheLoginsThreeRequestLists)
{
    const QString file = NewBook();
    tries = {{QStringLiteral("Administrator"), QStringLiteral("secret")}};
    Ref<IAccountElement> account;
    auto book = Login(TTavStartUp::LocatorOfArgument(*program, file), account);
    ASSERT_TRUE(book);
    Ref<IInterface> centre;
    ASSERT_EQ(book->GetSyntax(QStringLiteral("{E00F5127-00E0-449A-B475-EEAFC365CE9D}"), centre), S_OK);
    auto folder = std::dynamic_pointer_cast<TTavReqManager>(centre);
    ASSERT_TRUE(folder);
    // The folder makes its lists when it is loaded, so the items are counted only afterwards.
    ASSERT_EQ(folder->Load(), S_OK);
    ASSERT_EQ(folder->GetItems()->Count(), 3);
    QStringList captions;
    for (int i = 0; i < 3; ++i)
        captions << query<IElement>(folder->GetItems()->Get(i))->GetCaption();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("待批复的申请明细"), QStringLiteral("已批复的申请明细"),
                                     QStringLiteral("我发起的申请明细")}));
    auto waiting = std::dynamic_pointer_cast<TToHandingCollection>(folder->GetItems()->Get(0));
    ASSERT_TRUE(waiting);
    // The waiting list is filtered by the contact person behind the login, GetLinkManIID, which is
    // not the account's own GUID.
    EXPECT_EQ(waiting->GetHandlerIID(), account->GetLinkManIID());
    EXPECT_EQ(waiting->GetSynchronizationAble()->Synchronize(0, nullptr), S_OK);
    // The test drops its references to the folder and its list first, so that it holds nothing of
    // the book when this closes.
    folder.reset();
    centre.reset();
    waiting.reset();
    TTavStartUp::Close(book);
}

TEST_F(TavLoginTest, LoginAndLogoutRowsAreWrittenAloneAndOnlyForAUser)
{
    const QString file = NewBook();
    tries = {{QStringLiteral("Administrator"), QStringLiteral("secret")}};
    Ref<IAccountElement> account;
    auto opened = Login(TTavStartUp::LocatorOfArgument(*program, file), account);
    // WriteLoginRow and WriteLogoutRow are called on the concrete class, so the interface that
    // Login returned is cast to it.
    auto book = std::dynamic_pointer_cast<TTavAccountBookElement>(opened);
    ASSERT_TRUE(book && account);
    auto conn = Conn(file);
    auto rows = [&] { return conn->QueryValue(QStringLiteral("select Count(*) from LLoginLog")).toInt(); };
    const QString lastOnline = QStringLiteral("select LastOnLineTime from Audit where IID=%1").arg(conn->GuidToSql(account->GetIID()));
    // Taken after the login, so only a change made by the direct call below can alter it.
    const QVariant before = conn->QueryValue(lastOnline);
    const int logins = rows();

    // Without a user nothing is written.
    EXPECT_EQ(book->WriteLoginRow(nullptr), S_FALSE);
    EXPECT_EQ(rows(), logins);
    // The login row goes alone: the user's row is not touched.
    Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from LLoginLog where IID=%1").arg(conn->GuidToSql(book->GetLoginIID())));
    // The deleted login row is written again, which brings the count back to where it was.
    EXPECT_EQ(book->WriteLoginRow(account), S_OK);
    EXPECT_EQ(rows(), logins);
    EXPECT_EQ(conn->QueryValue(lastOnline), before);

    // A user has nothing to check before a save.
    auto user = std::dynamic_pointer_cast<TTavAccountElement>(account);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->CheckBeforeSave(), S_OK);
    EXPECT_EQ(user->BeforeSave(), S_OK);

    // Closing writes the one logout row and ends the login. A direct call after that finds no user
    // and adds nothing.
    TTavStartUp::Close(opened);
    const int afterLogout = rows();
    EXPECT_EQ(afterLogout, logins + 1);
    // Nobody logged in: no logout row.
    EXPECT_EQ(book->WriteLogoutRow(), S_FALSE);
    EXPECT_EQ(rows(), afterLogout);
}

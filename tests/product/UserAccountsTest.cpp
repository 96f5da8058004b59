// The users of a real product book in the main window, driven as a user
// drives them: the user list from the home page, a user's card, its context
// commands (reset password, edit rights, disable, enable), deleting, the
// logged-in user's own password change from the tools menu, and the login
// rows of a login and its logout.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "core/MD5.h"
#include "core/PasswordDialog.h"
#include "core/Program.h"
#include "grid/CellSetRegistration.h"
#include "grid/CellView.h"
#include "product/AdvTavAccountElement.h"
#include "product/AllMD5Account.h"
#include "product/ProductShell.h"
#include "product/Tav11Program.h"
#include "product/TavAccountBookElement.h"
#include "product/TavAccountSql.h"
#include "product/TavAuthority.h"
#include "product/TavBookCreator.h"
#include "shell/FmMain.h"
#include "shell/FrmViewPage_CellView.h"
#include "shell/FrmViewPage_Html.h"
#include "shell/ProgressDialog.h"
#include "support/AnswerLogin.h"
#include "support/LateActivation.h"
#include "support/ProductProgram.h"
#include "support/RecordingConn.h"
#include "support/ProductWindowFixture.h"
#include "support/TestHome.h"
#include "support/FixtureWrites.h"

namespace {

// One message box as the program asked for it. SetUp's answerer fills it by position, so the order
// text, caption, flags must stay.
struct TUaMessage {
    QString text, caption;
    int flags = 0;
};

// One answer to a password form: the texts typed, then OK or Cancel; and
// whether the window system activates the form only after it has closed.
struct TUaPasswordAnswer {
    // The tests fill these by position: three texts, then ok, then the late activation. The reset
    // form has no field for the old password, so its answers pass an empty one there.
    QString oldPassword, newPassword, repeated;
    bool ok = true;
    // Takes effect only if the click really closed the form. An input that was refused leaves the
    // form visible, and the driver then skips the activation.
    bool activatedAfterClosing = false;
};

// Answers the password forms as they come up, one answer per showing (a
// form kept open by a refused input takes the next answer).
class TUaPasswordDriver {
public:
    // Used up from the front, one entry per answer given. The last entry must be one that closes
    // the form: with the list empty the driver leaves an open form alone, and the command that
    // opened it does not return.
    QList<TUaPasswordAnswer> answers;
    // Grows by one entry per answer, not per form opened, so a reset form that refuses one input
    // and accepts the next leaves "reset" twice.
    QStringList shownKinds;

    // The answers come from a timer because triggering the command blocks while the modal form is
    // up. The test's next line cannot run until then, but the timer still fires in the event loop
    // that serves the form.
    TUaPasswordDriver()
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The active modal widget may be missing or be some other dialog. The cast turns both
            // into null, and the driver waits for the next tick without using up an answer.
            auto* form = qobject_cast<TFmResetPass*>(QApplication::activeModalWidget());
            if (!form || !form->isVisible() || answers.isEmpty())
                return;
            // The answer is copied and removed before the click. The click handler runs inside
            // click(), so if a tick came in during it, that tick would find the next answer and
            // not this one again.
            const TUaPasswordAnswer a = answers.takeFirst();
            // A change form also passes the cast to TFmResetPass above, so this second cast
            // decides the kind. The old password field is touched only when it succeeds.
            auto* change = qobject_cast<TFmChangePass*>(form);
            shownKinds << (change ? QStringLiteral("change") : QStringLiteral("reset"));
            if (change)
                change->EOldPass->setText(a.oldPassword);
            form->EPassWrd->setText(a.newPassword);
            form->ERptPassWrd->setText(a.repeated);
            (a.ok ? form->BtOk : form->BtCancel)->click();
            // The form is still used after its own click, so it has to outlive its closing.
            // Visibility tells a confirmed form from one kept open.
            if (a.activatedAfterClosing && !form->isVisible())
                ActivateAfterClosing(*form);
        });
        timer_.start();
    }

private:
    // The connected lambda captures the driver itself. As a member, the timer goes with the driver
    // and takes the connection along, so no tick reaches a dead driver.
    QTimer timer_;
};

// A stand-in for the form that creates and edits users: it writes the
// values it was given into the user and answers as if OK was pressed.
class TUaUserForm : public TInterfacedObject, public virtual IEditUI {
public:
    // What WriteTo puts into the user. A test changes these between two showings to see which of
    // them reach the data base.
    QString userName, nikeName, password, rights;
    // The answer of both ShowNew and ShowEdit. A test sets 0 to play a cancelled form, for which
    // Edit answers E_FAIL.
    int result = 2;
    int shownNew = 0, shownEdit = 0;

    QUuid GetIID() override { return QUuid(); }
    HResult ReadFrom(const Ref<IInterface>& element) override
    {
        // Only checks that the element is a user. Nothing is loaded from it, so the fields keep
        // what the test put there and an edit can offer values that differ from the stored ones.
        return std::dynamic_pointer_cast<TTavAccountElement>(element) ? S_OK : E_FAIL;
    }
    HResult WriteTo(const Ref<IInterface>& element) override
    {
        auto user = std::dynamic_pointer_cast<TTavAccountElement>(element);
        if (!user)
            return E_FAIL;
        user->Record().UserName = userName;
        user->Record().NikeName = nikeName;
        // The digest is written on an edit as well as on a new user. An edit that saved the whole
        // record would therefore change the stored password, and that is what the edit test looks
        // for.
        user->Record().MD5PassWrd = MD5OfText(password);
        user->Record().AuthorityXML = rights;
        return S_OK;
    }
    // The comma operator counts the showing first and then answers result.
    int ShowEdit(int) override { return ++shownEdit, result; }
    int ShowNew(int) override { return ++shownNew, result; }
    // It closes at once, as a form that runs no store step.
    void SetStoreStep(std::function<HResult()>) override {}
};

// Serves twice: as the target of the home page link that opens the user list, and as the element
// name under which a user's rights XML keeps the operations on users.
const QString UaUsersPath = GUIDToString(TavRights::Accounts);

}  // namespace

// Gives a test its own book file and two ways into it. The window works on the book as the program
// does, while conn is the test's own connection to the same file, used to plant rows beforehand
// and to read back what was really stored. A test adds its users before the window reads them,
// since elements keep what they have read.
class UserAccountsTest : public ProductWindowFixture {
protected:
    // The message boxes shown, with their captions and flags.
    QList<TUaMessage> boxes;
    // The answerer reads this at the moment a box comes up, so a test may change it between two
    // steps and the next box gets the new answer.
    int answer = MsgBox::IdOK;
    Ref<TSqliteDataConn> conn;

    void SetUp() override
    {
        // A fatal assertion inside a helper leaves only that helper. The wrapper makes SetUp stop
        // too, so nothing below runs on a program that did not start.
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        // Replaces real boxes, which would wait for a click, by a record in boxes and an immediate
        // answer.
        program->SetMessageBoxAnswerer([this](const QString& text, const QString& caption, int flags) {
            boxes.append({text, caption, flags});
            return answer;
        });
        RegisterCellSetOperations();
        // The book has to exist before the next line opens a connection to its file.
        bookFile = NewBook(QStringLiteral("users.tav"), QStringLiteral("本公司"));
        conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(bookFile));
        ASSERT_TRUE(conn);
    }
    void TearDown() override
    {
        // The factory is static and would outlive the test. Without this a later test would find a
        // user form where it expects none.
        TTavAccountElement::SetEditorFactory({});
        // Ends the fixture's own hold on the book file before the base class's teardown runs.
        conn.reset();
        ProductWindowFixture::TearDown();
    }

    // Inserts the row directly, past the program's own checks. Status 0 is an active user, -1 a
    // disabled and -2 a deleted one. An empty password is stored as the digest of the empty text,
    // not as null. The insert is checked with EXPECT because ASSERT needs a function that returns
    // void, so the id is returned even when the insert failed.
    QUuid AddUser(const QString& name, const QString& password, int status, const QString& established,
                  const QString& rights = FullTavAuthorityXml())
    {
        const QUuid id = NewGUID();
        EXPECT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("Audit"),
                      {QStringLiteral("IID"), QStringLiteral("UserName"), QStringLiteral("NikeName"), QStringLiteral("MD5PassWrd"),
                       QStringLiteral("Status"), QStringLiteral("AuthorityXML"), QStringLiteral("EstablishTime")},
                      {conn->GuidToSql(id), conn->QuotedStr(name), conn->QuotedStr(QString()),
                       conn->QuotedStr(MD5OfText(password)), conn->IntToSql(status), conn->QuotedStr(rights),
                       conn->QuotedStr(established)})),
                  S_OK);
        return id;
    }
    // An empty end time is written as Null, which is how a login that is still open looks. Since
    // ASSERT only leaves this helper, a failed insert marks the test as failed but does not stop
    // it.
    void AddLoginRow(const QUuid& user, const QString& from, const QString& to, bool online)
    {
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("LLoginLog"),
                      {QStringLiteral("IID"), QStringLiteral("UserIID"), QStringLiteral("EstablishTime"),
                       QStringLiteral("LastOnlineTime"), QStringLiteral("[Online]")},
                      {conn->GuidToSql(NewGUID()), conn->GuidToSql(user), conn->QuotedStr(from),
                       to.isEmpty() ? QStringLiteral("Null") : conn->QuotedStr(to), conn->BoolToSql(online)})),
                  S_OK);
    }
    // The column goes into the statement as it stands, so an expression works too: Count(*)
    // answers 1 while the user's row exists and 0 once it is gone. A value from outside the tests
    // must not be passed here.
    QVariant Audit(const QString& column, const QUuid& user)
    {
        return conn->QueryValue(QStringLiteral("select %1 from Audit where IID=%2").arg(column, conn->GuidToSql(user)));
    }
    void Login(TFmMain& window, const QString& user = QStringLiteral("Administrator"),
               const QString& password = QStringLiteral("secret"))
    {
        // The answer has to be prepared before the link is opened, because callers read
        // window.AccountBook() as soon as this returns. The default name and password are those of
        // the administrator in the book that SetUp creates.
        AnswerLogin(user, password);
        window.OpenAccountBookLink(QStringLiteral("LITE:") + bookFile);
    }
    static TFrmViewPage_Html* HtmlPage(TFmMain& window)
    {
        // Answers the window's page of this kind whether or not it is the one in front. A test
        // that cares about what is shown must look at the notebook's current widget as well.
        return dynamic_cast<TFrmViewPage_Html*>(window.FindOrCreateViewPage(ViewKindHtml).get());
    }
    // Follows the home page's link to the user list and answers its grid.
    static TCellView* OpenUserList(TFmMain& window)
    {
        window.Action(QStringLiteral("acCurrOpen"))->trigger();
        auto* html = HtmlPage(window);
        // A missing page and a link that nobody handles both end in a null view, which the callers
        // check before they go on.
        if (!html || !html->DispatchLink(QStringLiteral("zuride:") + UaUsersPath))
            return nullptr;
        auto* page = dynamic_cast<TFrmViewPage_CellView*>(window.FindOrCreateViewPage(ViewKindCellView).get());
        return page ? page->View() : nullptr;
    }
    // Compares the whole name, case included, and answers -1 when no row carries it. The tests use
    // the -1 also to show that a user is absent from the list.
    static int RowOf(TCellView& view, const QString& userName)
    {
        for (int r = 0; r < view.GetRowCount(); ++r)
            if (auto user = query<IAccountElement>(view.GetRowAt(r)); user && user->GetUserName() == userName)
                return r;
        return -1;
    }
    // Opens a user of the list the way a user does: select the row, press Enter.
    static Ref<TTavAccountElement> OpenUser(TFmMain& window, TCellView& view, const QString& userName)
    {
        const int row = RowOf(view, userName);
        if (row < 0)
            return nullptr;
        // The Return key acts on the current row, so the row has to be made current first.
        view.setCurrentIndex(view.model()->index(row, 0));
        QTest::keyClick(&view, Qt::Key_Return);
        // The opened user is taken from the window's history. If the key opened nothing, the
        // current entry is still the list, the cast fails and the caller gets null.
        return std::dynamic_pointer_cast<TTavAccountElement>(window.History()->GetCurrent());
    }
    // Logs in as the administrator and opens a user from the user list.
    Ref<TTavAccountElement> ShowUser(TFmMain& window, const QString& userName)
    {
        // Answers null when the list did not open or has no such user, so one check in the test
        // covers the whole way there.
        Login(window);
        TCellView* view = OpenUserList(window);
        return view ? OpenUser(window, *view, userName) : nullptr;
    }
    // The shown element's context commands, as the view bar's button lists them.
    static QList<QAction*> ContextCommands(TFmMain& window)
    {
        QMenu* menu = window.findChild<QToolButton*>(QStringLiteral("btnContext"))->menu();
        // The menu is never popped up here, so the signal that precedes a showing is sent by hand
        // to bring the commands up to date. For the same reason a test calls this again after it
        // has changed the user's state.
        Q_EMIT menu->aboutToShow();
        return menu->actions();
    }
    // Compares the full text with its & mark and shortcut letter. A changed shortcut therefore
    // counts as a missing command and answers null.
    static QAction* Command(const QList<QAction*>& actions, const QString& text)
    {
        for (QAction* a : actions)
            if (a->text() == text)
                return a;
        return nullptr;
    }
    // Writes the picture into a folder beside the test executable, creating it when needed. The
    // result of the save is not checked, so a picture that cannot be written does not fail a test.
    static void SaveScreenshot(QWidget& widget, const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        widget.grab().toImage().save(folder + QLatin1Char('/') + name);
    }
};

TEST_F(UserAccountsTest, UserListShowsActiveAndDisabledUsersWithTheirLoginFigures)
{
    // The three users cover the three states: wang is active with an empty password, li is
    // disabled, zhao is deleted. Their dates in 2020 lie before the administrator's, who is
    // created together with the book.
    const QUuid wang = AddUser(QStringLiteral("wang"), QString(), 0, QStringLiteral("2020-01-02 08:00:00.000"));
    AddUser(QStringLiteral("li"), QStringLiteral("pw"), -1, QStringLiteral("2020-01-03 08:00:00.000"));
    AddUser(QStringLiteral("zhao"), QStringLiteral("pw"), -2, QStringLiteral("2020-01-04 08:00:00.000"));
    // Two closed logins of 90 and 65 minutes (minute boundaries crossed), and one still open.
    AddLoginRow(wang, QStringLiteral("2024-03-05 10:00:50.000"), QStringLiteral("2024-03-05 11:30:10.000"), false);
    AddLoginRow(wang, QStringLiteral("2024-03-06 10:00:00.000"), QStringLiteral("2024-03-06 11:05:59.000"), false);
    // Starts ten minutes before now, so the row looks like a login in progress on whatever day the
    // test runs.
    AddLoginRow(wang, QDateTime::currentDateTime().addSecs(-600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                QString(), true);

    TFmMain window;
    window.resize(1100, 600);
    window.show();
    Login(window);
    ASSERT_TRUE(window.AccountBook());
    TCellView* view = OpenUserList(window);
    ASSERT_TRUE(view);
    auto cells = view->GetCellSet();
    ASSERT_TRUE(cells);
    // The oldest first, the deleted user never.
    ASSERT_EQ(view->GetRowCount(), 3);
    // The rows follow the time of establishment: wang on 2 January, li on 3 January, and the
    // administrator last because the book was made during this test.
    EXPECT_EQ(RowOf(*view, QStringLiteral("wang")), 0);
    EXPECT_EQ(RowOf(*view, QStringLiteral("li")), 1);
    EXPECT_EQ(RowOf(*view, QStringLiteral("Administrator")), 2);
    EXPECT_EQ(RowOf(*view, QStringLiteral("zhao")), -1);
    auto columns = cells->GetColumns();
    ASSERT_TRUE(columns);
    QStringList captions;
    // Goes over the visible columns only. Their positions are not the value numbers used further
    // down: visible caption 6 is the date of establishment, while value 6 of a row is the total
    // online time, which is not among the visible captions.
    for (int c = 0; c < columns->GetVisibleCount(); ++c)
        captions << columns->GetVisibleCaption(c);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("用户名"), QStringLiteral("使用者姓名"), QStringLiteral("使用者部门"),
                                     QStringLiteral("是否在线"), QStringLiteral("空密码"), QStringLiteral("最后在线时间"),
                                     QStringLiteral("建立日期"), QStringLiteral("修改日期")}));

    auto wangRow = std::dynamic_pointer_cast<TAdvTavAccountElement>(view->GetRowAt(0));
    auto liRow = std::dynamic_pointer_cast<TAdvTavAccountElement>(view->GetRowAt(1));
    auto admin = std::dynamic_pointer_cast<TAdvTavAccountElement>(view->GetRowAt(2));
    ASSERT_TRUE(wangRow && liRow && admin);
    EXPECT_TRUE(wangRow->GetValue(3).toBool());
    // Value 4 tells an empty password. It is true for wang, whose stored digest is that of the
    // empty text, and false for li.
    EXPECT_TRUE(wangRow->GetValue(4).toBool());
    // The latest end among the closed logins. The open login has no end time and so does not
    // count, though it is the newest row.
    EXPECT_EQ(wangRow->GetValue(5).toDateTime(), QDateTime(QDate(2024, 3, 6), QTime(11, 5, 59)));
    // Minutes are counted by the minute boundaries crossed, not by elapsed seconds. 10:00:50 to
    // 11:30:10 lasts 89 minutes 20 seconds but counts 90, and 10:00:00 to 11:05:59 counts 65.
    // Together that is 155 minutes, or 2 hours 35. The open login adds nothing; its ten minutes
    // would have made it 2 hours 45.
    EXPECT_EQ(wangRow->GetValue(6).toString(), QStringLiteral("2 小时35分钟"));
    EXPECT_FALSE(liRow->GetValue(3).toBool());
    EXPECT_FALSE(liRow->GetValue(4).toBool());
    // A user who never logged in has no last online time at all, while the total below is still
    // shown as zero minutes.
    EXPECT_TRUE(liRow->GetValue(5).isNull());
    EXPECT_EQ(liRow->GetValue(6).toString(), QStringLiteral("0 分钟"));
    // The administrator logged in just now through the window.
    EXPECT_TRUE(admin->GetValue(3).toBool());
    EXPECT_EQ(wangRow->GetColumnFlags(6), 0x10000100u);
    EXPECT_EQ(wangRow->GetColumnFlags(5), 0x80000000u);
    EXPECT_EQ(liRow->GetColumnFlags(0), 0x10000400u);
    EXPECT_EQ(liRow->GetColumnFlags(3), 0x01000400u);
    // Read once per element: a new login row does not change what the row shows.
    Fixture(conn)->ExecuteNoRecords(QStringLiteral("update LLoginLog set [Online]=0 where UserIID=%1").arg(conn->GuidToSql(wang)));
    EXPECT_TRUE(wangRow->GetValue(3).toBool());

    // Lets pending layout and paint work finish before the window is captured.
    QApplication::processEvents();
    SaveScreenshot(window, QStringLiteral("user-list.png"));
}

TEST(UserAccountFormatTest, OnlineTimeAndTheServerLoginMark)
{
    // Numbers are filled to two places. Hours, and minutes standing alone, have the blank behind
    // them ("5 "), while minutes after hours have it in front (" 5"). So 605 = 10*60+5 gives "10小时
    // 5分钟", and 6001 = 100*60+1 shows that three-digit hours are not cut.
    struct Case {
        int minutes;
        QString text;
    } cases[] = {{0, QStringLiteral("0 分钟")},          {5, QStringLiteral("5 分钟")},
                 {59, QStringLiteral("59分钟")},          {60, QStringLiteral("1 小时 0分钟")},
                 {605, QStringLiteral("10小时 5分钟")},   {6001, QStringLiteral("100小时 1分钟")}};
    for (const auto& c : cases)
        EXPECT_EQ(TAdvTavAccountElement::FormatOnlineMinutes(c.minutes), c.text) << c.minutes;
    // A server login is online while its session holds its mark, which any
    // user of the data base may test.
    RecordingConn srv(TSqlDialect::SqlServer());
    // A fixed id, so that the statements can be compared as whole texts.
    const QUuid login(QStringLiteral("{00112233-4455-6677-8899-AABBCCDDEEFF}"));
    // The lock belongs to the session, so the server drops it when the session ends, even if the
    // program never logged out. A timeout of 0 makes the call answer at once and not wait for
    // another holder.
    EXPECT_EQ(TTavAccountBookElement::OnlineMarkSql(srv, login),
              QStringLiteral("EXEC sp_getapplock @Resource=N'TavOnline{00112233-4455-6677-8899-AABBCCDDEEFF}', "
                             "@LockMode=N'Exclusive', @LockOwner=N'Session', @LockTimeout=0"));
    // Both halves are needed. APPLOCK_TEST answers 0 when another session holds the mark, but a
    // session could take its own lock again, so for the asking session's own login it would answer
    // 1. APPLOCK_MODE covers that case, as it reports the locks the asking session holds.
    EXPECT_EQ(TTavAccountBookElement::OnlineTestSql(srv, login),
              QStringLiteral("SELECT CASE WHEN APPLOCK_MODE(N'public', N'TavOnline{00112233-4455-6677-8899-AABBCCDDEEFF}', "
                             "N'Session') <> N'NoLock' OR APPLOCK_TEST(N'public', "
                             "N'TavOnline{00112233-4455-6677-8899-AABBCCDDEEFF}', N'Exclusive', N'Session') = 0 THEN 1 "
                             "ELSE 0 END"));
    KeepTsql(TTavAccountBookElement::OnlineMarkSql(srv, login));
    KeepTsql(TTavAccountBookElement::OnlineTestSql(srv, login));
}

TEST_F(UserAccountsTest, CardShowsTheUserAsTextAndTheSalePlaces)
{
    // One place name contains angle brackets, which would vanish from the card if the name were
    // put into the page as markup.
    const QUuid east = NewGUID(), west = NewGUID();
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("insert into ESalePlace(IID,SalePlaceName) values (%1,%2),(%3,%4);")
                                         .arg(conn->GuidToSql(east), conn->QuotedStr(QStringLiteral("东城<1>")),
                                              conn->GuidToSql(west), conn->QuotedStr(QStringLiteral("西城")))),
              S_OK);
    // The name carries tags and an apostrophe, so it tries both the quoting in the SQL and the
    // escaping on the card.
    const QUuid odd = AddUser(QStringLiteral("<b>O'Neil</b>"), QStringLiteral("pw"), 0, QStringLiteral("2020-01-02 08:00:00.000"));
    // The inner arg call fills the two place ids into the XML first; the outer call then sets the
    // three values into the statement. This must happen before the user is opened, so that the
    // element reads the finished row.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update Audit set NikeName=%1,ARangeSet=8,ARangeXML=%2 where IID=%3")
                                         .arg(conn->QuotedStr(QStringLiteral("欧&尼尔")),
                                              conn->QuotedStr(QStringLiteral("<ARangeXML><SalePlaceList><Row IID=\"%1\"/>"
                                                                             "<Row IID=\"%2\"/></SalePlaceList></ARangeXML> ")
                                                                  .arg(GUIDToString(east), GUIDToString(west))),
                                              conn->GuidToSql(odd))),
              S_OK);

    TFmMain window;
    window.resize(1000, 600);
    window.show();
    auto user = ShowUser(window, QStringLiteral("<b>O'Neil</b>"));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->GetIID(), odd);
    auto* html = HtmlPage(window);
    // Checked before the text is read, because HtmlPage answers its page even when another one is
    // in front.
    ASSERT_EQ(window.ViewNotebook()->currentWidget()->objectName(), QStringLiteral("0"));
    // Plain text is what the browser shows after it has read the markup. The tags of the user name
    // appear in it only if the card escaped them; otherwise they would have turned into bold type.
    const QString text = html->Browser()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("<b>O'Neil</b>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("欧&尼尔"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("东城<1>,西城"))) << text.toStdString();
    // The element itself answers the bare names, joined by a comma without a blank. Escaping is
    // left to the card.
    EXPECT_TRUE(user->GetSalePlaceRangeText() == QStringLiteral("东城<1>,西城"));
    QApplication::processEvents();
    SaveScreenshot(window, QStringLiteral("user-card.png"));
}

TEST_F(UserAccountsTest, TheCardsRightsLabelsStandWholeOnOneLine)
{
    TFmMain window;
    window.resize(1000, 600);
    window.show();
    ASSERT_TRUE(ShowUser(window, QStringLiteral("Administrator")));
    // The line counts below come from the laid-out document, so the pending events are handled
    // first.
    QApplication::processEvents();
    QTextBrowser* browser = HtmlPage(window)->Browser();
    QTextDocument* document = browser->document();
    int labels = 0;
    // Walks the card block by block. A label that is wrapped stays one block but has a layout of
    // two lines or more, which is what the count of lines detects.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // The labels under test are recognised by how they begin; other text on the card may wrap
        // freely.
        if (!text.startsWith(QStringLiteral("待补")) && !text.startsWith(QStringLiteral("主机")))
            continue;
        ++labels;
        ASSERT_TRUE(block.layout());
        EXPECT_EQ(block.layout()->lineCount(), 1) << "cut over two lines: " << text.toStdString();
    }
    // Keeps the test from passing on nothing: if no block began with either word, the loop above
    // would have checked no label at all.
    EXPECT_GT(labels, 10);
    SaveScreenshot(window, QStringLiteral("user-card-rights-whole.png"));
}

TEST_F(UserAccountsTest, ResetPasswordFromTheCardStoresOnlyTheDigest)
{
    const QUuid li = AddUser(QStringLiteral("li"), QStringLiteral("old"), 0, QStringLiteral("2020-01-02 08:00:00.000"));
    TFmMain window;
    window.show();
    ASSERT_TRUE(ShowUser(window, QStringLiteral("li")));
    const auto commands = ContextCommands(window);
    QStringList texts;
    for (QAction* a : commands)
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // Compares the whole menu at once, so a changed order, an extra command or a moved separator
    // shows up too.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("重置用户密码(&P)"), QStringLiteral("更改用户权限(&M)"), QStringLiteral("-"),
                                  QStringLiteral("禁用该用户(&L)"), QStringLiteral("启用该用户(&A)")}));
    QAction* reset = Command(commands, QStringLiteral("重置用户密码(&P)"));
    ASSERT_TRUE(reset && reset->isEnabled());

    TUaPasswordDriver driver;
    // A repeated password that differs keeps the form open; then a good one.
    driver.answers = {{QString(), QStringLiteral("Neu1"), QStringLiteral("neu1")},
                      {QString(), QStringLiteral("Neu1"), QStringLiteral("Neu1")}};
    // Returns only after the form has closed, so both answers are used up by then. The first pair,
    // Neu1 and neu1, differs in case alone and must still count as different.
    reset->trigger();
    EXPECT_EQ(driver.shownKinds, (QStringList{QStringLiteral("reset"), QStringLiteral("reset")}));
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].text, QStringLiteral("密码不一致,请重新输入"));
    EXPECT_EQ(boxes[1].text, QStringLiteral("密码修改成功"));
    EXPECT_EQ(boxes[1].caption, QStringLiteral("修改密码"));
    EXPECT_EQ(boxes[1].flags, MsgBox::IconInformation);
    EXPECT_EQ(Audit(QStringLiteral("MD5PassWrd"), li).toString(), MD5OfText(QStringLiteral("Neu1")));
    // The column for plain text stays empty; the new password is found only as its digest.
    EXPECT_TRUE(Audit(QStringLiteral("PassWrd"), li).isNull());

    // Cancelled: nothing is told and nothing changes.
    boxes.clear();
    // The two texts agree, so Cancel is the one thing that keeps this password from being stored.
    driver.answers = {{QString(), QStringLiteral("x"), QStringLiteral("x"), false}};
    Command(ContextCommands(window), QStringLiteral("重置用户密码(&P)"))->trigger();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(Audit(QStringLiteral("MD5PassWrd"), li).toString(), MD5OfText(QStringLiteral("Neu1")));

    // The new password opens the book.
    window.Action(QStringLiteral("acDisConnectCurrentAccountBook"))->trigger();
    Login(window, QStringLiteral("li"), QStringLiteral("Neu1"));
    ASSERT_TRUE(window.AccountBook());
    // Comparing the id makes sure that the second login is li's and not a leftover of the
    // administrator's.
    EXPECT_EQ(window.AccountBook()->GetAccount()->GetIID(), li);
}

TEST_F(UserAccountsTest, SetPasswordKeepsOnlyTheDigestAndLinkManIdentityOfTheShownUser)
{
    const QUuid li = AddUser(QStringLiteral("li"), QStringLiteral("old"), 0, QStringLiteral("2020-01-02 08:00:00.000"));
    const QUuid linkMan = NewGUID();
    // The link is planted before the user is opened, because the element answers it from what it
    // has read.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update Audit set LinkMan_IID=%1 where IID=%2")
                                         .arg(conn->GuidToSql(linkMan), conn->GuidToSql(li))),
              S_OK);
    TFmMain window;
    window.show();
    auto user = ShowUser(window, QStringLiteral("li"));
    ASSERT_TRUE(user);
    QUuid copied;
    user->CopyLinkManIID(copied);
    EXPECT_EQ(copied, linkMan);

    // Only the digest of the text is kept, quotes and all; a plain text an
    // older program left behind goes too.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update Audit set PassWrd='old' where IID=%1").arg(conn->GuidToSql(li))),
              S_OK);
    // Put into a statement unquoted, this text would end the string and drop the table. The digest
    // is compared with that of the full text, so nothing may be stripped from it either.
    const QString typed = QStringLiteral("it's; drop table Audit;--");
    EXPECT_EQ(user->SetPassWrd(typed), S_OK);
    EXPECT_TRUE(Audit(QStringLiteral("PassWrd"), li).isNull()) << Audit(QStringLiteral("PassWrd"), li).toString().toStdString();
    EXPECT_EQ(Audit(QStringLiteral("MD5PassWrd"), li).toString(), MD5OfText(typed));
    // Two users are left, the administrator and li, so the text ran as no statement of its own.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Count(1) from Audit")).toInt(), 2);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Count(1) from Audit where PassWrd is not null")).toInt(), 0);
    // The new password opens the book.
    auto book = std::make_shared<TTavAccountBookElement>();
    // A book element without a window, on the test's own connection. It is enough to check a name
    // and password against the stored digest.
    book->SetDataConn(conn);
    Ref<IAccountElement> account;
    EXPECT_EQ(book->LoginUser(QStringLiteral("li"), typed, account), S_OK);
    book->UnLoad();
}

TEST_F(UserAccountsTest, AnyRightIsAnyGrantedOperationWhateverTheSign)
{
    // A right is stored as a number whose bits stand for operations. -2147483648 has the sign bit
    // alone and -1 has every bit, so a test for "greater than zero" would miss both. Only 0 grants
    // nothing.
    struct Case {
        const char* stored;
        bool any;
    } cases[] = {{"-1", true}, {"-2147483648", true}, {"1", true}, {"0", false}};
    auto book = std::make_shared<TTavAccountBookElement>();
    book->SetDataConn(conn);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // All the cases add their users to the same book, so the login name is derived from the
        // stored value to keep the users apart.
        const QString name = QStringLiteral("u") + QString::number(qHash(QByteArray(c.stored)));
        AddUser(name, QStringLiteral("pw"), 0, QStringLiteral("2020-01-02 08:00:00.000"),
                QStringLiteral("<__AuthorityElements><%1>%2</%1></__AuthorityElements>")
                    .arg(UaUsersPath, QString::fromLatin1(c.stored)));
        Ref<IAccountElement> account;
        ASSERT_EQ(book->LoginUser(name, QStringLiteral("pw"), account), S_OK);
        // LoginUser checks the password and answers the account; Login then makes it the book's
        // logged-in user. The Logout at the end of the round makes room for the next one.
        book->Login(account, nullptr);
        auto user = query<ITavAccountElement>(account);
        ASSERT_TRUE(user);
        EXPECT_EQ(user->HasAnyRight(TavRights::Accounts), c.any);
        // A right stored as -1 grants every operation.
        if (QByteArray(c.stored) == "-1") {
            for (int op = 0; op < 5; ++op)
                EXPECT_TRUE(user->CheckRight(TavRights::Accounts, op)) << op;
        }
        book->Logout();
    }
    book->UnLoad();
}

TEST_F(UserAccountsTest, OwnPasswordChangeFromTheToolsMenuTellsEachOutcome)
{
    const QUuid li = AddUser(QStringLiteral("li"), QString(), 0, QStringLiteral("2020-01-02 08:00:00.000"));
    TFmMain window;
    window.show();
    QAction* change = window.Action(QStringLiteral("AcChangeLoginPass"));
    ASSERT_TRUE(change);
    EXPECT_EQ(change->text(), QStringLiteral("修改登录者密码(&P)"));
    // Without an open book there is no logged-in user whose password could change, so the command
    // stays disabled until the login below.
    EXPECT_FALSE(change->isEnabled());
    Login(window, QStringLiteral("li"), QString());
    ASSERT_TRUE(window.AccountBook());
    EXPECT_TRUE(change->isEnabled());
    auto self = query<ITavAccountElement>(window.AccountBook()->GetAccount());
    ASSERT_TRUE(self);
    QString warning;
    // True means that there is something to warn about and that the text has been filled in, not
    // that the password is safe. After the change to a real password the same call answers false.
    EXPECT_TRUE(self->CheckPasswordSafe(warning));
    EXPECT_EQ(warning, QStringLiteral("登陆密码为空"));

    TUaPasswordDriver driver;
    // The cases build on each other and must keep their order. The wrong old password leaves the
    // empty one in place, the second goes from empty to n1, and the third needs n1 as its old
    // password to reach n2.
    struct Case {
        TUaPasswordAnswer typed;
        QString message;
        int flags;
        QString digest;
    } cases[] = {
        {{QStringLiteral("wrong"), QStringLiteral("n1"), QStringLiteral("n1")}, QStringLiteral("原有密码错误,密码修改操作取消"),
         MsgBox::IconWarning, MD5OfText(QString())},
        {{QString(), QStringLiteral("n1"), QStringLiteral("n1")}, QStringLiteral("密码修改成功"),
         MsgBox::IconInformation, MD5OfText(QStringLiteral("n1"))},
        // The form's activation arriving after OK changes nothing of what was confirmed.
        {{QStringLiteral("n1"), QStringLiteral("n2"), QStringLiteral("n2"), true, true}, QStringLiteral("密码修改成功"),
         MsgBox::IconInformation, MD5OfText(QStringLiteral("n2"))},
    };
    for (const auto& c : cases) {
        boxes.clear();
        // One answer per case is enough because the form closes even after a wrong old password,
        // unlike a repeated password that differs, which keeps it open.
        driver.answers = {c.typed};
        change->trigger();
        ASSERT_EQ(boxes.size(), 1) << c.message.toStdString();
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_EQ(boxes[0].caption, QStringLiteral("修改密码"));
        EXPECT_EQ(boxes[0].flags, c.flags);
        EXPECT_EQ(Audit(QStringLiteral("MD5PassWrd"), li).toString(), c.digest);
    }
    EXPECT_EQ(driver.shownKinds,
              (QStringList{QStringLiteral("change"), QStringLiteral("change"), QStringLiteral("change")}));
    // The logged-in user's record follows the new password.
    EXPECT_FALSE(self->CheckPasswordSafe(warning));

    // A statement that fails is told as a failure, with the data base's
    // reason, and the form stays open: the user gives up.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("create trigger NoPasswordChange before update on Audit "
                                                    "begin select raise(abort,'locked'); end;")),
              S_OK);
    boxes.clear();
    // The trigger makes any update of the user table fail, so the first answer cannot be stored
    // and the form stays up. The second answer cancels it; without that one the command would
    // never return.
    driver.answers = {{QStringLiteral("n2"), QStringLiteral("n3"), QStringLiteral("n3")},
                      {QStringLiteral("n2"), QStringLiteral("n3"), QStringLiteral("n3"), false}};
    change->trigger();
    ASSERT_EQ(boxes.size(), 1);
    // The second line is the text raised by the trigger, so the user sees the data base's own
    // reason.
    EXPECT_EQ(boxes[0].text, QStringLiteral("密码修改失败\r\nlocked"));
    EXPECT_EQ(boxes[0].flags, MsgBox::IconWarning);
    EXPECT_TRUE(driver.answers.isEmpty()) << "the form took the second answer";
    EXPECT_EQ(Audit(QStringLiteral("MD5PassWrd"), li).toString(), MD5OfText(QStringLiteral("n2")));
}

TEST_F(UserAccountsTest, DisableEnableAndDeleteFollowTheAnswers)
{
    const QUuid li = AddUser(QStringLiteral("li"), QStringLiteral("pw"), 0, QStringLiteral("2020-01-02 08:00:00.000"));
    const QUuid fresh = AddUser(QStringLiteral("fresh"), QStringLiteral("pw"), 0, QStringLiteral("2020-01-03 08:00:00.000"));
    // This login row is what makes li a used user who cannot be deleted later on. The user fresh
    // gets none, and so can be.
    AddLoginRow(li, QStringLiteral("2024-03-05 10:00:00.000"), QStringLiteral("2024-03-05 11:00:00.000"), false);
    TFmMain window;
    window.show();
    auto user = ShowUser(window, QStringLiteral("li"));
    ASSERT_TRUE(user);

    // Disabling asks first; cancelled it answers 1 and nothing changes.
    answer = MsgBox::IdCancel;
    auto hide = query<IHideAble>(user);
    ASSERT_TRUE(hide);
    // Called on the element directly, because the menu command would not hand back the result.
    EXPECT_EQ(hide->Hide(), S_FALSE);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("确实要停用该账户li吗!"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("确认停用"));
    EXPECT_EQ(boxes[0].flags, 33);
    EXPECT_EQ(Audit(QStringLiteral("Status"), li).toInt(), 0);

    answer = MsgBox::IdOK;
    auto offered = ContextCommands(window);
    QAction* disable = Command(offered, QStringLiteral("禁用该用户(&L)"));
    // Disable and enable are both in the menu at all times, and the user's status decides which
    // one is visible. Reset and edit behave differently: they stay visible and are greyed out.
    ASSERT_TRUE(disable && disable->isVisible());
    EXPECT_FALSE(Command(offered, QStringLiteral("启用该用户(&A)"))->isVisible());
    disable->trigger();
    EXPECT_EQ(Audit(QStringLiteral("Status"), li).toInt(), -1);
    // The element in memory follows the stored status without being read again, and the menu
    // fetched next depends on it.
    EXPECT_EQ(user->GetStatus(), -1);
    // A disabled user offers enable and delete only; its edit is refused with the reason.
    auto commands = ContextCommands(window);
    EXPECT_FALSE(Command(commands, QStringLiteral("禁用该用户(&L)"))->isVisible());
    EXPECT_TRUE(Command(commands, QStringLiteral("启用该用户(&A)"))->isVisible());
    EXPECT_FALSE(Command(commands, QStringLiteral("重置用户密码(&P)"))->isEnabled());
    EXPECT_FALSE(Command(commands, QStringLiteral("更改用户权限(&M)"))->isEnabled());
    boxes.clear();
    // Goes past the greyed-out menu command, to show that the operation itself refuses a disabled
    // user as well.
    EXPECT_EQ(user->Op().Edit(), E_FAIL);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("用户帐户 li 已经停用,不能编辑,请先启用后才能修改权限"));
    EXPECT_EQ(boxes[0].caption, program->GetTitle());

    // Cancelling the enable question answers 0 and leaves the user disabled.
    answer = MsgBox::IdCancel;
    // Unlike Hide, which answers S_FALSE when cancelled, this answers S_OK. The result does not
    // tell whether the user was enabled, so the stored status has to be looked at.
    EXPECT_EQ(query<IDisHideAble>(user)->DisHide(), S_OK);
    EXPECT_EQ(Audit(QStringLiteral("Status"), li).toInt(), -1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("确实要启用该账户li吗!"));
    answer = MsgBox::IdOK;
    Command(ContextCommands(window), QStringLiteral("启用该用户(&A)"))->trigger();
    EXPECT_EQ(Audit(QStringLiteral("Status"), li).toInt(), 0);

    // A user the logs name cannot be deleted; quiet, nothing is shown.
    auto del = query<IDelAble>(user);
    ASSERT_TRUE(del);
    QString why;
    EXPECT_FALSE(del->CanDelete(why));
    EXPECT_EQ(why, QStringLiteral("li已被该系统使用"));
    boxes.clear();
    // Both calls answer S_FALSE and delete nothing. The argument only decides whether the reason
    // is shown in a box.
    EXPECT_EQ(del->Delete(true), S_FALSE);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(del->Delete(false), S_FALSE);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("无法删除li:li已被该系统使用\r\n\r\n请检查是否可删除"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("删除帐户提示"));
    EXPECT_EQ(boxes[0].flags, MsgBox::IconStop);
    // Nor the built-in administrator, which offers no disable either.
    auto admin = std::dynamic_pointer_cast<TTavAccountElement>(window.AccountBook()->GetAccount());
    ASSERT_TRUE(admin);
    // A capability that does not apply is simply not answered by the query. Deleting is different
    // for the administrator: the interface is there, but CanDelete refuses.
    EXPECT_FALSE(query<IHideAble>(admin));
    ASSERT_TRUE(query<IDelAble>(admin));
    EXPECT_FALSE(query<IDelAble>(admin)->CanDelete(why));

    // A user that was never used: asked, declined (0, kept), then deleted.
    Ref<IInterface> found;
    // Steps back from the user's card to the list it was opened from, which then hands out the
    // other user by id.
    auto list = std::dynamic_pointer_cast<TAllMD5Account>(window.History()->GoBack(1, false));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetElementByIID(fresh, found), S_OK);
    auto freshDel = query<IDelAble>(found);
    ASSERT_TRUE(freshDel);
    boxes.clear();
    answer = MsgBox::IdNo;
    // Declined and deleted both answer S_OK, so the row count is what tells them apart.
    EXPECT_EQ(freshDel->Delete(false), S_OK);
    EXPECT_EQ(Audit(QStringLiteral("Count(*)"), fresh).toInt(), 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("确认要删除fresh\r\n警告:该操作不可恢复!"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("确认帐户删除"));
    EXPECT_EQ(boxes[0].flags, 52);
    answer = MsgBox::IdYes;
    EXPECT_EQ(freshDel->Delete(false), S_OK);
    EXPECT_EQ(Audit(QStringLiteral("Count(*)"), fresh).toInt(), 0);
    // The row is really gone from the table, and the element still in hand takes the status -2 of
    // a deleted user. From then on it offers no delete, so it cannot be deleted twice.
    EXPECT_EQ(query<IAccountElement>(found)->GetStatus(), -2);
    EXPECT_FALSE(query<IDelAble>(found));
}

TEST_F(UserAccountsTest, CapabilitiesNeedTheLoggedUsersRight)
{
    // The clerk may only look at and add users (operations 0 and 1 of the user right).
    const QString clerkRights = QStringLiteral("<__AuthorityElements><%1>3</%1></__AuthorityElements>").arg(UaUsersPath);
    // The stored 3 is 1 + 2, bits 0 and 1, and so covers those two operations and no others.
    AddUser(QStringLiteral("clerk"), QStringLiteral("pw"), 0, QStringLiteral("2020-01-02 08:00:00.000"), clerkRights);
    // Disabled from the start, so that the cases reach the enable command, which an active user
    // does not offer.
    const QUuid li = AddUser(QStringLiteral("li"), QStringLiteral("pw"), -1, QStringLiteral("2020-01-03 08:00:00.000"));
    auto book = std::make_shared<TTavAccountBookElement>();
    book->SetDataConn(conn);
    // The five flags say which interfaces a user offers to the one logged in. Both the right and
    // the state count: the administrator gets enable and delete on the disabled li but no edit or
    // reset, and the clerk gets nothing on anyone. A true for del means that the interface is
    // offered, not that CanDelete would agree.
    struct Case {
        QString login, password;
        QUuid user;
        bool edit, reset, hide, enable, del;
    } cases[] = {
        {QStringLiteral("Administrator"), QStringLiteral("secret"), TTavAccountElement::AdministratorIID, true, true, false, false, true},
        {QStringLiteral("Administrator"), QStringLiteral("secret"), li, false, false, false, true, true},
        {QStringLiteral("clerk"), QStringLiteral("pw"), li, false, false, false, false, false},
        {QStringLiteral("clerk"), QStringLiteral("pw"), TTavAccountElement::AdministratorIID, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        Ref<IAccountElement> account;
        ASSERT_EQ(book->LoginUser(c.login, c.password, account), S_OK);
        book->Login(account, nullptr);
        Ref<IInterface> found;
        auto users = std::make_shared<TAllMD5Account>();
        // The list is tied to the book after the login, so the users it hands out are judged by
        // the rights of the user logged in for this case.
        users->SetAccountBook(book);
        ASSERT_EQ(users->GetElementByIID(c.user, found), S_OK);
        const std::string label = (c.login + QLatin1Char('/') + GUIDToString(c.user)).toStdString();
        EXPECT_EQ(query<IEditable>(found) != nullptr, c.edit) << label;
        EXPECT_EQ(query<IResetPassAble>(found) != nullptr, c.reset) << label;
        EXPECT_EQ(query<IHideAble>(found) != nullptr, c.hide) << label;
        EXPECT_EQ(query<IDisHideAble>(found) != nullptr, c.enable) << label;
        EXPECT_EQ(query<IDelAble>(found) != nullptr, c.del) << label;
        // Every user is of the list's row class and reads like the logged-in user does.
        EXPECT_TRUE(std::dynamic_pointer_cast<TAdvTavAccountElement>(account));
        EXPECT_EQ(query<ISynchronizationAble>(found)->Synchronize(1, nullptr), S_FALSE);
        // The list lets go of the book before the user logs out, and the next case starts with a
        // fresh list.
        users->SetAccountBook(nullptr);
        book->Logout();
    }
    book->UnLoad();
}

TEST_F(UserAccountsTest, NewAndEditGoThroughTheUserFormAndNeverRenameOrRepassword)
{
    TFmMain window;
    window.show();
    Login(window);
    TCellView* view = OpenUserList(window);
    ASSERT_TRUE(view);
    auto list = std::dynamic_pointer_cast<TAllMD5Account>(window.History()->GetCurrent());
    ASSERT_TRUE(list);
    // Without the form there is no "new", and editing says the form is missing.
    TTavAccountElement::SetEditorFactory({});
    // The two commands differ when the form is missing: the list does not offer "new" at all,
    // while a user still offers the edit and refuses it when called.
    EXPECT_FALSE(query<INewable>(list));
    auto admin = OpenUser(window, *view, QStringLiteral("Administrator"));
    ASSERT_TRUE(admin);
    EXPECT_EQ(query<IEditable>(admin)->Edit(), E_NOTIMPL);

    auto form = std::make_shared<TUaUserForm>();
    form->userName = QStringLiteral("O'Brien");
    form->nikeName = QStringLiteral("奥布莱恩");
    form->password = QStringLiteral("pw1");
    // The factory hands out the same form every time. That way the test can count the showings and
    // change the form's values between them.
    TTavAccountElement::SetEditorFactory([form] { return Ref<IEditUI>(form); });
    auto newable = query<INewable>(list);
    ASSERT_TRUE(newable);
    auto made = query<IUniqueObject>(newable->CreateNew());
    ASSERT_TRUE(made);
    EXPECT_EQ(form->shownNew, 1);
    EXPECT_FALSE(made->GetIID().isNull());
    EXPECT_EQ(Audit(QStringLiteral("UserName"), made->GetIID()).toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(Audit(QStringLiteral("MD5PassWrd"), made->GetIID()).toString(), MD5OfText(QStringLiteral("pw1")));
    // Neither the form nor the test sets a status, so a user made this way starts out active.
    EXPECT_EQ(Audit(QStringLiteral("Status"), made->GetIID()).toInt(), 0);

    // The edit writes full name and rights, never the login name or the password.
    form->userName = QStringLiteral("renamed");
    form->nikeName = QStringLiteral("新名字");
    form->password = QStringLiteral("other");
    form->rights = QStringLiteral("<__AuthorityElements></__AuthorityElements>");
    // The edit runs on the very element that was just created, without reading it again from the
    // list.
    auto user = std::dynamic_pointer_cast<TTavAccountElement>(made);
    ASSERT_TRUE(user);
    EXPECT_EQ(query<IEditable>(user)->Edit(), S_OK);
    EXPECT_EQ(form->shownEdit, 1);
    EXPECT_EQ(Audit(QStringLiteral("NikeName"), user->GetIID()).toString(), QStringLiteral("新名字"));
    EXPECT_EQ(Audit(QStringLiteral("AuthorityXML"), user->GetIID()).toString(), form->rights);
    // The form did write "renamed" and another digest into the record, so these two checks show
    // that the save leaves both columns out.
    EXPECT_EQ(Audit(QStringLiteral("UserName"), user->GetIID()).toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(Audit(QStringLiteral("MD5PassWrd"), user->GetIID()).toString(), MD5OfText(QStringLiteral("pw1")));
    // A cancelled form saves nothing.
    form->result = 0;
    form->nikeName = QStringLiteral("不存");
    // The stored name is compared afterwards because the failure result alone would not prove that
    // nothing was written.
    EXPECT_EQ(query<IEditable>(user)->Edit(), E_FAIL);
    EXPECT_EQ(Audit(QStringLiteral("NikeName"), user->GetIID()).toString(), QStringLiteral("新名字"));
    // The duplicate-name test sees the other users only.
    EXPECT_EQ(conn->QueryValue(user->GetDuplicateNameSql(QStringLiteral("O'Brien"))).toInt(), 0);
    EXPECT_EQ(conn->QueryValue(user->GetDuplicateNameSql(QStringLiteral("Administrator"))).toInt(), 1);
}

TEST_F(UserAccountsTest, LogoutWritesItsRowAndClosesTheLoginRowOnly)
{
    // A book whose user table lacks the last-online column logs out as well.
    for (bool dropColumn : {false, true}) {
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from LLoginLog")), S_OK);
        if (dropColumn) {
            // The column is not put back, so the pass without it has to be the last one. Emptying
            // the login table at the start of a pass keeps the rows of the first out of the counts
            // of the second.
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("alter table Audit drop column LastOnLineTime")), S_OK);
        }
        TFmMain window;
        window.show();
        Login(window);
        ASSERT_TRUE(window.AccountBook());
        // The id has to be fetched before the disconnect, since the window has no book to ask
        // afterwards.
        const QUuid login = window.AccountBook()->GetLoginIID();
        window.Action(QStringLiteral("acDisConnectCurrentAccountBook"))->trigger();
        ASSERT_FALSE(window.AccountBook());
        const QString loginRow = QStringLiteral("IID=%1").arg(conn->GuidToSql(login));
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select [Online] from LLoginLog where ") + loginRow).toInt(), 0);
        EXPECT_FALSE(conn->QueryValue(QStringLiteral("select LastOnlineTime from LLoginLog where ") + loginRow).isNull());
        // The logout leaves a row of its own with its own id. Leaving out the login's id makes
        // sure that the login row was closed in place and not turned into the logout row.
        const QString logout = QStringLiteral("from LLoginLog where [Action]='注销登录' and IID<>%1").arg(conn->GuidToSql(login));
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select Count(*) ") + logout).toInt(), 1) << dropColumn;
        // The logout row itself is never online.
        EXPECT_NE(conn->QueryValue(QStringLiteral("select [Online] ") + logout).toInt(), 1);
        // The user row is not touched by the logout.
        if (!dropColumn) {
            // Can be asked in the first pass only, because in the second the column no longer
            // exists.
            EXPECT_TRUE(Audit(QStringLiteral("LastOnLineTime"), TTavAccountElement::AdministratorIID).isNull());
        }
    }
}

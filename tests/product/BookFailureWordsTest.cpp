// What the window tells when the book refuses a write, through the real
// window and a real book: the own company's form saved under a file-size
// limit, into a book another program holds (waited for past its time-out,
// given up by the user while the wait shows, or let go of by the other
// program while it shows), and a book whose folder cannot be written opened
// from the window. Each message says what happened in Chinese first and the
// system's words after it; a refused write leaves the connection standing
// (the status bar keeps the user, reads go on), and a wait the user gave up
// is told as a save not done, the form kept open.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <memory>

#include "data/SqlAccountBookElement.h"
#include "data/SqliteDataConn.h"
#include "product/FmMyCompany.h"
#include "product/MyCompanyElement.h"
#include "shell/FrmViewPage_Html.h"
#include "support/BookWait.h"
#include "support/BrowserSteps.h"
#include "support/FileSizeLimit.h"
#include "support/ProductWindowFixture.h"
#include "support/ReadOnlyFiles.h"
#include "support/Retype.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/WhenModal.h"

namespace {

const QString kOldName = QStringLiteral("演示帐套");

// Why the write fails while the user clicks 确定, and how the wait goes.
enum class TCause { FileSizeLimit, LockPastTheTimeOut, WaitGivenUp, LockLetGoWhileWaiting };

struct TCase {
    const char* name;
    TCause cause;
    // The message's head (what happened, in Chinese) and the system's words
    // after it; empty for a save that goes through.
    QString head, words;
};

void PrintTo(const TCase& c, std::ostream* os)
{
    *os << c.name;
}

class BookWordsFixture : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        StartProgram();
        bookFile = NewBook(QStringLiteral("words.tav"), kOldName);
    }

    static TSqliteDataConn* Conn(TFmMain& window)
    {
        auto book = query<ISqlAccountBookElement>(window.AccountBook());
        return book ? dynamic_cast<TSqliteDataConn*>(book->GetDataConn().get()) : nullptr;
    }
    // The own company's name as the book holds it, read by another program.
    QString StoredName()
    {
        auto other = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(bookFile));
        EXPECT_TRUE(other);
        if (!other)
            return QString();
        const QString name = other->QueryValue(QStringLiteral("select StrValue from DbValue where IID=%1")
                                                   .arg(other->GuidToSql(TMyCompanyElement::CompanyIID)))
                                 .toString();
        other->Disconnect();
        return name;
    }
    // The window logged in, on the own company's card.
    TFrmViewPage_Html* OpenOwnCompany(TFmMain& window)
    {
        window.resize(1000, 640);
        window.show();
        LogInAsAdministrator(window);
        if (!window.AccountBook())
            return nullptr;
        auto* html = dynamic_cast<TFrmViewPage_Html*>(window.FindOrCreateViewPage(ViewKindHtml).get());
        const QString link = QStringLiteral("zuride:") + GUIDToString(TMyCompanyElement::CompanyIID);
        if (!html)
            return nullptr;
        bool shown = false;
        for (const auto& [text, href] : Links(*html->Browser()))
            shown = shown || href == link;
        if (!shown)
            return nullptr;
        html->DispatchLink(link);
        return html;
    }
};

class BookFailureWordsTest : public BookWordsFixture, public ::testing::WithParamInterface<TCase> {};
class BookFolderWordsTest : public BookWordsFixture {};

}  // namespace

TEST_P(BookFailureWordsTest, ASaveTheBookRefusesSaysWhatHappenedInChineseAndLeavesTheConnectionStanding)
{
    const TCase& c = GetParam();
    TFmMain window;
    TFrmViewPage_Html* html = OpenOwnCompany(window);
    ASSERT_TRUE(html) << U(messages.join(QLatin1Char('\n')));
    TSqliteDataConn* conn = Conn(window);
    ASSERT_TRUE(conn);
    // Past the time-out the lock is given up on sooner than the program's
    // ten seconds; the waits the user sees keep the program's time-out.
    if (c.cause == TCause::LockPastTheTimeOut)
        conn->SetBusyTimeout(200);
    const QString newName = QStringLiteral("天达利农机");
    bool driven = false, openAfterFailure = false;
    QString waitText;
    WhenModal<TFmMyCompany>([&](TFmMyCompany* form) {
        driven = true;
        Retype(form->ECompanyName, newName);
        messages.clear();
        {
            std::unique_ptr<TFileSizeLimit> limit;
            std::unique_ptr<TOtherProgramsLock> lock;
            std::unique_ptr<TWhenWaitShows> wait;
            if (c.cause == TCause::FileSizeLimit)
                limit = std::make_unique<TFileSizeLimit>(16);
            else
                lock = std::make_unique<TOtherProgramsLock>(bookFile);
            if (c.cause == TCause::WaitGivenUp || c.cause == TCause::LockLetGoWhileWaiting)
                wait = std::make_unique<TWhenWaitShows>([&](TFmProgress* shown) {
                    EXPECT_TRUE(SaveScreenshot(*shown, QStringLiteral("book-wait-%1.png").arg(QLatin1String(c.name))));
                    if (c.cause == TCause::WaitGivenUp)
                        QTest::mouseClick(shown->Estop, Qt::LeftButton);
                    else
                        lock->LetGo();
                });
            QTest::mouseClick(form->BtOK, Qt::LeftButton);
            if (wait)
                waitText = wait->text;
        }
        openAfterFailure = form->isVisible();
        if (form->isVisible()) {
            EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("book-failure-%1.png").arg(QLatin1String(c.name))));
            form->done(QDialog::Rejected);
        }
    });
    EXPECT_TRUE(html->DispatchLink(QStringLiteral("zuride:self.edit")));
    ASSERT_TRUE(driven);
    if (c.cause == TCause::WaitGivenUp || c.cause == TCause::LockLetGoWhileWaiting) {
        EXPECT_TRUE(waitText.contains(QStringLiteral("帐套正被其它程序占用"))) << "the wait shows: " << U(waitText);
    }

    if (c.head.isEmpty()) {
        EXPECT_FALSE(openAfterFailure) << "stored once the other program let go";
        EXPECT_TRUE(messages.isEmpty()) << U(messages.join(QLatin1Char('\n')));
        EXPECT_EQ(U(StoredName()), U(newName));
    } else {
        EXPECT_TRUE(openAfterFailure) << "the form stays open with what was typed";
        ASSERT_EQ(messages.size(), 1) << U(messages.join(QLatin1Char('|')));
        const QString told = messages[0];
        EXPECT_TRUE(told.startsWith(QStringLiteral("本公司信息没有保存。"))) << U(told);
        const qsizetype head = told.indexOf(c.head);
        const qsizetype words = told.indexOf(c.words);
        EXPECT_GT(head, 0) << "what happened, in Chinese: " << U(told);
        EXPECT_GT(words, head) << "the system's words after it: " << U(told);
        EXPECT_EQ(U(StoredName()), U(kOldName)) << "nothing is stored";
    }
    // The book stays reachable: the status bar keeps the user, and the card reads on.
    QApplication::processEvents();
    EXPECT_FALSE(window.IsConnectionLost());
    EXPECT_EQ(U(window.UserPanelText()), U(QStringLiteral("Administrator")));
    EXPECT_FALSE(conn->GetErrorFlag());
    QVariant one;
    EXPECT_EQ(conn->QueryScalar(QStringLiteral("select count(*) from DbValue"), one), S_OK) << U(conn->GetLastError());
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("book-failure-window-%1.png").arg(QLatin1String(c.name))));
}

INSTANTIATE_TEST_SUITE_P(
    Causes, BookFailureWordsTest,
    ::testing::Values(
        TCase{"FileSizeLimit", TCause::FileSizeLimit, QStringLiteral("文件超过了系统允许的大小"), QStringLiteral("File too large")},
        TCase{"LockPastTheTimeOut", TCause::LockPastTheTimeOut, QStringLiteral("帐套正被其它程序占用,等待0.2秒后仍未释放"),
              QStringLiteral("database is locked")},
        TCase{"WaitGivenUp", TCause::WaitGivenUp, QStringLiteral("帐套正被其它程序占用,已停止等待,操作没有执行"),
              QStringLiteral("database is locked")},
        TCase{"LockLetGoWhileWaiting", TCause::LockLetGoWhileWaiting, QString(), QString()}),
    [](const ::testing::TestParamInfo<TCase>& info) { return std::string(info.param.name); });

TEST_F(BookFolderWordsTest, ABookWhoseFolderCannotBeWrittenIsToldSoAndNotAsMissing)
{
    const QString folder = dir.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(QStringLiteral("book.tav"));
    ASSERT_TRUE(QFile::copy(bookFile, file));
    QString text, detail;
    KeepMessageWithDetail(text, detail);
    TFmMain window;
    {
        const TReadOnlyFiles readOnly({folder});
        // The login dialog that comes up to choose another book is cancelled.
        AnswerLogin(QString(), QString(), false);
        window.OpenAccountBookLink(QStringLiteral("LITE:") + file);
    }
    EXPECT_FALSE(window.AccountBook());
    EXPECT_EQ(U(text), U(QStringLiteral("无法打开帐套文件\r\n") + file));
    EXPECT_TRUE(detail.startsWith(QStringLiteral("帐套文件所在的文件夹 %1 不能写入").arg(QDir::toNativeSeparators(folder)))) << U(detail);
    EXPECT_FALSE(detail.contains(QStringLiteral("帐套文件不存在"))) << U(detail);
    // Once the folder takes files again the book opens.
    AnswerLogin(QStringLiteral("Administrator"), QStringLiteral("secret"));
    window.OpenAccountBookLink(QStringLiteral("LITE:") + file);
    EXPECT_TRUE(window.AccountBook()) << U(text) << U(detail);
}

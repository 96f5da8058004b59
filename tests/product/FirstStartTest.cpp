// What a new user meets first, on a real product book, done as the user
// does it: the login dialog (its size and caption, Enter and the default
// password text), the task panel's "制单" page in a window that keeps its
// size (also across a saved placement larger than the screen), the home
// page after a new business date, the password reminder's balloon, an
// engine's error under a Chinese message, and Qt's own menus in Chinese.
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/BalloonHint.h"
#include "core/BusinessDateDialog.h"
#include "core/ChineseUi.h"
#include "core/FormatRoutines.h"
#include "data/FmLogin.h"
#include "product/ProductShell.h"
#include "product/TavBookCreator.h"
#include "product/TavStartUp.h"
#include "shell/FmMain.h"
#include "shell/FrmViewPage_Html.h"
#include "shell/ProgressDialog.h"
#include "support/AnswerLogin.h"
#include "support/ContextMenu.h"
#include "support/ProductProgram.h"
#include "support/ProductWindowFixture.h"
#include "support/Screenshot.h"
#include "support/TestHome.h"
#include "support/TestText.h"
#include "support/WhenModal.h"
#include "support/WaitFor.h"

namespace {

// What the login dialog showed when it came up.
struct TLoginSeen {
    // The modal handlers copy what they see into this struct, and the test checks it after the
    // dialog has closed and can no longer be asked.
    QString title;
    QSize size;
    // Size read again after the options button was clicked, to compare with the size at opening.
    QSize withOptions;
    // Text of the password box before anything is typed, as opposed to passwordAfterEnter, which
    // is read after Enter in the user name.
    QString password;
    bool focusOnUserName = false;
    bool openAfterEnter = false;
    bool focusOnPassword = false;
    QString passwordAfterEnter;
};

// Compares the whole text, with the mnemonic ampersand and trailing marks, so a caller has to pass
// "选项(&O)>>" and not "选项". Returns the first match, or null when no button has that text.
QAbstractButton* ButtonWithText(QWidget* form, const QString& text)
{
    for (auto* button : form->findChildren<QAbstractButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Puts Qt's Chinese translation around the program's life: installed before the program starts and
// removed after the base fixture has torn down.
class FirstStartTest : public ProductWindowFixture {
protected:
    // Result of installing the translation. Only the menu test insists on it; the others run
    // without it.
    bool chinese = false;

    void SetUp() override
    {
        chinese = TChineseUi::Install();
        StartProgram();
    }
    void TearDown() override
    {
        // The program is null when start-up failed, yet TearDown still runs then. The balloon is
        // hidden first, while the program that hands it out still exists.
        if (auto* balloon = program ? program->Balloon() : nullptr)
            balloon->Hide();
        ProductWindowFixture::TearDown();
        TChineseUi::Remove();
    }
    // A new book whose administrator has `password`.
    QString NewBook(const QString& password)
    {
        // The counter gives each book of a test its own file name (book1.tav, book2.tav), which
        // matters where one test creates several books.
        return ProductWindowFixture::NewBook(QStringLiteral("book%1.tav").arg(++books_), QStringLiteral("演示帐套"),
                                             password);
    }
    static QRect Screen()
    {
        // The available geometry leaves out panels and task bars, so sizes taken from it are ones
        // a window can really have.
        return QGuiApplication::primaryScreen()->availableGeometry();
    }
    // A window that fits the screen, shown, logged in to `book` as the
    // administrator with `password`.
    void ShowAndLogin(TFmMain& window, const QString& book, const QString& password)
    {
        // On a free area of 1920 by 1080 this gives a window of 1880 by 1020, set 10 pixels in
        // from the corner.
        window.setGeometry(QRect(Screen().topLeft() + QPoint(10, 10), QSize(Screen().width() - 40, Screen().height() - 60)));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kAnswerWaitMs));
        // The answer is prepared before the link is opened, because the login dialog comes up
        // within that call and nothing after it runs until the dialog is closed.
        AnswerLogin(QStringLiteral("Administrator"), password);
        window.OpenAccountBookLink(QStringLiteral("LITE:") + book);
        ASSERT_TRUE(window.AccountBook()) << U(messages.join('\n'));
    }
    // Null when the page found is of another class. The tests ask for it afresh after a change
    // instead of keeping the pointer.
    static TFrmViewPage_Html* HtmlPage(TFmMain& window)
    {
        return dynamic_cast<TFrmViewPage_Html*>(window.FindOrCreateViewPage(ViewKindHtml).get());
    }

private:
    int books_ = 0;
};

}  // namespace

TEST_F(FirstStartTest, LoginDialogHasItsDesignSizeAndRoomForItsCaption)
{
    const QString book = NewBook(QStringLiteral("secret"));
    TLoginSeen seen;
    // This handler runs while OpenAccountBookLink below is still waiting for the dialog, so it
    // must be registered first and must end by closing the dialog. Cancelling is why no account
    // book is open afterwards.
    WhenModal<TFmLogin>([&seen](TFmLogin* dialog) {
        seen.title = dialog->windowTitle();
        seen.size = dialog->size();
        EXPECT_TRUE(SaveScreenshot(*dialog, QStringLiteral("login-dialog.png")));
        QTest::mouseClick(ButtonWithText(dialog, QStringLiteral("选项(&O)>>")), Qt::LeftButton);
        seen.withOptions = dialog->size();
        EXPECT_TRUE(SaveScreenshot(*dialog, QStringLiteral("login-dialog-options.png")));
        QTest::mouseClick(ButtonWithText(dialog, QStringLiteral("取消")), Qt::LeftButton);
    });
    TFmMain window;
    window.OpenAccountBookLink(QStringLiteral("LITE:") + book);
    EXPECT_FALSE(window.AccountBook());

    // 420 wide, 298 high with the options panel; shorter by the panel without it.
    EXPECT_GE(seen.size.width(), 420);
    // The options panel may only add height; the width has to stay as it was.
    EXPECT_EQ(seen.withOptions.width(), seen.size.width());
    EXPECT_GE(seen.withOptions.height(), 298);
    EXPECT_LT(seen.size.height(), seen.withOptions.height());
    // The caption "登录-<book>-<title>" has room beside a title bar's buttons.
    EXPECT_EQ(seen.title, QStringLiteral("登录-演示帐套-") + program->GetTitle());
    // 120 pixels are set aside for the title bar's buttons: a caption 300 pixels wide needs a
    // dialog at least 420 wide.
    EXPECT_LE(QFontMetrics(QApplication::font()).horizontalAdvance(seen.title) + 120, seen.size.width()) << U(seen.title);
}

TEST_F(FirstStartTest, EnterInTheUserNameGoesOnToThePasswordAndSpendsNoTry)
{
    const QString book = NewBook(QStringLiteral("secret"));
    TLoginSeen seen;
    WhenModal<TFmLogin>([&seen](TFmLogin* dialog) {
        QComboBox* name = dialog->UserNameBox();
        seen.password = dialog->PasswordEdit()->text();
        // An editable combo box can leave the focus on its inner line edit, so either widget
        // counts as the user name.
        seen.focusOnUserName = dialog->focusWidget() == name || dialog->focusWidget() == name->lineEdit();
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : name, Qt::Key_Return);
        // Read straight after the first Enter, before the password is typed; the second Enter is
        // the one meant to log in.
        seen.openAfterEnter = dialog->isVisible();
        seen.focusOnPassword = dialog->focusWidget() == dialog->PasswordEdit();
        seen.passwordAfterEnter = dialog->PasswordEdit()->text();
        QTest::keyClicks(dialog->PasswordEdit(), QStringLiteral("secret"));
        QTest::keyClick(dialog->PasswordEdit(), Qt::Key_Return);
    });
    TFmMain window;
    window.OpenAccountBookLink(QStringLiteral("LITE:") + book);

    EXPECT_TRUE(seen.password.isEmpty());  // no dots that look like a kept password
    EXPECT_TRUE(seen.focusOnUserName);
    EXPECT_TRUE(seen.openAfterEnter);
    EXPECT_TRUE(seen.focusOnPassword);
    EXPECT_TRUE(seen.passwordAfterEnter.isEmpty());
    ASSERT_TRUE(window.AccountBook());
    EXPECT_TRUE(messages.isEmpty()) << U(messages.join('\n'));  // no "无效的用户名密码"
}

TEST_F(FirstStartTest, TheDefaultPasswordTextIsNoPassword)
{
    struct Case {
        QString bookPassword;
        bool loggedIn;
    };
    // A book with an empty password opens on a bare OK; one with a password must refuse it, which
    // shows that the untouched field hands over nothing.
    for (const Case& c : QList<Case>{{QString(), true}, {QStringLiteral("907318"), false}}) {
        const QString book = NewBook(c.bookPassword);
        messages.clear();
        // OK without touching the password field, as often as the dialog comes.
        QTimer pressOk;
        // A repeating timer is used because a refused login can bring the dialog up again. It
        // fires inside the dialog's own event loop, while OpenAccountBookLink has not yet
        // returned.
        pressOk.setInterval(20);
        QObject::connect(&pressOk, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<TFmLogin*>(QApplication::activeModalWidget()); dialog && dialog->isVisible())
                QTest::mouseClick(ButtonWithText(dialog, QStringLiteral("确定")), Qt::LeftButton);
        });
        pressOk.start();
        TFmMain window;
        window.OpenAccountBookLink(QStringLiteral("LITE:") + book);
        pressOk.stop();
        EXPECT_EQ(window.AccountBook() != nullptr, c.loggedIn) << U(c.bookPassword);
        if (c.loggedIn)
            EXPECT_TRUE(messages.isEmpty()) << U(messages.join('\n'));
        else
            EXPECT_TRUE(messages.contains(QStringLiteral("无效的用户名密码")));
    }
}

TEST_F(FirstStartTest, TheNewDocumentPageScrollsInsideAWindowThatKeepsItsSize)
{
    const QString book = NewBook(QStringLiteral("secret"));
    TFmMain window;
    ShowAndLogin(window, book, QStringLiteral("secret"));
    const QSize before = window.size();

    QTabBar* tabs = window.TaskTabs()->tabBar();
    ASSERT_EQ(tabs->tabText(2), QStringLiteral("制单"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    QApplication::processEvents();
    ASSERT_EQ(window.GetActiveIndex(), 2);
    // The page is taller than the room it has, and must scroll rather than push the window larger.
    EXPECT_EQ(window.size(), before);
    EXPECT_LE(window.minimumSizeHint().height(), Screen().height());

    auto* scroll = qobject_cast<QScrollArea*>(window.TaskTabs()->widget(2)->findChild<QWidget*>(QStringLiteral("CategoryButtons1")));
    ASSERT_TRUE(scroll);
    // A maximum above zero means the content is higher than the viewport, so there is something to
    // scroll.
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    // The last button is reached by scrolling.
    auto* last = scroll->findChild<QToolButton*>(QStringLiteral("AcCommJournalAccount"));
    ASSERT_TRUE(last);
    scroll->ensureWidgetVisible(last);
    // The button's rectangle is mapped to viewport coordinates, so the check below holds only if
    // the whole button is in view.
    const QRect inViewport(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(inViewport));
    scroll->verticalScrollBar()->setValue(0);
    EXPECT_EQ(scroll->widget()->pos().y(), 0) << scroll->verticalScrollBar()->value() << "/" << scroll->verticalScrollBar()->maximum();
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("task-panel-new-documents.png")));

    // The placement saved on closing is the window's, not a grown one.
    window.close();
    bool maximised = true;
    QRect saved;
    ASSERT_TRUE(program->GetOption()->ReadMainFormPosition(maximised, saved));
    // The saved rectangle holds left + width and top + height as its corner, so the plain
    // difference is the height. QRect's own height() would give one more.
    EXPECT_EQ(saved.bottom() - saved.top(), before.height());
}

TEST_F(FirstStartTest, ASavedPlacementComesBackInsideTheScreen)
{
    const QRect screen = Screen();
    struct Case {
        const char* what;
        QRect saved;  // left, top, width, height
        QRect restored;
    };
    // These need a screen no larger than 3000 by 2000, no taller than 1636 and with room for 600
    // by 400 at (20, 30). In the last case, with right() at 1919, a left edge of 1819 moves to
    // 1420, and 1420 + 500 - 1 is 1919 again.
    const QList<Case> cases{
        {"fits: kept", QRect(20, 30, 600, 400), QRect(20, 30, 600, 400)},
        {"taller than the screen: as tall as the screen",
         QRect(20, 30, 600, 1636), QRect(20, screen.top(), 600, screen.height())},
        {"larger and off the screen: inside it", QRect(-300, -200, 3000, 2000), screen},
        {"partly off to the right: moved back",
         QRect(screen.right() - 100, 40, 500, 300), QRect(screen.right() - 499, 40, 500, 300)},
    };
    for (const Case& c : cases) {
        // Written as two corners, the form the option store keeps: 600 by 400 at (20, 30) becomes
        // (20, 30) and (620, 430).
        program->GetOption()->WriteMainFormPosition(
            false, QRect(QPoint(c.saved.left(), c.saved.top()), QPoint(c.saved.left() + c.saved.width(), c.saved.top() + c.saved.height())));
        TFmMain window;
        window.RestoreWindowState();
        EXPECT_EQ(window.geometry(), c.restored) << c.what;
        EXPECT_TRUE(screen.contains(window.geometry())) << c.what;
    }
}

TEST_F(FirstStartTest, TheHomePageShowsANewBusinessDateAtOnce)
{
    const QString book = NewBook(QStringLiteral("secret"));
    TFmMain window;
    ShowAndLogin(window, book, QStringLiteral("secret"));
    const QString today = ShortDateText(window.AccountBook()->GetOpNow());
    ASSERT_TRUE(HtmlPage(window)->Browser()->toPlainText().contains(today));

    const QDate chosen(2011, 3, 5);
    WhenModal<TFmChangeOpNow>([&chosen](TFmChangeOpNow* form) {
        form->EYear->setValue(chosen.year());
        // The month list counts from zero, so March is index 2.
        form->EMonth->setCurrentIndex(chosen.month() - 1);
        form->EOpnow->setSelectedDate(chosen);
        QTest::mouseClick(form->BtOk, Qt::LeftButton);
    });
    window.Action(QStringLiteral("acChangeOpNow"))->trigger();
    ASSERT_EQ(window.AccountBook()->GetOpNow(), chosen);
    const QString page = HtmlPage(window)->Browser()->toPlainText();
    EXPECT_TRUE(page.contains(QStringLiteral("业务日期: ") + ShortDateText(chosen))) << U(page);
    // The old date must be gone too; a page that merely added the new one would pass the check
    // above.
    EXPECT_FALSE(page.contains(today)) << U(page);
}

TEST_F(FirstStartTest, AFileThatIsNoBookIsToldInChineseWithTheEngineTextUnderIt)
{
    const QString file = dir.filePath(QStringLiteral("notes.tav"));
    {
        // The block closes the file, and so flushes it, before the book is opened. SQLite takes an
        // empty file for a new database, so the file needs content that is not a database header.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    QString text, detail;
    // Both strings are filled when the message comes, so this has to be set up before the link is
    // opened.
    KeepMessageWithDetail(text, detail);
    TFmMain window;
    // The login dialog that comes up to choose another book is cancelled.
    AnswerLogin(QString(), QString(), false);
    window.OpenAccountBookLink(QStringLiteral("LITE:") + file);
    EXPECT_FALSE(window.AccountBook());
    EXPECT_EQ(text, QStringLiteral("无法打开帐套文件\r\n") + file);
    EXPECT_TRUE(detail.contains(QStringLiteral("file is not a database"))) << U(detail);
}

TEST_F(FirstStartTest, MenusOfTheSearchBoxAndTheHomePageAreChinese)
{
    ASSERT_TRUE(chinese) << "no qtbase_zh_CN.qm in " << U(TChineseUi::TranslationsFolder());
    const QString book = NewBook(QStringLiteral("secret"));
    TFmMain window;
    ShowAndLogin(window, book, QStringLiteral("secret"));
    auto* search = window.findChild<QLineEdit*>(QStringLiteral("ESearchWord"));
    ASSERT_TRUE(search);
    QTextBrowser* page = HtmlPage(window)->Browser();
    // The cast gives both entries the one type the list needs. The browser is a scroll area, so
    // its viewport is the widget that gets the mouse.
    for (QWidget* target : {static_cast<QWidget*>(search), page->viewport()}) {
        const QStringList texts = ContextMenuTexts(target, QPoint(5, 5));
        // Without this check an empty menu would pass, as the loop below would have nothing to
        // test.
        ASSERT_FALSE(texts.isEmpty()) << U(target->objectName());
        for (const QString& text : texts)
            EXPECT_TRUE(HasChinese(text)) << U(text);
    }
}

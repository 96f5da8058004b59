// Choosing an account book in the login dialog: "帐套(&Z)..." offers the
// recent books in the select window, also when the user connects again after
// three failed tries.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "data/FmLogin.h"
#include "grid/CellSetRegistration.h"
#include "product/ProductShell.h"
#include "product/Tav11Program.h"
#include "product/TavBookCreator.h"
#include "shell/FmMain.h"
#include "shell/FmSelect.h"
#include "shell/ProgressDialog.h"
#include "support/ProductProgram.h"
#include "support/ProductWindowFixture.h"
#include "support/TestHome.h"
#include "support/WaitFor.h"

namespace {

// Searches all descendants of the form, push buttons and tool buttons alike, and returns the first
// whose text matches exactly, or null. The text must include the "&" of the shortcut key and any
// trailing dots.
QAbstractButton* ButtonOf(QWidget* form, const QString& text)
{
    for (auto* button : form->findChildren<QAbstractButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Returns the first visible top-level window of type T, or null. The timers below call it again
// and again to notice when a dialog has come up, so windows that exist but are hidden must not
// count.
template <class T>
T* VisibleTopLevel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<T*>(w); form && form->isVisible())
            return form;
    return nullptr;
}

// What the select window showed.
struct TPickerView {
    // Stays -1 when the select window never came up or had no rows object, which keeps that apart
    // from an empty list with 0 rows.
    int rows = -1;
    QStringList names;
    QString caption;
};

// Starts each test with two real books, 甲公司 and 乙公司, already entered as recent books and the first
// set as default. PickIn plays the user in the select window and reports what it showed; the tests
// call it from a timer, because the code that opens the window waits until it closes.
class LoginBookPickerTest : public ProductWindowFixture {
protected:
    QString bookA, bookB;

    void SetUp() override
    {
        StartProgram();
        RegisterCellSetOperations();
        RegisterSelectWindow();
        bookA = NewBook(QStringLiteral("a.tav"), QStringLiteral("甲公司"), QStringLiteral("secret-a"));
        bookB = NewBook(QStringLiteral("b.tav"), QStringLiteral("乙公司"), QStringLiteral("secret-b"));
        // Both were opened before: they are the recent books.
        auto option = program->GetOption();
        option->WriteUNC({bookA, QStringLiteral("甲公司")});
        option->WriteUNC({bookB, QStringLiteral("乙公司")});
        option->SetDefaultUNC(bookA);
    }
    void TearDown() override
    {
        // The picker is set on the class and not on an object, so it would stay in place for later
        // tests if it were not emptied here.
        TTindarelProgam::SetElementPicker({});
        ProductWindowFixture::TearDown();
    }
    // A new book's link.
    QString NewBook(const QString& file, const QString& name, const QString& password)
    {
        // The base method returns the file, and the prefix turns it into a link. The call must
        // name the base class: this method has the same parameters and would otherwise call itself
        // without end.
        return QStringLiteral("LITE:") + ProductWindowFixture::NewBook(file, name, password);
    }
    // Looks at the select window, saves its picture, and picks the row of `name`.
    static TPickerView PickIn(TFmSelect& form, const QString& name)
    {
        TPickerView view;
        view.caption = form.windowTitle();
        auto cells = query<ICellSet>(form.CurrentElement());
        auto rows = cells ? cells->GetRows() : nullptr;
        view.rows = rows ? rows->Count() : -1;
        int wanted = -1;
        for (int i = 0; i < view.rows; ++i) {
            // The column comes first and the row second, so this reads the first column of row i.
            view.names << cells->GetCellValue(0, i).toString();
            if (view.names.last() == name)
                wanted = i;
        }
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        // Saved before a row is chosen. Each call writes the same file, so the picture of the last
        // pick remains.
        form.grab().save(folder + QStringLiteral("/login-book-picker.png"));
        // If the name is not listed, the window is closed anyway, so that the click that opened it
        // can return and the test fails on its checks instead of hanging.
        if (wanted < 0) {
            form.done(2);
            return view;
        }
        auto* list = form.List();
        // The row is made current and also selected as a whole before Enter is pressed, so the
        // pick does not depend on which of the two the window reads.
        list->setCurrentIndex(list->Model()->index(wanted, 0));
        list->selectionModel()->select(list->Model()->index(wanted, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTest::keyClick(list, Qt::Key_Return);
        return view;
    }
};

}  // namespace

// Picks a good book, then one whose file does not exist, then a good one again. This order shows
// that a failed pick clears the book held before and that the dialog recovers from it.
TEST_F(LoginBookPickerTest, TheBookButtonOffersTheRecentBooks)
{
    // Only the link is entered among the recent books; no file is created, so the book is offered
    // in the list but cannot be connected.
    const QString missing = QStringLiteral("LITE:") + dir.filePath(QStringLiteral("gone.tav"));
    program->GetOption()->WriteUNC({missing, QStringLiteral("丙公司")});
    TFmLogin dialog;
    dialog.ExecuteOptions();
    dialog.show();
    // OK starts out disabled, so finding it enabled later is the effect of a pick.
    ASSERT_FALSE(dialog.OkEnabled());
    auto* pick = ButtonOf(&dialog, QStringLiteral("帐套(&Z)..."));
    ASSERT_TRUE(pick);

    const struct Case {
        QString name;
        QString book;       // the book the dialog then holds, empty for none
        QString message;    // the end of the last message, empty for none
    } cases[] = {{QStringLiteral("乙公司"), QStringLiteral("乙公司"), QString()},
                 {QStringLiteral("丙公司"), QString(), QStringLiteral("无法连接到该帐套 ") + missing},
                 {QStringLiteral("甲公司"), QStringLiteral("甲公司"), QString()}};
    for (const auto& c : cases) {
        messages.clear();
        TPickerView view;
        // The mouse click below does not return while the select window is open, so the pick has
        // to come from a timer that fires inside that wait. The timer stops itself before picking,
        // so it cannot pick twice.
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (auto* form = VisibleTopLevel<TFmSelect>()) {
                driver.stop();
                view = PickIn(*form, c.name);
            }
        });
        driver.start(10);
        QTest::mouseClick(pick, Qt::LeftButton);
        // Needed when no select window appeared and the handler never stopped the timer.
        driver.stop();
        // The same three names in the same order are expected on each pass, so neither a good pick
        // nor a failed one may add, drop or reorder recent books.
        EXPECT_EQ(view.rows, 3) << c.name.toStdString();
        EXPECT_EQ(view.names, (QStringList{QStringLiteral("甲公司"), QStringLiteral("乙公司"), QStringLiteral("丙公司")}));
        EXPECT_TRUE(view.caption.startsWith(QStringLiteral("选择 - "))) << view.caption.toStdString();
        if (c.book.isEmpty()) {
            // The pass before left 乙公司 in the dialog, so an empty book here means the failed pick
            // has let it go.
            EXPECT_FALSE(dialog.AccountBook());
            EXPECT_FALSE(dialog.OkEnabled());
            ASSERT_FALSE(messages.isEmpty());
            EXPECT_EQ(messages.last(), c.message);
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("登录--") + program->GetTitle());
        } else {
            ASSERT_TRUE(dialog.AccountBook()) << messages.join('\n').toStdString();
            EXPECT_EQ(dialog.AccountBook()->GetName(), c.book);
            EXPECT_EQ(dialog.UserNames(), QStringList{QStringLiteral("Administrator")});
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("登录-%1-%2").arg(c.book, program->GetTitle()));
            EXPECT_TRUE(dialog.OkEnabled());
        }
    }
}

// One timer plays the user through both halves: three wrong passwords for the default book, then a
// new connection where 乙公司 is picked. The counters and flags outside the handler remember how far
// it has come, since each tick starts afresh.
TEST_F(LoginBookPickerTest, AfterThreeFailedTriesConnectingAgainOffersTheRecentBooks)
{
    TFmMain window;
    window.resize(1000, 640);
    window.show();
    int wrongTries = 0;
    bool pickerAsked = false;
    TPickerView view;
    QString pickedTitle;
    int waitedForPick = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // Looked for before the login dialog, because the login that opened it can still be
        // visible behind it and would otherwise be answered instead.
        if (auto* form = VisibleTopLevel<TFmSelect>()) {
            view = PickIn(*form, QStringLiteral("乙公司"));
            return;
        }
        auto* login = VisibleTopLevel<TFmLogin>();
        if (!login)
            return;
        if (wrongTries < 3) {
            ++wrongTries;
            login->SetUserName(QStringLiteral("Administrator"));
            login->SetPassword(QStringLiteral("wrong"));
            login->done(1);
            return;
        }
        if (!pickerAsked) {
            // The user opens the options and the book button; the select window comes up.
            pickerAsked = true;
            if (auto* options = ButtonOf(login, QStringLiteral("选项(&O)>>")))
                QTest::mouseClick(options, Qt::LeftButton);
            // Opening the select window blocks, and a QTimer does not fire again while its own
            // handler is running. Putting the click off lets this handler return, so that the next
            // tick can find the window and pick. Tying it to `login` drops the click if the dialog
            // is destroyed first.
            QTimer::singleShot(0, login, [login] {
                if (auto* pick = ButtonOf(login, QStringLiteral("帐套(&Z)...")))
                    QTest::mouseClick(pick, Qt::LeftButton);
            });
            return;
        }
        // Until the pick has taken effect the dialog does not hold 乙公司, so the name is checked
        // before its password is sent. The title is saved first because the dialog closes with
        // done.
        if (login->AccountBook() && login->AccountBook()->GetName() == QStringLiteral("乙公司")) {
            pickedTitle = login->windowTitle();
            login->SetUserName(QStringLiteral("Administrator"));
            login->SetPassword(QStringLiteral("secret-b"));
            login->done(1);
        } else if (++waitedForPick > 300) {
            login->done(2);  // the other book never came: give up instead of waiting forever
        }
    });
    driver.start(10);

    // Returns after the third refusal, all three answered by the timer while this call waits. The
    // picker branch is not reached here because no fourth login comes up.
    window.OpenAccountBookLink(bookA);
    EXPECT_EQ(wrongTries, 3);
    EXPECT_EQ(messages.count(QStringLiteral("无效的用户名密码")), 3);
    ASSERT_FALSE(window.AccountBook());

    // "连接帐套": the default book's login, where the user picks another recent book.
    window.Action(QStringLiteral("acOpenAccountBook"))->trigger();
    driver.stop();
    EXPECT_TRUE(pickerAsked);
    // Two rows, since this test adds no third book to the recent ones.
    EXPECT_EQ(view.rows, 2);
    EXPECT_EQ(view.names, (QStringList{QStringLiteral("甲公司"), QStringLiteral("乙公司")}));
    EXPECT_EQ(pickedTitle, QStringLiteral("登录-乙公司-") + program->GetTitle());
    ASSERT_TRUE(window.AccountBook()) << messages.join('\n').toStdString();
    // The default was 甲公司, so this name proves that the window opened the picked book and not the
    // one the login started with.
    EXPECT_EQ(window.AccountBook()->GetInfoElement()->GetName(), QStringLiteral("乙公司"));
    window.CloseAccountBook();
}

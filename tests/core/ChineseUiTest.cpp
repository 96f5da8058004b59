// What a user reads in the program's own boxes and Qt's widgets: message
// boxes answer with Chinese buttons (with or without Qt's translations) and
// put an engine's text under the Chinese message; Qt's context menus of
// edits and pages and the calendar of the business-date dialog speak
// Chinese once the program's Chinese interface is installed; balloons stay
// inside the window they point into.
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include "core/BalloonHint.h"
#include "core/BusinessDateDialog.h"
#include "core/ChineseUi.h"
#include "core/MessageBoxForm.h"
#include "support/ContextMenu.h"
#include "support/ProgramFixture.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/WhenModal.h"
#include "support/WaitFor.h"

namespace {

// Qt's Chinese interface for one test, taken out again afterwards.
class ChineseUiTest : public ProgramFixture {
protected:
    // The translator and default locale are application-wide, so what is installed here would
    // reach later tests in the same process if TearDown did not take it out; the message box tests
    // assert that nothing is installed.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        installed = TChineseUi::Install();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the interface goes first, then the fixture it was
        // installed on top of.
        TChineseUi::Remove();
        ProgramFixture::TearDown();
    }
    // What Install answered in SetUp. Tests that need Qt's translation file assert it, and the
    // reinstalling test compares a second answer with it.
    bool installed = false;
};

// No answerer: the real box shows.
class MessageBoxTest : public ProgramFixture {
protected:
    // The empty function is set after the base SetUp, so nothing done there can replace it.
    void SetUp() override
    {
        ProgramFixture::SetUp();
        program->SetMessageBoxAnswerer({});
    }
};

}  // namespace

// Each case opens a real box, reads its button texts, presses one and compares the answer.
// Asserting first that Qt's Chinese interface is not installed shows that the texts come from the
// program itself.
TEST_F(MessageBoxTest, ButtonsAreChineseWithoutQtTranslations)
{
    ASSERT_FALSE(TChineseUi::IsInstalled());
    // One box: the flags it is opened with, the texts expected in the order ButtonsOf lists them,
    // and the press with its answer. For flags 2, press 2 is the third button, 忽略, which answers
    // 5.
    struct Case {
        int flags;
        QStringList buttons;
        int press;   // index of the button the user presses
        int answer;  // what the box answers then
    };
    const QList<Case> cases{
        {MsgBox::IconInformation, {QStringLiteral("确定")}, 0, MsgBox::IdOK},
        {MsgBox::OKCancel | MsgBox::IconQuestion, {QStringLiteral("确定"), QStringLiteral("取消")}, 1, MsgBox::IdCancel},
        {MsgBox::YesNo | MsgBox::IconWarning, {QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")}, 0, MsgBox::IdYes},
        {MsgBox::YesNo | MsgBox::IconWarning, {QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")}, 1, MsgBox::IdNo},
        {MsgBox::YesNoCancel, {QStringLiteral("是(&Y)"), QStringLiteral("否(&N)"), QStringLiteral("取消")}, 2, MsgBox::IdCancel},
        {2, {QStringLiteral("中止(&A)"), QStringLiteral("重试(&R)"), QStringLiteral("忽略(&I)")}, 2, 5},
        {5 | MsgBox::IconStop, {QStringLiteral("重试(&R)"), QStringLiteral("取消")}, 0, 4},
    };
    for (const Case& c : cases) {
        QStringList shown;
        // The handler is registered before the box opens because ProgramMessageBox returns only
        // once the box is answered. Capturing by reference is fine here: shown and c both outlive
        // that call.
        WhenModal<QMessageBox>([&shown, &c](QMessageBox* box) {
            QList<QAbstractButton*> buttons;
            // Buttons are found by object name, "Answer" plus the answer's number, so the order
            // compared is that of ButtonsOf and not the layout on screen.
            for (const auto& b : TMessageBoxForm::ButtonsOf(c.flags))
                buttons << box->findChild<QAbstractButton*>(QStringLiteral("Answer%1").arg(b.Answer));
            for (auto* b : buttons)
                shown << (b ? b->text() : QString());
            if (c.flags == (MsgBox::YesNo | MsgBox::IconWarning))
                SaveScreenshot(*box, QStringLiteral("message-box.png"));
            if (c.press < buttons.size() && buttons[c.press])
                QTest::mouseClick(buttons[c.press], Qt::LeftButton);
        });
        const int answer = ProgramMessageBox(QStringLiteral("确认要删除该项吗?"), QStringLiteral("确认"), c.flags);
        EXPECT_EQ(shown, c.buttons) << c.flags;
        EXPECT_EQ(answer, c.answer) << c.flags;
    }
}

// Escape has to give an answer the box offers: the lone OK button answers IdOK, and a Yes/No box,
// having no Cancel, answers IdNo.
TEST_F(MessageBoxTest, EscapeAnswersTheCancellingButton)
{
    struct Case {
        int flags;
        int answer;
    };
    for (const Case& c : QList<Case>{{0, MsgBox::IdOK}, {MsgBox::OKCancel, MsgBox::IdCancel}, {MsgBox::YesNo, MsgBox::IdNo}}) {
        WhenModal<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
        EXPECT_EQ(ProgramMessageBox(QStringLiteral("文字"), QStringLiteral("标题"), c.flags), c.answer) << c.flags;
    }
}

// Checks the detail text twice: as the real box shows it, then as the two kinds of answerer
// receive it.
TEST_F(MessageBoxTest, AnEngineTextStandsUnderTheChineseMessage)
{
    QString text, detail, title, shownDetail;
    bool oneLine = false;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        detail = box->informativeText();
        // This is the object name Qt gives the label of the informative text. If the label is not
        // found, shownDetail stays empty and oneLine false, so the checks after the box fail.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
            // The text is kept only when the label is in plain text format; that is how the later
            // comparison proves the <b> tags are shown literally.
            shownDetail = label->textFormat() == Qt::PlainText ? label->text() : QString();
            // Not wrapped: as high as the line would be with all the room it wants.
            oneLine = label->heightForWidth(label->width()) == label->heightForWidth(QWIDGETSIZE_MAX);
        }
        title = box->windowTitle();
        // The picture is taken before Return is sent, since that key closes the box.
        SaveScreenshot(*box, QStringLiteral("message-box-detail.png"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(ProgramMessageBox(QStringLiteral("无法打开帐套文件\r\n/tmp/a.tav"), QStringLiteral("天达利"), 48,
                                QStringLiteral("file is not a database <b>x</b>")),
              MsgBox::IdOK);
    // The message went in with a carriage return and line feed; the box shows a bare line feed.
    EXPECT_EQ(text, QStringLiteral("无法打开帐套文件\n/tmp/a.tav"));
    EXPECT_EQ(detail, QStringLiteral("file is not a database <b>x</b>"));
    EXPECT_EQ(shownDetail, QStringLiteral("file is not a database <b>x</b>"));  // as text, not markup
    EXPECT_TRUE(oneLine);
    EXPECT_EQ(title, QStringLiteral("天达利"));

    // An answerer of details sees both apart; a plain one sees them as the box shows them.
    QStringList seen;
    program->SetMessageBoxDetailAnswerer([&seen](const QString& t, const QString& d, const QString&, int) {
        seen << t << d;
        return MsgBox::IdOK;
    });
    program->MessageBoxWithDetail(QStringLiteral("帐套结构升级失败"), QStringLiteral("no such table: X"), QStringLiteral("标题"), 48);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("帐套结构升级失败"), QStringLiteral("no such table: X")}));
    // With the detail answerer emptied, the plain one set next is asked, and it gets message and
    // detail joined by a carriage return and line feed.
    program->SetMessageBoxDetailAnswerer({});
    program->SetMessageBoxAnswerer([&seen](const QString& t, const QString&, int) {
        seen << t;
        return MsgBox::IdOK;
    });
    program->MessageBoxWithDetail(QStringLiteral("帐套结构升级失败"), QStringLiteral("no such table: X"), QStringLiteral("标题"), 48);
    EXPECT_EQ(seen.last(), QStringLiteral("帐套结构升级失败\r\nno such table: X"));
}

// Opens the context menus of a line edit and a text page and requires Chinese in each entry's
// text.
TEST_F(ChineseUiTest, ContextMenusOfEditsAndPagesAreChinese)
{
    ASSERT_TRUE(installed) << "no qtbase_zh_CN.qm in " << U(TChineseUi::TranslationsFolder());
    QWidget window;
    auto* edit = new QLineEdit(QStringLiteral("abc"), &window);
    auto* page = new QTextBrowser(&window);
    page->setHtml(QStringLiteral("<p>我的办公室 <a href=\"zuride:x\">链接</a></p>"));
    edit->setGeometry(0, 0, 200, 24);
    page->setGeometry(0, 30, 300, 200);
    window.resize(320, 240);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kAnswerWaitMs));

    // An empty menu would let the loop below pass without checking anything, hence the assertion
    // before it.
    const QStringList editMenu = ContextMenuTexts(edit, QPoint(10, 10));
    ASSERT_FALSE(editMenu.isEmpty());
    for (const QString& text : editMenu)
        EXPECT_TRUE(HasChinese(text)) << U(text);
    // The page is a scroll area, so its mouse and menu events arrive at the viewport, not at the
    // widget itself.
    const QStringList pageMenu = ContextMenuTexts(page->viewport(), QPoint(10, 10));
    ASSERT_FALSE(pageMenu.isEmpty());
    for (const QString& text : pageMenu)
        EXPECT_TRUE(HasChinese(text)) << U(text);
}

// Starts at 15 January 2012 and checks the calendar's own month button, then changes the month
// through the dialog's combo box.
TEST_F(ChineseUiTest, TheBusinessDateCalendarNamesMonthsAndDaysInChinese)
{
    TFmChangeOpNow form;
    form.SetDate(QDate(2012, 1, 15));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, kAnswerWaitMs));
    // Qt's internal object name for the month button in the calendar's navigation bar.
    auto* month = form.EOpnow->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_TRUE(month);
    EXPECT_EQ(month->text(), QStringLiteral("一月"));
    EXPECT_EQ(form.EOpnow->locale().language(), QLocale::Chinese);
    // Day 1 is Monday in QLocale.
    EXPECT_TRUE(HasChinese(form.EOpnow->locale().dayName(1, QLocale::ShortFormat)));
    // Choosing "三月" moves the calendar, whose button follows in Chinese.
    form.EMonth->setCurrentIndex(2);
    // Index 2 is the third entry, March; year and day stay as they were, so 2012-01-15 becomes
    // 2012-03-15.
    EXPECT_EQ(form.Date(), QDate(2012, 3, 15));
    EXPECT_EQ(month->text(), QStringLiteral("三月"));
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("business-date-dialog.png")));
}

// The locale is expected to be Chinese whatever installed says. A second Install answers the same
// as the first, and a single Remove undoes both.
TEST_F(ChineseUiTest, InstallingTwiceKeepsOneTranslatorAndRemovingRestoresTheLocale)
{
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    EXPECT_EQ(TChineseUi::Install(), installed);
    TChineseUi::Remove();
    EXPECT_FALSE(TChineseUi::IsInstalled());
    // Presumes that the default locale was not Chinese before SetUp.
    EXPECT_NE(QLocale().language(), QLocale::Chinese);
    // Installs again so that TearDown finds the state SetUp left.
    installed = TChineseUi::Install();
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
}

// Checks the placing arithmetic alone, without showing a window. The balloon's left edge is 16
// left of the tip and its top 4 below it; where that does not fit, it is moved left or put above.
TEST(BalloonPlace, StaysInsideTheWindowWhereItFitsElseTheScreen)
{
    const QRect screen(0, 0, 800, 600);
    // QRect's right and bottom are the last pixels inside, so 100 + 400 - 1 = 499.
    const QRect window(100, 100, 400, 300);  // right 499, bottom 399
    const QSize size(200, 60);
    struct Case {
        const char* where;
        QPoint tip;
        QRect window;
        QRect expected;
    };
    // Near the bottom, a top at 390 + 4 = 394 would end at 453, past 399, so the balloon goes
    // above: 390 - 63 = 327, ending at 386. Near the right, 480 - 16 = 464 would end at 663, so
    // the left edge becomes 499 - 199 = 300. With no window, 10 - 16 = -6 is raised to the
    // screen's 0.
    const QList<Case> cases{
        {"room below: below the tip", QPoint(200, 150), window, QRect(QPoint(184, 154), size)},
        {"near the bottom: above the tip", QPoint(200, 390), window, QRect(QPoint(184, 327), size)},
        {"near the right: moved left", QPoint(480, 150), window, QRect(QPoint(300, 154), size)},
        {"bottom-right corner: above and left", QPoint(340, 380), window, QRect(QPoint(300, 317), size)},
        {"window too small: the screen bounds it", QPoint(790, 590), QRect(700, 500, 100, 100),
         QRect(QPoint(600, 527), size)},
        {"no window: the screen bounds it", QPoint(10, 590), QRect(), QRect(QPoint(0, 527), size)},
    };
    for (const Case& c : cases) {
        const QRect placed = TCtrBalloon::Place(size, c.tip, c.window, screen);
        EXPECT_EQ(placed, c.expected) << c.where;
        // Chooses the bound each case expects: the 100 wide window cannot hold a balloon of 200,
        // and a default QRect is invalid, so both fall back to the screen.
        const QRect bound = c.window.isValid() && c.window.width() >= size.width() ? c.window : screen;
        EXPECT_TRUE(bound.contains(placed)) << c.where;
    }
}

class BalloonTest : public ProgramFixture {};

// The same rule with real windows, once for a balloon on a control and once for one at a given
// point.
TEST_F(BalloonTest, BalloonsAtTheEdgesOfAWindowStayInsideIt)
{
    QWidget window;
    window.setGeometry(QRect(QPoint(60, 60), QSize(420, 300)));
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(340, 260, 70, 24);  // the bottom-right corner of the window
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kAnswerWaitMs));
    program->ShowControlBalloon(edit, QStringLiteral("必录项"), QStringLiteral("请填写主机号。这一行的文字足够长，气球要比空间宽。"));
    QWidget* tip = program->Balloon()->TipWindow();
    ASSERT_TRUE(tip->isVisible());
    // Both rectangles are in screen coordinates, and the window's includes its frame.
    EXPECT_TRUE(window.frameGeometry().contains(tip->geometry()))
        << tip->geometry().x() << "," << tip->geometry().y() << " " << tip->width() << "x" << tip->height();

    // A point 21 pixels above the window's bottom edge, in the screen coordinates ShowBalloonAt
    // takes.
    const QPoint corner = window.mapToGlobal(QPoint(window.width() - 160, window.height() - 21));
    program->ShowBalloonAt(corner.x(), corner.y(), 2, QStringLiteral("登陆密码为空，请修改登陆密码"), QStringLiteral("登陆密码"));
    ASSERT_TRUE(tip->isVisible());
    // TipPoint stays the point asked for, even where the balloon's rectangle had to be shifted to
    // fit.
    EXPECT_EQ(program->Balloon()->TipPoint(), corner);
    EXPECT_TRUE(window.frameGeometry().contains(tip->geometry()));
    program->Balloon()->Hide();
}

/*
 * Drives the framework's small windows through their own child widgets and checks what they show,
 * refuse and return. The tests share a program fixture whose messages list records the boxes the
 * forms raise, so a refusal can be read back as text, caption and flags. Forms run with exec get
 * their input from a zero timer queued beforehand, because exec does not return until the form
 * closes. The balloon test waits for a real timer, so its timings are actual milliseconds.
 */
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "core/AboutBox.h"
#include "core/BalloonHint.h"
#include "core/BarList.h"
#include "core/BusinessDateDialog.h"
#include "core/PasswordDialog.h"
#include "core/SplashWindow.h"
#include "support/LateActivation.h"
#include "support/ProgramFixture.h"
#include "support/WaitFor.h"

using FrameworkDialogsTest = ProgramFixture;

TEST_F(FrameworkDialogsTest, ChangePasswordFollowsTheStrengthRules)
{
    TFmChangePass form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("密码修改-测试程序"));
    // A null message means the input is accepted. Mode 0 only asks that both entries match; mode 1
    // also wants four characters and mode 2 six, and both refuse listed weak passwords. "x7Kp"
    // passes mode 1 but is too short for mode 2. One added character is enough to take a password
    // off the list, as in 88888888x.
    const struct { int mode; const char* pass; const char* repeat; const char* message; } cases[] = {
        {0, "a", "a", nullptr},
        {0, "Secret", "secret", "密码不一致,请重新输入"},  // letter case counts
        {1, "abc", "abc", "密码长度过短,至少四位,请重新输入"},
        {1, "1234", "1234", "密码过于简单如1111，2222,请重新输入"},
        {1, "234", "234", "密码长度过短,至少四位,请重新输入"},
        {1, "x7Kp", "x7Kp", nullptr},
        {2, "x7Kp", "x7Kp", "密码长度过短,至少六位,请重新输入"},
        {2, "password", "password", "密码过于简单如1111，2222,请重新输入"},
        {2, "888888888", "888888888", "密码过于简单如1111，2222,请重新输入"},
        {2, "88888888x", "88888888x", nullptr},
    };
    for (const auto& c : cases) {
        // The fixture's list keeps growing, so it is emptied for each case to let the size check
        // below mean this case alone.
        messages.clear();
        form.StrengthMode = c.mode;
        form.EPassWrd->setText(QString::fromUtf8(c.pass));
        form.ERptPassWrd->setText(QString::fromUtf8(c.repeat));
        EXPECT_EQ(form.CheckInput(), c.message == nullptr) << c.pass;
        if (c.message) {
            ASSERT_EQ(messages.size(), 1) << c.pass;
            EXPECT_EQ(messages[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(messages[0].caption, QStringLiteral("修改密码"));
            EXPECT_EQ(messages[0].flags, 48);
        }
    }
    // Whole lines only: a tail of a listed entry is not weak by itself.
    EXPECT_TRUE(TFmChangePass::IsWeakPassword(QStringLiteral("111111")));
    EXPECT_FALSE(TFmChangePass::IsWeakPassword(QStringLiteral("11111x")));
    // The last entry has no line break behind it, so this covers a match at the very end of the
    // list.
    const QString last = WeakPasswordList().section(QStringLiteral("\r\n"), -1);
    EXPECT_TRUE(TFmChangePass::IsWeakPassword(last));
}

TEST_F(FrameworkDialogsTest, PasswordFormsCloseOnlyOnGoodInput)
{
    TFmResetPass reset;
    reset.show();
    QTest::keyClicks(reset.EPassWrd, QStringLiteral("Abc123"));
    QTest::keyClicks(reset.ERptPassWrd, QStringLiteral("abc123"));
    QTest::keyClick(reset.ERptPassWrd, Qt::Key_Return);
    // Rejected is also the result of a dialog that has not finished, so the visibility check below
    // is what proves the form stayed open after the mismatch.
    EXPECT_EQ(reset.result(), QDialog::Rejected);
    EXPECT_TRUE(reset.isVisible());
    EXPECT_EQ(messages.size(), 1);
    reset.ERptPassWrd->setText(QStringLiteral("Abc123"));
    QTest::keyClick(reset.ERptPassWrd, Qt::Key_Return);
    EXPECT_EQ(reset.result(), QDialog::Accepted);

    TFmChangePass change;
    // The timer is queued first and fires inside the event loop that exec starts. Calling the
    // lambda before exec would act on a form that is not yet shown.
    QTimer::singleShot(0, &change, [&] {
        // Entering a field clears it, so the texts come after the form is up.
        EXPECT_TRUE(change.EOldPass->text().isEmpty());
        change.EOldPass->setText(QStringLiteral("old"));
        change.EPassWrd->setText(QStringLiteral("new1"));
        change.ERptPassWrd->setText(QStringLiteral("new1"));
        change.BtOk->click();
    });
    EXPECT_EQ(change.exec(), QDialog::Accepted);
    // The fields keep their texts after closing, because the caller reads them only once exec has
    // returned.
    EXPECT_EQ(change.EOldPass->text(), QStringLiteral("old"));
    QTimer::singleShot(0, &change, [&] { change.BtCancel->click(); });
    EXPECT_EQ(change.exec(), QDialog::Rejected);
}

TEST_F(FrameworkDialogsTest, PasswordFormsKeepTheConfirmedTextsWhenActivatedAfterClosing)
{
    // The texts are typed before the window system activates the form; its
    // activation comes only after OK has closed it.
    TFmChangePass change;
    QTimer::singleShot(0, &change, [&] {
        change.EOldPass->setText(QStringLiteral("old"));
        change.EPassWrd->setText(QStringLiteral("new1"));
        change.ERptPassWrd->setText(QStringLiteral("new1"));
        change.BtOk->click();
        // Entering a field clears it, and a late activation can give the focus back to a field. If
        // that still cleared after OK, the caller would read an empty password from an accepted
        // form.
        ActivateAfterClosing(change);
    });
    EXPECT_EQ(change.exec(), QDialog::Accepted);
    EXPECT_FALSE(change.isVisible());
    EXPECT_EQ(change.EOldPass->text(), QStringLiteral("old"));
    EXPECT_EQ(change.EPassWrd->text(), QStringLiteral("new1"));
    EXPECT_EQ(change.ERptPassWrd->text(), QStringLiteral("new1"));

    TFmResetPass reset;
    QTimer::singleShot(0, &reset, [&] {
        reset.EPassWrd->setText(QStringLiteral("new2"));
        reset.ERptPassWrd->setText(QStringLiteral("new2"));
        reset.BtOk->click();
        ActivateAfterClosing(reset);
    });
    EXPECT_EQ(reset.exec(), QDialog::Accepted);
    EXPECT_EQ(reset.EPassWrd->text(), QStringLiteral("new2"));
    EXPECT_EQ(reset.ERptPassWrd->text(), QStringLiteral("new2"));

    // Entering a field of the open form still clears it.
    change.show();
    // Focus events reach only widgets of the active window. Focus then moves away and back, since
    // setting it on a field that already has it would send no event and clear nothing.
    QApplication::setActiveWindow(&change);
    change.EOldPass->setText(QStringLiteral("typed"));
    change.EPassWrd->setFocus(Qt::TabFocusReason);
    change.EOldPass->setFocus(Qt::BacktabFocusReason);
    EXPECT_TRUE(change.EOldPass->hasFocus());
    EXPECT_TRUE(change.EOldPass->text().isEmpty());
}

TEST_F(FrameworkDialogsTest, BusinessDateFollowsMonthYearAndClampsTheDay)
{
    TFmChangeOpNow form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("业务时间修改-测试程序"));
    form.SetDate(QDate(2012, 1, 15));
    EXPECT_EQ(form.EMonth->currentText(), QStringLiteral("一月"));
    form.EMonth->setCurrentIndex(2);
    EXPECT_EQ(form.Date(), QDate(2012, 3, 15));
    // The day is kept where the new month has it and otherwise lowered to the last day: January 31
    // becomes February 29 in 2012 but February 28 in 2011.
    const struct { QDate start; int month; int year; QDate expected; } cases[] = {
        {QDate(2012, 1, 31), 2, 2012, QDate(2012, 2, 29)},
        {QDate(2011, 1, 31), 2, 2011, QDate(2011, 2, 28)},
        {QDate(2012, 5, 31), 6, 2013, QDate(2013, 6, 30)},
    };
    for (const auto& c : cases) {
        form.SetDate(c.start);
        // The year is set before the month, so February is clamped against the right year. Each
        // change takes effect at once: May 31, 2012 passes through May 31, 2013 to June 30, 2013.
        form.EYear->setValue(c.year);
        form.EMonth->setCurrentIndex(c.month - 1);
        EXPECT_EQ(form.Date(), c.expected);
    }
    // The other direction: picking a day in the calendar must bring the month and year fields
    // along. The month index counts from 0, so 8 is September.
    form.EOpnow->setSelectedDate(QDate(2014, 9, 3));
    EXPECT_EQ(form.EMonth->currentIndex(), 8);
    EXPECT_EQ(form.EYear->value(), 2014);
    EXPECT_EQ(form.Date(), QDate(2014, 9, 3));
}

namespace {
class TCountingBar : public TInterfacedObject, public ITaskBar {
public:
    int cleared = 0;
    void Clear() override { ++cleared; }
};
class TTwoBars : public TBarList {
protected:
    void CreateBars() override
    {
        // Clearing first keeps the count at two if the bars are created again.
        Bars().clear();
        Bars() << std::make_shared<TCountingBar>() << std::make_shared<TCountingBar>();
    }
};
}

TEST_F(FrameworkDialogsTest, AboutSplashAndBarList)
{
    TFmAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("关于"));
    EXPECT_EQ(about.ProductName->text(), QStringLiteral("Tindarel for 测试程序"));
    EXPECT_EQ(about.LbVersion->text(), QStringLiteral("Version  11.25"));
    EXPECT_EQ(about.OKButton->text(), QStringLiteral("确定"));
    EXPECT_FALSE(about.ProgImage->pixmap().isNull());  // the program's own logo
    bool found = false;
    // This label has no member of its own to ask, so it is looked up by its text among all child
    // labels.
    for (auto* label : about.findChildren<QLabel*>())
        found |= label->text() == QStringLiteral("最佳体验采用1280*800及以上分辨率的Windows 7计算机");
    EXPECT_TRUE(found);
    EXPECT_EQ(TFmAbout::WebLink(), QStringLiteral("http://www.tindarel.com"));

    TFmCopyRight splash;
    splash.show();
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(splash.ProgImage->pixmap().isNull());

    auto bars = std::make_shared<TTwoBars>();
    bars->SetWindow(nullptr);
    EXPECT_EQ(bars->GetCount(), 2);
    // An index just outside either end gives null instead of an error.
    EXPECT_EQ(bars->GetBar(-1), nullptr);
    EXPECT_EQ(bars->GetBar(2), nullptr);
    bars->ClearAll();
    // The cast holds because CreateBars puts in nothing but counting bars. Looking at the second
    // bar shows that ClearAll went past the first.
    EXPECT_EQ(std::static_pointer_cast<TCountingBar>(bars->GetBar(1))->cleared, 1);
}

TEST_F(FrameworkDialogsTest, BalloonCloseTimesAndText)
{
    TCtrBalloon balloon;
    // A set time-out below 500 is raised to 500, while 800 stands. The calculated time grows with
    // the text but is not below 2000 here: ten characters in title and prompt give 2000, thirty
    // give 3000.
    const struct { TAutoCloseMode mode; int timeOut; const char* title; int promptChars; int interval; } cases[] = {
        {TAutoCloseMode::acTimeOut, 300, "t", 3, 500},
        {TAutoCloseMode::acTimeOut, 800, "t", 3, 800},
        {TAutoCloseMode::acAutoCalc, 0, "abcd", 6, 2000},
        {TAutoCloseMode::acAutoCalc, 0, "abcdefghij", 20, 3000},
        {TAutoCloseMode::acAction, 0, "t", 3, 2000},
    };
    for (const auto& c : cases) {
        balloon.AutoCloseMode = c.mode;
        balloon.TimeOut = c.timeOut;
        balloon.SetTitle(QString::fromUtf8(c.title));
        balloon.SetPrompt({QString(c.promptChars, u'x')});
        balloon.ShowAt(5, 5);
        EXPECT_EQ(balloon.CloseInterval(), c.interval);
    }
    balloon.SetPrompt({QString(300, u'y')});
    balloon.SetPrompt({QStringLiteral("  ")});  // blank keeps the old lines
    balloon.AutoCloseMode = TAutoCloseMode::acTimeOut;
    balloon.TimeOut = 300;
    // Hides the balloon left over from the loop before the callback is attached, so that closing
    // is not counted.
    balloon.Hide();
    int closed = 0;
    balloon.AfterClose = [&] { ++closed; };
    balloon.ShowAt(1, 1);
    // The 300 characters are cut to 255. That they appear at all shows the blank prompt did not
    // replace them.
    EXPECT_EQ(balloon.ShownText().size(), 255);
    balloon.ShowAt(2, 2);  // a second show hides the first
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !balloon.IsShown(); }, kAnswerWaitMs));
    // One close came from the second show replacing the first, the other from the timer.
    EXPECT_EQ(closed, 2);

    // Action mode: input within the first 2000 ms does not close it; a click on it does.
    balloon.AutoCloseMode = TAutoCloseMode::acAction;
    QWidget other;
    balloon.ShowAt(3, 3);
    QTest::keyClick(&other, Qt::Key_A);
    EXPECT_TRUE(balloon.IsShown());
    QTest::mouseClick(balloon.TipWindow(), Qt::LeftButton);
    EXPECT_FALSE(balloon.IsShown());
}

/*
 * Presses the buttons of the year and month dialogs from code and checks what they answer.
 * Stepping is tested on forms that are never shown; modal runs are answered by a queued timer or
 * by the function handed to Ask, which must close the form itself. An accepted dialog gives the
 * chosen value, a cancelled one nullopt.
 */
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include "shell/SelectMonth.h"
#include "shell/SelectYearWithViewType.h"
#include "support/ProgramFixture.h"

TEST(YearMonthDialogTest, MonthStepsAcrossYearEnds)
{
    TFmSelectMonth form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("月度选择"));
    EXPECT_EQ(form.EMonth->count(), 12);
    // At the ends of the range year and month both stand still: 9999-12 does not wrap to month 1.
    const struct { int year, month; bool right; int year2, month2; } cases[] = {
        {2011, 12, true, 2012, 1}, {2011, 1, false, 2010, 12}, {2011, 5, true, 2011, 6}, {9999, 12, true, 9999, 12},
        {1700, 1, false, 1700, 1}};
    for (const auto& c : cases) {
        form.SetYear(c.year);
        form.SetMonth(c.month);
        c.right ? form.StepNext->click() : form.StepBack->click();
        EXPECT_EQ(form.GetYear(), c.year2);
        EXPECT_EQ(form.GetMonth(), c.month2);
    }
}

TEST(YearMonthDialogTest, YearStaysInRangeAndDialogsAnswerOrCancel)
{
    TFmSelectYearwithViewType form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("年度选择"));
    EXPECT_EQ(form.ViewType(), 0);
    form.SetYear(9999);
    form.StepNext->click();
    EXPECT_EQ(form.GetYear(), 9999);
    form.SetYear(1700);
    form.StepBack->click();
    EXPECT_EQ(form.GetYear(), 1700);
    form.SetYear(2012);

    // Queued before exec, which blocks until the form is closed; the timer fires once its event
    // loop runs.
    QTimer::singleShot(0, &form, [&] {
        form.StepNext->click();
        form.SetViewType(1);
        form.BtOK->click();
    });
    ASSERT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(form.GetYear(), 2013);
    EXPECT_EQ(form.ViewType(), 1);

    EXPECT_EQ(TFmSelectYear::Ask(nullptr, 2010, [](TFmSelectYear& f) { f.StepNext->click(); f.BtOK->click(); }), 2011);
    EXPECT_EQ(TFmSelectYear::Ask(nullptr, 2010, [](TFmSelectYear& f) { f.StepNext->click(); f.BtCancel->click(); }), std::nullopt);
    // StepNext moves by a month here, so 2011-12 becomes 2012-1.
    const auto month = TFmSelectMonth::Ask(nullptr, 2011, 12, [](TFmSelectYear& f) { f.StepNext->click(); f.BtOK->click(); });
    ASSERT_TRUE(month.has_value());
    EXPECT_EQ(*month, std::make_pair(2012, 1));
    EXPECT_EQ(TFmSelectMonth::Ask(nullptr, 2011, 3, [](TFmSelectYear& f) { f.BtCancel->click(); }), std::nullopt);
}

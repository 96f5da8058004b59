// The feedback bar as the task panel uses it: its caption and index, moving
// its panel into a container (reset only when the container changes) and
// taking it back.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "shell/TaskBar_Feedback.h"

TEST(FeedBackTaskBar, ThePanelMovesIntoItsContainerAndBack)
{
    auto bar = std::make_shared<TTaskBar_Feedback>(3, nullptr);
    EXPECT_EQ(bar->GetCaption(), QStringLiteral("反馈"));
    EXPECT_EQ(bar->GetIndex(), 3);
    TFrmTaskPanel_FeedBack* frame = bar->Frame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size(), QSize(255, 471));
    QWidget* own = frame->PlFeedBack->parentWidget();

    QWidget first, second;
    bar->SetParentControl(&first);
    EXPECT_EQ(frame->PlFeedBack->parentWidget(), &first);
    frame->ETitle_FreedBack->setText(QStringLiteral("草稿"));
    // The same container again keeps what was typed.
    bar->SetParentControl(&first);
    EXPECT_EQ(frame->ETitle_FreedBack->text(), QStringLiteral("草稿"));
    // Another container starts a new form.
    frame->EContext_FreedBack->setPlainText(QStringLiteral("内容"));
    bar->SetParentControl(&second);
    EXPECT_EQ(frame->PlFeedBack->parentWidget(), &second);
    EXPECT_TRUE(frame->ETitle_FreedBack->text().isEmpty());
    EXPECT_TRUE(frame->EContext_FreedBack->toPlainText().isEmpty());
    EXPECT_TRUE(frame->ESignName_FreedBack->text().isEmpty());  // no user without a window
    EXPECT_TRUE(frame->RadioButton1->isChecked());

    bar->Clear();
    EXPECT_EQ(frame->PlFeedBack->parentWidget(), own);
    EXPECT_FALSE(frame->Window());
    bar->SetParentControl(nullptr);
    EXPECT_EQ(frame->PlFeedBack->parentWidget(), own);
    bar.reset();
    EXPECT_TRUE(second.findChildren<QWidget*>().isEmpty());
}

// The main window of the whole program on a new book, at the size it first
// opens: a list opened from the navigator leaves the tree the width it had,
// whatever the window's width, and the bar above the list gives way: what
// does not fit whole is hidden and listed in the bar's overflow menu, from
// where it works as a click on it does.
#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

#include "reports/ProgramRegistration.h"
#include "shell/FolderView.h"
#include "shell/OverflowBar.h"
#include "support/CommandBarSteps.h"
#include "support/PopupDriver.h"
#include "support/Screenshot.h"
#include "support/SmartBarSteps.h"
#include "support/TestText.h"
#include "support/WaitFor.h"

#include "ReportWindowFixture.h"

namespace {

class NavigatorWidthWindowTest : public ReportWindowFixture {
protected:
    void SetUp() override
    {
        ReportWindowFixture::SetUp();
        // Every part, as the program registers them at its start.
        RegisterProgramParts();
    }
    static QTreeWidgetItem* NodeNamed(QTreeWidgetItem* parent, const QString& text)
    {
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == text)
                return parent->child(i);
        return nullptr;
    }
    static QString CurrentCaption(TFmMain& window)
    {
        auto element = query<IElement>(window.History() ? window.History()->GetCurrent() : nullptr);
        return element ? element->GetCaption() : QString();
    }
    // The texts of the bar's parts the clerk sees whole from side to side,
    // and of those he sees nothing of; a part seen in part goes into neither.
    static void PartsSeen(TFmMain& window, QStringList& whole, QStringList& none)
    {
        auto look = [&](TWorkFlowImage* image, const Ref<IDivPart>& part, const QString& text) {
            // The part as the widgets it lies in cut it.
            const QRect bounds = part->GetBounds();
            QRect seen = bounds;
            for (QWidget* w = image; w && !w->isWindow(); w = w->parentWidget())
                seen = (seen & w->rect()).translated(w->pos());
            if (seen.width() == bounds.width())
                whole << text;
            else if (seen.width() <= 0)
                none << text;
        };
        for (const auto& button : CommandBarButtons(window))
            look(window.CommandBar()->Image(), button, button->ShownText());
        TWorkFlowImage* smart = SmartBarOf(window);
        for (const auto& part : ItemsOf<IDivPart>(smart->Parts().get()))
            if (auto tab = std::dynamic_pointer_cast<TBtnPart>(part))
                look(smart, part, tab->ShownText());
    }
    // The overflow menu's items, and the one of that text chosen (none
    // when `choose` is empty).
    static QStringList OverflowMenu(TFmMain& window, const QString& choose = QString())
    {
        QStringList texts;
        WhenMenuShows([&](QMenu* menu) {
            for (QAction* item : menu->actions())
                texts << item->text();
            QAction* chosen = MenuAction(menu, choose);
            if (!chosen) {
                menu->close();
                return;
            }
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mouseClick(window.ViewBar()->OverflowButton(), Qt::LeftButton);
        QApplication::processEvents();
        return texts;
    }
};

}  // namespace

TEST_F(NavigatorWidthWindowTest, AListOpenedInTheFirstSizeLeavesTheTreeItsWidthAndTheBarGivesWay)
{
    TFmMain window;
    EXPECT_EQ(window.size(), QSize(887, 542));
    window.show();
    AnswerLogin(QStringLiteral("Administrator"), QStringLiteral("secret"));
    window.OpenAccountBookLink(QStringLiteral("LITE:") + bookFile);
    ASSERT_TRUE(window.AccountBook()) << U(messages.join('\n'));
    QApplication::processEvents();
    auto* tree = window.TaskTabs()->widget(0)->findChild<TFolderView*>(QStringLiteral("TViewByNavigator"));
    ASSERT_TRUE(tree);
    const int panelWidth = window.TaskTabs()->width();
    const int treeWidth = tree->width();

    // The clerk opens the requests' folders and clicks the list of them all.
    QTreeWidgetItem* requests = NodeNamed(NodeNamed(tree->topLevelItem(0), QStringLiteral("申请管理")), QStringLiteral("主机交车申请"));
    ASSERT_TRUE(requests);
    requests->parent()->setExpanded(true);
    requests->setExpanded(true);
    QTreeWidgetItem* all = NodeNamed(requests, QStringLiteral("所有主机交车申请"));
    ASSERT_TRUE(all);
    tree->scrollToItem(all);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(all).center());
    ASSERT_TRUE(WaitFor([&] { return CurrentCaption(window) == QStringLiteral("所有主机交车申请"); }));
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("navigator-width-first-size.png")));

    // Its captions show whole in the tree as wide as it was, in the window
    // as large as it was.
    EXPECT_EQ(window.size(), QSize(887, 542));
    EXPECT_EQ(window.TaskTabs()->width(), panelWidth);
    EXPECT_EQ(tree->width(), treeWidth);
    const QRect node = tree->visualItemRect(all);
    EXPECT_LE(node.left() + tree->iconSize().width() + tree->fontMetrics().horizontalAdvance(all->text(0)), tree->viewport()->width());

    // The bar shows what fits whole; the rest is in its overflow menu, in
    // order, and works from there.
    QToolButton* more = window.ViewBar()->OverflowButton();
    ASSERT_TRUE(more->isVisible());
    QStringList whole, none;
    PartsSeen(window, whole, none);
    EXPECT_EQ(whole.size() + none.size(), CommandBarButtons(window).size() + SmartBarTabs(window).size()) << U(whole.join(' '));
    EXPECT_TRUE(whole.contains(QStringLiteral("打印"))) << U(whole.join(' '));
    EXPECT_TRUE(none.contains(QStringLiteral("历年透视"))) << U(none.join(' '));
    EXPECT_EQ(OverflowMenu(window, QStringLiteral("本月")), none);
    EXPECT_TRUE(WaitFor([&] { return CurrentCaption(window) == QStringLiteral("本月主机交车申请"); })) << U(CurrentCaption(window));
    const QWidget* context = window.findChild<QToolButton*>(QStringLiteral("btnContext"));
    EXPECT_TRUE(context->isVisible());
    EXPECT_LE(context->mapTo(&window, QPoint(context->width(), 0)).x(), window.width());

    // Narrower or wider, the tree keeps its width; wide enough, the bar
    // shows everything and no overflow.
    struct Case {
        int width;
        bool overflows;
    };
    for (const Case& c : {Case{640, true}, Case{1400, false}}) {
        SCOPED_TRACE(c.width);
        window.resize(c.width, window.height());
        QApplication::processEvents();
        EXPECT_EQ(window.width(), c.width);
        EXPECT_EQ(window.TaskTabs()->width(), panelWidth);
        EXPECT_EQ(more->isVisible(), c.overflows);
        PartsSeen(window, whole = {}, none = {});
        if (c.overflows)
            EXPECT_EQ(OverflowMenu(window), none);
        else
            EXPECT_TRUE(none.isEmpty()) << U(none.join(' '));
    }
    window.CloseAccountBook();
}

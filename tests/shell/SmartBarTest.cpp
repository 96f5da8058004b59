// The smart bar of the main window: the navigation items of the shown
// element as link and caption tabs in a row, links opened with the mouse (a
// link that leads nowhere struck out), captions that do nothing, markup shown
// as text, clicks that arrive while another is handled, and a screenshot.
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>

#include "core/ShortCutBuilder.h"
#include "core/ViewElement.h"
#include "grid/BtnPart_ActiveTabSheet.h"
#include "grid/BtnPart_NormalTabSheet.h"
#include "shell/SmartBar.h"
#include "support/TestText.h"
#include "support/WaitFor.h"

namespace {

class TNavTarget : public TInterfacedObject, public virtual IElement {
public:
    QString GetCaption() override { return QStringLiteral("收款单"); }
};

// An element with a label, two links (one that leads nowhere once its
// element is gone) and an item that is neither.
class TNavElement : public TInterfacedObject, public virtual IViewElement2 {
public:
    Ref<IInterface> receipts = std::make_shared<TNavTarget>();
    Ref<IInterface> gone = std::make_shared<TNavTarget>();
    int GetViewKind() override { return ViewKindHtml; }
    void GetViewData(QVariant&) override {}
    void GetNavBars(const Ref<IInterfaceList>& list) override
    {
        TShortCutBuilder b;
        b.Caption = QStringLiteral("相关:");
        list->Add(b.BuildText());
        b.Caption = QStringLiteral("收款单");
        b.Target = [this] { return receipts; };
        list->Add(b.Build());
        b.Caption = QStringLiteral("<b>交车单</b>");
        b.Target = [this] { return gone; };
        list->Add(b.Build());
        list->Add(std::make_shared<TNavTarget>());
    }
};

class SmartBarTest : public ::testing::Test {
protected:
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    QList<Ref<IInterface>> opened, diagrams;
    QStringList told;
    std::function<void()> onOpen;
    std::unique_ptr<TSmartBar> bar;

    void SetUp() override
    {
        bar = std::make_unique<TSmartBar>(
            new TWorkFlowImage(host.get()), 24,
            [this](const Ref<IInterface>& target) {
                opened << target;
                if (onOpen)
                    onOpen();
            },
            [this](const Ref<IInterface>& element) { diagrams << element; },
            [this](const QString& caption) { told << caption; });
        host->resize(600, 40);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get(), kAnswerWaitMs));
    }
    template <class P>
    Ref<P> Part(int index) const
    {
        return std::dynamic_pointer_cast<P>(query<IDivPart>(bar->Image()->Parts()->Get(index)));
    }
    void Click(const QPoint& point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(bar->Image(), button, {}, point);
    }
};

}  // namespace

TEST_F(SmartBarTest, TheItemsOfTheShownElementStandInARowAsTabs)
{
    auto element = std::make_shared<TNavElement>();
    bar->ShowItemsOf(element);
    ASSERT_EQ(bar->NavItems()->Count(), 4);
    ASSERT_EQ(bar->Image()->Parts()->Count(), 3);  // the plain element is no item of a bar
    auto label = Part<TBtnPart_ActiveTabSheet>(0);
    auto link = Part<TBtnPart_NormalTabSheet>(1);
    auto markup = Part<TBtnPart_NormalTabSheet>(2);
    ASSERT_TRUE(label && link && markup);

    const QFontMetrics metrics(bar->Image()->font());
    const int labelWidth = static_cast<int>(std::floor(
        1.2 * std::max(metrics.horizontalAdvance(QStringLiteral("相关:")), metrics.horizontalAdvance(QStringLiteral("中文三")))));
    EXPECT_EQ(label->GetBounds(), QRect(0, 0, labelWidth + 16, 23));
    const int linkWidth = metrics.horizontalAdvance(QStringLiteral("收款单")) + 16;
    EXPECT_EQ(link->GetBounds(), QRect(labelWidth + 16, 0, linkWidth, 23));
    EXPECT_EQ(markup->GetBounds().left(), labelWidth + 16 + linkWidth);
    EXPECT_EQ(U(markup->ShownText()), U(QStringLiteral("<b>交车单</b>")));
    EXPECT_EQ(bar->Image()->size(), QSize(RightEdge(markup->GetBounds()) + 8, 31));

    // The mouse over a link: it turns hot and shows the hand.
    QTest::mouseMove(bar->Image(), link->GetBounds().center());
    EXPECT_EQ(bar->Image()->HotPart(), Ref<IDivPart>(link));
    EXPECT_EQ(bar->Image()->cursor().shape(), Qt::PointingHandCursor);

    // An element without navigation items empties the bar.
    bar->ShowItemsOf(std::make_shared<TNavTarget>());
    EXPECT_EQ(bar->Image()->Parts()->Count(), 0);
    EXPECT_EQ(bar->NavItems()->Count(), 0);
}

TEST_F(SmartBarTest, LinksOpenTheirTargetAndALinkThatLeadsNowhereIsStruckOut)
{
    auto element = std::make_shared<TNavElement>();
    bar->ShowItemsOf(element);
    auto label = Part<TBtnPart_ActiveTabSheet>(0);
    auto link = Part<TBtnPart_NormalTabSheet>(1);
    auto markup = Part<TBtnPart_NormalTabSheet>(2);

    Click(link->GetBounds().center());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], element->receipts);
    // A caption and a right click do nothing.
    Click(label->GetBounds().center());
    Click(link->GetBounds().center(), Qt::RightButton);
    EXPECT_EQ(opened.size(), 1);

    // The element behind the second link is gone: nothing opens and the
    // link is drawn struck out.
    QTest::mouseMove(bar->Image(), QPoint(RightEdge(markup->GetBounds()) + 4, 2));
    const QImage before = bar->Image()->Picture();
    element->gone.reset();
    Click(markup->GetBounds().center());
    EXPECT_EQ(opened.size(), 1);
    EXPECT_FALSE(markup->TargetFound);
    // The user is told that the link leads nowhere; a link that opened was not told of.
    EXPECT_EQ(told, QStringList{markup->ShownText()});
    EXPECT_NE(bar->Image()->Picture(), before);
    EXPECT_TRUE(diagrams.isEmpty());

    // A click that arrives while the window opens a link is not taken.
    onOpen = [&] { Click(link->GetBounds().center()); };
    Click(link->GetBounds().center());
    EXPECT_EQ(opened.size(), 2);

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(host->grab().save(folder + QStringLiteral("/smart-bar.png")));
}

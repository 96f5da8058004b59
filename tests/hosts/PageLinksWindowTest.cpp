// The links of the main window's pages clicked again and again, as a clerk
// goes from the home page to the same list and back all day and refreshes
// the page by its own link: the book's path resolver names what the links
// led to once each, however often they are clicked.
#include <QApplication>
#include <QTest>
#include <set>

#include "core/OrvikAccountBookElement.h"
#include "hosts/HostWindowFixture.h"
#include "support/BrowserSteps.h"
#include "support/Screenshot.h"
#include "support/TestText.h"

namespace {

class PageLinksWindowTest : public HostWindowFixture {};

TEST_F(PageLinksWindowTest, LinksClickedAgainAndAgainAreNamedOnceByTheBook)
{
    TFmMain window;
    ASSERT_TRUE(OpenBook(window)) << U(messages.join('\n'));
    auto book = std::dynamic_pointer_cast<TOrvikAccountBookElement>(window.AccountBook());
    ASSERT_TRUE(book && book->SyntaxManager());
    QWidget* back = ToolBarButton(window, QStringLiteral("acprior"));
    ASSERT_TRUE(back);
    const auto home = Current(window);
    // The elements the book's resolutions returned and still names, and how
    // many objects they are.
    const auto resolved = [&] {
        auto list = book->SyntaxManager()->GetResolvedList();
        std::set<IInterface*> objects;
        for (int i = 0; i < list->Count(); ++i)
            objects.insert(RefOf(list->Get(i).get()).get());
        return std::pair{list->Count(), int(objects.size())};
    };
    std::pair<int, int> afterFirst;
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(ClickLink(*Browser(window), QStringLiteral("资金账户"))) << U(LinkTexts(*Browser(window)).join(' '));
        auto shown = query<IElement>(Current(window));
        ASSERT_TRUE(shown);
        ASSERT_EQ(shown->GetCaption(), QStringLiteral("资金账户"));
        QTest::mouseClick(back, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(Current(window), home);
        ASSERT_TRUE(ClickLink(*Browser(window), QStringLiteral("刷新"))) << U(LinkTexts(*Browser(window)).join(' '));
        const auto now = resolved();
        EXPECT_EQ(now.first, now.second) << "an element is named more than once";
        if (round == 1)
            afterFirst = now;
        else
            EXPECT_EQ(now, afterFirst) << "the book names more with every click";
    }
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("home-page-links-clicked-again.png")));
    window.CloseAccountBook();
}

}  // namespace

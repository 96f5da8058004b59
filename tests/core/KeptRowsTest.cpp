// Which lists a window lets keep their rows: the page shown and the last
// pages left keep them within the budget of rows for the lists left; the
// others let them go.
#include <gtest/gtest.h>

#include <QString>
#include <map>

#include "core/AggregateParentUniqueElement.h"
#include "core/KeptRows.h"
#include "core/ViewElement.h"

namespace {

class List : public TAggregateParentUniqueElement, public virtual IRowsReleaseAble {
public:
    explicit List(int rows) : rows(rows) { NewIID(); }
    int HeldRows() override { return rows; }
    bool ReleaseRows() override
    {
        if (rows == 0)
            return false;
        rows = 0;
        released = true;
        return true;
    }
    int rows;
    bool released = false;
};

// A page that is no list.
class TShownPage : public TAggregateParentUniqueElement {
public:
    TShownPage() { NewIID(); }
};

}  // namespace

TEST(KeptRows, TheLastPagesKeepTheirRowsWithinTheBudgetAndTheOthersLetThemGo)
{
    constexpr int kBudget = 100;
    const struct Case {
        const char* what;
        std::map<char, int> rows;  // the lists by letter, and the rows each holds; any other letter a page
        const char* shown;         // the pages in the order shown
        const char* released;      // the lists that let their rows go
    } cases[] = {
        {"the last three pages keep theirs", {{'a', 10}, {'b', 10}, {'c', 10}}, "abc", ""},
        {"a list three pages back goes", {{'a', 10}, {'b', 10}, {'c', 10}, {'d', 10}}, "abcd", "a"},
        {"pages that are no lists count", {{'a', 10}}, "axy", ""},
        {"pages that are no lists count, one more", {{'a', 10}}, "axyz", "a"},
        {"a page shown again is recent again", {{'a', 10}, {'b', 10}, {'c', 10}, {'d', 10}}, "abcad", "b"},
        {"the list shown keeps its rows past the budget", {{'a', 500}}, "a", ""},
        {"a long list left goes at once", {{'a', 500}, {'b', 10}}, "ab", "a"},
        {"the newest left keep theirs first", {{'a', 60}, {'b', 60}, {'c', 10}}, "abc", "a"},
        {"the lists left within the budget together", {{'a', 40}, {'b', 60}, {'c', 10}}, "abc", ""},
    };
    for (const Case& c : cases) {
        TKeptRows kept(3, kBudget);
        std::map<char, Ref<IInterface>> pages;
        for (const char* letter = c.shown; *letter; ++letter)
            if (!pages.count(*letter))
                pages[*letter] = c.rows.count(*letter) ? Ref<IInterface>(std::make_shared<List>(c.rows.at(*letter)))
                                                       : Ref<IInterface>(std::make_shared<TShownPage>());
        for (const char* letter = c.shown; *letter; ++letter)
            kept.Shown(pages[*letter]);
        QString released;
        for (const auto& [letter, page] : pages)
            if (auto list = std::dynamic_pointer_cast<List>(page); list && list->released)
                released += QLatin1Char(letter);
        EXPECT_EQ(released.toStdString(), c.released) << c.what;
    }
}

// The pages are named without being kept: a list gone is forgotten.
TEST(KeptRows, PagesShownAreNotKeptAlive)
{
    TKeptRows kept;
    std::weak_ptr<IInterface> gone;
    {
        auto list = std::make_shared<List>(10);
        gone = list;
        kept.Shown(list);
    }
    EXPECT_TRUE(gone.expired());
    kept.Shown(std::make_shared<TShownPage>());
}

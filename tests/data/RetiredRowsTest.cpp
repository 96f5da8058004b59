// The rows of a list's earlier read go from the event loop a slice at a
// time: a slice lets go of what its time allows, and the next slices take
// the rest, all of it, with no new read to push them.
#include <algorithm>
#include <chrono>
#include <vector>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "core/AggregateParentUniqueElement.h"
#include "data/RetiredRows.h"
#include "support/WaitFor.h"

namespace {

// A row whose going takes some time, as a row of many fields does.
class SlowRow : public TAggregateParentUniqueElement {
public:
    ~SlowRow() override
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(40);
        while (std::chrono::steady_clock::now() < until) {
        }
    }
};

}  // namespace

TEST(RetiredRows, RowsGoSliceBySliceUntilNoneIsLeft)
{
    // Some 80 ms of rows going: far more than one slice lets go.
    constexpr int kRows = 2048;
    std::vector<std::weak_ptr<IInterface>> rows;
    TRetiredRows retired;
    {
        QList<Ref<IInterface>> read;
        for (int i = 0; i < kRows; ++i) {
            read.append(std::make_shared<SlowRow>());
            rows.push_back(read.back());
        }
        retired.Retire(std::move(read));
    }
    const auto alive = [&] { return std::count_if(rows.begin(), rows.end(), [](const auto& row) { return !row.expired(); }); };
    EXPECT_EQ(alive(), kRows) << "the rows went before the event loop let them";
    EXPECT_FALSE(retired.IsEmpty());
    // One turn of the event loop: one slice, a part of the rows.
    QCoreApplication::processEvents();
    EXPECT_LT(alive(), kRows);
    EXPECT_GT(alive(), 0) << "one slice let go of every row";
    // The next slices take the rest.
    EXPECT_TRUE(WaitFor([&] { return alive() == 0; })) << alive() << " rows stay";
    EXPECT_TRUE(retired.IsEmpty());
}

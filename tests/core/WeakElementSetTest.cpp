// Elements named without being kept alive: each object once, and the entries
// of elements gone dropped as the set grows.
#include <gtest/gtest.h>

#include "core/AggregateParentUniqueElement.h"
#include "core/InterfaceList.h"
#include "core/WeakElementSet.h"

namespace {

class Element : public TAggregateParentUniqueElement {
public:
    Element() { NewIID(); }
};

TEST(WeakElementSet, NamesEachObjectOnceInTheOrderItCame)
{
    TWeakElementSet set;
    auto a = std::make_shared<Element>();
    auto b = std::make_shared<Element>();
    EXPECT_TRUE(set.Add(a));
    EXPECT_TRUE(set.Add(b));
    EXPECT_FALSE(set.Add(a));
    // The same object by another of its interfaces.
    EXPECT_FALSE(set.Add(query<IUniqueObject>(b)));
    EXPECT_FALSE(set.Add(nullptr));
    auto alive = set.Alive();
    ASSERT_EQ(alive->Count(), 2);
    EXPECT_TRUE(SameObject(alive->Get(0).get(), a.get()));
    EXPECT_TRUE(SameObject(alive->Get(1).get(), b.get()));
    alive.reset();
    a.reset();
    alive = set.Alive();
    ASSERT_EQ(alive->Count(), 1);
    EXPECT_TRUE(SameObject(alive->Get(0).get(), b.get()));
    set.Clear();
    EXPECT_EQ(set.Alive()->Count(), 0);
    EXPECT_TRUE(set.Add(b));
}

// A hundred thousand elements that come and go beside a few that stay: the
// entries stay within about twice those alive.
TEST(WeakElementSet, EntriesOfElementsGoneAreDroppedAsTheSetGrows)
{
    TWeakElementSet set;
    std::vector<Ref<Element>> staying;
    for (int i = 0; i < 10; ++i) {
        staying.push_back(std::make_shared<Element>());
        set.Add(staying.back());
    }
    std::size_t most = 0;
    for (int i = 0; i < 100000; ++i) {
        set.Add(std::make_shared<Element>());
        most = std::max(most, set.EntryCount());
    }
    EXPECT_LE(most, 2 * (staying.size() + 1) + 64);
    EXPECT_EQ(set.Alive()->Count(), int(staying.size()));
}

// The blocks an allocator gave out and has not taken back.
struct Blocks {
    int held = 0;
    int most = 0;
};

template <class T>
struct CountingAllocator {
    using value_type = T;
    Blocks* blocks;
    explicit CountingAllocator(Blocks* b) : blocks(b) {}
    template <class U>
    CountingAllocator(const CountingAllocator<U>& other) : blocks(other.blocks)
    {
    }
    T* allocate(std::size_t n)
    {
        blocks->most = std::max(blocks->most, ++blocks->held);
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n)
    {
        --blocks->held;
        std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const CountingAllocator<U>& other) const
    {
        return blocks == other.blocks;
    }
};

// An element made in one block with its count keeps that block, its own
// storage included, while anything names it weakly: an entry dropped must
// let it go by every way the set named it, or the elements that went hold
// their memory.
TEST(WeakElementSet, ElementsGoneGiveTheirMemoryBackAsTheirEntriesAreDropped)
{
    Blocks blocks;
    TWeakElementSet set;
    for (int i = 0; i < 10000; ++i)
        set.Add(std::allocate_shared<Element>(CountingAllocator<Element>(&blocks)));
    EXPECT_EQ(set.Alive()->Count(), 0);
    // About twice the entries the set looks over at least, not one block
    // per element that ever came.
    EXPECT_LE(blocks.most, 2 * 64 + 2) << "the blocks of elements gone are still held";
    EXPECT_LE(blocks.held, 2 * 64 + 2);
    set.Clear();
    EXPECT_EQ(blocks.held, 0);
}

}  // namespace

// Freed memory stays with the heap for the next use instead of going back
// to the system after every large list.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <vector>

#include "platform/FreedMemory.h"

namespace {

TEST(FreedMemory, TheHeapKeepsFreedMemoryAtItsTop)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator stands in for the C library's heap";
#endif
    ASSERT_TRUE(KeepFreedMemory());
    // Many small pieces, as a list's rows are, then all of them freed.
    std::vector<void*> pieces;
    for (int i = 0; i < 200000; ++i)
        pieces.push_back(std::malloc(96));
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        std::free(*it);
    const struct mallinfo2 info = mallinfo2();
    // The top of the heap that was freed is kept (up to the pad), not returned.
    EXPECT_GE(info.keepcost, std::min<size_t>(kKeptFreeMemory, 200000 * 96) / 2) << info.keepcost;
}

}  // namespace

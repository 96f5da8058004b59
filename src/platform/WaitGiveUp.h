// A clerk's request to give up the waits for another program's lock that run
// now, made where the wait's own window is not at hand: a form whose store
// waits is closed and what it held thrown away. A connection that waits asks
// between its sleeps whether a request came since its wait began, and then
// fails as a wait given up, nothing of its command done.
#pragma once

#include <cstdint>

class TWaitGiveUp {
public:
    // Gives up every wait running now.
    static void Request();
    // How many requests came so far: a wait that began at another count is given up.
    static std::uint64_t Count();
};

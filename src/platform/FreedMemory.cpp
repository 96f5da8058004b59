#include "platform/FreedMemory.h"

#include <malloc.h>

bool KeepFreedMemory()
{
    // The pad is kept when the heap is trimmed and asked for in addition
    // when it grows (address space only, until pages are used).
    return mallopt(M_TOP_PAD, int(kKeptFreeMemory)) == 1;
}

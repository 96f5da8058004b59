#include "platform/VectorState.h"

#if defined(__x86_64__) && defined(__GNUC__)

namespace {

// Whether the processor and the system have the AVX state at all: without
// it the instruction does not exist.
const bool kHasAvx = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
}();

__attribute__((target("avx"))) void ZeroUpper()
{
    __builtin_ia32_vzeroupper();
}

}  // namespace

void ClearUpperVectorState()
{
    if (kHasAvx)
        ZeroUpper();
}

#else

void ClearUpperVectorState() {}

#endif

// Reading and marking the state of the processor's vector registers, for
// the tests of where the program works with their upper halves clear
// (platform/VectorState.h).
#pragma once

#if defined(__x86_64__) && defined(__GNUC__)
#include <cpuid.h>

// Whether the processor tells which parts of its register state are in use
// (XGETBV with ECX=1).
inline bool CanReadVectorStateInUse()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid_count(0xD, 1, &a, &b, &c, &d) || !(a & (1u << 2)))
        return false;
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx");
}

// Bit 2 of the state in use: the upper halves of the AVX registers.
inline bool UpperHalvesInUse()
{
    unsigned lo = 0, hi = 0;
    __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    return (lo & (1u << 2)) != 0;
}

// Leaves the upper half of one register in use, as vector code that does
// not clear up after itself does.
inline void MarkUpperHalvesInUse()
{
    __asm__ volatile("vpcmpeqd %%ymm1, %%ymm1, %%ymm1" ::: "xmm1");
}

#define TAV_VECTOR_STATE_PROBE 1
#endif

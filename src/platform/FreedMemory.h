// What the C library's allocator does with memory the program frees.
//
// Opening, sorting or exporting a list of 100,000 rows makes and drops tens
// of megabytes in small pieces. By default glibc hands the freed top of its
// heap back to the system and faults fresh pages in for the next list; each
// fault costs microseconds, and a sort spent most of its time on them.
// KeepFreedMemory() lets the heap keep up to 64 MB of free memory at its
// top for the next use (it still shrinks beyond that).
#pragma once

#include <cstddef>

// The free memory the heap keeps at its top.
inline constexpr std::size_t kKeptFreeMemory = std::size_t(64) << 20;

// Call it first thing in main (with PinLocalZone). False when the C library
// refused the setting.
bool KeepFreedMemory();

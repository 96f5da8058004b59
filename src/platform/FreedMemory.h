// What the C library's allocator does with memory the program frees.
//
// Opening, sorting or exporting a list of 100,000 rows makes and drops tens
// of megabytes in small pieces, a list of 1,000,000 rows hundreds. By default
// glibc hands the freed top of its heap back to the system, and maps every
// block of 128 kB or more on its own and unmaps it when freed; the next list
// then faults all those pages in again, a few microseconds each, which was
// most of the time of a sort and half again the time of a long list.
//
// KeepFreedMemory() makes the heap keep what is freed while the program works:
// its top is not trimmed when memory is freed, and blocks below 32 MB come
// from the heap. What the heap holds free beyond kKeptFreeMemory goes back to
// the system only once the program idles: while the application's event loop
// runs, a check every few seconds gives it back when the free memory has sat
// unused since the last check and the process has taken more memory since
// the last give-back (GiveBackFreedMemory). No memory is used ahead of the
// work that needs it: a program that opens no long list stays as small as
// its work.
//
// The heap also takes some 1 GB of address space ahead at its top (no memory
// until written) and asks for it to be backed with huge pages, again after
// each give-back: the first list a program opens takes all its memory fresh,
// and on a virtual machine the first use of a 4 kB page costs tens of
// microseconds; in 2 MB pages a fresh megabyte costs half as much or less
// (a loop that writes one byte a page: 300 MB in 2.0 to 2.3 s, against 4.8
// to 5.6 s in 4 kB pages, on a busy machine).
#pragma once

#include <cstddef>

// The free memory the heap keeps for the next use when it gives memory back.
inline constexpr std::size_t kKeptFreeMemory = std::size_t(64) << 20;

// Call it first thing in main (with PinLocalZone): the setting, and the idle
// check, installed with the application object. False when the C library
// refused the setting.
bool KeepFreedMemory();

// Gives the free memory of the heap beyond kKeptFreeMemory back to the
// system now. Answers whether any went back.
bool GiveBackFreedMemory();

// The free memory the heap holds (bytes in free blocks, every arena).
std::size_t HeldFreeMemory();

// The idle check's interval (the default is 5 s); installs the check when
// the application object exists and it is not installed yet.
void SetFreedMemoryCheckInterval(int ms);

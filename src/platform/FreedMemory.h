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
// unused since the last check (GiveBackFreedMemory).
//
// The heap also takes some 1 GB of address space ahead at its top (no memory
// until written) and asks for it to be backed with huge pages, again after
// each give-back: the first list a program opens takes all its memory fresh,
// and on a virtual machine the first use of a 4 kB page costs tens of
// microseconds; in 2 MB pages a fresh megabyte costs half as much or less
// (a loop that writes one byte a page: 300 MB in 2.0 to 2.3 s, against 4.8
// to 5.6 s in 4 kB pages, on a busy machine).
//
// Even in huge pages, the first list of 1,000,000 rows spent more time in
// the system, taking its memory, than reading. FillFreeMemoryAhead() has the
// heap's free top filled (its pages made present) on a thread of its own
// that runs only when the processor would otherwise idle, while the user
// logs in: the first list then finds its memory ready, as the later ones
// find what the earlier ones freed. After memory goes back at idle, as much
// is filled again where the next list will take its memory. On a virtual
// machine whose host keeps its own table of the guest's pages, a page the
// system made present still cost its first use by the program (some 10 us a
// 4 kB page, unseen by the system's fault counts: a list's first opening ran
// a tenth to a fifth slower than the next ones); the fill reads a byte of
// every page it makes ready, which pays that too.
#pragma once

#include <cstddef>

// The free memory the heap keeps for the next use when it gives memory back
// (at least: more while it fills ahead).
inline constexpr std::size_t kKeptFreeMemory = std::size_t(64) << 20;

// The most the program fills ahead: a list of 1,000,000 rows read into
// elements takes some 300 MB.
inline constexpr std::size_t kFillAheadAtMost = std::size_t(512) << 20;

// Call it first thing in main (with PinLocalZone): the setting, and the idle
// check, installed with the application object. False when the C library
// refused the setting.
bool KeepFreedMemory();

// Gives the free memory of the heap beyond what it keeps (kKeptFreeMemory,
// or what the program fills ahead when that is more: the filled pages stay)
// back to the system now, and has the fill made whole again where the next
// list will take its memory. Answers whether any went back.
bool GiveBackFreedMemory();

// What the program fills ahead: kFillAheadAtMost, or a sixteenth of the
// machine's memory when that is less.
std::size_t FreeMemoryToFillAhead();

// Call it in main after KeepFreedMemory (once threads may start): starts
// filling `bytes` of the free memory the heap gives out next (its top, at
// the start) in the background and returns at once; after each give-back
// it fills that much again. 0 stops the fill. Nothing is filled when
// KeepFreedMemory was refused.
void FillFreeMemoryAhead(std::size_t bytes = FreeMemoryToFillAhead());

// The bytes the fill asked last has made ready so far.
std::size_t FilledFreeMemory();

// The free memory the heap holds (bytes in free blocks, every arena).
std::size_t HeldFreeMemory();

// The idle check's interval (the default is 5 s); installs the check when
// the application object exists and it is not installed yet.
void SetFreedMemoryCheckInterval(int ms);

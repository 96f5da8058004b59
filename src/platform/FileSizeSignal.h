// Writes past the process's file-size limit (RLIMIT_FSIZE, as `prlimit
// --fsize` or a shared host sets it).
//
// By default the system ends a process whose write goes past the limit with
// SIGXFSZ, without a word: an export of a long list ended the program. The
// program takes the signal itself instead (CatchFileSizeSignal, first thing
// in main): the write then fails with EFBIG ("File too large"), which every
// writer handles as it handles a full disk (the old file stays, the user is
// told), and the signal is counted, so that a writer that cannot see its own
// writes fail (libxlsxwriter writes its temporary files unchecked) learns
// that one did. A program started from this one begins with the system's
// default again.
#pragma once

// Call it first thing in main (with PinLocalZone); the test programs call it
// as the program does. False when the system refused the handler.
bool CatchFileSizeSignal();

// The writes that went past the limit since the program started.
unsigned FileSizeSignals();

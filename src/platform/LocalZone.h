// The program's local time zone as the C library sees it.
//
// While TZ is unset, glibc looks at /etc/localtime again (a stat of the file,
// and a new reading when it changed) on every local-time conversion, and Qt
// converts through the C library for every local QDateTime it builds or moves.
// With 100,000 date-times in a list that look-up is most of the reading time.
// PinLocalZone() names that same default zone in TZ (":/etc/localtime"), so the
// library reads the file once and every conversion gives the result it gave
// before, without the look-up.
#pragma once

#include <QByteArray>

// Puts the default zone file into TZ when TZ is unset; a TZ the user set is
// left as it is. Call it first thing in main, before any thread runs (the
// environment is not safe to change while other threads read it). Answers
// whether TZ was set by this call.
bool PinLocalZone();

// The TZ value PinLocalZone() sets.
QByteArray PinnedLocalZone();

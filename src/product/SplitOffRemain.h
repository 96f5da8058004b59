// Money paid in one go and split off later (pre-received money from a
// customer, a prepayment to a provider) keeps what is left (RemainAmount)
// beside what came in (TotalAmount). What the two documents share: what is
// left is read back from the stored row (their voids, which hold only while
// nothing is split off, are declared with their tables).
#pragma once

#include <QString>
#include <QUuid>

#include "core/Currency.h"
#include "core/Result.h"

class ISqlDataConn;

class TSplitOffRemain {
public:
    // What is left of the row `iid` of `view` now; E_FAIL when it cannot be read.
    static HResult ReadRemain(ISqlDataConn* conn, const QString& view, const QUuid& iid, Currency& remain);
    // True while the stored row still holds all of `total`; false also
    // when it cannot be read.
    static bool NothingSplitOff(ISqlDataConn* conn, const QString& view, const QUuid& iid, Currency total);
};

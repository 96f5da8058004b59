// The total of a column of cells (list footers, status-bar sums, export
// footers). Money is added exactly, in ten-thousandths: a money cell read
// from a book arrives as a floating value and must not be summed as one.
#pragma once

#include <QVariant>

#include "core/Currency.h"

class TColumnTotal {
public:
    // Adds one cell; false (and nothing added) when the value is no number.
    // A cell whose flags say money, or a money value, counts as money.
    bool Add(quint32 flags, const QVariant& value);
    bool IsEmpty() const { return !any_; }
    // Money when any money was added (integers join it), else a floating
    // number when any was added, else a 64-bit integer; an invalid variant
    // when the money total lies outside the money range.
    QVariant Result() const;

private:
    CurrencySum money_;
    __extension__ __int128 integers_ = 0;
    double floats_ = 0;
    bool any_ = false;
    bool anyMoney_ = false;
    bool anyFloat_ = false;
    bool refused_ = false;
};

// What the columns of a printed table hold, read once over all its rows,
// so that each column gets the room its values need: per visible column
// the longest values that must stay on one line (dates, numbers, money),
// the longest words of its texts that are not broken (serial numbers,
// codes), its longest lines, and for a summed column the largest total a
// page can show. Only the few longest of each are kept. The pages after the
// first of one printout reuse what the first page read.
#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "core/CellSetInterfaces.h"

// The few longest texts offered, by a width estimate (a wide character
// counts two): the widest of them on the page is the column's need.
class TLongestTexts {
public:
    static constexpr int Kept = 3;

    void Offer(QStringView text);
    QList<QString> Texts() const;
    bool IsEmpty() const { return count_ == 0; }

    // The width estimate of a text.
    static int Weight(QStringView text);

private:
    QString texts_[Kept];
    int weights_[Kept] = {};
    int count_ = 0;
};

struct TColumnContents {
    QString caption;
    quint32 flags = 0;          // the column's cell flags in the first row
    bool empty = true;          // no row has a value in it
    TLongestTexts wholes;       // dates, numbers and money: one line each
    TLongestTexts words;        // texts' runs that have no place to break
    TLongestTexts lines;        // texts' lines
    QString total;              // a summed column: the sum of its amounts' sizes
};

class TTableContents {
public:
    // The contents of the cell set's visible columns; `continued` (a later
    // page of the same printout) takes what the last reading of the same
    // table with as many rows and columns found.
    static std::shared_ptr<const TTableContents> Of(const Ref<ICellSet>& cellSet, bool continued);

    QList<TColumnContents> Columns;

private:
    void Read(ICellSet& cellSet);
};

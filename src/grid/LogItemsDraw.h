// The entries of a log (IPrintLogEntry items of a collection) drawn on one
// page: per entry a shaded band with its first and second texts and its time,
// then its body wrapped across the width, as many entries as fit from a first
// one on. One object per page and log.
#pragma once

#include <QList>

#include "core/PrintInterfaces.h"

class TPagePaper;

class TLogItemsDraw {
public:
    TLogItemsDraw(TPagePaper& paper, const Ref<ICollection>& log);

    // Draws from range.Top on inside `rectMM`; range.Bottom the last entry placed.
    HResult Draw(TPaperRect& rectMM, TPaperRowRange& range);

private:
    int EntryHeight(const Ref<IPrintLogEntry>& entry, int width);
    void DrawEntry(const Ref<IPrintLogEntry>& entry, int top, int height);

    TPagePaper& paper_;
    Ref<IInterfaceList> items_;
    TPaperRect area_;
    int minLine_ = 1;
    QList<int> heights_;
};

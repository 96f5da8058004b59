/*
 * Places log entries on a page from a given first index on and draws those that fit whole. Draw
 * works in two passes over the collection: EntryHeight measures entries until the next one would
 * overflow the area, then the heights kept in heights_ drive DrawEntry and the separator lines.
 * Draw sets area_ and minLine_ before it calls either helper, and both rely on that. heights_ is
 * only appended to, so an object serves one call of Draw.
 */
#include "grid/LogItemsDraw.h"

#include <QApplication>
#include <QLocale>
#include <QPalette>

#include "grid/PagePaper.h"

namespace {
// Fixed amounts of the layout, in canvas units (tenths of a millimetre).
constexpr int kLogEntryGap = 40;
constexpr int kLogBandPadding = 20;
constexpr int kLogBodyOffset = 31;
}  // namespace

TLogItemsDraw::TLogItemsDraw(TPagePaper& paper, const Ref<ICollection>& log)
    : paper_(paper), items_(log ? log->GetItems() : nullptr)
{
}

// Adds a one-line head, the wrapped body and the gap, with minLine_ as the floor for each text so
// that an empty one still takes up a line. A null entry gets two lines and the gap; DrawEntry
// later leaves that space blank.
int TLogItemsDraw::EntryHeight(const Ref<IPrintLogEntry>& entry, int width)
{
    if (!entry)
        return 2 * minLine_ + kLogEntryGap;
    TPaperRect second{0, 0, width, 0};
    const int head = qMax(minLine_, paper_.DrawTextCanvas(entry->GetSecondText(), second, PaperText::SingleLine | PaperText::Measure));
    TPaperRect body{0, 0, qMax(1, width), 0};
    const int text = qMax(minLine_, paper_.DrawTextCanvas(entry->GetBodyText(), body, PaperText::WordBreak | PaperText::Measure));
    return head + text + kLogEntryGap;
}

HResult TLogItemsDraw::Draw(TPaperRect& rectMM, TPaperRowRange& range)
{
    const int first = qMax(0, range.Top);
    // Set before the early return: one less than the first index tells the caller that nothing was
    // placed.
    range.Bottom = first - 1;
    QPainter* canvas = paper_.GetCanvas();
    if (!canvas)
        return E_FAIL;
    area_ = paper_.RectMMToRect(rectMM);
    minLine_ = qMax(1, paper_.TextHeight(QStringLiteral("Abc")));
    const int count = items_ ? items_->Count() : 0;
    int used = 0;
    for (int i = first; i < count; ++i) {
        const int height = EntryHeight(query<IPrintLogEntry>(items_->Get(i)), area_.Width());
        // With an area 1000 high and entries of 400, 400 and 300, the third would reach 1100, so
        // two are placed. A first entry taller than the area places none.
        if (used + height > area_.Height())
            break;
        used += height;
        heights_ << height;
    }
    int top = area_.Top;
    for (int k = 0; k < heights_.size(); ++k) {
        canvas->drawLine(area_.Left, top, area_.Right, top);
        DrawEntry(query<IPrintLogEntry>(items_->Get(first + k)), top, heights_[k]);
        top += heights_[k];
    }
    if (!heights_.isEmpty())
        canvas->drawLine(area_.Left, top, area_.Right, top);
    // Three entries placed from index 5 on give 7.
    range.Bottom = first + int(heights_.size()) - 1;
    return S_OK;
}

void TLogItemsDraw::DrawEntry(const Ref<IPrintLogEntry>& entry, int top, int height)
{
    if (!entry)
        return;
    QPainter* canvas = paper_.GetCanvas();
    const int letter = paper_.TextHeight(QStringLiteral("A"));
    const QRect band(area_.Left, top + 1, area_.Width(), letter + kLogBandPadding);
    canvas->fillRect(band, QApplication::palette().color(QPalette::Button));
    const QString when = QLocale().toString(entry->GetEntryTime(), QLocale::ShortFormat);
    TPaperRect head{band.left(), band.top(), band.left() + band.width(), band.top() + band.height()};
    paper_.DrawTextCanvas(QStringLiteral("%1:%2 %3").arg(entry->GetFirstText(), entry->GetSecondText(), when), head,
                          PaperText::SingleLine | PaperText::VCentre);
    TPaperRect body{area_.Left, top + letter + kLogBodyOffset, area_.Right, top + height};
    paper_.DrawTextCanvas(entry->GetBodyText(), body, PaperText::WordBreak);
}

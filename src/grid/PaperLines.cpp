/*
 * Breaks a text into lines once, in the constructor, then answers from that fixed layout which
 * lines fit a page and draws them. A caller passes the end that Fitting returns to Draw and starts
 * the next page there.
 */
#include "grid/PaperLines.h"

#include <QPainter>
#include <QTextOption>
#include <cmath>

// Empty text is laid out as a space, so that it still takes up a line.
TPaperLines::TPaperLines(const QString& text, QPainter* canvas, Qt::Alignment alignment, int width)
    : layout_(text.isEmpty() ? QStringLiteral(" ") : text, canvas ? canvas->font() : QFont(),
              canvas ? canvas->device() : nullptr)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setTextOption(option);
    layout_.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(qMax(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout_.endLayout();
}

int TPaperLines::Fitting(int first, int room) const
{
    if (first < 0 || first >= Count())
        return first;
    const qreal top = layout_.lineAt(first).y();
    int end = first;
    while (end < Count()) {
        const QTextLine line = layout_.lineAt(end);
        if (line.y() + line.height() - top > room)
            break;
        ++end;
    }
    return end;
}

int TPaperLines::Draw(QPainter& canvas, int first, int end, const QPointF& at) const
{
    if (first < 0 || end <= first || end > Count())
        return 0;
    // Line positions count from the top of the whole text; subtracting the first line's puts it
    // exactly at `at`.
    const qreal top = layout_.lineAt(first).y();
    for (int i = first; i < end; ++i)
        layout_.lineAt(i).draw(&canvas, at - QPointF(0, top));
    const QTextLine last = layout_.lineAt(end - 1);
    return int(std::ceil(last.y() + last.height() - top));
}

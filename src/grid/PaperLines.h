// A text broken into lines for a width on a page's canvas, drawn a run of
// lines at a time: a block of text that goes on over as many pages as it
// needs, split between lines as a table is split between rows.
#pragma once

#include <QPointF>
#include <QTextLayout>

class QPainter;

class TPaperLines {
public:
    // Lines of `text` in the canvas's font, `width` canvas units wide
    // (words wider than that break inside), placed by `alignment`.
    TPaperLines(const QString& text, QPainter* canvas, Qt::Alignment alignment, int width);
    TPaperLines(const TPaperLines&) = delete;
    TPaperLines& operator=(const TPaperLines&) = delete;

    int Count() const { return layout_.lineCount(); }
    // The end of the longest run of lines from `first` whose height is at
    // most `room` canvas units (`first` when not even one fits).
    int Fitting(int first, int room) const;
    // Draws the lines from `first` up to `end` with the top of the first at
    // `at`; the height drawn, in canvas units.
    int Draw(QPainter& canvas, int first, int end, const QPointF& at) const;

private:
    QTextLayout layout_;
};

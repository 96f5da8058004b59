/*
 * Small routines for column layouts and integer lists: a checked swap, whole copies and a
 * line-by-line integer parser.
 */
#include "core/CellColumn.h"

#include <QRegularExpression>

void ExchangeCellColumns(TCellColumns& columns, int i, int j)
{
    if (i < 0 || j < 0 || i >= columns.size() || j >= columns.size())
        return;
    columns.swapItemsAt(i, j);
}

void CopyIntegerArray(const TIntegerArray& source, TIntegerArray& target)
{
    target = source;
}

void CopyCellColumns(const TCellColumns& source, TCellColumns& target)
{
    target = source;
}

bool TextToIntegerArray(const QString& text, TIntegerArray& out)
{
    out.clear();
    if (text.isEmpty())
        return true;
    // The pair \r\n comes first in the pattern so that it counts as one break, not two.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A final line break ends the last line; it does not start another.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    out.fill(0, lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        bool ok = false;
        const int v = lines[i].trimmed().toInt(&ok, 10);
        if (!ok)
            return false;
        out[i] = v;
    }
    return true;
}

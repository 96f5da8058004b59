/*
 * Lays a money amount out in a row of ruled digit cells and paints it. CurrencyText turns the
 * value into text, or into asterisks when it does not fit, and CurrencyCellTexts deals the
 * characters out to the cells. DrawCurrencyCells fills the ground, rules the lines, and then
 * places the symbol and the characters using the shared geometry. The decimal point gets no cell
 * of its own: a ruled line stands for it.
 */
#include "core/CellDraw.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

TCurrencyCellGeometry CurrencyCellGeometry(const QRect& rect, const TCurrencyViewOption& option)
{
    TCurrencyCellGeometry g;
    const int n = qMax(1, option.CellCount);
    const int w = option.LineWidth;
    const int width = rect.width();
    // A width of 100 with 10 cells and 1-pixel lines leaves 91 for the cells: 9 each, and the
    // remaining 1 goes to the first.
    const int inner = width - (n - 1) * w;
    g.cellWidth = qMax(0, inner / n);
    g.extra = qMax(0, inner - n * g.cellWidth);
    return g;
}

namespace {

// The formatted text and its length in cells as the drawing lays it out.
QString CurrencyText(Currency value, const TCurrencyViewOption& option, int& used)
{
    const int n = qMax(1, option.CellCount);
    const int d = qBound(0, option.Decimals, 4);
    // The point is in the text but takes no cell, so n cells hold n + p characters.
    const int p = d > 0 ? 1 : 0;
    // At the very ends of the range rounding up leaves it: shown unrounded.
    Currency shown = value;
    value.TryRounded(d, shown);
    if (value < Currency() && !option.ShowMinus)
        shown = -shown;
    const std::int64_t raw = shown.Raw();
    const bool negative = raw < 0;
    const std::int64_t absRaw = negative ? -raw : raw;
    // The raw value counts ten-thousandths. For 1234.5 with two decimals it is 12345000: units
    // 1234, fraction 5000, scale 100, text "1234.50".
    std::int64_t units = absRaw / 10000;
    std::int64_t fraction = absRaw % 10000;
    QString text = (negative ? QStringLiteral("-") : QString()) + QString::number(units);
    if (d > 0) {
        std::int64_t scale = 1;
        for (int i = d; i < 4; ++i)
            scale *= 10;
        text += QLatin1Char('.') + QStringLiteral("%1").arg(fraction / scale, d, 10, QLatin1Char('0'));
    }
    int m = text.size();
    if (option.Symbol.isEmpty()) {
        // With 10 cells and 2 decimals 11 characters fit: 12345678.90 is shown, 123456789.00 turns
        // into asterisks. A minus sign takes a cell too.
        if (n + p - m < 0) {
            text = QString(n - d, QLatin1Char('*')) + (d > 0 ? QStringLiteral(".") : QString()) + QString(d, QLatin1Char('*'));
            m = n + p;
        }
    } else if (n + p - m < 1) {
        // With a symbol one cell must stay free for it, so the asterisks are one fewer.
        text = QString(qMax(0, n - d - 1), QLatin1Char('*')) + (d > 0 ? QStringLiteral(".") : QString()) +
               QString(d, QLatin1Char('*'));
        m = n + p - 1;
    }
    used = m;
    return text;
}

}  // namespace

QStringList CurrencyCellTexts(Currency value, const TCurrencyViewOption& option)
{
    const int n = qMax(1, option.CellCount);
    const int d = qBound(0, option.Decimals, 4);
    QStringList cells;
    for (int i = 0; i < n; ++i)
        cells << QString();
    // Tests the value before rounding, so a small amount that rounds to 0.00 is still shown.
    if (option.HideZero && value.IsZero())
        return cells;
    int used = 0;
    const QString text = CurrencyText(value, option, used);
    const int dot = d > 0 ? text.indexOf(QLatin1Char('.')) : text.size();
    const QString whole = text.left(dot);
    const QString decimals = d > 0 ? text.mid(dot + 1) : QString();
    // Decimals into the last d cells, the rest right-aligned before them.
    for (int i = 0; i < decimals.size() && i < d; ++i)
        cells[n - d + i] = decimals.at(i);
    // In 10 cells "1234.50" puts 5 and 0 into cells 8 and 9 and 1 to 4 into cells 4 to 7; cells 0
    // to 3 stay blank.
    int cell = n - d - 1;
    for (int i = whole.size() - 1; i >= 0 && cell >= 0; --i, --cell)
        cells[cell] = whole.at(i);
    return cells;
}

void DrawCurrencyCells(QPainter& painter, const QRect& rect, const TCurrencyViewOption& option, Currency value)
{
    const int n = qMax(1, option.CellCount);
    const int w = option.LineWidth;
    const int d = qBound(0, option.Decimals, 4);
    const int p = d > 0 ? 1 : 0;
    const TCurrencyCellGeometry g = CurrencyCellGeometry(rect, option);
    painter.save();
    QColor back = option.BackColor.isValid() ? option.BackColor : QApplication::palette().color(QPalette::Base);
    if (value < Currency() && option.UseNegativeColor)
        back = option.NegativeColor;
    painter.fillRect(rect, back);
    for (int i = 1; i < n; ++i) {
        // The line fills the gap just left of cell i.
        const int x = rect.left() + g.extra + i * (g.cellWidth + w) - w;
        QColor colour;
        // With 10 cells and 2 decimals the decimal line is at 8 and the thousand lines are at 5
        // and 2. Without decimals i never reaches n, so there is no decimal line.
        if (i == n - d)
            colour = option.DecimalLineColor;
        else if ((n - d - i) % 3 != 0)
            colour = option.LineColor;
        else
            colour = option.ThousandLineColor;
        painter.fillRect(QRect(x, rect.top(), w, rect.height()), colour);
    }
    if (option.HideZero && value.IsZero()) {
        painter.restore();
        return;
    }
    painter.setFont(option.Font);
    const QFontMetrics metrics(option.Font);
    const int textHeight = metrics.height();
    int y = 0;
    if (option.VerticalAlign == 1)
        y = (rect.height() - textHeight) / 2 + 1;
    else if (option.VerticalAlign == 2)
        y = rect.height() - textHeight;
    const int zero = metrics.horizontalAdvance(QLatin1Char('0'));
    const QStringList cells = CurrencyCellTexts(value, option);
    if (!option.Symbol.isEmpty()) {
        int used = 0;
        CurrencyText(value, option, used);
        // The blank cells before the number. "1234.50" uses 7 of 11 characters, which leaves 4, so
        // the symbol goes into cell 3, right before the first digit, unless it is kept at the
        // left.
        const int free = n + p - used;
        const int symbolWidth = metrics.horizontalAdvance(option.Symbol);
        int cell = (option.SymbolAtLeft || free == 1) ? 0 : qMax(0, free - 1);
        const int left = cell == 0 ? rect.left() + (g.cellWidth - symbolWidth) / 2 + g.extra / 2
                                   : g.CellLeft(cell, rect.left(), w) + (g.cellWidth - symbolWidth) / 2;
        painter.drawText(QPoint(left, rect.top() + y + metrics.ascent()), option.Symbol);
    }
    for (int k = 0; k < n; ++k) {
        if (cells[k].isEmpty())
            continue;
        // Every character is centred by the width of "0", so the digits of rows drawn below each
        // other line up.
        const int left = g.CellLeft(k, rect.left(), w) + (g.CellWidth(k) - zero) / 2;
        painter.drawText(QPoint(left, rect.top() + y + metrics.ascent()), cells[k]);
    }
    painter.restore();
}

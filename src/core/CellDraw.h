// Drawing of cells: money into ruled digit cells as on accounting paper.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "core/Currency.h"

class QPainter;

struct TCurrencyViewOption {
    int Decimals = 2;
    int LineWidth = 1;
    int CellCount = 10;
    bool UseNegativeColor = false;
    QColor NegativeColor = QColor(255, 0, 0);
    QColor BackColor;  // the window colour when invalid
    QColor DecimalLineColor = QColor(255, 0, 0);
    QColor ThousandLineColor = QColor(0, 0, 0);
    QColor LineColor = QColor(192, 192, 192);
    QFont Font;
    bool HideZero = false;
    bool ShowMinus = true;
    QString Symbol;
    int VerticalAlign = 1;  // 0 top, 1 centre, 2 bottom
    bool SymbolAtLeft = false;
};

// Geometry of the digit cells of a rectangle: cell k spans [Left(k), Left(k) + Width(k)).
struct TCurrencyCellGeometry {
    int cellWidth = 0;
    int extra = 0;  // remainder given to the first cell
    int CellLeft(int k, int left, int lineWidth) const { return k == 0 ? left : left + extra + k * (cellWidth + lineWidth); }
    int CellWidth(int k) const { return k == 0 ? cellWidth + extra : cellWidth; }
};
TCurrencyCellGeometry CurrencyCellGeometry(const QRect& rect, const TCurrencyViewOption& option);

// The characters of the digit cells, one entry per cell (empty when the cell
// stays blank), for `value` under `option`, without the symbol.
QStringList CurrencyCellTexts(Currency value, const TCurrencyViewOption& option);

// Paints `value` into the digit cells of `rect`.
void DrawCurrencyCells(QPainter& painter, const QRect& rect, const TCurrencyViewOption& option, Currency value);

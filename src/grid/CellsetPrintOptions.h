// The print options of one table: its title, body font size, page totals,
// footer and remarks. The table's print operation keeps them; the options
// frame beside the preview edits them.
#pragma once

#include <QString>

struct TCellsetPrintOptions {
    QString Caption;       // empty: the table's own caption
    int FontSizeKind = 2;  // 0..4: 13, 12, 11, 10, 9 points
    bool PrintRemarks = true;
    bool PageTotals = false;
    bool PrintFooter = true;
    QString Remarks;

    // The body size of a font size kind; 11 for kinds out of range.
    static int FontSizeOf(int kind)
    {
        static const int sizes[] = {13, 12, 11, 10, 9};
        return kind >= 0 && kind < 5 ? sizes[kind] : 11;
    }
};

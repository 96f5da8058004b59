// A column of a grid layout, and the array routines the grid layer uses on
// layouts and integer lists.
#pragma once

#include <QList>
#include <QString>

struct TCellColumn {
    QString Caption;         // the caption the source gives the column
    QString DisplayCaption;  // the caption the user gave it; empty when none
    int SourceIndex = 0;     // the column's index in the source
    bool Visible = true;
};

using TCellColumns = QList<TCellColumn>;
using TIntegerArray = QList<int>;

void ExchangeCellColumns(TCellColumns& columns, int i, int j);
void CopyIntegerArray(const TIntegerArray& source, TIntegerArray& target);
void CopyCellColumns(const TCellColumns& source, TCellColumns& target);
// One decimal integer per line. False at the first line that is not one: the
// lines before it are filled, the rest stay 0. An empty text gives an empty
// array and true.
bool TextToIntegerArray(const QString& text, TIntegerArray& out);

/*
 * Keeps a line edit's minimum width in step with its text, measured once at the call and again on
 * each textChanged.
 */
#include "grid/WholeTextBox.h"

#include <algorithm>

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

void FitWholeText(QLineEdit* box, int mostWidth)
{
    const QString text = box->text();
    QStyleOptionFrame option;
    option.initFrom(box);
    const int textWidth = box->fontMetrics().horizontalAdvance(text) + 2 * box->fontMetrics().averageCharWidth();
    const QSize frame = box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(textWidth, box->fontMetrics().height()), box);
    // Only the minimum is set: a layout may still give more, and shorter text lowers it again.
    box->setMinimumWidth(std::min(frame.width(), mostWidth));
    // What the user types stays where he types it.
    if (!box->hasFocus())
        box->setCursorPosition(0);
}

}  // namespace

void KeepTextWhole(QLineEdit* box, int mostWidth)
{
    if (!box)
        return;
    // The box is also the context, so the connection ends before its pointer could dangle.
    QObject::connect(box, &QLineEdit::textChanged, box, [box, mostWidth] { FitWholeText(box, mostWidth); });
    FitWholeText(box, mostWidth);
}

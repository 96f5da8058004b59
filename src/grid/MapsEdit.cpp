/*
 * Replaces full-width characters one for one with half-width ones, so the text keeps its length.
 * The static MapText works on a copy, and losing the focus writes the result back into the edit.
 */
#include "grid/MapsEdit.h"

#include <QFocusEvent>

TMapsEdit::TMapsEdit(QWidget* parent) : QLineEdit(parent) {}

QString TMapsEdit::MapText(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u == 0x3000)
            c = QLatin1Char(' ');
        else if (u == 0x3002 || u == 0xFF0E)
            c = QLatin1Char('.');
        else if (u == 0xFF0A)
            c = QLatin1Char('*');
        else if (u == 0xFF0B)
            c = QLatin1Char('+');
        else if (u == 0xFF0D)
            c = QLatin1Char('-');
        else if (u == 0xFF0F)
            c = QLatin1Char('/');
        else if (u >= 0xFF10 && u <= 0xFF19)
            c = QChar(char16_t(u'0' + (u - 0xFF10)));
    }
    return out;
}

void TMapsEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    const QString mapped = MapsText();
    // setText moves the cursor and clears the undo history, so it is called just when the mapping
    // changed something.
    if (mapped != text())
        setText(mapped);
}

#include "moc_MapsEdit.cpp"

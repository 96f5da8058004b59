/*
 * A line edit for whole numbers: the text is read by ReadWholeNumber and limited by Clamped
 * whenever the value is asked for, and is rewritten to that value when the field loses focus.
 */
#include "grid/IntEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/FormatRoutines.h"
#include "core/WidgetRoutines.h"
#include "grid/MapsEdit.h"

namespace {

// The text as a whole number: an integer, else a floating number rounded
// half away from zero; numbers past 64 bits are capped at its ends.
bool ReadWholeNumber(const QString& text, qint64& out)
{
    const QString t = TMapsEdit::MapText(text).trimmed();
    bool ok = false;
    const qint64 whole = t.toLongLong(&ok);
    if (ok) {
        out = whole;
        return true;
    }
    double d = 0;
    if (!TryTextToFloat(t, d))
        return false;
    const double rounded = std::round(d);
    constexpr double limit = 9.0e18;
    // The cap of 9.0e18 lies below the 64-bit limit of about 9.22e18, because casting a double
    // that does not fit is undefined.
    out = rounded >= limit ? static_cast<qint64>(limit) : rounded <= -limit ? -static_cast<qint64>(limit) : static_cast<qint64>(rounded);
    return true;
}

}  // namespace

TIntEdit::TIntEdit(QWidget* parent) : QLineEdit(parent) {}

int TIntEdit::Clamped(qint64 value) const
{
    // The limits are ordered first because std::clamp needs low before high: 10 and 1 still mean 1
    // to 10. Without a range, 5000000000 comes back as 2147483647.
    if (HasRange())
        value = std::clamp<qint64>(value, std::min(min_, max_), std::max(min_, max_));
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int TIntEdit::Value() const
{
    qint64 v = 0;
    // Unreadable text counts as min_; HasNumberText tells the two cases apart.
    return ReadWholeNumber(text(), v) ? Clamped(v) : min_;
}

void TIntEdit::SetValue(int value)
{
    setText(QString::number(Clamped(value)));
}

bool TIntEdit::HasNumberText() const
{
    qint64 v = 0;
    return ReadWholeNumber(text(), v);
}

void TIntEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // With the left button down the click is placing the cursor, so the text is not selected.
    if (autoSelect_ && !(QApplication::mouseButtons() & Qt::LeftButton))
        selectAll();
}

void TIntEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (IsWindowActivationFocus(event))
        return;
    // An empty field stays empty; Value would otherwise put min_ into it.
    if (text().trimmed().isEmpty())
        return;
    const QString held = QString::number(Value());
    if (held != text())
        setText(held);
}

#include "moc_IntEdit.cpp"

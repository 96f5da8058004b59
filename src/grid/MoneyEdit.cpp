/*
 * Turns text into exact amounts and back, and paints the edit in two ways depending on the focus.
 * Reading goes through ParseText, which tries ReadScaledMoney on the text as typed, then on its
 * half-width form, then on the result of the expression evaluator; writing goes through
 * AmountText. The number in the text is relative to unit_, so it must be parsed with the unit it
 * was written in. With the focus the base class paints the text in the palette's colour; without
 * it PaintAmount draws DisplayText itself.
 */
#include "grid/MoneyEdit.h"

#include <QFocusEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "core/FormatRoutines.h"
#include "grid/ExpressionEvaluator.h"
#include "grid/MapsEdit.h"

namespace {

// 10^13 yuan in ten-thousandths: a computed result at or past it has lost
// digits to floating arithmetic (15 significant digits).
constexpr std::int64_t kComputedMoneyLimit = 100000000000000000LL;
constexpr std::int64_t kTenThousandRaw = 100000000LL;  // ten thousand yuan

// Appends one decimal digit to a non-negative value. The limit is tested before multiplying, since
// signed overflow is undefined: 922337203685477580 still takes a 7, which gives INT64_MAX, but
// refuses an 8. On false the value is unchanged.
bool AppendMoneyDigit(std::int64_t& value, int digit)
{
    if (value > (INT64_MAX - digit) / 10)
        return false;
    value = value * 10 + digit;
    return true;
}

bool IsMoneyTextDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads a decimal number: blanks around, a sign, digits with ',' between
// groups of three (unless ',' is the user's decimal point), one decimal point
// ('.' or the user's), an exponent ("e-5", as computed results may carry).
// `raw` is the number times 10^shift in ten-thousandths, rounded half away
// from zero; false when the text is no such number or the result leaves the
// money range.
bool ReadScaledMoney(const QString& text, int shift, std::int64_t& raw)
{
    const QString t = text.trimmed();
    const QString localePoint = QLocale().decimalPoint();
    // A decimal point of more than one character cannot be matched against a single QChar, so '.'
    // stands in for it.
    const QChar userPoint = localePoint.size() == 1 ? localePoint[0] : QLatin1Char('.');
    const bool commaGroups = userPoint != QLatin1Char(',');
    const qsizetype n = t.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');

    QString digits;
    int fracDigits = 0;
    bool point = false;
    bool grouped = false;
    int sinceComma = 0;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (IsMoneyTextDigit(c)) {
            digits.append(c);
            if (point)
                ++fracDigits;
            else
                ++sinceComma;
        } else if (c == QLatin1Char('.') || c == userPoint) {
            // Tested before the comma branch, so a ',' that is the user's decimal point ends up
            // here. '.' and the user's point count as the same point, and a second one of either
            // kind is refused.
            if (point || (grouped && sinceComma != 3))
                return false;
            point = true;
        } else if (c == QLatin1Char(',') && commaGroups && !point) {
            // The first group may have one to three digits, each later one exactly three: "1,234"
            // passes, "1234,567" and "12,34,567" do not. The last group is checked at the point or
            // after the loop.
            if (digits.isEmpty() || sinceComma > 3 || (grouped && sinceComma != 3))
                return false;
            grouped = true;
            sinceComma = 0;
        } else {
            break;
        }
    }
    if (digits.isEmpty() || (grouped && !point && sinceComma != 3))
        return false;
    int exponent = 0;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        bool expNegative = false;
        if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
            expNegative = t[i++] == QLatin1Char('-');
        bool expDigits = false;
        for (; i < n && IsMoneyTextDigit(t[i]); ++i) {
            expDigits = true;
            // Stops growing at six digits, which keeps the int from overflowing; the range tests
            // below deal with exponents that large.
            if (exponent < 100000)
                exponent = exponent * 10 + (t[i].unicode() - '0');
        }
        if (!expDigits)
            return false;
        if (expNegative)
            exponent = -exponent;
    }
    if (i != n)
        return false;

    qsizetype first = 0;
    while (first < digits.size() && digits[first] == QLatin1Char('0'))
        ++first;
    // Leading zeros must go before the length is compared with the 19 digits of INT64_MAX, or
    // "000…01" would be refused for its length.
    digits = digits.mid(first);
    std::int64_t value = 0;
    // "12.5" gives the digits 125 with one decimal: in yuan the power is 0 - 1 + 4 = 3 and raw is
    // 125000; in ten thousands the shift adds 4 and raw is 1250000000.
    const int power = exponent - fracDigits + 4 + shift;  // of 10, on the digits as a whole number
    if (power >= 0) {
        if (!digits.isEmpty() && digits.size() + power > 19)
            return false;
        for (QChar c : digits)
            if (!AppendMoneyDigit(value, c.unicode() - '0'))
                return false;
        for (int k = 0; k < power && value != 0; ++k)
            if (!AppendMoneyDigit(value, 0))
                return false;
    } else {
        // A negative power cuts digits off the end. "1.23456" has power -1, so 12345 is kept and
        // the 6 that follows rounds it up to 12346. When keep is negative the number is below a
        // tenth of the smallest step and stays 0.
        const qsizetype keep = digits.size() + power;
        if (keep >= 0) {
            for (qsizetype k = 0; k < keep; ++k)
                if (!AppendMoneyDigit(value, digits[k].unicode() - '0'))
                    return false;
            if (digits[keep] >= QLatin1Char('5')) {
                if (value == INT64_MAX)
                    return false;
                ++value;
            }
        }
    }
    // value lies between 0 and INT64_MAX, so negating it cannot overflow.
    raw = negative ? -value : value;
    return true;
}

int MoneyUnitShift(TMoneyUnit unit)
{
    return unit == Mu_Ten_thousand ? 4 : 0;
}

// The amount in units of ten thousand yuan, exact: up to eight decimals.
QString TenThousandsText(Currency yuan)
{
    const std::int64_t raw = yuan.Raw();
    // Adding 1 before the negation and again after it, in unsigned arithmetic, gives the magnitude
    // of INT64_MIN too, which has no positive counterpart in 64 signed bits.
    const std::uint64_t magnitude = raw < 0 ? static_cast<std::uint64_t>(-(raw + 1)) + 1 : static_cast<std::uint64_t>(raw);
    QString s = QString::number(magnitude / kTenThousandRaw);
    if (const std::uint64_t frac = magnitude % kTenThousandRaw) {
        // Padding to eight digits keeps the zeros after the point: 10005 yuan is raw 100050000,
        // the remainder 50000 becomes "00050000", and the text is "1.0005". The loop ends because
        // the remainder is not 0.
        QString decimals = QStringLiteral("%1").arg(frac, 8, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        s += QLatin1Char('.') + decimals;
    }
    return raw < 0 ? QLatin1Char('-') + s : s;
}

}  // namespace

TMoneyEdit::TMoneyEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        // The red or black font belongs to typing; without the focus PaintAmount picks its own
        // pen, and the update below is what shows a text set by the program.
        if (hasFocus())
            UpdateFontColour();
        update();
    });
}

// ---- Reading and writing ------------------------------------------------------

bool TMoneyEdit::IsPlainAmount(const QString& text, TMoneyUnit unit)
{
    std::int64_t raw = 0;
    return ReadScaledMoney(text, MoneyUnitShift(unit), raw);
}

// Tries the cheapest reading first and leaves `yuan` untouched when every one fails. Arithmetic is
// computed on the number as shown and scaled afterwards: "1.5*2" in ten thousands gives 3, which
// is 30000 yuan.
bool TMoneyEdit::ParseText(const QString& text, TMoneyUnit unit, Currency& yuan)
{
    const int shift = MoneyUnitShift(unit);
    std::int64_t raw = 0;
    bool ok = ReadScaledMoney(text, shift, raw);
    const QString mapped = ok ? text : TMapsEdit::MapText(text);
    if (!ok && mapped != text)
        ok = ReadScaledMoney(mapped, shift, raw);
    if (!ok) {
        QString result;
        ok = EvaluateExpression(mapped, result) && ReadScaledMoney(result, shift, raw) && raw < kComputedMoneyLimit
             && raw > -kComputedMoneyLimit;
    }
    if (ok)
        yuan = Currency::FromRaw(raw);
    return ok;
}

bool TMoneyEdit::ParseText(const QString& text, Currency& amount)
{
    return ParseText(text, Mu_Default, amount);
}

QString TMoneyEdit::AmountText(Currency yuan, TMoneyUnit unit)
{
    if (yuan.IsZero())
        return QString();
    return unit == Mu_Ten_thousand ? TenThousandsText(yuan) : yuan.ToPlainString();
}

QString TMoneyEdit::UnitText(TMoneyUnit unit)
{
    return unit == Mu_Ten_thousand ? QStringLiteral("万元") : QStringLiteral("元");
}

Currency TMoneyEdit::Value() const
{
    Currency yuan;
    return ParseText(text(), unit_, yuan) ? yuan : Currency();
}

void TMoneyEdit::SetValue(Currency value)
{
    setText(AmountText(value, unit_));
}

bool TMoneyEdit::HasAmountText() const
{
    Currency yuan;
    // Empty text is tested apart, because AmountText writes an amount of 0 as an empty text and
    // that has to count as valid.
    return text().trimmed().isEmpty() || ParseText(text(), unit_, yuan);
}

void TMoneyEdit::SetMoneyUnit(TMoneyUnit unit)
{
    if (unit == unit_)
        return;
    Currency yuan;
    // Parsed while unit_ is still the old unit; after the change the same digits would mean
    // another amount. "1.5" in ten thousands becomes "15000" in yuan.
    const bool amount = ParseText(text(), unit_, yuan);
    unit_ = unit;
    if (amount)
        SetValue(yuan);
    update();
    emit MoneyUnitChanged(unit_);
}

void TMoneyEdit::SetListLook(bool on)
{
    listLook_ = on;
    update();
}

void TMoneyEdit::SetShowMoneyUnit(bool show)
{
    if (show == showUnit_)
        return;
    showUnit_ = show;
    // The frame already takes its width at the right edge, so the margin is the box less the frame
    // and the text ends where the box begins.
    setTextMargins(0, 0, show ? kUnitBoxWidth - FrameWidth() : 0, 0);
    update();
}

// Text that cannot be read is returned as it is, so PaintAmount can show it in red. The list look
// applies to yuan only, and without the unit box the amount is given in yuan whatever unit_ is.
QString TMoneyEdit::DisplayText() const
{
    const QString t = text();
    if (t.trimmed().isEmpty())
        return QString();
    Currency yuan;
    if (!ParseText(t, unit_, yuan))
        return t;
    if (listLook_ && unit_ == Mu_Default)
        return FormatMoney(yuan, 2, 2);
    if (!showUnit_)
        return yuan.ToPlainString();
    if (unit_ == Mu_Ten_thousand)
        return TenThousandsText(yuan);
    return FormatMoney(yuan, 2, 2);
}

// ---- Colours and painting -----------------------------------------------------

int TMoneyEdit::FrameWidth() const
{
    if (!hasFrame())
        return 0;
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    return style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, this);
}

QRect TMoneyEdit::UnitBoxRect() const
{
    if (!showUnit_)
        return QRect();
    const int fw = FrameWidth();
    // Leaves the frame free: a control 200 wide with a frame of 1 has its box from x 170, 29 wide.
    return QRect(width() - kUnitBoxWidth, fw, kUnitBoxWidth - fw, height() - 2 * fw);
}

bool TMoneyEdit::InUnitBox(const QPoint& pos) const
{
    // The top 4 pixels of a framed control belong to its border.
    return showUnit_ && pos.x() >= width() - kUnitBoxWidth && pos.x() < width() && (!hasFrame() || pos.y() >= 4);
}

void TMoneyEdit::SetFontColour(const QColor& colour)
{
    // Setting a palette makes the widget restyle and repaint, so an unchanged colour, the usual
    // case on a keystroke, returns here.
    if (palette().color(QPalette::Text) == colour)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Text, colour);
    setPalette(pal);
}

// Uses the plain reading only, so arithmetic and full-width digits are red while they are typed.
// PaintAmount asks HasAmountText instead, which accepts them, and they turn black once the focus
// leaves.
void TMoneyEdit::UpdateFontColour()
{
    const QString t = text();
    SetFontColour(t.trimmed().isEmpty() || IsPlainAmount(t, unit_) ? QColor(Qt::black) : QColor(Qt::red));
}

void TMoneyEdit::focusInEvent(QFocusEvent* event)
{
    UpdateFontColour();
    QLineEdit::focusInEvent(event);
    update();
}

void TMoneyEdit::focusOutEvent(QFocusEvent* event)
{
    // Takes the red out of the palette, which would otherwise outlast the typing it refers to.
    SetFontColour(Qt::black);
    QLineEdit::focusOutEvent(event);
    update();
}

void TMoneyEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // Another style can have another frame width, which the text margin was computed from.
    if (event->type() == QEvent::StyleChange && showUnit_)
        setTextMargins(0, 0, kUnitBoxWidth - FrameWidth(), 0);
}

void TMoneyEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        // Opened after the base class has finished, because a widget takes one active painter at a
        // time; the box then lies over the text the base class drew.
        QPainter painter(this);
        PaintUnitBox(painter);
        return;
    }
    QPainter painter(this);
    PaintAmount(painter);
    PaintUnitBox(painter);
}

void TMoneyEdit::PaintAmount(QPainter& painter)
{
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &painter, this);
    // The style's contents rectangle knows nothing of the text margins; taking them off keeps the
    // amount clear of the unit box.
    const QRect client = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
    painter.fillRect(client, palette().brush(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base));
    const QString shown = DisplayText();
    if (shown.isEmpty())
        return;
    QFont f = font();
    // A font set in pixels reports a point size of -1, so its pixel size is enlarged instead.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() + 2);
    else
        f.setPixelSize(f.pixelSize() + 3);
    f.setBold(false);
    painter.setFont(f);
    painter.setPen(HasAmountText() ? QColor(Qt::black) : QColor(Qt::red));
    painter.drawText(client.adjusted(0, -2, -2, 2), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void TMoneyEdit::PaintUnitBox(QPainter& painter)
{
    if (!showUnit_)
        return;
    const QRect box = UnitBoxRect();
    painter.fillRect(box, palette().brush(QPalette::Base));
    painter.setFont(font());
    painter.setPen(QColor(192, 220, 192));
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, UnitText(unit_));
}

// ---- The unit box -------------------------------------------------------------

void TMoneyEdit::mousePressEvent(QMouseEvent* event)
{
    // The four mouse handlers share this test, so a press, drag or release over the box neither
    // moves the caret nor selects text. Accepting the event keeps it from the parent.
    if (InUnitBox(event->position().toPoint())) {
        event->accept();  // the border: no caret moves there
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TMoneyEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (InUnitBox(event->position().toPoint())) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void TMoneyEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (InUnitBox(event->position().toPoint())) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TMoneyEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (InUnitBox(event->position().toPoint())) {
        event->accept();
        // SetMoneyUnit converts the text, so a double click changes the number shown and keeps the
        // amount.
        SetMoneyUnit(unit_ == Mu_Default ? Mu_Ten_thousand : Mu_Default);
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

#include "moc_MoneyEdit.cpp"

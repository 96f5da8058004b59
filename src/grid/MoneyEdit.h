// The money edit of the document forms. The user types an amount with
// half-width or full-width characters, or arithmetic ("1200*3+500",
// "max(300,450)+0") that the expression evaluator computes; the amount can
// be shown in yuan or in units of ten thousand yuan, switched by a double
// click on the unit box at the right edge. Text that is not an amount turns
// red while the control has the focus; without the focus the control shows
// the amount formatted (and text that is still no amount in red, so that a
// refused entry is never mistaken for an empty one).
//
// The amount lives only in the text: every read parses it, every write
// formats it. Amounts are exact to the ten-thousandth of a yuan in both units:
// in units of ten thousand the text carries up to eight decimals.
#pragma once

#include <QLineEdit>

#include "core/Currency.h"

enum TMoneyUnit {
    Mu_Default,       // yuan, "元"
    Mu_Ten_thousand,  // ten thousand yuan, "万元"
};

class TMoneyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMoneyEdit(QWidget* parent = nullptr);

    bool ShowMoneyUnit() const { return showUnit_; }
    // Shows or hides the unit box at the right edge.
    void SetShowMoneyUnit(bool show);
    // Without the focus, shows the amount as lists and plans show money
    // (grouped, two decimals); the text, and so the amount, stays exact.
    void SetListLook(bool on);
    TMoneyUnit MoneyUnit() const { return unit_; }
    // Switches the shown unit and keeps the amount: the number in the text
    // changes. Text that is no amount stays as it was typed.
    void SetMoneyUnit(TMoneyUnit unit);

    // The amount in yuan, whatever the unit; 0 when the text is no amount.
    Currency Value() const;
    // Writes the amount in the shown unit; 0 gives an empty text.
    void SetValue(Currency value);
    // True when the text is empty or reads as an amount. A form checks this
    // before it stores Value, which reads refused text as 0.
    bool HasAmountText() const;

    // The text read as an amount in yuan: a plain amount in the user's
    // number format ('.' always accepted), else that after the full-width
    // mapping, else the value of the mapped text as arithmetic. Amounts past
    // the money range, and computed results of 10^13 yuan or more (where
    // floating arithmetic no longer keeps the fen), are refused.
    static bool ParseText(const QString& text, Currency& amount);
    // The same for a text in the given unit; `yuan` is the amount in yuan.
    static bool ParseText(const QString& text, TMoneyUnit unit, Currency& yuan);
    // Only the plain reading, without mapping or arithmetic: the test of the
    // red font while typing.
    static bool IsPlainAmount(const QString& text, TMoneyUnit unit);
    // The text written for an amount: no thousands separators, as many
    // decimals as needed ("1234.5"; "0.12345" in ten thousands), 0 as "".
    static QString AmountText(Currency yuan, TMoneyUnit unit);
    // "元" or "万元".
    static QString UnitText(TMoneyUnit unit);

    // What the control paints without the focus.
    QString DisplayText() const;
    // The unit box, in the control's coordinates (empty when not shown).
    QRect UnitBoxRect() const;
    static constexpr int kUnitBoxWidth = 30;

signals:
    void MoneyUnitChanged(TMoneyUnit unit);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool InUnitBox(const QPoint& pos) const;
    int FrameWidth() const;
    void SetFontColour(const QColor& colour);
    void UpdateFontColour();
    void PaintUnitBox(QPainter& painter);
    void PaintAmount(QPainter& painter);

    bool showUnit_ = false;
    bool listLook_ = false;
    TMoneyUnit unit_ = Mu_Default;
};

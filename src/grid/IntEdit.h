// An edit that holds a whole number kept within a range (months of a loan,
// days of a term). Full-width digits are read like half-width ones; a number
// with decimals is rounded. Leaving the control writes back the number it
// holds, so a value past the range or text that is no number is corrected
// where the user sees it instead of being stored silently otherwise.
#pragma once

#include <QLineEdit>

class TIntEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TIntEdit(QWidget* parent = nullptr);

    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    // Equal bounds mean no range.
    void SetMinValue(int value) { min_ = value; }
    void SetMaxValue(int value) { max_ = value; }
    bool HasRange() const { return min_ != max_; }

    // The text as an integer, else as a floating number rounded half away
    // from zero, clamped to the range (and to the 32-bit range); MinValue when
    // the text is no number.
    int Value() const;
    // Writes the value clamped to the range as decimal text.
    void SetValue(int value);
    // True when the text is a number (whatever its range).
    bool HasNumberText() const;

    // Entering the control other than with the mouse selects the whole text.
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool on) { autoSelect_ = on; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int Clamped(qint64 value) const;

    int min_ = 0;
    int max_ = 0;
    bool autoSelect_ = true;
};

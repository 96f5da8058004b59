// A plain edit whose text is brought from full-width to half-width characters
// when the user leaves it: Chinese input methods type "１２３．５" where the
// program wants "123.5".
#pragma once

#include <QLineEdit>

class TMapsEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMapsEdit(QWidget* parent = nullptr);

    // The text with full-width characters mapped to half-width ones.
    QString MapsText() const { return MapText(text()); }

    // The full-width mapping shared by the number edits: the ideographic space
    // becomes a blank, the ideographic and full-width full stops ".", the
    // full-width "*", "+", "-", "/" and digits their half-width forms; every
    // other character stays.
    static QString MapText(const QString& text);

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

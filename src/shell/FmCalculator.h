// The program's own calculator, for a desktop without a calculator of its
// own: an arithmetic line ("1200*3+500", "max(300,450)") worked out on Enter
// by the same rules as the money boxes, with the result to copy.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFmCalculator : public QDialog {
    Q_OBJECT
public:
    explicit TFmCalculator(QWidget* parent = nullptr);

    // Works out the line; the result, empty when the line is no sum.
    QString Calculate();
    // Shows the window beside the program's window (one at a time).
    static TFmCalculator* ShowFor(QWidget* parent);

    QLineEdit* EExpression = nullptr;
    QLabel* EResult = nullptr;
    QPushButton* BtCopy = nullptr;

private:
    QString result_;
};

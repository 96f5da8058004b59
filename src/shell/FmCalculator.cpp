/*
 * Evaluates one arithmetic line in a small dialog and offers the result for copying. Enter runs
 * Calculate, which stores the value in result_ and shows it; the copy button reads result_, so it
 * copies the last calculated value and not what is being typed. ShowFor keeps one shared window
 * and brings it forward on later calls.
 */
#include "shell/FmCalculator.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "grid/ExpressionEvaluator.h"
#include "shell/ShellLog.h"

TFmCalculator::TFmCalculator(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FmCalculator"));
    setWindowTitle(QStringLiteral("计算器"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("输入算式,按回车计算(可用 + - * / 括号和 max(a,b)):"), this));
    EExpression = new QLineEdit(this);
    EExpression->setObjectName(QStringLiteral("EExpression"));
    EExpression->setPlaceholderText(QStringLiteral("例如 1200*3+500"));
    layout->addWidget(EExpression);
    EResult = new QLabel(this);
    EResult->setObjectName(QStringLiteral("EResult"));
    EResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont big = EResult->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    EResult->setFont(big);
    layout->addWidget(EResult);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    BtCopy = new QPushButton(QStringLiteral("复制结果(&C)"), this);
    BtCopy->setObjectName(QStringLiteral("BtCopy"));
    // Push buttons in a QDialog are auto-default, so Enter in the line would press one of them as
    // well; without it Enter only calculates.
    BtCopy->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setAutoDefault(false);
    row->addWidget(BtCopy);
    row->addWidget(close);
    layout->addLayout(row);
    connect(EExpression, &QLineEdit::returnPressed, this, [this] { Calculate(); });
    connect(BtCopy, &QPushButton::clicked, this, [this] {
        if (!result_.isEmpty())
            QApplication::clipboard()->setText(result_);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    resize(360, sizeHint().height());
}

QString TFmCalculator::Calculate()
{
    return Guarded(lcShell(), QString(), [&] {
        QString value;
        EvaluateExpression(EExpression->text(), value);
        // An empty value means a line in error. It replaces the earlier result too, so the copy
        // button then leaves the clipboard alone.
        result_ = value;
        EResult->setText(value.isEmpty() ? QStringLiteral("算式有误,请检查。") : QStringLiteral("= %1").arg(value));
        return value;
    });
}

TFmCalculator* TFmCalculator::ShowFor(QWidget* parent)
{
    // Turns null once closing has deleted the window, so the next call builds a new one. `parent`
    // counts only for the call that creates it.
    static QPointer<TFmCalculator> shown;
    if (!shown) {
        shown = new TFmCalculator(parent);
        shown->setAttribute(Qt::WA_DeleteOnClose);
    }
    shown->show();
    shown->raise();
    shown->activateWindow();
    shown->EExpression->setFocus();
    return shown;
}

#include "moc_FmCalculator.cpp"

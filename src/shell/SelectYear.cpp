/*
 * A modal dialog for picking a year, built as a base for richer ones. The constructor lays out a
 * body, filled by this class and extended by derived dialogs through Body(), above a row of
 * buttons. The arrows go through the virtual StepLeft and StepRight, so a derived dialog changes
 * what a step means without rewiring them. Ask presets the year, runs the dialog and reads the
 * result only after it was accepted.
 */
#include "shell/SelectYear.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TFmSelectYear::TFmSelectYear(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("年度选择"));
    setFixedSize(449, 308);
    auto* layout = new QVBoxLayout(this);
    // A layout of its own, so that what derived dialogs add stays above the stretch and the
    // buttons.
    body_ = new QVBoxLayout;
    auto* yearRow = new QHBoxLayout;
    EYear = new QSpinBox(this);
    EYear->setObjectName(QStringLiteral("EYear"));
    EYear->setRange(1700, 9999);
    EYear->setGroupSeparatorShown(false);
    // Only the inner line edit is made read-only; doing it on the spin box would stop its own
    // stepping as well.
    if (auto* edit = EYear->findChild<QLineEdit*>())
        edit->setReadOnly(true);
    UpdownYear = EYear;
    yearRow->addWidget(EYear);
    yearRow->addWidget(new QLabel(QStringLiteral("年"), this));
    yearRow->addStretch(1);
    body_->addLayout(yearRow);

    UpDown2 = new QWidget(this);
    UpDown2->setObjectName(QStringLiteral("UpDown2"));
    UpDown2->setFixedWidth(264);
    auto* stepRow = new QHBoxLayout(UpDown2);
    stepRow->setContentsMargins(0, 0, 0, 0);
    StepBack = new QToolButton(UpDown2);
    StepBack->setArrowType(Qt::LeftArrow);
    StepNext = new QToolButton(UpDown2);
    StepNext->setArrowType(Qt::RightArrow);
    StepBack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    StepNext->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    stepRow->addWidget(StepBack);
    stepRow->addWidget(StepNext);
    body_->addWidget(UpDown2);
    // The virtual call is made at click time, when the derived object is complete, so its override
    // runs.
    connect(StepBack, &QToolButton::clicked, this, [this] { StepLeft(); });
    connect(StepNext, &QToolButton::clicked, this, [this] { StepRight(); });

    layout->addLayout(body_);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BtOK = new QPushButton(QStringLiteral("确定"), this);
    BtOK->setObjectName(QStringLiteral("BtOK"));
    BtCancel = new QPushButton(QStringLiteral("取消"), this);
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    buttons->addWidget(BtOK);
    buttons->addWidget(BtCancel);
    layout->addLayout(buttons);
    connect(BtOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int TFmSelectYear::GetYear() const
{
    return UpdownYear->value();
}

void TFmSelectYear::SetYear(int year)
{
    // QSpinBox holds the value to its range: 1500 becomes 1700, and a step left from 1700 stays
    // there.
    UpdownYear->setValue(year);
}

void TFmSelectYear::StepLeft()
{
    SetYear(GetYear() - 1);
}

void TFmSelectYear::StepRight()
{
    SetYear(GetYear() + 1);
}

std::optional<int> TFmSelectYear::Ask(QWidget* parent, int year, const std::function<void(TFmSelectYear&)>& onShown)
{
    TFmSelectYear form(parent);
    form.SetYear(year);
    // exec() blocks, so the callback is queued to run from the dialog's own event loop. With the
    // form as context it cannot fire after the form is gone.
    if (onShown)
        QTimer::singleShot(0, &form, [&form, onShown] { onShown(form); });
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return form.GetYear();
}

#include "moc_SelectYear.cpp"

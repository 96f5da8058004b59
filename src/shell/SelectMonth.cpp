/*
 * Adds a month box to the year dialog and overrides its arrow steps so that they move by months.
 * The inherited arrow buttons call these overrides; passing December or January carries into the
 * year, and Ask returns both values.
 */
#include "shell/SelectMonth.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

TFmSelectMonth::TFmSelectMonth(QWidget* parent) : TFmSelectYear(parent)
{
    setWindowTitle(QStringLiteral("月度选择"));
    EMonth = new QComboBox(this);
    EMonth->setObjectName(QStringLiteral("EMonth"));
    for (const char* m : {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"})
        EMonth->addItem(QString::fromUtf8(m));
    // Index 0 puts the month above the year row that the base constructor has already added.
    Body()->insertWidget(0, EMonth);
}

int TFmSelectMonth::GetMonth() const
{
    return EMonth->currentIndex() + 1;
}

void TFmSelectMonth::SetMonth(int month)
{
    if (month >= 1 && month <= 12)
        EMonth->setCurrentIndex(month - 1);
}

void TFmSelectMonth::StepRight()
{
    if (GetMonth() == 12) {
        // Without this stop, the spin box would hold the year at 9999 while the month went from
        // December back to January.
        if (GetYear() >= UpdownYear->maximum())
            return;
        SetYear(GetYear() + 1);
        SetMonth(1);
    } else {
        SetMonth(GetMonth() + 1);
    }
}

void TFmSelectMonth::StepLeft()
{
    if (GetMonth() == 1) {
        // The same at the lower end: January 1700 stays as it is.
        if (GetYear() <= UpdownYear->minimum())
            return;
        SetYear(GetYear() - 1);
        SetMonth(12);
    } else {
        SetMonth(GetMonth() - 1);
    }
}

std::optional<std::pair<int, int>> TFmSelectMonth::Ask(QWidget* parent, int year, int month,
                                                       const std::function<void(TFmSelectYear&)>& onShown)
{
    TFmSelectMonth form(parent);
    form.SetYear(year);
    form.SetMonth(month);
    if (onShown)
        QTimer::singleShot(0, &form, [&form, onShown] { onShown(form); });
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return std::make_pair(form.GetYear(), form.GetMonth());
}

#include "moc_SelectMonth.cpp"

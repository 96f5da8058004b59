#include "grid/RegisterChoiceBox.h"

TRegisterChoiceBox::TRegisterChoiceBox(QWidget* parent) : QComboBox(parent)
{
}

void TRegisterChoiceBox::SetChoices(const QList<TRow>& rows)
{
    clear();
    for (const TRow& row : rows)
        addItem(row.second, row.first);
    setCurrentIndex(-1);
}

void TRegisterChoiceBox::Choose(const QUuid& id, const QString& caption)
{
    if (id.isNull()) {
        setCurrentIndex(-1);
        return;
    }
    int index = findData(id);
    if (index < 0) {
        addItem(caption, id);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

QUuid TRegisterChoiceBox::ChosenIID() const
{
    return currentIndex() >= 0 ? currentData().toUuid() : QUuid();
}

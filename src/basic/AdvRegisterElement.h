// The list-row variant of a register's record: the record with the columns
// of the register's lists (IPriorityListItem). The register describes its
// columns once, as a table:
//
//     const QList<TRegisterColumn<TMyElement>>& TMyElement::ListColumns()
//     {
//         static const QList<TRegisterColumn<TMyElement>> columns{
//             {QStringLiteral("编号"), 0, CellBit::Text, [](TMyElement& e) { return QVariant(e.SerialCode()); }},
//             ...};
//         return columns;
//     }
//
// and names its row class `using TAdvMyElement = TAdvRegisterElement<TMyElement>;`
// (or derives from it). A disabled record's cells are drawn grey unless the
// register says otherwise (MarksDisabledRows).
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "core/BaseElement.h"
#include "core/CellBits.h"
#include "core/ListItemInterfaces.h"

// One column of a register's lists: caption, initial visibility (0 shown,
// -1 hidden until the user shows it), cell flags and the cell's value.
template <class TElement>
struct TRegisterColumn {
    QString Caption;
    int Width = 0;
    quint32 Flags = CellBit::Text;
    std::function<QVariant(TElement&)> Value;
};

template <class TElement>
class TAdvRegisterElement : public TElement, public virtual IPriorityListItem {
public:
    int GetColumnCount() override { return static_cast<int>(TElement::ListColumns().size()); }
    QString GetColumnCaption(int index) override
    {
        const auto& columns = TElement::ListColumns();
        return index >= 0 && index < columns.size() ? columns[index].Caption : QString();
    }
    QVariant GetValue(int index) override
    {
        const auto& columns = TElement::ListColumns();
        return index >= 0 && index < columns.size() ? columns[index].Value(*this) : QVariant(QString());
    }
    int GetColumnKind(int index) override
    {
        const auto& columns = TElement::ListColumns();
        return index >= 0 && index < columns.size() ? columns[index].Width : -1;
    }
    unsigned GetColumnFlags(int index) override
    {
        const auto& columns = TElement::ListColumns();
        const quint32 grey = this->GetStatus() == BaseStatus::Disabled && this->MarksDisabledRows() ? CellBit::Grey : 0;
        return (index >= 0 && index < columns.size() ? columns[index].Flags : 0) | grey;
    }
};

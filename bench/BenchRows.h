// The in-memory rows of the export and sort benches: a list of 100,000 such
// rows is a table of five columns (text, text with many equal values, money,
// number, date-time).
#pragma once

#include <QDateTime>
#include <QStringList>
#include <QVariant>

#include "core/CellSetInterfaces.h"
#include "core/Currency.h"
#include "core/ListItemCollection.h"

class BenchRow : public TInterfacedObject, public IPriorityListItem {
public:
    explicit BenchRow(int i)
        : index_(i),
          sn_(QStringLiteral("XS-%1").arg(i, 8, 10, QLatin1Char('0'))),
          customer_(QStringLiteral("客户%1,分号").arg(i % 997)),
          amount_(Currency::FromRaw(qint64(i) * 12345)),
          date_(QDateTime(QDate(2024, 1, 1).addDays(i % 365), QTime(9, i % 60)))
    {
    }
    int GetColumnCount() override { return 5; }
    QString GetColumnCaption(int c) override
    {
        static const QStringList captions{"单号", "客户", "金额", "数量", "日期"};
        return captions.value(c);
    }
    QVariant GetValue(int c) override
    {
        switch (c) {
        case 0: return sn_;
        case 1: return customer_;
        case 2: return QVariant::fromValue(amount_);
        case 3: return (index_ * 7) % 1000;
        default: return date_;
        }
    }
    int GetColumnKind(int) override { return 0; }
    unsigned GetColumnFlags(int c) override
    {
        static const unsigned flags[] = {CellBit::Text, CellBit::Text, CellBit::Money | CellBit::Summed, CellBit::Number, CellBit::DateTime};
        return flags[c];
    }

private:
    int index_;
    QString sn_, customer_;
    Currency amount_;
    QDateTime date_;
};

// A list of `rows` bench rows.
inline Ref<TFilterCollection> MakeBenchList(int rows)
{
    auto list = std::make_shared<TFilterCollection>(QStringLiteral("销售单"));
    auto items = list->GetItems();
    for (int i = 0; i < rows; ++i)
        items->Add(std::make_shared<BenchRow>(i));
    return list;
}

// List rows for table tests: a few typed columns, a sum, a text match and an
// optional refusal to be deleted.
#pragma once

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "core/CellSetInterfaces.h"
#include "core/Guid.h"
#include "core/SmartElement.h"

// Columns: 0 name (text), 1 amount (money, summed), 2 count (number),
// 3 date (date-time), 4 note (text, starts hidden).
class TTestListRow : public TInterfacedElement,
                     public virtual IUniqueObject,
                     public virtual IElement,
                     public virtual IPriorityListItem,
                     public virtual ISumAble,
                     public virtual IFilterObject,
                     public virtual IDelAble {
public:
    // The order in values_ is the column order, and all five entries exist even when arguments are
    // left out. Each row gets a random IID, so two rows with equal values still count as
    // different.
    TTestListRow(const QString& name, const QVariant& amount, const QVariant& count = QVariant(),
                 const QDateTime& date = QDateTime(), const QString& note = QString())
        : iid_(QUuid::createUuid()), values_{name, amount, count, date, note}
    {
    }
    static inline const QStringList kCaptions{QStringLiteral("名称"), QStringLiteral("金额"), QStringLiteral("数量"),
                                              QStringLiteral("日期"), QStringLiteral("备注")};

    QUuid GetIID() override { return iid_; }
    QString GetCaption() override { return values_[0].toString(); }
    int GetColumnCount() override { return int(values_.size()); }
    QString GetColumnCaption(int index) override { return index >= 0 && index < kCaptions.size() ? kCaptions[index] : QString(); }
    QVariant GetValue(int index) override { return index >= 0 && index < values_.size() ? values_[index] : QVariant(); }
    int GetColumnKind(int index) override { return index == 4 ? 1 : 0; }
    unsigned GetColumnFlags(int index) override
    {
        switch (index) {
        case 1:
            return CellBit::Money | CellBit::Summed;
        case 2:
            return CellBit::Number;
        case 3:
            return CellBit::DateTime;
        default:
            return CellBit::Text;
        }
    }
    Currency GetSum() override
    {
        Currency c;
        // Only a value stored as Currency itself counts. A plain double 12.5 in column 1 is shown
        // by GetValue but adds zero to the sum, so use MoneyValue for amounts that should be
        // summed.
        if (values_[1].canConvert<Currency>() && values_[1].metaType() == QMetaType::fromType<Currency>())
            c = values_[1].value<Currency>();
        return c;
    }
    // Looks only at name and note, and case matters. An empty text matches every row.
    bool MatchText(const QString& text) override { return values_[0].toString().contains(text) || values_[4].toString().contains(text); }
    bool CanDelete(QString& message) override
    {
        if (refuse) {
            message = QStringLiteral("不能删除%1").arg(GetCaption());
            return false;
        }
        return true;
    }
    int Delete(bool) override
    {
        // Set before the callback, so onDelete already sees the row as deleted. The refuse flag is
        // not looked at here; only CanDelete answers for it.
        deleted = true;
        if (onDelete)
            onDelete(this);
        return 0;
    }
    // The column must be 0 to 4, since it is not checked as GetValue checks its index.
    void Set(int column, const QVariant& value) { values_[column] = value; }

    bool refuse = false;
    bool deleted = false;
    // Optional; gets the row itself, for example so that a test can take it out of its own list.
    std::function<void(TTestListRow*)> onDelete;

private:
    QUuid iid_;
    QList<QVariant> values_;
};

// Wraps the parsed amount as a Currency variant, the exact type that GetSum asks for.
inline QVariant MoneyValue(const QString& text)
{
    Currency c;
    Currency::TryParse(text, c);
    return QVariant::fromValue(c);
}

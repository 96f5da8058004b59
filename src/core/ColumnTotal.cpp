/*
 * Sums cells in three separate totals, for money, integers and floating values, and Result joins
 * them once the kind of the answer is known. The order of the cells therefore does not decide the
 * type.
 */
#include "core/ColumnTotal.h"

#include <limits>

#include "core/CellSetInterfaces.h"
#include "core/FormatRoutines.h"

bool TColumnTotal::Add(quint32 flags, const QVariant& value)
{
    // Tested before the flags, so text in a money column is not counted.
    if (!IsNumericVariant(value))
        return false;
    any_ = true;
    const bool money = (flags & CellBit::Money) || value.metaType() == QMetaType::fromType<Currency>();
    if (money) {
        anyMoney_ = true;
        Currency amount;
        if (VariantToCurrency(value, amount))
            money_.Add(amount);
        else
            refused_ = true;
    } else if (IsIntegralVariant(value)) {
        integers_ += value.toLongLong();
    } else {
        anyFloat_ = true;
        floats_ += VariantToDouble(value);
    }
    return true;
}

QVariant TColumnTotal::Result() const
{
    // Integers 2 and money 1.50 give money 3.50. The range test comes before the cast, which would
    // otherwise cut the 128-bit sum.
    if (anyMoney_) {
        if (refused_ || integers_ > Currency::MaxUnits || integers_ < -Currency::MaxUnits)
            return QVariant();
        CurrencySum all = money_;
        Currency part;
        if (!Currency::TryFromInt(static_cast<std::int64_t>(integers_), part))
            return QVariant();
        all.Add(part);
        if (anyFloat_) {
            if (!Currency::TryFromDouble(floats_, part))
                return QVariant();
            all.Add(part);
        }
        Currency total;
        return all.TryTotal(total) ? QVariant::fromValue(total) : QVariant();
    }
    if (anyFloat_)
        return static_cast<double>(integers_) + floats_;
    if (integers_ > std::numeric_limits<qint64>::max() || integers_ < std::numeric_limits<qint64>::min())
        return static_cast<double>(integers_);
    return static_cast<qint64>(integers_);
}

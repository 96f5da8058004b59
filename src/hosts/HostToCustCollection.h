// The lists of delivery notes: the base (rows through the note's converter,
// the kind's right, the item type "主机交车单", sorted by date, the newest
// first, when first shown) and the notes whose date lies in a range, of
// the sale places the user works for.
#pragma once

#include "core/DateRanges.h"
#include "data/RvDbVoucherCollection.h"

class THostToCustCollection : public TRvDbVoucherCollection {
public:
    // A null IID gives the list a fresh one.
    explicit THostToCustCollection(const QUuid& id = QUuid());

    QString GetTypeName() override { return QStringLiteral("台帐"); }
    QString GetItemTypeName() override { return QStringLiteral("主机交车单"); }
    // The list column of the date (日期) among the note's own columns.
    static constexpr int DateColumn = 15;

protected:
    Ref<IVoucherConvert> CreateConverter() override;
};

class TBetweenandHostToCust : public THostToCustCollection {
public:
    using THostToCustCollection::THostToCustCollection;

    virtual TDateRange GetDateRange() = 0;
    // The valid notes (0, -3, -4, 1) of the range and of the user's sale
    // places, the newest first.
    QString GetSelectSql() override;
    QString GetCountSql() override;
};

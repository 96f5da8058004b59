// The receipts into storage whose date lies in a range, the newest first:
// the monthly and yearly reports and the period lists show it. Its caption
// is the prefix ("本月", "本年" ...) followed by the kind's caption; the rows
// are made by a converter of its own on the list's account book.
#pragma once

#include "core/DateRanges.h"
#include "data/RvDbVoucherCollection.h"

class TDateRangeHostInStorage : public TRvDbVoucherCollection {
public:
    TDateRangeHostInStorage(const TDateRange& range, const QString& prefix, const QUuid& id = QUuid());

    TDateRange GetDateRange() const { return range_; }
    QString GetCaption() override { return prefix_ + GetItemTypeName(); }
    // "From <first day> To <last day>" in short dates.
    QString GetHint() override;
    QString GetSelectSql() override;
    QString GetCountSql() override;

protected:
    Ref<IVoucherConvert> CreateConverter() override;

private:
    // VrDate in the range, then the user's sale-place condition when there is one.
    QString Conditions();

    TDateRange range_;
    QString prefix_;
};

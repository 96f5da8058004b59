// The delivery notes whose date lies in a range, the newest first: the
// monthly and yearly reports and charts open it. Its caption is the prefix
// ("本月", "本年" ...) followed by "主机交车单".
#pragma once

#include "hosts/HostToCustCollection.h"

class TDateRangeHostToCust : public TBetweenandHostToCust {
public:
    // A null IID gives the list a fresh one.
    TDateRangeHostToCust(const TDateRange& range, const QString& prefix, const QUuid& id = QUuid());

    TDateRange GetDateRange() override { return range_; }
    QString GetCaptionPrefix() const { return prefix_; }
    QString GetCaption() override { return prefix_ + GetItemTypeName(); }
    // "From <first day> To <last day>" in short dates.
    QString GetHint() override;

private:
    TDateRange range_;
    QString prefix_;
};

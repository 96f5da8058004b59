// The valid documents of a kind whose business date (VrDate) falls into a
// range: the base, a stored range with its caption prefix, and the day,
// week, month and year lists with their navigation bars.
#pragma once

#include "core/DateRanges.h"
#include "core/ViewElement.h"
#include "data/RvDbVoucherCollection.h"

class TBetweenAndRvDbVoucherCollection : public TRvDbVoucherCollection {
public:
    using TRvDbVoucherCollection::TRvDbVoucherCollection;
    virtual TDateRange GetDateRange() = 0;
    // Valid filter, VrDate range, sale-place condition.
    QString GetSelectSql() override;
    QString GetCountSql() override;

private:
    QString Where();
};

class TDataRangeRvDbVoucherCollection : public TBetweenAndRvDbVoucherCollection {
public:
    using TBetweenAndRvDbVoucherCollection::TBetweenAndRvDbVoucherCollection;

    // Written by the creator before the list is shown.
    TDateRange Range;
    QString CaptionPrefix;

    TDateRange GetDateRange() override { return Range; }
    // The prefix directly followed by the kind.
    QString GetCaption() override { return CaptionPrefix + GetItemTypeName(); }
};

// One day; its bar steps a day and leads to the week, month and year.
class TDayRangeRvDbVoucherCollection : public TDataRangeRvDbVoucherCollection, public virtual IViewElement2 {
public:
    using TDataRangeRvDbVoucherCollection::TDataRangeRvDbVoucherCollection;
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    void Init_NavBars(const Ref<IInterfaceList>& list);
};

// One ISO week, Monday to Sunday; its bar steps a week and leads to its chart.
class TWeekRangeRvDbVoucherCollection : public TDataRangeRvDbVoucherCollection, public virtual IViewElement2 {
public:
    using TDataRangeRvDbVoucherCollection::TDataRangeRvDbVoucherCollection;
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    void Init_NavBars(const Ref<IInterfaceList>& list);
};

// One month; its bar steps a month and leads to its day chart.
class TMonthRangeRvDbVoucherCollection : public TDataRangeRvDbVoucherCollection, public virtual IViewElement2 {
public:
    using TDataRangeRvDbVoucherCollection::TDataRangeRvDbVoucherCollection;
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    void Init_NavBars(const Ref<IInterfaceList>& list);
};

// One year; its bar steps a year and leads to its monthly chart.
class TYearRangeRvDbVoucherCollection : public TDataRangeRvDbVoucherCollection, public virtual IViewElement2 {
public:
    using TDataRangeRvDbVoucherCollection::TDataRangeRvDbVoucherCollection;
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    void Init_NavBars(const Ref<IInterfaceList>& list);
};

// The items of charts: a single-value item (one bar or slice of the one
// series) and an item with a value per series. Chart collections hand the
// chart pages a series element whose items answer one of these.
#pragma once

#include <QString>

#include "core/CoreInterfaces.h"

// One point of a single-series chart.
class TSimpleChartListItem : public virtual IInterface {
public:
    virtual QString GetLabel() = 0;
    virtual double GetValue() = 0;
    // Shown while the pointer is on the point.
    virtual QString GetHint() = 0;
};

// One category of a chart with several series, numbered from 0; every item
// of one chart answers the same series count and titles.
class IMutiChartListItem : public virtual IInterface {
public:
    virtual QString GetLabel() = 0;
    virtual double GetValue(int series) = 0;
    virtual QString GetSeriesTitle(int series) = 0;
    virtual QString GetSeriesHint(int series) = 0;
    // The list behind the series at this category; null when none.
    virtual Ref<IInterface> GetDetailCollection(int series) = 0;
    virtual int GetSeriesCount() = 0;
};

// Counting charts of one document kind: its valid documents counted per
// year, per month of a year, per day of a month and per day of an ISO week,
// shown on the chart page. A click on a bar opens the list of the bar's
// period; the chart's bar steps to the neighbouring period or up.
#pragma once

#include "core/DateRanges.h"
#include "core/ViewElement.h"
#include "data/DBCollection.h"
#include "data/RvChartBar.h"
#include "data/RvInterfaces.h"
#include "data/YMRvChart.h"

class TRvVoucherChart : public TDBReadAbleCollection, public virtual IViewElement2 {
public:
    TRvVoucherChart();

    // Set by the creator before the chart is shown.
    void SetConverter(const Ref<IVoucherConvert>& converter) { converter_ = converter; }
    Ref<IVoucherConvert> GetConverter() { return converter_; }
    QUuid GetKindIID();

    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("图表"); }
    // The kind's caption from the registry.
    QString GetItemTypeName() override;
    int GetViewKind() override { return ViewKindChart; }
    void GetViewData(QVariant& data) override;
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    virtual void Init_NavBars(const Ref<IInterfaceList>& list) = 0;
    // The grouped count over the kind's view: valid filter, sale-place
    // condition, period condition, each in parentheses.
    QString GetSelectSql() override;

    bool GetSalePlaceCondition(QString& condition);
    // The user's sale-place range text; false when not limited.
    bool GetSalePlaceRangeText(QString& text);

protected:
    virtual QString PeriodCondition() { return QString(); }
    virtual QString Columns() = 0;
    virtual QString GroupBy() = 0;
    virtual QString OrderBy() = 0;
    // `plain`, or `before` + "[<range text>]" + `after` when the user is
    // limited to some sale places.
    QString RangedCaption(const QString& plain, const QString& before, const QString& after);
    // A new bar's kind caption and its drill-down list maker.
    void PrepareBar(TRvChartBar& bar, std::function<Ref<IInterface>(const Ref<IVoucherConvert>&, const Ref<IInterface>&)> detail);

private:
    Ref<IVoucherConvert> converter_;
};

// One bar per year.
class TRvYearValueElement : public TRvChartBar {
public:
    int Year = 0;
    void SetFieldFromRow(const TRowValues& row);
    QString GetLabel() override { return QStringLiteral("%1年").arg(Year); }
    int GetColumnCount() override { return 2; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
};

// One bar per day of a month.
class TRvYMDValueElement : public TRvChartBar {
public:
    int Year = 0;
    int Month = 0;
    QDateTime Date;
    // Columns 0 year, 1 month, 2 day of the date, 3 count.
    void SetFieldFromRow(const TRowValues& row);
    QString GetLabel() override { return QStringLiteral("%1日").arg(Date.date().day()); }
    int GetColumnCount() override { return 4; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
};

// One bar per day of a week.
class TRvYWDValueElement : public TRvChartBar {
public:
    QDateTime Date;
    // Columns 0 year, 1 month, 2 day of the date, 3 count.
    void SetFieldFromRow(const TRowValues& row);
    // "周 日" on a Sunday, else "周 %d" with Monday 1 .. Saturday 6.
    QString GetLabel() override;
    int GetColumnCount() override { return 4; }
    QString GetColumnCaption(int index) override;
    // Column 0 the date, 1 the count, the others empty.
    QVariant GetValue(int index) override;
};

class TRvYChart : public TRvVoucherChart {
public:
    // "%s 年度计数图表".
    QString GetCaption() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    void Init_NavBars(const Ref<IInterfaceList>& list) override;

protected:
    QString Columns() override { return QStringLiteral("YEAR(VrDate) as Y ,Count(1)"); }
    QString GroupBy() override { return QStringLiteral("YEAR(VrDate)"); }
    QString OrderBy() override { return QStringLiteral("YEAR(VrDate) asc"); }
};

class TRvYMChart : public TRvVoucherChart {
public:
    explicit TRvYMChart(int year) : year_(year) {}
    int GetYear() const { return year_; }
    // "%d年 %s 月度计数图表".
    QString GetCaption() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    void Init_NavBars(const Ref<IInterfaceList>& list) override;

protected:
    QString PeriodCondition() override { return QStringLiteral("YEAR(VrDate)=%1").arg(year_); }
    QString Columns() override { return QStringLiteral("YEAR(VrDate) as Y ,Month(VrDate) as M,Count(1)"); }
    QString GroupBy() override { return QStringLiteral("YEAR(VrDate),Month(VrDate)"); }
    QString OrderBy() override { return QStringLiteral("MONTH(Vrdate) asc"); }

private:
    int year_;
};

// The day charts group by the day of VrDate's value: a day is one bar
// whatever the time of its documents and the form their date is kept in
// ("2026-06-17" and "2026-06-17 10:00:00" are one day).
class TRvDayChart : public TRvVoucherChart {
protected:
    QString Columns() override { return QStringLiteral("YEAR(VrDate) as Y,MONTH(VrDate) as M,DAY(VrDate) as D,Count(1)"); }
    QString GroupBy() override { return QStringLiteral("YEAR(VrDate),MONTH(VrDate),DAY(VrDate)"); }
    QString OrderBy() override { return QStringLiteral("YEAR(VrDate) asc,MONTH(VrDate) asc,DAY(VrDate) asc"); }
    QString RangeCondition(const TDateRange& range);
    // The day's list behind a bar.
    static Ref<IInterface> DayList(const Ref<IVoucherConvert>& converter, const Ref<IInterface>& book, const QDate& day);
    // A bar of one day, opening that day's list.
    template <class Bar>
    HResult MakeDayBar(const TRowValues& row, Ref<IInterface>& element)
    {
        auto bar = std::make_shared<Bar>();
        bar->SetFieldFromRow(row);
        const QDate day = bar->Date.date();
        PrepareBar(*bar, [day](const Ref<IVoucherConvert>& converter, const Ref<IInterface>& book) {
            return DayList(converter, book, day);
        });
        element = bar;
        return S_OK;
    }
};

class TRvYMDChart : public TRvDayChart {
public:
    TRvYMDChart(int year, int month) : year_(year), month_(month) {}
    int GetYear() const { return year_; }
    int GetMonth() const { return month_; }
    // "%d年%d月 %s 日度计数图表".
    QString GetCaption() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override
    {
        return MakeDayBar<TRvYMDValueElement>(row, element);
    }
    void Init_NavBars(const Ref<IInterfaceList>& list) override;

protected:
    QString PeriodCondition() override { return RangeCondition(MonthRange(year_, month_)); }

private:
    int year_, month_;
};

class TRvYWDChart : public TRvDayChart {
public:
    TRvYWDChart(int year, int week) : year_(year), week_(week) {}
    int GetYear() const { return year_; }
    int GetWeek() const { return week_; }
    // "%d年%d周 %s 日度计数图表".
    QString GetCaption() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override
    {
        return MakeDayBar<TRvYWDValueElement>(row, element);
    }
    void Init_NavBars(const Ref<IInterfaceList>& list) override;

protected:
    QString PeriodCondition() override { return RangeCondition(WeekRangeOfYear(year_, week_)); }

private:
    int year_, week_;
};

// The lists of one kind of basic data or log (the login log, for one): all
// rows, or the rows whose date column falls into a period. Everything about
// the kind comes from its converter: table, columns, date column, caption,
// type GUID and the element of one row. Rows are never filtered by status or
// sale place here.
#pragma once

#include "core/BaseElement.h"
#include "core/DateRanges.h"
#include "core/ViewElement.h"
#include "data/DBCollection.h"
#include "data/ElementConvert.h"

class TRvDbElementCollection : public TDBReadAbleCollection, public virtual IHrefIconElement {
public:
    // A null IID gives the list a fresh one.
    explicit TRvDbElementCollection(const Ref<IElementConvert>& converter, const QUuid& id = QUuid());

    Ref<IElementConvert> GetConverter() { return converter_; }
    QString GetTableName();

    // The caption prefix ("所有", "本月" ...) before the kind's caption.
    virtual QString GetCaptionPrefix() = 0;
    QString GetCaption() override { return GetCaptionPrefix() + GetItemTypeName(); }
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("明细"); }
    QString GetItemTypeName() override;
    // "<type>.folders[<list>]".
    QString GetHref() override;
    // The folder picture.
    QString GetIconUrl() override { return TDBReadAbleCollection::GetIconUrl(); }
    // All lists of one kind share their column options.
    QString GetColumnKey() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;

protected:
    // The kind's date column followed by " desc".
    QString NewestFirst();

private:
    Ref<IElementConvert> converter_;
};

// Every row of the kind, the newest first; its bar leads to this year's,
// month's, week's and day's lists.
class TAllRvDbElementCollection : public TRvDbElementCollection, public virtual IViewElement2 {
public:
    using TRvDbElementCollection::TRvDbElementCollection;
    QString GetCaptionPrefix() override { return QStringLiteral("所有"); }
    QString GetSelectSql() override;
    QString GetCountSql() override;
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    void Init_NavBars(const Ref<IInterfaceList>& list);
};

// The rows whose date column lies in a range, the newest first.
class TBetweenAndRvDbElementCollection : public TRvDbElementCollection {
public:
    using TRvDbElementCollection::TRvDbElementCollection;
    // The range, worked out when the statement is built.
    virtual TDateRange GetDateRange() = 0;
    QString GetSelectSql() override;
    QString GetCountSql() override;

protected:
    // The book's business date; the computer's date without a book.
    QDate BusinessDate();

private:
    QString RangeCondition();
};

// The periods of the business date, worked out each time the statement is
// built.
class TTodayRvDbElementCollection : public TBetweenAndRvDbElementCollection {
public:
    using TBetweenAndRvDbElementCollection::TBetweenAndRvDbElementCollection;
    QString GetCaptionPrefix() override { return QStringLiteral("本日"); }
    TDateRange GetDateRange() override { return DayRangeOf(BusinessDate().startOfDay()); }
};

class TThisWeekRvDbElementCollection : public TBetweenAndRvDbElementCollection {
public:
    using TBetweenAndRvDbElementCollection::TBetweenAndRvDbElementCollection;
    QString GetCaptionPrefix() override { return QStringLiteral("本周"); }
    TDateRange GetDateRange() override { return WeekRangeOf(BusinessDate().startOfDay()); }
};

class TThisMonthRvDbElementCollection : public TBetweenAndRvDbElementCollection {
public:
    using TBetweenAndRvDbElementCollection::TBetweenAndRvDbElementCollection;
    QString GetCaptionPrefix() override { return QStringLiteral("本月"); }
    TDateRange GetDateRange() override { return MonthRangeOf(BusinessDate().startOfDay()); }
};

class TPriorMonthRvDbElementCollection : public TBetweenAndRvDbElementCollection {
public:
    using TBetweenAndRvDbElementCollection::TBetweenAndRvDbElementCollection;
    QString GetCaptionPrefix() override { return QStringLiteral("上月"); }
    TDateRange GetDateRange() override { return MonthRangeOf(BusinessDate().addMonths(-1).startOfDay()); }
};

class TThisYearRvDbElementCollection : public TBetweenAndRvDbElementCollection {
public:
    using TBetweenAndRvDbElementCollection::TBetweenAndRvDbElementCollection;
    QString GetCaptionPrefix() override { return QStringLiteral("本年"); }
    TDateRange GetDateRange() override { return YearRangeOf(BusinessDate().startOfDay()); }
};

class TPriorYearRvDbElementCollection : public TBetweenAndRvDbElementCollection {
public:
    using TBetweenAndRvDbElementCollection::TBetweenAndRvDbElementCollection;
    QString GetCaptionPrefix() override { return QStringLiteral("去年"); }
    TDateRange GetDateRange() override { return YearRangeOf(BusinessDate().addMonths(-12).startOfDay()); }
};

// The rows of a fixed range (a day, week, month or year), captioned by the
// range's prefix.
class TDataRangeRvDbElementCollection : public TBetweenAndRvDbElementCollection {
public:
    TDataRangeRvDbElementCollection(const Ref<IElementConvert>& converter, const TDateRange& range,
                                    const QString& prefix, const QUuid& id = QUuid());

    // The range (start and end date-time) and the caption prefix; the
    // creator may set them again before the list is read.
    TDateRange DateRange;
    QString CaptionPrefix;

    TDateRange GetDateRange() override { return DateRange; }
    QString GetCaptionPrefix() override { return CaptionPrefix; }
};

// A day, an ISO week, a month or a year of rows; each bar steps to the
// period before and after and leads to the year's monthly count.
class TDayRangeRvDbElementCollection : public TDataRangeRvDbElementCollection, public virtual IViewElement2 {
public:
    using TDataRangeRvDbElementCollection::TDataRangeRvDbElementCollection;
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    void Init_NavBars(const Ref<IInterfaceList>& list);
};

class TWeekRangeRvDbElementCollection : public TDataRangeRvDbElementCollection, public virtual IViewElement2 {
public:
    using TDataRangeRvDbElementCollection::TDataRangeRvDbElementCollection;
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    void Init_NavBars(const Ref<IInterfaceList>& list);
};

class TMonthRangeRvElementVoucherCollection : public TDataRangeRvDbElementCollection, public virtual IViewElement2 {
public:
    using TDataRangeRvDbElementCollection::TDataRangeRvDbElementCollection;
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    void Init_NavBars(const Ref<IInterfaceList>& list);
};

class TYearRangeRvDbElementCollection : public TDataRangeRvDbElementCollection, public virtual IViewElement2 {
public:
    using TDataRangeRvDbElementCollection::TDataRangeRvDbElementCollection;
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    void Init_NavBars(const Ref<IInterfaceList>& list);
};

// The lists of freight invoices received: the base over the kind's view
// (posted, rechecked and red-reversal invoices, newest first; no sale-place
// condition), the one of all invoices, and the date-range lists of this
// week, this month, the prior month, this year and a chosen range.
#pragma once

#include "core/DateRanges.h"
#include "data/RvDbVoucherCollection.h"

class TFreightInVocieReceivedCollection : public TRvDbVoucherCollection {
public:
    explicit TFreightInVocieReceivedCollection(const QUuid& id) : TRvDbVoucherCollection(nullptr, id) {}

    QString GetItemTypeName() override { return QStringLiteral("运费进项发票"); }
    QString GetTypeName() override { return QStringLiteral("台帐"); }
    // "<type GUID>.folders[<list IID>]".
    QString GetHref() override;
    QString GetSelectSql() override;
    QString GetCountSql() override;

protected:
    Ref<IVoucherConvert> CreateConverter() override;
    // The list's condition besides the statuses; empty for all invoices.
    virtual QString RangeCondition() { return QString(); }

private:
    QString Where();
};

class TAllFreightInVocieReceived : public TFreightInVocieReceivedCollection {
public:
    static const QUuid ListIID;
    TAllFreightInVocieReceived() : TFreightInVocieReceivedCollection(ListIID) {}
    QString GetCaption() override { return QStringLiteral("所有") + GetItemTypeName(); }
    QString GetHint() override { return GetCaption(); }
};

// The invoices dated in a range; "From <first day> To <last day>" as its hint.
class TBetweenandFreightInVocieReceived : public TFreightInVocieReceivedCollection {
public:
    TBetweenandFreightInVocieReceived(const QUuid& id, const QString& prefix)
        : TFreightInVocieReceivedCollection(id), prefix_(prefix)
    {
    }
    QString GetCaption() override { return prefix_ + GetItemTypeName(); }
    QString GetHint() override;
    // The range, taken from the book's business date by the period lists.
    virtual TDateRange GetDateRange() = 0;

protected:
    QString RangeCondition() override;
    QDateTime BusinessMoment();

private:
    QString prefix_;
};

class TThisWeekFreightInVocieReceived : public TBetweenandFreightInVocieReceived {
public:
    static const QUuid ListIID;
    TThisWeekFreightInVocieReceived() : TBetweenandFreightInVocieReceived(ListIID, QStringLiteral("本周")) {}
    TDateRange GetDateRange() override { return WeekRangeOf(BusinessMoment()); }
};

class TThisMonthFreightInVocieReceived : public TBetweenandFreightInVocieReceived {
public:
    static const QUuid ListIID;
    TThisMonthFreightInVocieReceived() : TBetweenandFreightInVocieReceived(ListIID, QStringLiteral("本月")) {}
    TDateRange GetDateRange() override { return MonthRangeOf(BusinessMoment()); }
};

class TPriorMonthFreightInVocieReceived : public TBetweenandFreightInVocieReceived {
public:
    static const QUuid ListIID;
    TPriorMonthFreightInVocieReceived() : TBetweenandFreightInVocieReceived(ListIID, QStringLiteral("上月")) {}
    TDateRange GetDateRange() override { return MonthRangeOf(BusinessMoment().addMonths(-1)); }
};

class TThisYearFreightInVocieReceived : public TBetweenandFreightInVocieReceived {
public:
    static const QUuid ListIID;
    TThisYearFreightInVocieReceived() : TBetweenandFreightInVocieReceived(ListIID, QStringLiteral("本年")) {}
    TDateRange GetDateRange() override { return YearRangeOf(BusinessMoment()); }
};

// A range and a caption prefix given to it (the year query, the reports).
class TDateRangeFreightInVocieReceived : public TBetweenandFreightInVocieReceived {
public:
    TDateRangeFreightInVocieReceived(const TDateRange& range, const QString& prefix);
    TDateRange GetDateRange() override { return range_; }

private:
    TDateRange range_;
};

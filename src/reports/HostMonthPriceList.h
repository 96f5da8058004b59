// The instalments falling due in a date range: one line per payment period
// of a live customer agreement, with its sale place, customer, host, period
// number, amount and due date; for the user's sale places, or for one sale
// place of them. The business reports and the instalment
// charts create them as the lists behind their figures.
#pragma once

#include "core/DateRanges.h"
#include "core/RowColumns.h"
#include "core/ViewElement.h"
#include "reports/ReportCollection.h"

class THostMonthPriceValueElement : public TReportRow, public virtual IShortCutElement {
public:
    QUuid IID, SalePlace_IID, Host_IID, Cust_IID, VAgreementIID;
    int PayStyleEx = 0;
    Currency HostPrice, ChargePrice;
    int PeriodIndex = 0;
    Currency PeriodPrice;
    QDateTime MaturityDate;

    // The columns of the list's select, in its order.
    static const TRowColumns<THostMonthPriceValueElement>& RowColumns();
    void SetValue(int index, const QVariant& value) { RowColumns().Set(*this, index, value); }
    QVariant GetValue(int index) override;
    // IShortCutElement: the customer agreement of the row's host.
    Ref<IInterface> GetTarget() override;
    QString GetCaption() override { return QString(); }
    QUuid GetIID() override { return QUuid(); }

protected:
    const QList<TReportColumn>& Columns() const override;
};

class TBetweenAndHostMonthPriceList : public TReportCollection {
public:
    TBetweenAndHostMonthPriceList(const TDateRange& range, const QString& caption);
    static QString ColumnList();
    QString GetHint() override { return QStringLiteral("主机应收账款明细表"); }
    // Fills the range before every SELECT.
    virtual void SetRange() { range_ = given_; }
    const TDateRange& Range() const { return range_; }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;

protected:
    QString MaturityCondition();
    QString caption_;
    TDateRange range_;

private:
    TDateRange given_;
};

class TDateRangeHostMonthPriceList : public TBetweenAndHostMonthPriceList {
public:
    using TBetweenAndHostMonthPriceList::TBetweenAndHostMonthPriceList;
    QString GetCaption() override { return caption_ + QStringLiteral("到期货款明细"); }
    QString GetSelectSql() override;
};

// The instalments falling due at one sale place; the user's sale places
// limit it as they limit the list of all places.
class TDateRangeSalePlaceHostMonthPriceList : public TBetweenAndHostMonthPriceList {
public:
    TDateRangeSalePlaceHostMonthPriceList(const TDateRange& range, const Ref<IInterface>& salePlace, const QString& caption);
    QString GetCaption() override { return caption_ + QStringLiteral("客户到期货款明细"); }
    QString GetSelectSql() override;

private:
    Ref<IInterface> salePlace_;
};

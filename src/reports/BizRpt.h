// The monthly and yearly business reports: the dealer's figures of a month
// ("%s 主机经营报表") or a year ("%d年 全年主机经营报表") as a categorised
// table of category, value and remark, computed by the book's functions
// Fn_Rpt_YearMonth and Fn_Rpt_Year for the whole company. A user limited to
// some sale places gets the same rows, each figure counted again over his
// own places (TScopedFigures), and of the rows of single sale places'
// instalments only his own places'. A value that leads
// to a list (the period's delivery notes, receipts into storage, customer
// agreements, instalments due, own-funds receipts, or a due-and-received
// chart) is a link cell. The navigation bars step to the neighbouring months
// or years; the parameter objects ask for another month or year.
#pragma once

#include "core/DateRanges.h"
#include "core/Month.h"
#include "core/RowColumns.h"
#include "core/ViewElement.h"
#include "reports/ReportCollection.h"
#include "product/TavVoucherKinds.h"
#include "reports/ReportFolders.h"

// The category GUIDs that the functions return and the reports follow.
namespace BizCatalogs {
// As the category type: the instalment group; as a category in it: its total row.
inline const QUuid Instalments{QStringLiteral("{D78DE271-FE25-424B-8C9A-1ED50D1A006A}")};
inline const QUuid InstalmentsDue{QStringLiteral("{A266974B-477C-4D1D-BA99-E763FF91BCB8}")};
inline const QUuid OwnFundsReceived{QStringLiteral("{530FD7EF-024E-4840-AEF1-212CC829DFB7}")};
// The document kinds of delivery notes, receipts into storage and customer agreements.
inline const QUuid& HostToCust = TavKinds::HostToCust;
inline const QUuid& HostInStorage = TavKinds::HostInStorage;
inline const QUuid& HostCustAgreement = TavKinds::HostCustAgreement;
} // namespace BizCatalogs

// One figure of a business report, with the report's book and period (a
// month, or a whole year when the month is 0).
class TBizRptElement : public TReportRow, public virtual IRichListItem, public virtual ITypedElement {
public:
    QUuid CatalogTypeIID, CatalogIID;
    QString CatalogName;
    Currency Amount;
    // False for a row without a figure (a heading such as "主机进销").
    bool HasAmount = false;
    int AmountType = 0;  // 1 count, 2 ratio, else money
    QString Comments;
    int Level = 0;       // 1 a heading

    void SetPeriod(int year, int month) { year_ = year; month_ = month; }
    // The columns of the report's select, in its order.
    static const TRowColumns<TBizRptElement>& RowColumns();
    void SetValue(int index, const QVariant& value) { RowColumns().Set(*this, index, value); }
    QVariant GetValue(int index) override;
    unsigned GetColumnFlags(int index) override;
    // Column 1: the list behind the figure, made anew (none where it leads
    // nowhere); columns 0 and 2: their captions.
    QVariant GetDisplayValue(int column) override;
    QUuid GetTypeIID() override { return QUuid(); }
    int GetState() override { return 0; }

    // Whether the value is a link cell.
    bool IsLink() const;
    // The sale place of a row of one sale place's instalments; null for
    // every other row.
    QUuid RowSalePlace() const;
    // The list behind the figure; none where it leads nowhere.
    Ref<IInterface> DetailList();

protected:
    const QList<TReportColumn>& Columns() const override;

private:
    TDateRange Range() const;
    QString RangeCaption() const;
    int year_ = 0, month_ = 0;
};

class TMonthRptElement : public TBizRptElement {};
class TYearRptElement : public TBizRptElement {};

class TBizRpt : public TReportCollection, public virtual IViewElement2 {
public:
    TBizRpt();
    int GetViewKind() override { return ViewKindGridView; }
    void GetViewData(QVariant& data) override { TReportCollection::GetViewData(data); }

protected:
    // Drops the row of a sale place outside the user's range (the element
    // becomes null and the read leaves the row out).
    void KeepIfSeen(Ref<IInterface>& element);
    // The select of the report: `partSelect` (over `function`, the book's
    // function of the period) as it stands for a user of every sale place;
    // for a limited user the function's rows with every figure counted
    // again over his sale places in `range`.
    QString SelectFor(const QString& partSelect, const QString& function, const TDateRange& range);
};

class TMonthRpt : public TBizRpt {
public:
    TMonthRpt(int year, int month);
    Ref<IMonth> Month() const { return month_; }
    QString GetCaption() override;
    QString GetSelectSql() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    // "主页", the previous month, this month as a label, the next month, the year.
    void GetNavBars(const Ref<IInterfaceList>& list) override;

private:
    Ref<IMonth> month_;
};

class TYearRpt : public TBizRpt {
public:
    explicit TYearRpt(int year);
    int Year() const { return year_; }
    QString GetCaption() override { return QStringLiteral("%1年 全年主机经营报表").arg(year_); }
    QString GetSelectSql() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    // "主页", the previous year, this year as a label, the next year.
    void GetNavBars(const Ref<IInterfaceList>& list) override;

private:
    int year_;
};

// "Ｘ月度 主机经营状况报表": asks for a month (preset to last month), then
// gives its report.
class TWhatMonthRpt : public TReportParam {
public:
    static const QUuid ParamIID;
    TWhatMonthRpt();
    QString GetCaption() override { return QStringLiteral("Ｘ月度 主机经营状况报表"); }
    HResult Execute() override;
    Ref<IInterface> GetResult() override;

private:
    int year_ = 0, month_ = 0;
};

// "Ｘ年度 主机经营状况报表": asks for a year (preset to last year), then
// gives its report.
class TWhatYearRpt : public TYearParam {
public:
    static const QUuid ParamIID;
    TWhatYearRpt();
    QString GetCaption() override { return QStringLiteral("Ｘ年度 主机经营状况报表"); }

protected:
    Ref<IInterface> MakeFor(int year) override;
};

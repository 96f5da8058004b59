// The credit receivables lists: the monthly statements of the hosts sold on
// credit, for the user's sale places or the whole company, and the lists of
// one age of the customer's own part (in period, overdue within one, six,
// twelve, twenty-four months, longer, and the open part without a due date
// listed apart). They share one row, TCreditReceiveAbleValueElement (25
// columns), and one saved column layout.
#pragma once

#include "product/TavDataViewReports.h"
#include "reports/ReceiveAbleRow.h"
#include "reports/ReportAgeing.h"

class TCreditReceiveAbleValueElement : public TReceiveAbleRow {
public:
    TTavDataView::CreditReceiveAbleValue Record;

    void SetValue(int index, const QVariant& value) { Record.SetValue(index, value); }
    QVariant GetValue(int index) override;
    // The age of the customer's part on the book's business date.
    TReportAgeing Ageing();

    // Columns 5 to 10 and 14 (see the table in the .cpp).
    Currency TotalOpen() const;
    Currency NewThisMonth() const;
    Currency OverdueBefore() const;
    Currency LeasingPlan() const;
    Currency FinancingPlan() const;
    Currency PlanTotal() const;
    Currency ReceivedThisMonth() const;

protected:
    const QList<TReportColumn>& Columns() const override;
    QUuid HostIID() const override { return Record.Host_IID; }
    QUuid CustIID() const override { return Record.Cust_IID; }
};

class TCreditReceiveAbleCollection : public TKeyedReport<TReportCollection> {
public:
    // The IID, the title, the category and the view of one list.
    struct TKind {
        QUuid IID;
        const char* Caption;
        const char* Category;
        const char* View;
    };
    explicit TCreditReceiveAbleCollection(const TKind& kind);

    // The columns every view of the family answers, in the row's order.
    static QString ColumnList();

    QString GetCaption() override { return QString::fromUtf8(kind_.Caption); }
    // "select  <columns> From <view> where (<the user's sale places>)".
    QString GetSelectSql() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;

protected:
    QString RowClassName() override { return QStringLiteral("TCreditReceiveAbleValueElement"); }
    const TKind& Kind() const { return kind_; }

private:
    TKind kind_;
};

class TLocalCreditReceiveAbleList : public TCreditReceiveAbleCollection {
public:
    TLocalCreditReceiveAbleList();
};

// The whole company, by sale place and pay style; no sale-place condition.
class TCompanyCreditReceiveAbleList : public TCreditReceiveAbleCollection {
public:
    TCompanyCreditReceiveAbleList();
    QString GetSelectSql() override;
};

class TCreditInPeriodReceiveAbleList : public TCreditReceiveAbleCollection {
public:
    TCreditInPeriodReceiveAbleList();
};

class TCredit1MonthReceiveAbleList : public TCreditReceiveAbleCollection {
public:
    TCredit1MonthReceiveAbleList();
};

class TCredit6MonthReceiveAbleList : public TCreditReceiveAbleCollection {
public:
    TCredit6MonthReceiveAbleList();
};

class TCredit6_12MonthReceiveAbleList : public TCreditReceiveAbleCollection {
public:
    TCredit6_12MonthReceiveAbleList();
};

class TCredit1_2YearReceiveAbleList : public TCreditReceiveAbleCollection {
public:
    TCredit1_2YearReceiveAbleList();
};

class TCreditMoreThan2YearReceiveAbleList : public TCreditReceiveAbleCollection {
public:
    TCreditMoreThan2YearReceiveAbleList();
};

// The open customer parts that have no due date, which no age list holds.
class TCreditNoDueDateReceiveAbleList : public TCreditReceiveAbleCollection {
public:
    TCreditNoDueDateReceiveAbleList();
};

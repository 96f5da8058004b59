// The host receivables lists: the cumulative statements of every host sold
// (what was agreed, what the bank, the customer and the advances still owe,
// what came in from each), for the user's sale places, the whole company,
// one sale place (a slice of the receivables chart) or one customer (with
// the customer's navigation bar). They share one row,
// THostReceiveAbleValueElement (27 columns), and one saved column layout.
#pragma once

#include "core/ViewElement.h"
#include "product/TavDataViewReports.h"
#include "reports/ReceiveAbleRow.h"
#include "reports/ReportAgeing.h"

class ICustElement;

class THostReceiveAbleValueElement : public TReceiveAbleRow, public virtual ISumAble {
public:
    TTavDataView::HostReceiveAbleValue Record;

    void SetValue(int index, const QVariant& value) { Record.SetValue(index, value); }
    QVariant GetValue(int index) override;
    // ISumAble: the total still owed (column 11).
    Currency GetSum() override;
    Currency TotalOpen() const;
    TReportAgeing Ageing();

protected:
    const QList<TReportColumn>& Columns() const override;
    QUuid HostIID() const override { return Record.Host_IID; }
    QUuid CustIID() const override { return Record.Cust_IID; }
};

class THostReceiveAbleCollection : public TKeyedReport<TReportCollection> {
public:
    explicit THostReceiveAbleCollection(const QUuid& iid);

    static QString ColumnList();
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;

protected:
    QString RowClassName() override { return QStringLiteral("THostReceiveAbleValueElement"); }
};

class TLocalHostReceiveAbleList : public THostReceiveAbleCollection {
public:
    TLocalHostReceiveAbleList();
    QString GetCaption() override { return QStringLiteral("本区域应收账款累计明细表"); }
    QString GetSelectSql() override;
};

class TCompanyHostReceiveAbleList : public THostReceiveAbleCollection {
public:
    TCompanyHostReceiveAbleList();
    QString GetCaption() override { return QStringLiteral("本公司应收账款累计明细表"); }
    QString GetSelectSql() override;
};

// Every row of one sale place, whatever the user's range (its callers decide).
class TSalePlaceHostReceiveAbleList : public THostReceiveAbleCollection {
public:
    explicit TSalePlaceHostReceiveAbleList(const Ref<IInterface>& salePlace);
    QString GetCaption() override;
    QString GetSelectSql() override;
    Ref<IInterface> GetSalePlace() const { return salePlace_; }

private:
    Ref<IInterface> salePlace_;
};

// Every row of one customer, whatever the user's range, with the customer's
// navigation bar: "客户维护", "预收余额", "总账", then "应收明细".
class TCustHostReceiveAbleList : public THostReceiveAbleCollection, public virtual IViewElement2 {
public:
    explicit TCustHostReceiveAbleList(const Ref<ICustElement>& cust);
    QString GetCaption() override;
    QString GetSelectSql() override;
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    void Init_NavBars(const Ref<IInterfaceList>& list);

private:
    // Whether the user may see the customer's money: the customer's plan is
    // at a sale place of his range, or without a plan he holds a right of
    // the customer agreements.
    bool MayShowCustomer();

    Ref<ICustElement> cust_;
};

// The repayment plan of one financed host (融资扣款计划): one row per period
// of the loan, read from the table function Fn_Host_MortgagePlan. A period
// the bank deducted shows its deduction; any other its due date and the
// planned annuity principal and interest, and the next period a button that
// records its deduction.
#pragma once

#include "core/CellSetInterfaces.h"
#include "core/ListItemInterfaces.h"
#include "core/RowColumns.h"
#include "core/SmartElement.h"
#include "core/ViewElement.h"
#include "data/DBCollection.h"
#include "product/HostInterfaces.h"

class TMortgagePlanItem : public TInterfacedElement,
                          public virtual IPriorityListItem,
                          public virtual IRichListItem,
                          public virtual IUniqueObject {
public:
    TMortgagePlanItem(const Ref<IInterface>& book, const Ref<IHostMortgageBackElement>& back);
    // The columns of the plan's select, in its order.
    static const TRowColumns<TMortgagePlanItem>& Columns();
    // Column `column` of the select; Null changes nothing.
    void SetValue(int column, const QVariant& value) { Columns().SetUnlessNull(*this, column, value); }
    bool IsDeducted() const { return !VIID.isNull(); }
    // The due date: the deduction's own, else the record's first repayment
    // date advanced by PeriodIndex - 1 months.
    QDateTime DueDate() const;
    // "设置扣款进度": records the period's deduction (with the right to make
    // deductions) and shows the row as deducted; 0 when it was saved.
    int SetBackProgress();

    QUuid GetIID() override { return VIID; }
    int GetColumnCount() override { return 8; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    int GetColumnKind(int) override { return 0; }
    unsigned GetColumnFlags(int index) override;
    QVariant GetDisplayValue(int column) override;

    int PeriodIndex = 0;
    Currency Principay, Forfeit, Interest, Leasing;
    int MoneySource = 0;
    QDateTime MaturityDate;
    QUuid VIID;

private:
    bool IsNext() const;
    std::weak_ptr<IInterface> book_;
    Ref<IHostMortgageBackElement> back_;
};

class THostMortgagePlan : public TDBReadAbleCollection, public virtual IViewElement2 {
public:
    static const QUuid PlanIID;
    // The loan's month count and the host's mortgage-back record.
    THostMortgagePlan(int loanMonth, const Ref<IHostMortgageBackElement>& back);

    QString GetCaption() override { return QStringLiteral("融资扣款计划"); }
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("台帐"); }
    int GetViewKind() override { return ViewKindGridView; }
    QString GetHref() override;
    QString GetIconUrl() override;
    QString GetSelectSql() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    void Init_NavBars(const Ref<IInterfaceList>& list);
    Ref<IHostMortgageBackElement> GetMortgageBack() const { return back_; }

private:
    int loanMonth_;
    Ref<IHostMortgageBackElement> back_;
};

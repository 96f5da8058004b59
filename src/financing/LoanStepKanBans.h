// The loan-step kanbans: read-only lists of hosts' loan-step rows. On the
// not-loaned kanban (and a customer's) every row offers the successors of
// its current step as cells; clicking one opens a new loan-step log of the
// host for that step (TLoanStepWorkProcessAction), after which the row reads
// itself again. The loaned kanbans (this year, last year, all) show the
// host's amounts, dates and day counts. A row of any of them opens the
// host's newest log.
#pragma once

#include "core/CellSetInterfaces.h"
#include "core/ListItemInterfaces.h"
#include "core/ViewElement.h"
#include "data/DBCollection.h"
#include "product/HostInterfaces.h"
#include "product/HostLoanStepElement.h"

// Starts a new loan-step log of the row's host for the chosen step.
class TLoanStepWorkProcessAction : public TInterfacedObject, public virtual IWorkProcessAction {
public:
    TLoanStepWorkProcessAction(const Ref<IInterface>& book, const Ref<THostLoanStepElement>& row, const QUuid& step);
    // 0 when the log was saved; the form's or the refusal's result otherwise.
    int Execute() override;
    // The log the last Execute made (saved or not).
    Ref<IInterface> GetLog() const { return log_; }

private:
    std::weak_ptr<IInterface> book_;
    Ref<THostLoanStepElement> row_;
    QUuid step_;
    Ref<IInterface> log_;
};

// What the rows of every loan-step kanban share: a row of a list that
// stands for the host's newest loan step, which a double click opens (none
// before the host's first step is logged).
class TLoanStepKanBanRow : public THostLoanStepElement,
                           public virtual IPriorityListItem,
                           public virtual IRichListItem,
                           public virtual IShortCutElement {
public:
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;
    Ref<IInterface> GetTarget() override { return GetLatestLog(); }
};

// A row of the not-loaned and the customer's kanban: nineteen columns.
class TNotLoanStepKanBanElement : public TLoanStepKanBanRow {
public:
    int GetColumnCount() override { return 19; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    int GetColumnKind(int index) override;
    unsigned GetColumnFlags(int index) override;
    QVariant GetDisplayValue(int column) override;
    // The next-step action of successor k (0 .. 9): the right "新建" of the
    // loan-step logs, then the action of the step, then the row read again.
    // 0 when a log was saved.
    int RunNextStep(int k);

private:
    // Successor k as a work process; none when missing or not one.
    Ref<IWorkProcessElement> Successor(int k);
};

// A row of the loaned kanbans: fifteen columns.
class TLoanedKanBanElement : public TLoanStepKanBanRow {
public:
    QString GetCaption() override { return QString(); }
    QString GetHint() override { return QString(); }
    QString GetTypeName() override { return QString(); }
    int GetColumnCount() override { return 15; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    int GetColumnKind(int index) override;
    unsigned GetColumnFlags(int index) override;
    QVariant GetDisplayValue(int column) override { return GetColumnCaption(column); }

private:
    Ref<IInterface> Document(std::optional<Ref<IInterface>>& cache, const QUuid& kind);
    QDateTime DeliveryDate();
    std::optional<Ref<IInterface>> delivery_, custAgreement_, mortgage_, charge_;
};

class TLoanStepKanBanCollection : public TDBReadAbleCollection {
public:
    TLoanStepKanBanCollection();
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("报表"); }
    QString GetItemTypeName() override { return QStringLiteral("融资进度"); }
    int GetViewKind() override { return ViewKindGridView; }
    QString GetHref() override;
    QString GetIconUrl() override;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;

protected:
    virtual QString IconName() { return QStringLiteral("FOLDER_Notice.BMP"); }
    virtual std::shared_ptr<THostLoanStepElement> NewRow();
    // The user's sale-place condition over SalePlace_IID.
    QString SalePlaceCondition();
};

class TNotLoanedStepKanBanCollection : public TLoanStepKanBanCollection {
public:
    QString GetCaption() override { return QStringLiteral("未放款融资进度看板"); }
    QString GetSelectSql() override;
};

class TCustLoanStepKanBanCollection : public TLoanStepKanBanCollection {
public:
    explicit TCustLoanStepKanBanCollection(const Ref<IInterface>& cust) : cust_(cust) {}
    QString GetCaption() override;
    QString GetSelectSql() override;

private:
    Ref<IInterface> cust_;
};

class TLoanedStepKanBanCollection : public TLoanStepKanBanCollection {
public:
    int GetViewKind() override { return ViewKindCellView; }

protected:
    QString IconName() override { return QStringLiteral("FOLDER.BMP"); }
    std::shared_ptr<THostLoanStepElement> NewRow() override;
    // The loaned hosts of a year, newest loan first.
    QString YearSql(int year);
};

class TThisYearLoanedStepKanBanCollection : public TLoanedStepKanBanCollection {
public:
    QString GetCaption() override { return QStringLiteral("本年已放款主机列表"); }
    QString GetSelectSql() override;
};

class TPriorYearLoanedStepKanBanCollection : public TLoanedStepKanBanCollection {
public:
    QString GetCaption() override { return QStringLiteral("去年已放款主机列表"); }
    QString GetSelectSql() override;
};

class TAllLoanedStepKanBanCollection : public TLoanedStepKanBanCollection {
public:
    QString GetCaption() override { return QStringLiteral("所有已放款主机列表"); }
    QString GetSelectSql() override;
};

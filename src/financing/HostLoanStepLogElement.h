// The loan-step log (主机融资进度): the bank loan of one sold host has reached
// a step of the work-process register, on the sent step with the day the
// documents went to the institution, on the loaned step with the day it paid
// the loan out. Saving a new log writes the host's step-history row in the
// same batch; the data base then moves the host's loan-step row. A saved log
// is never rewritten: a draft is posted or deleted, a posted log voided, and
// a log that a later step follows is voided only after that later one.
#pragma once

#include "core/CellSetInterfaces.h"
#include "core/HoldMenuOp.h"
#include "data/RvDbVoucherCollection.h"
#include "hosts/HostSearchRow.h"
#include "hosts/HostVoucherConvert.h"
#include "product/HostInterfaces.h"
#include "financing/FinancingDocumentOf.h"
#include "product/FinancingKindTables.h"

class THostLoanStepLogElement : public TFinancingDocumentOf<TTavDataView::HostLoanStepLog, FinancingKindTables::LoanStepLog>,
                                public virtual IHostLoanStepLogElement,
                                public virtual IHoldApplyAble {
public:
    static const QUuid TypeIID;
    enum HoldIndex : int { AutoNumber = HoldFlag::AutoNumber, KeepDate = 1, KeepProvinceDate = 2 };

    // The base document, the host, the step, both dates and the step the log was started from.
    void Assign(THostLoanStepLogElement& other);

    // ---- The kind ----
    QUuid GetTypeIID() override { return TypeIID; }
    QString GetHint() override { return GetProgressText(); }
    void InitNew() override;
    // The base's check, then none of the host's later steps may follow this log.
    bool CanInValid(QString& text) override;
    bool CanDelete(QString& text) override;

    QString GetInsertSql() override;
    // The void takes the step's work-process rows.
    bool AddToVoid(ISqlDataConn& conn, QStringList& statements) override;
    // A draft goes with its step-history row.
    QString GetDeleteSql() override;
    Ref<IInterface> GetEditor() override;

    void GetViewData(QVariant& data) override;
    // The eleven arguments of the card: 5 and 10 are HTML.
    QStringList CardValues();
    // The page's menu offers "删除(&D)" too while the log may be deleted (a
    // draft, a voided log): a draft is never edited, and is taken back from
    // its own page as from its row.
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;

    // ---- Own operations ----
    void SetHostIID(const QUuid& host) { record_.Host_IID = host; }
    QUuid GetWorkProcessIID() const { return record_.WorkProcessIID; }
    void SetWorkProcessIID(const QUuid& step) { record_.WorkProcessIID = step; }
    QDateTime GetBankLoanDate() const { return record_.BankLoanDate; }
    void SetBankLoanDate(const QDateTime& date) { record_.BankLoanDate = date; }
    QDateTime GetDocToBankDate() const { return record_.DocToBankDate; }
    void SetDocToBankDate(const QDateTime& date) { record_.DocToBankDate = date; }
    // The host's step when the log was started; the save is refused when
    // the host no longer stands there. Null: the host's step is not checked,
    // only that it has a loan-step row.
    QUuid GetFromStepIID() const { return fromStepIID_; }
    void SetFromStepIID(const QUuid& step) { fromStepIID_ = step; }
    void SetVrDate(const QDateTime& date) { Prem().VrDate = date; }
    void SetComments(const QString& text) { Prem().Comments = text; }

    // The work process of WorkProcessIID (IWorkProcessElement), kept while the IID stays.
    Ref<IInterface> GetWorkProcess();
    // The step's name; on the sent and the loaned step followed by a blank
    // and the step's date; empty when the work process is not found.
    QString GetProgressText();
    // Before a new log is shown: bit 1 a new number, bit 2 keep the date.
    void ResetForNew(quint32 flags);
    void ApplyHoldFlags(quint32 flags) override { ResetForNew(flags); }
    void ResetLoad() override { ResetForNew(GetHoldMenuOP().LoadHoldFlags()); }

    QString GetHoldKey() override { return QStringLiteral("THostLoanStepLogElement"); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return index == KeepDate; }
    int GetHoldCount() override { return 3; }

private:
    // "insert into TavLoanStepGuard ..." (SQL Server: IF NOT EXISTS ... THROW).
    QString StepGuardSql(ISqlDataConn& conn);
    // Whether a later history row follows this log's.
    bool IsFollowed(QString& text);

    QUuid fromStepIID_;
    Ref<IInterface> workProcess_;
};

// The log as a row of its lists: six columns of its own before the common ones.
class TAdVHostLoanStepLogElement : public THostLoanStepLogElement {
public:
    int GetOwnColumnCount() override { return 6; }
    QString GetOwnColumnCaption(int column) override;
    QVariant GetOwnColumnValue(int column) override;
    int GetOwnColumnKind(int) override { return 0; }
    unsigned GetOwnColumnFlags(int column) override;
};

// The log as a row of the host-document search lists: no company, amount or date.
class TSrchHostLoanStepLogElement : public THostSearchRow<THostLoanStepLogElement> {
public:
    QVariant GetValue(int index) override;
};

class THostLoanStepLogConvert
    : public THostVoucherConvert<THostLoanStepLogElement, TAdVHostLoanStepLogElement, TSrchHostLoanStepLogElement> {
public:
    explicit THostLoanStepLogConvert(const Ref<IInterface>& book) : THostVoucherConvert(book, "THostLoanStepLogConvert") {}
};

// The loan-step logs of one host that stand (drafts, posted and rechecked),
// newest made first.
class THostHostLoanStepList : public TRvDbVoucherCollection {
public:
    explicit THostHostLoanStepList(const Ref<IInterface>& host);
    QString GetCaption() override;
    QString GetHint() override { return GetCaption(); }
    QString GetItemTypeName() override { return QStringLiteral("主机融资进度"); }
    QString GetTypeName() override { return QStringLiteral("台帐"); }
    QString GetSelectSql() override;
    QString GetCountSql() override;

protected:
    Ref<IVoucherConvert> CreateConverter() override;

private:
    QString HostLiteral();
    Ref<IInterface> host_;
};

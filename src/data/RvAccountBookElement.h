// The account book that checks its users against the table Audit, writes
// the login and logout rows of LLoginLog, and hands out the logs, work-flow
// links, approval states, documents and lists of its documents. The
// product's account book derives from it and supplies the user element, the
// link men and the sale-place conditions.
#pragma once

#include <optional>

#include <QHash>
#include <QList>

#include "data/AdoAccountBookElement.h"
#include "data/RvElementFactory.h"
#include "data/RvInterfaces.h"

class IRvAccountBookElement : public virtual ISqlAccountBookElement {
public:
    // The link man with that IID (an element of the product's registers).
    virtual Ref<IInterface> GetLinkMan(const QUuid& linkMan) = 0;
    // The replies to a request, the attachments and the replies of a
    // document, read; null when the log cannot be read.
    virtual Ref<IReplyLogItems> GetReqReplyLogs(const QUuid& request) = 0;
    virtual Ref<IReplyLogItems> GetAttachments(const QUuid& document) = 0;
    virtual Ref<IReplyLogItems> GetVReplyLogs(const QUuid& document) = 0;
    // The approval state of a request, read; null without a CFlow row.
    virtual Ref<IApprovalProcess> GetApprovalProcess(const QUuid& request) = 0;
    // GetApprovalProcess of many requests (a list's first screen) in one
    // statement: the requests that have a CFlow row, each with its state
    // (IApprovalProcess). None when the statement fails.
    virtual std::optional<QHash<QUuid, Ref<IInterface>>> GetApprovalProcesses(const QList<QUuid>& requests) = 0;
    // The newest flow of a kind, sale place and flow type: 0 with the process,
    // 1 when there is none, E_FAIL when the query failed.
    virtual HResult FindLatestFlow(const QUuid& kind, const QUuid& place, Ref<IApprovalProcess>& process,
                                   int flowType) = 0;
    // The document of a kind by its IID, through the book's path syntax.
    virtual Ref<IInterface> GetVoucher(const QUuid& kind, const QUuid& iid) = 0;
    // The document, or the no-rights page when the logged-in user holds no
    // right of the kind; null while nobody is logged in.
    virtual Ref<IInterface> GetVoucherChecked(const QUuid& kind, const QUuid& iid) = 0;
    // A work-flow link, read; null for the null GUID or a link that cannot be read.
    virtual Ref<IWorkFlowLog> GetWorkFlowLog(const QUuid& link) = 0;

    // Document lists of one kind, bound to the book; the list IID is the new
    // list's IID. Null until the document lists exist.
    virtual Ref<IInterface> CreateDraftVouchers(const Ref<IVoucherConvert>& converter, const QUuid& listIID) = 0;
    virtual Ref<IInterface> CreateAllVouchers(const Ref<IVoucherConvert>& converter, const QUuid& listIID) = 0;
    virtual Ref<IInterface> CreateTodayVouchers(const Ref<IVoucherConvert>& converter, const QUuid& listIID) = 0;
    virtual Ref<IInterface> CreateThisWeekVouchers(const Ref<IVoucherConvert>& converter, const QUuid& listIID) = 0;
    virtual Ref<IInterface> CreateThisMonthVouchers(const Ref<IVoucherConvert>& converter, const QUuid& listIID) = 0;
    virtual Ref<IInterface> CreatePriorMonthVouchers(const Ref<IVoucherConvert>& converter, const QUuid& listIID) = 0;
    virtual Ref<IInterface> CreateThisYearVouchers(const Ref<IVoucherConvert>& converter, const QUuid& listIID) = 0;
    virtual Ref<IInterface> CreatePriorYearVouchers(const Ref<IVoucherConvert>& converter, const QUuid& listIID) = 0;
    // The date-range query view (its builder gets a fresh GUID).
    virtual Ref<IInterface> CreateQueryVoucherView(const Ref<IVoucherConvert>& converter) = 0;
    // Kinds 0 draft, 1 today, 2 this week, 3 this month, 4 prior month,
    // 5 this year, 6 prior year, 7 query view, 8 all; null for any other.
    virtual Ref<IInterface> CreateVoucherCollection(int kind, const Ref<IVoucherConvert>& converter,
                                                    const QUuid& listIID) = 0;
    // Requests by approval state, read from the view the caller names.
    virtual Ref<IInterface> CreateToSetFlowReqs(const Ref<IVoucherConvert>& converter, const QString& viewName,
                                                const QUuid& listIID) = 0;
    virtual Ref<IInterface> CreateOnHandingReqs(const Ref<IVoucherConvert>& converter, const QString& viewName,
                                                const QUuid& listIID) = 0;
    virtual Ref<IInterface> CreateAgreedNeedDoReqs(const Ref<IVoucherConvert>& converter, const QString& viewName,
                                                   const QUuid& listIID) = 0;
    // Documents whose number contains (or, not `contains`, equals) the text.
    virtual Ref<IInterface> CreateBySNVouchers(const Ref<IVoucherConvert>& converter, const QString& serial,
                                               bool contains) = 0;
    // The logged-in user's sale-place condition for lists of a document kind;
    // false when lists of that kind are not limited.
    virtual bool GetSalePlaceCondition(const QUuid& kind, QString& condition) = 0;
    // The text of the user's sale-place range for a kind; false when the user sees every sale place.
    virtual bool GetSalePlaceRangeText(const QUuid& kind, QString& text) = 0;
    // Whether the logged-in user may enter documents for a sale place (save,
    // post or void them); always when he sees every sale place. `caption`
    // gets the place's name for the refusal.
    virtual bool MayEnterFor(const QUuid& salePlace, QString& caption) = 0;
    // Element lists: 0 today, 1 this week, 2 this month, 3 prior month,
    // 4 this year, 5 prior year, 6 the date-range query view, 7 all; null
    // for any other kind.
    virtual Ref<IInterface> CreateElementCollection(int kind, const Ref<IElementConvert>& converter,
                                                    const QUuid& listIID) = 0;
};

class TRvAccountBookElement : public TAdoAccountBookElement, public virtual IRvAccountBookElement {
public:
    // ISimpleAccountBookElement: the data base's type row is the program's book type.
    bool CheckBookType() override;
    // IOrvikAccountBookElement
    bool IsLoginAlive() override;
    HResult LoginUser(const QString& userName, const QString& password, Ref<IAccountElement>& account) override;
    // ISqlAccountBookElement: the relation diagram of an element that has one.
    Ref<IInterface> GetClueView(const Ref<IInterface>& element) override;
    // IRvAccountBookElement
    // Null in this layer: the product answers it.
    Ref<IInterface> GetLinkMan(const QUuid&) override { return nullptr; }
    Ref<IReplyLogItems> GetReqReplyLogs(const QUuid& request) override;
    Ref<IReplyLogItems> GetAttachments(const QUuid& document) override;
    Ref<IReplyLogItems> GetVReplyLogs(const QUuid& document) override;
    Ref<IApprovalProcess> GetApprovalProcess(const QUuid& request) override;
    std::optional<QHash<QUuid, Ref<IInterface>>> GetApprovalProcesses(const QList<QUuid>& requests) override;
    HResult FindLatestFlow(const QUuid& kind, const QUuid& place, Ref<IApprovalProcess>& process, int flowType) override;
    Ref<IInterface> GetVoucher(const QUuid& kind, const QUuid& iid) override;
    Ref<IInterface> GetVoucherChecked(const QUuid& kind, const QUuid& iid) override;
    Ref<IWorkFlowLog> GetWorkFlowLog(const QUuid& link) override;
    Ref<IInterface> CreateDraftVouchers(const Ref<IVoucherConvert>& c, const QUuid& id) override
    {
        return CreateVoucherCollection(VoucherListDraft, c, id);
    }
    Ref<IInterface> CreateAllVouchers(const Ref<IVoucherConvert>& c, const QUuid& id) override
    {
        return CreateVoucherCollection(VoucherListAll, c, id);
    }
    Ref<IInterface> CreateTodayVouchers(const Ref<IVoucherConvert>& c, const QUuid& id) override
    {
        return CreateVoucherCollection(VoucherListToday, c, id);
    }
    Ref<IInterface> CreateThisWeekVouchers(const Ref<IVoucherConvert>& c, const QUuid& id) override
    {
        return CreateVoucherCollection(VoucherListThisWeek, c, id);
    }
    Ref<IInterface> CreateThisMonthVouchers(const Ref<IVoucherConvert>& c, const QUuid& id) override
    {
        return CreateVoucherCollection(VoucherListThisMonth, c, id);
    }
    Ref<IInterface> CreatePriorMonthVouchers(const Ref<IVoucherConvert>& c, const QUuid& id) override
    {
        return CreateVoucherCollection(VoucherListPriorMonth, c, id);
    }
    Ref<IInterface> CreateThisYearVouchers(const Ref<IVoucherConvert>& c, const QUuid& id) override
    {
        return CreateVoucherCollection(VoucherListThisYear, c, id);
    }
    Ref<IInterface> CreatePriorYearVouchers(const Ref<IVoucherConvert>& c, const QUuid& id) override
    {
        return CreateVoucherCollection(VoucherListPriorYear, c, id);
    }
    Ref<IInterface> CreateQueryVoucherView(const Ref<IVoucherConvert>& converter) override;
    Ref<IInterface> CreateVoucherCollection(int kind, const Ref<IVoucherConvert>& converter, const QUuid& listIID) override;
    Ref<IInterface> CreateToSetFlowReqs(const Ref<IVoucherConvert>& c, const QString& view, const QUuid& id) override
    {
        return CreateRequestList(RequestListToSetFlow, c, view, id);
    }
    Ref<IInterface> CreateOnHandingReqs(const Ref<IVoucherConvert>& c, const QString& view, const QUuid& id) override
    {
        return CreateRequestList(RequestListOnHanding, c, view, id);
    }
    Ref<IInterface> CreateAgreedNeedDoReqs(const Ref<IVoucherConvert>& c, const QString& view, const QUuid& id) override
    {
        return CreateRequestList(RequestListAgreedNeedDo, c, view, id);
    }
    Ref<IInterface> CreateBySNVouchers(const Ref<IVoucherConvert>& converter, const QString& serial, bool contains) override;
    // Not limited in this layer.
    bool GetSalePlaceCondition(const QUuid&, QString&) override { return false; }
    bool GetSalePlaceRangeText(const QUuid&, QString&) override { return false; }
    bool MayEnterFor(const QUuid&, QString& caption) override
    {
        caption.clear();
        return true;
    }
    Ref<IInterface> CreateElementCollection(int kind, const Ref<IElementConvert>& converter, const QUuid& listIID) override;

    // The caption of a document kind in the document registry; empty while the registry is missing.
    QString GetKindCaption(const QUuid& kind);
    // The sale-place columns the registry declares for a kind; empty when it is not limited.
    QStringList GetKindSalePlaceColumns(const QUuid& kind);

    // The IID of the active user with that name and password; null when none.
    virtual QUuid CheckUser(const QString& userName, const QString& password);
    // The machine's processor identification as the GUID of the login rows.
    static QUuid ComputerIID();
    static QString ComputerCode();

protected:
    Ref<IAccountBookInfoElement> CreateInfoElement() override;
    // The user element of a checked user; null when it cannot be made.
    virtual Ref<IAccountElement> CreateAccount(const QUuid& userIID) = 0;
    HResult WriteLoginLog(const Ref<IAccountElement>& account) override;
    HResult WriteLogoutLog() override;
    // The values of the columns IID .. Client of a log row.
    QStringList LogRowValues(const QUuid& rowIID, const Ref<IAccountElement>& account, const QString& action);
    // The row of this login in the name of `account`, written only while the
    // account is there and may log in (so that no login row names an account
    // another program deleted or disabled since its password was checked);
    // on SQL Server the account's row is held until the login's transaction
    // ends, so that a delete of the account and the login wait for each other.
    QString LoginRowSql(ISqlDataConn& conn, const Ref<IAccountElement>& account);
    // The logout row of the user (its own new IID, no online value), and
    // the statement that ends this login's row.
    QString LogoutRowSql(ISqlDataConn& conn, const Ref<IAccountElement>& account);
    QString CloseLoginRowSql(ISqlDataConn& conn);

private:
    Ref<IInterface> CreateRequestList(TRvRequestListKind kind, const Ref<IVoucherConvert>& converter,
                                      const QString& viewName, const QUuid& listIID);
    // The element bound to this book; null for null.
    Ref<IInterface> Bound(const Ref<IInterface>& element);
    // A new log list of the book, read; null when it cannot be read.
    Ref<IReplyLogItems> ReadLog(const Ref<IReplyLogItems>& list);
};

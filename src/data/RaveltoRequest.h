// The base of every request: a document that takes effect only after the
// handlers of its approval flow agreed. Around the flow it adds the texts and
// GUIDs that go into the flow's rows, the commands to design the flow, to
// reply and to withdraw (from the page menu and from "zuride:self.<command>"
// links of the card), the approval block of the card, the request log row
// (LReqLog) and the rights hooks that guard the commands. The business
// request kinds derive from it.
#pragma once

#include <cstdint>

#include "core/ActionEvent.h"
#include "core/Syntax.h"
#include "data/FlowChoices.h"
#include "data/RaveltoVoucher.h"

class TRaveltoRequest : public TRaveltoVoucher, public virtual ISyntax, public virtual IRequestElement {
public:
    QString GetCaption() override { return TRaveltoVoucher::GetCaption(); }
    QString GetHint() override { return TRaveltoVoucher::GetHint(); }
    QString GetTypeName() override { return TRaveltoVoucher::GetTypeName(); }

    // ---- Hooks of the kinds ----
    // Whether the request has its CFlow row.
    virtual bool HasFlow();
    // Whether the request has been carried out (its flow can then no longer be withdrawn).
    virtual bool IsExecuted() { return false; }
    virtual void ReservedHookA() {}
    // The title of the flow's rows: the number.
    virtual QString GetReqTitle() { return GetSN(); }
    virtual QString GetReqFrom() { return QStringLiteral("申请提交"); }
    // The employee on whose behalf the request is made (LReqLog); null here.
    virtual QUuid GetReqEmployeeIID() { return QUuid(); }
    // "handlereq" and "designflow" (any letter case); null for anything else.
    virtual Ref<IInterface> GetActionEvent(const QString& command);
    // The place (sale place) of the request: the flow's MainPlace_IID.
    virtual QUuid GetMainPlaceIID() { return QUuid(); }
    virtual QUuid GetSubPlaceIID() { return QUuid(); }
    // Rights: operation 1 (design), 2 (withdraw), 3 (invalidate) of the kind's right.
    virtual bool CanDesignFlow();
    virtual bool CanHandleFlow() { return true; }
    virtual bool CanWithdrawFlow();
    virtual bool CanInvalidateFlow();
    // The flow design dialog; true when the user confirmed a flow.
    virtual bool DesignFlow(TFlowDesign& design);
    virtual void ReservedHookB() {}
    // The reply dialog; true when the user confirmed a reply.
    virtual bool GetReplyChoices(TReplyChoice& choice);
    // The reasons offered on the disagree page, one a line; none here.
    virtual QString GetReasonList() { return QString(); }
    // The page menu: the flow menu with a flow, the document menu without.
    virtual HResult GetContextMenu(QMenu& menu, TMenuCallback handler);
    // The flow block and the replies; empty without a flow.
    virtual QString GetApprovalHtml();
    // "审批[<state>]", the design link without a flow.
    virtual QString GetApprovalCaption();

    // ---- ISyntax: the commands of "self." links ----
    Ref<IInterface> GetChild(const QString& segment) override { return GetActionEvent(segment); }
    std::int64_t GetLastAccess() override { return 0; }

    // ---- The flow ----
    // Reads the request's flow afresh (null without a CFlow row).
    void LoadApprovalProcess();
    Ref<IApprovalProcess> GetApprovalProcess() { return process_; }
    HResult FindLatestFlow(int flowType, Ref<IApprovalProcess>& process);
    // IRequestElement
    bool IsWaitingForCurrentUser() override;
    HResult HandleRequest() override;
    // Designs and stores the flow, unless the request has one already (one
    // flow per request), is voided, or may not be written by the user as his
    // copy shows it (TSQLVoucherOP::RunCommand): 0 stored, 1 cancelled or
    // refused (told), E_FAIL failed (told).
    int Submit();
    // One reply of the current handler, only to a posted or rechecked
    // request: 0 written, 1 cancelled or refused, E_FAIL failed.
    int Reply(const Ref<IApprovalProcess>& process);
    // Deletes the flow with its turns and replies; refused (1, told) once
    // executed, for a voided request, for a flow another user changed since
    // it was read, and where the request may not be written by the user as
    // his copy shows it; E_FAIL failed (told).
    int WithdrawFlow();
    // The commands of the menu and the links; the click handler is told after a success.
    int SubmitCommand();
    int HandleCommand();
    int WithdrawCommand();
    // Attachments sent by a handler whose turn is open.
    int UploadAsHandler();
    // The handler's sending stored while his turn is still open (refused,
    // told, otherwise): its row and the request's change stamp; 0, 1, E_FAIL.
    HResult StoreAsHandler(const TAttachmentSending& sending);
    QString GetDesignFlowLink();

    // ---- Statements ----
    // The LReqLog row; the kinds put it into their save batch.
    QString WriteReqLog();
    QString GetDeleteReqLogSql();
    // The void also takes the request's LReqLog row and closes its flow
    // (see TRequestFlowOp::CloseSql), in the same batch.
    bool AddToVoid(ISqlDataConn& conn, QStringList& statements) override;
    // The draft's deletion with its LReqLog row, flow, turns and replies.
    QString GetDeleteSql() override;

    // The page menu is the request's own.
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;

protected:
    TFlowRequestFacts Facts();
    // The reply list, read once and brought up to date when it changed.
    Ref<IReplyLogItems> EnsureReplyList();

private:
    Ref<IRvAccountBookElement> RequestBook();
    void AddFlowMenu(QMenu& menu);
    void AddNoFlowMenu(QMenu& menu);
    // Tells the user and answers 1.
    int Refuse(const QString& text);

    Ref<IApprovalProcess> process_;
    Ref<IReplyLogItems> replyList_;
};

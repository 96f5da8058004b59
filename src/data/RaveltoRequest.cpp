/*
 * Adds an approval flow to a voucher: a request is submitted with a designed flow, answered step
 * by step by the users whose turn it is, and can have its flow withdrawn. Each command first
 * collects what it needs from the user, then writes through TRequestFlowOp or the write gate, and
 * finally turns a refusal into a message. process_ holds the flow as last read and is reloaded
 * after a successful change, so the card texts and the next command start from the stored state.
 * The menus and the "handlereq" and "designflow" commands lead into the same methods.
 */
#include "data/RaveltoRequest.h"

#include <QDebug>
#include <QMenu>

#include "core/Program.h"
#include "data/ApprovalProcess.h"
#include "data/AttachmentUploader.h"
#include "data/DataLog.h"
#include "data/FmDesignFlow.h"
#include "data/FmReqReplyInFlow.h"
#include "data/RequestFlowOp.h"
#include "data/RvAccountBookElement.h"
#include "data/SQLVoucherOP.h"
#include "data/WriteGate.h"

namespace {
// A reply to a request that is not posted or rechecked (a draft, a voided or a deleted one).
const QString kNotLiveText = QStringLiteral("该申请未过账或已作废,不能进行申请处理!");
} // namespace

Ref<IRvAccountBookElement> TRaveltoRequest::RequestBook()
{
    return query<IRvAccountBookElement>(GetAccountBook());
}

int TRaveltoRequest::Refuse(const QString& text)
{
    // Shows the reason and gives S_FALSE, so a caller can end with "return Refuse(...)" and a
    // refusal stays distinct from E_FAIL.
    auto program = GetProgram();
    ProgramMessageBox(text, program ? program->GetCaption() : QString(), MsgBox::IconWarning);
    return S_FALSE;
}

TFlowRequestFacts TRaveltoRequest::Facts()
{
    TFlowRequestFacts facts;
    facts.Request = GetIID();
    facts.Kind = GetTypeIID();
    facts.ReqFrom = GetReqFrom();
    facts.ReqTitle = GetReqTitle();
    facts.ReqHref = GetHref();
    facts.View = GetViewName();
    // Without a logged-in account the user fields keep their defaults, while the request's own
    // fields are filled all the same.
    if (auto account = GetLoggedAccount()) {
        facts.UserName = account->GetDisplayName();
        facts.UserIID = account->GetIID();
        facts.UserLinkMan = account->GetLinkManIID();
    }
    return facts;
}

// ---- Hooks ----------------------------------------------------------------------------------------

bool TRaveltoRequest::HasFlow()
{
    auto conn = GetDataConn();
    if (!conn)
        return false;
    // Any row of the request in CFlow counts as a flow: a count of 2 gives true, while 0 or a
    // query without a value gives false.
    const QVariant n = conn->QueryValue(QStringLiteral("Select Count(1) From CFlow where VIID=%1;").arg(GuidToSql(GetIID())));
    return !n.isNull() && n.toLongLong() > 0;
}

Ref<IInterface> TRaveltoRequest::GetActionEvent(const QString& command)
{
    // Command names are compared without regard to case. "designflow" is also the name written
    // into the link of GetDesignFlowLink, so the two must be changed together.
    if (command.compare(QLatin1String("handlereq"), Qt::CaseInsensitive) == 0)
        return NewSelfCommand(SelfRef(), [](const Ref<IInterface>& self) {
            if (auto* request = dynamic_cast<TRaveltoRequest*>(self.get()))
                request->HandleCommand();
        });
    if (command.compare(QLatin1String("designflow"), Qt::CaseInsensitive) == 0)
        return NewSelfCommand(SelfRef(), [](const Ref<IInterface>& self) {
            if (auto* request = dynamic_cast<TRaveltoRequest*>(self.get()))
                request->SubmitCommand();
        });
    return nullptr;
}

bool TRaveltoRequest::CanDesignFlow()
{
    // The three flow checks ask the account for operations 1, 2 and 3 on the request's type;
    // without a logged-in account each answers false.
    auto account = GetLoggedAccount();
    return account && account->CheckRight(GetTypeIID(), 1);
}

bool TRaveltoRequest::CanWithdrawFlow()
{
    auto account = GetLoggedAccount();
    return account && account->CheckRight(GetTypeIID(), 2);
}

bool TRaveltoRequest::CanInvalidateFlow()
{
    auto account = GetLoggedAccount();
    return account && account->CheckRight(GetTypeIID(), 3);
}

bool TRaveltoRequest::DesignFlow(TFlowDesign& design)
{
    TFmDesignFlow form;
    form.SetAccountBook(GetAccountBook());
    form.SetRequest(this);
    if (form.exec() != QDialog::Accepted)
        return false;
    // The design is filled only after the dialog was accepted, so a cancel leaves the caller's
    // value untouched.
    form.BuildFlowXML(design);
    design.FlowType = form.GetFlowType();
    return true;
}

bool TRaveltoRequest::GetReplyChoices(TReplyChoice& choice)
{
    TFmReqReplyInFlow form;
    form.SetAccountBook(GetAccountBook());
    form.SetReasons(GetReasonList());
    if (form.exec() != QDialog::Accepted)
        return false;
    choice = form.GetChoice();
    return true;
}

// ---- The flow -------------------------------------------------------------------------------------

void TRaveltoRequest::LoadApprovalProcess()
{
    auto book = RequestBook();
    // Replaces the former flow even when the book gives none, so process_ does not go on showing a
    // flow that is no longer there.
    process_ = book ? book->GetApprovalProcess(GetIID()) : nullptr;
}

HResult TRaveltoRequest::FindLatestFlow(int flowType, Ref<IApprovalProcess>& process)
{
    // Cleared first, so the caller does not keep an older process when there is no book.
    process.reset();
    auto book = RequestBook();
    return book ? book->FindLatestFlow(GetTypeIID(), GetMainPlaceIID(), process, flowType) : E_FAIL;
}

bool TRaveltoRequest::IsWaitingForCurrentUser()
{
    return TApprovalProcess::IsWaitingFor(GetAccountBook(), GetIID());
}

HResult TRaveltoRequest::HandleRequest()
{
    return Guarded(lcData(), E_FAIL, [&] {
        // Reads the flow afresh, so the reply is judged by the stored step and not by what the
        // card last showed. A request without a flow ends with S_OK and no message.
        LoadApprovalProcess();
        return process_ ? Reply(process_) : S_OK;
    });
}

int TRaveltoRequest::Submit()
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        TFlowDesign design;
        // The dialog runs before the command starts, so no write is held open while the user
        // designs the flow.
        if (!DesignFlow(design))
            return S_FALSE;
        // Written as every change of the request is: in the user's sale
        // places, from a copy that is not older than the stored row.
        const TFlowRequestFacts facts = Facts();
        const QUuid mainPlace = GetMainPlaceIID(), subPlace = GetSubPlaceIID();
        // The lambda fills this by reference; it is read only after RunCommand has returned.
        TFlowRefusal refused = TFlowRefusal::None;
        const HResult r = GetSQLVoucherOP().RunCommand(
            [&](ISqlDataConn& conn) { return TRequestFlowOp::Submit(conn, facts, design, mainPlace, subPlace, refused); },
            false);
        // Refusals are looked at before the result because each has its own message; the general
        // failure text below is for E_FAIL alone.
        if (refused == TFlowRefusal::HasFlow)
            return Refuse(QStringLiteral("该申请的审批流程已被其它操作员设立\r\n操作已被中止!"));
        if (refused == TFlowRefusal::Voided)
            return Refuse(QStringLiteral("申请 %1 已作废,不能设立审批流程。").arg(GetSN()));
        // Reads back the flow just written, so that process_ and the approval caption have it.
        if (r == S_OK)
            LoadApprovalProcess();
        return r == E_FAIL ? TellNotDone(QStringLiteral("审批流程没有设立。")) : r;
    });
}

int TRaveltoRequest::Reply(const Ref<IApprovalProcess>& process)
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        if (!process)
            return S_FALSE;
        // A flow whose due step cannot be found has no one to approve it.
        if (!process->GetCurrentStep())
            return Refuse(QStringLiteral("审批流程无效或已结束,不能进行申请处理!"));
        // Only a posted or rechecked request can be answered. The check comes before the dialog,
        // so the user does not fill in a reply that cannot be stored.
        if (GetStatus() != VoucherStatus::Posted && GetStatus() != VoucherStatus::Rechecked)
            return Refuse(kNotLiveText);
        if (!IsWaitingForCurrentUser()) {
            auto account = GetLoggedAccount();
            return Refuse(QStringLiteral("用户 %1 不在当前审批流程中，不能进行 %2 操作,操作取消!")
                              .arg(account ? account->GetUserName() : QString(), QStringLiteral("申请处理")));
        }
        // The dialog may stay open for long, and the checks above can be outdated by the time it
        // closes. That is why the write reports its own refusal, which is examined below.
        TReplyChoice choice;
        if (!GetReplyChoices(choice))
            return S_FALSE;
        auto conn = GetDataConn();
        if (!conn)
            return E_FAIL;
        TFlowRefusal refused = TFlowRefusal::None;
        const HResult r = TRequestFlowOp::Reply(*conn, Facts(), *process, choice, refused);
        if (refused == TFlowRefusal::NotLive)
            return Refuse(kNotLiveText);
        // Every refusal other than NotLive is told as the work of another user.
        if (refused != TFlowRefusal::None)
            return Refuse(QStringLiteral("该申请的审批已被其它操作员处理\r\n操作已被中止!"));
        // The copy shows the flow as the reply left it.
        if (r == S_OK)
            LoadApprovalProcess();
        return r == E_FAIL ? TellNotDone(QStringLiteral("审批处理没有完成。")) : r;
    });
}

int TRaveltoRequest::WithdrawFlow()
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        // A request that is executed or being executed keeps its flow and replies; the user is
        // told before anything is read or written.
        if (IsExecuted()) {
            ProgramMessageBox(QStringLiteral("因该申请已被执行或正在执行中，无法撤消流程及处理结果"), QStringLiteral("无权清除"),
                              MsgBox::IconInformation);
            return S_FALSE;
        }
        // The flow as the user last read it; the checks are those of every
        // change of the request (sale places, its status and change stamp).
        if (!process_)
            LoadApprovalProcess();
        // The local reference keeps this flow alive while the command runs, even if process_ is
        // replaced meanwhile. Loading only when process_ is empty matters too: a reload here would
        // swap the flow the user saw for the newest one, and a change by someone else could no
        // longer be noticed as stale. It is null when the request has no flow.
        const Ref<IApprovalProcess> read = process_;
        const TFlowRequestFacts facts = Facts();
        TFlowRefusal refused = TFlowRefusal::None;
        const HResult r = GetSQLVoucherOP().RunCommand(
            [&](ISqlDataConn& conn) { return TRequestFlowOp::Withdraw(conn, facts, read.get(), refused); }, false);
        // A voided request keeps its flow as a record, so this refusal gets its own text instead
        // of the one for a change by another user.
        if (refused == TFlowRefusal::Voided)
            return Refuse(QStringLiteral("申请 %1 已作废,其审批流程作为记录保留,不能撤销。").arg(GetSN()));
        if (refused == TFlowRefusal::Stale)
            return Refuse(QStringLiteral("该申请的审批已被其它操作员处理\r\n操作已被中止!"));
        if (r == S_OK)
            LoadApprovalProcess();
        return r == E_FAIL ? TellNotDone(QStringLiteral("审批流程没有撤销。")) : r;
    });
}

int TRaveltoRequest::SubmitCommand()
{
    const int r = Submit();
    // Called whatever the result, so the click handler also learns of cancels and failures through
    // r.
    MenuActionDone(nullptr, r);
    return r;
}

int TRaveltoRequest::HandleCommand()
{
    const int r = HandleRequest();
    MenuActionDone(nullptr, r);
    return r;
}

int TRaveltoRequest::WithdrawCommand()
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        // Answering anything but yes ends here, before MenuActionDone, so the click handler hears
        // nothing of it.
        if (ProgramMessageBox(QStringLiteral("确认撤销%1 流程\r\n警告:该撤销操作将不可恢复!").arg(GetCaption()),
                              QStringLiteral("确认%1流程撤销").arg(GetTypeName()), MsgBox::YesNo | MsgBox::IconWarning)
            != MsgBox::IdYes)
            return S_FALSE;
        const int r = WithdrawFlow();
        MenuActionDone(nullptr, r);
        return r;
    });
}

int TRaveltoRequest::UploadAsHandler()
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        // Asked before the form opens, to spare the user a useless upload; StoreAsHandler asks
        // again at the moment of each write.
        if (!IsWaitingForCurrentUser()) {
            auto account = GetLoggedAccount();
            auto program = GetProgram();
            ProgramMessageBox(QStringLiteral("用户 %1 不在当前审批流程中，不能进行 %2 操作,操作取消!")
                                  .arg(account ? account->GetUserName() : QString(), QStringLiteral("上传附件")),
                              program ? program->GetCaption() : QString(), MsgBox::IconInformation);
            return S_FALSE;
        }
        const TAttachmentUploader& upload = AttachmentUploader();
        if (!upload) {
            qCWarning(lcData()) << "attachments cannot be uploaded yet: no upload form is there";
            return E_NOTIMPL;
        }
        // The store function uses a plain this, so it carries this reference to keep the request
        // alive for as long as the upload form holds the function.
        const auto owner = SelfRef();
        const TAttachmentStore store = [this, owner](const TAttachmentSending& sending) { return StoreAsHandler(sending); };
        int files = 0;
        if (!upload(GetAccountBook(), GetIID(), GetTypeIID(), store, files))
            return S_FALSE;
        // Reached only when the form answered true; a cancelled upload returns above without
        // telling the click handler.
        MenuActionDone(nullptr, S_OK);
        return S_OK;
    });
}

HResult TRaveltoRequest::StoreAsHandler(const TAttachmentSending& sending)
{
    return Guarded(lcData(), HResult(E_FAIL), [&]() -> HResult {
        auto conn = GetDataConn();
        if (!conn || GetViewName().isEmpty())
            return E_FAIL;
        // The handler's right is his open turn, as it stands in the book now
        // (a void closes the turns); the row and the change stamp go
        // together, and the count stays as it is.
        bool waiting = true;
        // The flag starts as true so that a gate which fails before running the lambda is returned
        // as its own result and not told as a lost turn.
        const HResult r = TWriteGate::Run(*conn, TCheckedWrite(), [&]() -> HResult {
            waiting = IsWaitingForCurrentUser();
            if (!waiting)
                return S_FALSE;
            return conn->ExecuteNoRecords(conn->JoinSql({AttachmentLogSql(*conn, sending), AttachmentStampSql()}));
        });
        // The message is shown after the gate has returned, so the write does not wait for the
        // user to close it.
        if (!waiting) {
            auto account = GetLoggedAccount();
            return Refuse(QStringLiteral("用户 %1 不在当前审批流程中，不能进行 %2 操作,操作取消!")
                              .arg(account ? account->GetUserName() : QString(), QStringLiteral("上传附件")));
        }
        return r;
    });
}

// ---- Card texts -------------------------------------------------------------------------------------

QString TRaveltoRequest::GetDesignFlowLink()
{
    // The title stays empty and the target becomes "zuride:self.designflow", the command that
    // GetActionEvent answers with SubmitCommand.
    return QStringLiteral("<a title=\"%1\" href=\"zuride:%2\"><Span class=\"btn\">%3</span></a>")
        .arg(QString(), QStringLiteral("%1.%2").arg(QStringLiteral("self"), QStringLiteral("designflow")),
             QStringLiteral("设立审批流程..."));
}

QString TRaveltoRequest::GetApprovalCaption()
{
    return Guarded(lcData(), QString(), [&] {
        // Read on each call, so the caption follows the stored flow. With a flow it shows the
        // status in the brackets, without one the link to set a flow up.
        LoadApprovalProcess();
        return QStringLiteral("审批[%1]").arg(process_ ? process_->GetStatusHtml() : GetDesignFlowLink());
    });
}

Ref<IReplyLogItems> TRaveltoRequest::EnsureReplyList()
{
    if (!replyList_) {
        // When there is no book the list stays null, and the next call tries again.
        auto book = RequestBook();
        replyList_ = book ? book->GetReqReplyLogs(GetIID()) : nullptr;
        return replyList_;
    }
    // A list that was already fetched is kept and re-read only when it reports a change, which
    // saves a full fetch each time the card is drawn.
    auto sync = replyList_->GetSynchronizationAble();
    if (sync && sync->IsChanged())
        sync->Synchronize(0, nullptr);
    return replyList_;
}

QString TRaveltoRequest::GetApprovalHtml()
{
    return Guarded(lcData(), QString(), [&]() -> QString {
        LoadApprovalProcess();
        // Replies are shown only together with a flow; without one the text is empty and the reply
        // list is not fetched.
        if (!process_)
            return QString();
        QString replies;
        if (auto list = EnsureReplyList())
            list->GetHtml(replies);
        return process_->GetHtml() + QStringLiteral("<br>") + replies;
    });
}

// ---- Menus ---------------------------------------------------------------------------------------------

void TRaveltoRequest::AddFlowMenu(QMenu& menu)
{
    // The entry does no work of its own and just returns S_OK; it is enabled only if the request
    // can be synchronized.
    AddMenuAction(menu, QStringLiteral("刷新(&R)"), query<ISynchronizationAble>(static_cast<ISQLVoucherElement*>(this)) != nullptr,
                  [] { return int(S_OK); });
    menu.addSeparator();
    // Asked once for both entries below. It is the state when the menu was built, so
    // UploadAsHandler and Reply ask again when they run.
    const bool waiting = IsWaitingForCurrentUser();
    AddMenuAction(menu, QStringLiteral("上传附件(&A)"), waiting, [this] { return UploadAsHandler(); });
    // The commands tell the click handler themselves.
    auto* handle = menu.addAction(QStringLiteral("申请处理(&D)..."));
    handle->setEnabled(waiting);
    // Captured by both click handlers beside the plain this, so the request outlives the menu's
    // connections.
    auto owner = SelfRef();
    QObject::connect(handle, &QAction::triggered, &menu, [this, owner] { HandleCommand(); });
    menu.addSeparator();
    menu.addSeparator();
    auto* withdraw = menu.addAction(QStringLiteral("撤销流程及处理(&U)"));
    // Needs the right to withdraw and a request that is not executed; WithdrawFlow repeats the
    // second check, as the state may change while the menu is open.
    withdraw->setEnabled(CanWithdrawFlow() && !IsExecuted());
    QObject::connect(withdraw, &QAction::triggered, &menu, [this, owner] { WithdrawCommand(); });
}

void TRaveltoRequest::AddNoFlowMenu(QMenu& menu)
{
    auto self = static_cast<ISQLVoucherElement*>(this);
    AddMenuAction(menu, QStringLiteral("刷新(&R)"), query<ISynchronizationAble>(self) != nullptr, [] { return int(S_OK); });
    menu.addSeparator();
    // The entries are enabled by what the request supports. Each lambda holds the queried
    // interface by value and falls back to S_FALSE when it is null.
    auto edit = query<IEditable>(self);
    AddMenuAction(menu, QStringLiteral("编辑(&E)"), edit != nullptr, [edit] { return edit ? edit->Edit() : int(S_FALSE); });
    auto recheck = query<IRecheckAble>(self);
    // Supporting the interface is not enough here: a recheck object that IsNoPowerOp recognizes
    // also disables the entry.
    AddMenuAction(menu, QStringLiteral("复核(&K)"), recheck && !IsNoPowerOp(recheck.get()),
                  [recheck] { return recheck ? recheck->Recheck(false) : int(S_FALSE); });
    menu.addSeparator();
    auto uncheck = query<IUnCheckAble>(self);
    AddMenuAction(menu, QStringLiteral("反核(&Q)"), uncheck != nullptr,
                  [uncheck] { return uncheck ? uncheck->UnCheck(false) : int(S_FALSE); });
    auto invalid = query<IInValidAble>(self);
    AddMenuAction(menu, QStringLiteral("作废(&D)"), invalid != nullptr,
                  [invalid] { return invalid ? invalid->InValid(false) : int(S_FALSE); });
    menu.addSeparator();
    AddMenuAction(menu, QStringLiteral("上传附件(&A)"), true, [this] { return UploadAttachments(); });
    // Added directly and not through AddMenuAction, because SubmitCommand calls MenuActionDone
    // itself.
    auto* design = menu.addAction(QStringLiteral("审批流程设定(&F)..."));
    design->setEnabled(CanDesignFlow());
    auto owner = SelfRef();
    QObject::connect(design, &QAction::triggered, &menu, [this, owner] { SubmitCommand(); });
}

HResult TRaveltoRequest::GetContextMenu(QMenu& menu, TMenuCallback handler)
{
    // The handler is stored before the entries are added, so a click finds it in place. The HTML
    // view is named on purpose: it is the one for which AddMenuItems builds the flow menus.
    SetClickHandler(std::move(handler));
    return AddMenuItems(menu, InterfaceId::Of<IHtmlAble>(), 0, 0);
}

HResult TRaveltoRequest::AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b)
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        if (!view.Is<IHtmlAble>())
            return TRaveltoVoucher::AddMenuItems(menu, view, a, b);
        // Asks the database each time the menu is built, so a flow set up by another user since
        // the last read already brings the flow menu.
        if (HasFlow())
            AddFlowMenu(menu);
        else
            AddNoFlowMenu(menu);
        return S_OK;
    });
}

// ---- Statements --------------------------------------------------------------------------------------

QString TRaveltoRequest::WriteReqLog()
{
    // Only builds the insert text for LReqLog; running it is up to the caller, and without a
    // connection the text is empty. Columns and values are matched by position, eight of each, so
    // a new column needs its value at the same place: VrDate is fifth in both lists. A missing
    // account gives an empty name and a null GUID.
    auto conn = GetDataConn();
    auto account = GetLoggedAccount();
    if (!conn)
        return QString();
    return conn->InsertSql(
        QStringLiteral("LReqLog"),
        {QStringLiteral("VIID"), QStringLiteral("VTypeIID"), QStringLiteral("UserName"), QStringLiteral("UserIID"),
         QStringLiteral("VrDate"), QStringLiteral("ReqEmployeeIID"), QStringLiteral("ReqFrom"), QStringLiteral("ReqTitle")},
        {conn->GuidToSql(GetIID()), conn->GuidToSql(GetTypeIID()),
         conn->QuotedStr(account ? account->GetUserName() : QString()),
         conn->GuidToSql(account ? account->GetIID() : QUuid()), conn->DateTimeToSql(GetVrDate()),
         conn->GuidToSql(GetReqEmployeeIID()), conn->QuotedStr(GetReqFrom()), conn->QuotedStr(GetReqTitle())});
}

QString TRaveltoRequest::GetDeleteReqLogSql()
{
    return QStringLiteral("delete From LReqLog where VIID=%1;").arg(GuidToSql(GetIID()));
}

bool TRaveltoRequest::AddToVoid(ISqlDataConn& conn, QStringList& statements)
{
    // Voiding also removes the request's log row and closes its flow. Both statements go into the
    // list ahead of those of the base class, whose answer decides the result.
    statements << GetDeleteReqLogSql() << TRequestFlowOp::CloseSql(conn, GetIID());
    return TRaveltoVoucher::AddToVoid(conn, statements);
}

QString TRaveltoRequest::GetDeleteSql()
{
    // Deleting the request takes its log row and its flow along in one joined text. Without a
    // connection the flow part is an empty string, since WithdrawSql needs one.
    auto conn = GetDataConn();
    return JoinSql({TRaveltoVoucher::GetDeleteSql(), GetDeleteReqLogSql(),
                    conn ? TRequestFlowOp::WithdrawSql(*conn, GetIID()) : QString()});
}

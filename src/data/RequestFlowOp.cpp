/*
 * Writes the steps of a request's approval flow: submitting, withdrawing and replying. CFlow holds
 * one row per request with the flow's current step, LFlowLog holds the turns of the handlers, and
 * LReqReplyLog holds the replies given. Submit, Withdraw and Reply first check the stored state
 * against what the caller read, then run statements built by the Sql methods. They return S_OK
 * when written, S_FALSE when nothing was to be done or the request was refused, with the reason in
 * refused where there is one, and E_FAIL when the database failed.
 */
#include "data/RequestFlowOp.h"

#include "core/OrvikDataView.h"
#include "data/ApprovalProcess.h"
#include "data/DataLog.h"
#include "data/VoucherInterfaces.h"
#include "data/WriteGate.h"

namespace {

// SubmitSql and NewTurnSql list their values by position against these names, so a column added or
// moved here must be added or moved in both.
const QStringList kTurnColumns{QStringLiteral("IID"),     QStringLiteral("VIID"),       QStringLiteral("VTypeIID"),
                               QStringLiteral("ReqFrom"), QStringLiteral("ReqTitle"),   QStringLiteral("ReqHref"),
                               QStringLiteral("LinkManIID"), QStringLiteral("DoStatus")};

// Whether the request's stored row is voided (S_OK), not (S_FALSE), or
// cannot be read (E_FAIL); a request without its own table is not voided.
HResult StoredVoided(ISqlDataConn& conn, const TFlowRequestFacts& facts)
{
    // View is used as the table name in the select, so an empty one leaves nothing to ask.
    if (facts.View.isEmpty())
        return S_FALSE;
    QVariant status;
    const HResult r = conn.QueryScalar(
        QStringLiteral("select Status From %1 where IID=%2;").arg(facts.View, conn.GuidToSql(facts.Request)), status);
    if (r == E_FAIL)
        return E_FAIL;
    // A query that gives neither S_OK nor E_FAIL, or a Null status, counts as not voided.
    if (r != S_OK || status.isNull())
        return S_FALSE;
    const int stored = status.toInt();
    return stored == VoucherStatus::InvalidDraft || stored == VoucherStatus::InvalidPosted
                   || stored == VoucherStatus::InvalidRechecked
               ? S_OK
               : S_FALSE;
}

} // namespace

QString TRequestFlowOp::CommentHtml(const QString& comment)
{
    // Escaping comes first; done later, it would turn the inserted line breaks into visible text.
    QString html = comment.toHtmlEscaped();
    // The pair is replaced before the single line feed. In the other order, "a\r\nb" would keep a
    // stray carriage return before its break.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

// Creates the flow at its first step together with that step's open turn. The turn's IID is the
// step's IID, the same value as CFlow.StepIID, and Reply relies on this to find the open turn from
// the flow's position.
QString TRequestFlowOp::SubmitSql(ISqlDataConn& conn, const TFlowRequestFacts& facts, const TFlowDesign& design,
                                  const QUuid& mainPlace, const QUuid& subPlace)
{
    const QString flow = conn.InsertSql(
        QStringLiteral("CFlow"),
        {QStringLiteral("VIID"), QStringLiteral("UserName"), QStringLiteral("UserIID"), QStringLiteral("MainPlace_IID"),
         QStringLiteral("SubPlace_IID"), QStringLiteral("VtypeIID"), QStringLiteral("FlowType"), QStringLiteral("StepIID"),
         QStringLiteral("FlowXML")},
        {conn.GuidToSql(facts.Request), conn.QuotedStr(facts.UserName), conn.GuidToSql(facts.UserIID),
         conn.GuidToSql(mainPlace), conn.GuidToSql(subPlace), conn.GuidToSql(facts.Kind), conn.IntToSql(design.FlowType),
         conn.GuidToSql(design.FirstStep), conn.QuotedStr(design.FlowXML)});
    const QString turn = conn.InsertSql(
        QStringLiteral("LFlowLog"), kTurnColumns,
        {conn.GuidToSql(design.FirstStep), conn.GuidToSql(facts.Request), conn.GuidToSql(facts.Kind),
         conn.QuotedStr(facts.ReqFrom), conn.QuotedStr(facts.ReqTitle), conn.QuotedStr(facts.ReqHref),
         conn.GuidToSql(design.FirstHandler), QString::number(FlowTurn::Open)});
    return conn.JoinSql({turn, flow});
}

HResult TRequestFlowOp::Submit(ISqlDataConn& conn, const TFlowRequestFacts& facts, const TFlowDesign& design,
                               const QUuid& mainPlace, const QUuid& subPlace, TFlowRefusal& refused)
{
    refused = TFlowRefusal::None;
    // S_FALSE from StoredVoided means go on. The two other results are turned round for the
    // caller: a voided request becomes a refusal with S_FALSE, an unreadable one becomes E_FAIL.
    if (const HResult voided = StoredVoided(conn, facts); voided != S_FALSE) {
        if (voided == S_OK)
            refused = TFlowRefusal::Voided;
        return voided == S_OK ? S_FALSE : E_FAIL;
    }
    QVariant flows;
    if (conn.QueryScalar(QStringLiteral("Select Count(1) From CFlow where VIID=%1;").arg(conn.GuidToSql(facts.Request)), flows)
        != S_OK)
        return E_FAIL;
    // A request has at most one flow, so it can be submitted again only after WithdrawSql has
    // deleted the old CFlow row.
    if (!flows.isNull() && flows.toLongLong() > 0) {
        refused = TFlowRefusal::HasFlow;
        return S_FALSE;
    }
    return conn.ExecuteNoRecords(SubmitSql(conn, facts, design, mainPlace, subPlace)) == S_OK ? S_OK : E_FAIL;
}

HResult TRequestFlowOp::Withdraw(ISqlDataConn& conn, const TFlowRequestFacts& facts, IApprovalProcess* process,
                                 TFlowRefusal& refused)
{
    refused = TFlowRefusal::None;
    if (const HResult voided = StoredVoided(conn, facts); voided != S_FALSE) {
        if (voided == S_OK)
            refused = TFlowRefusal::Voided;
        return voided == S_OK ? S_FALSE : E_FAIL;
    }
    // Without a process there is no step or stamp to compare, so the caller's view counts as out
    // of date.
    if (!process) {
        refused = TFlowRefusal::Stale;
        return S_FALSE;
    }
    // The flow as it was read: its position and the stamp every reply renews.
    QVariant same;
    if (conn.QueryScalar(QStringLiteral("select Count(1) From CFlow where VIID=%1 and StepIID=%2 and ModifiedTime=%3;")
                             .arg(conn.GuidToSql(facts.Request), conn.GuidToSql(process->GetStepIID()),
                                  conn.DateTimeToSql(process->GetModifiedTime())),
                         same)
        != S_OK)
        return E_FAIL;
    // No match means the flow has moved on, had a reply or vanished since it was read. Even a
    // pause, which leaves the step as it was, changes the stamp and so stops the withdrawal.
    if (same.isNull() || same.toLongLong() < 1) {
        refused = TFlowRefusal::Stale;
        return S_FALSE;
    }
    return conn.ExecuteNoRecords(WithdrawSql(conn, facts.Request)) == S_OK ? S_OK : E_FAIL;
}

// Ends a flow but keeps its history: the position becomes the null GUID and the turns still open
// are marked completed. The filter on Completed leaves finished turns and their ModifiedTime
// untouched.
QString TRequestFlowOp::CloseSql(ISqlDataConn& conn, const QUuid& request)
{
    const QString id = conn.GuidToSql(request);
    return conn.JoinSql({QStringLiteral("update CFlow Set  StepIID=%1,ModifiedTime=getdate() where VIID=%2;")
                             .arg(conn.GuidToSql(QUuid()), id),
                         QStringLiteral("update LFlowLog Set  Completed=%1,ModifiedTime=getdate() where VIID=%2 and Completed=%3;")
                             .arg(conn.BoolToSql(true), id, conn.BoolToSql(false))});
}

// Removes the replies, the flow and all its turns, finished ones included. The request's own row
// is not touched.
QString TRequestFlowOp::WithdrawSql(ISqlDataConn& conn, const QUuid& request)
{
    const QString id = conn.GuidToSql(request);
    return conn.JoinSql({QStringLiteral("delete From LReqReplyLog where VIID=%1;").arg(id),
                         QStringLiteral("delete From CFlow where VIID=%1;").arg(id),
                         QStringLiteral("delete From LFlowLog where VIID=%1;").arg(id)});
}

// Opens a turn for linkMan under the step's IID. The title is passed apart from the facts because
// a returned request gets a prefix. RenameTurnSql must run first for a step that already had a
// turn.
QString TRequestFlowOp::NewTurnSql(ISqlDataConn& conn, const TFlowRequestFacts& facts, const QUuid& step,
                                   const QUuid& linkMan, const QString& title, bool withReplyLog)
{
    QStringList columns = kTurnColumns;
    QStringList values{conn.GuidToSql(step),        conn.GuidToSql(facts.Request), conn.GuidToSql(facts.Kind),
                       conn.QuotedStr(facts.ReqFrom), conn.QuotedStr(title),       conn.QuotedStr(facts.ReqHref),
                       conn.GuidToSql(linkMan),     QString::number(FlowTurn::Open)};
    // Names and values are appended in pairs, so both lists keep the same length and order.
    columns << QStringLiteral("HandlingStatus");
    values << QString::number(FlowTurn::NotReplied);
    if (withReplyLog) {
        columns << QStringLiteral("ReplyLogIID");
        values << conn.GuidToSql(QUuid());
    }
    return conn.InsertSql(QStringLiteral("LFlowLog"), columns, values);
}

// Touches no row when the step had no turn before, so callers can put it ahead of each NewTurnSql
// without asking.
QString TRequestFlowOp::RenameTurnSql(ISqlDataConn& conn, const QUuid& step)
{
    // An earlier turn of the step keeps its history under an IID of its own,
    // so that every turn's IID stays unique.
    return QStringLiteral("update LFlowLog Set  IID=%2 where IID=%1;")
        .arg(conn.GuidToSql(step), conn.GuidToSql(QUuid::createUuid()));
}

// The comment is stored three times: as typed in InfoTxt and Comments, and as escaped HTML in
// InfoHtml.
QString TRequestFlowOp::ReplyInsertSql(ISqlDataConn& conn, const TFlowRequestFacts& facts, const TReplyChoice& choice,
                                       const QUuid& replyIID)
{
    return conn.InsertSql(
        QStringLiteral("LReqReplyLog"),
        {QStringLiteral("IID"), QStringLiteral("VIID"), QStringLiteral("VTypeIID"), QStringLiteral("UserName"),
         QStringLiteral("UserIID"), QStringLiteral("HandlingStatus"), QStringLiteral("Title"), QStringLiteral("InfoTxt"),
         QStringLiteral("InfoHtml"), QStringLiteral("Comments")},
        {conn.GuidToSql(replyIID), conn.GuidToSql(facts.Request), conn.GuidToSql(facts.Kind),
         conn.QuotedStr(facts.UserName), conn.GuidToSql(facts.UserIID), conn.IntToSql(choice.HandlingStatus),
         conn.QuotedStr(choice.Title), conn.QuotedStr(choice.Comment), conn.QuotedStr(CommentHtml(choice.Comment)),
         conn.QuotedStr(choice.Comment)});
}

// Works out what follows from the choice without touching the database: it appends the statements
// for the next turn and sets the step and status CFlow is to get. False means the choice cannot be
// carried out, and Reply then stops before any write.
bool TRequestFlowOp::FollowingSql(ISqlDataConn& conn, const TFlowRequestFacts& facts, IApprovalProcess& process,
                                  const TReplyChoice& choice, QStringList& statements, QUuid& newStep, int& flowStatus)
{
    const QUuid step = process.GetStepIID();
    switch (choice.HandlingStatus) {
    case FlowReply::Agree:
        flowStatus = FlowReply::Agree;
        // With a next step B, any old turn of B is renamed, a new one is opened for B's link man,
        // and B becomes the flow's step. After the last step no turn is opened and the step
        // becomes the Approved mark.
        if (auto next = process.GetNextStep()) {
            newStep = next->GetIID();
            statements << RenameTurnSql(conn, newStep)
                       << NewTurnSql(conn, facts, newStep, next->GetLinkManIID(), facts.ReqTitle, true);
        } else {
            newStep = FlowStepStatus::Approved;
        }
        return true;
    // A refusal ends the flow at once, whatever steps remain, so no turn is opened.
    case FlowReply::Disagree:
        flowStatus = FlowReply::Disagree;
        newStep = FlowStepStatus::Rejected;
        return true;
    // The step stays and only the handler changes. The turn just completed gives up the step's IID
    // to the arbiter's new turn. flowStatus is left alone, because Reply writes only the stamp for
    // a transfer.
    case FlowReply::Transfer:
        if (choice.Arbiter.isNull())
            return false;
        newStep = step;
        statements << RenameTurnSql(conn, step)
                   << NewTurnSql(conn, facts, step, choice.Arbiter, facts.ReqTitle, true);
        return true;
    case FlowReply::Return: {
        // The first step has no prior one, so a return from there is turned down.
        auto prior = process.GetPriorStep();
        if (!prior)
            return false;
        flowStatus = FlowReply::Return;
        newStep = prior->GetIID();
        statements << RenameTurnSql(conn, newStep)
                   << NewTurnSql(conn, facts, newStep, prior->GetLinkManIID(),
                                 QStringLiteral("退回处理:") + facts.ReqTitle, false);
        return true;
    }
    // Adds no statements: the same turn stays open for the same handler, and only the reply is
    // recorded.
    case FlowReply::Pause:
        newStep = step;
        return true;
    default:
        return false;
    }
}

HResult TRequestFlowOp::Reply(ISqlDataConn& conn, const TFlowRequestFacts& facts, IApprovalProcess& process,
                              const TReplyChoice& choice, TFlowRefusal& refused)
{
    refused = TFlowRefusal::None;
    const QUuid step = process.GetStepIID();
    QStringList following;
    QUuid newStep;
    int flowStatus = FlowReply::Agree;
    // A finished flow has no current step, and a user without a link man can own no turn; both are
    // refused before the database is asked.
    if (!process.GetCurrentStep() || facts.UserLinkMan.isNull()) {
        refused = TFlowRefusal::Stale;
        return S_FALSE;
    }
    // A return at the first step, or a status no page gives, writes nothing.
    if (!FollowingSql(conn, facts, process, choice, following, newStep, flowStatus))
        return S_FALSE;
    // Made here and not by the insert, because the turn is updated with this IID before the reply
    // row is written.
    const QUuid replyIID = QUuid::createUuid();
    const QString request = conn.GuidToSql(facts.Request);
    // Names the one turn this user may answer: at this step, of this request, assigned to him and
    // still open. Both forms of the turn update below end with it.
    const QString openTurn = QStringLiteral(" where IID=%1 and VIID=%2 and LinkManIID=%3 and Completed=%4 and DoStatus=%5;")
                                 .arg(conn.GuidToSql(step), request, conn.GuidToSql(facts.UserLinkMan), conn.BoolToSql(false),
                                      QString::number(FlowTurn::Open));
    return TWriteGate::Run(conn, TCheckedWrite(), [&]() -> HResult {
        // Only a posted or rechecked request is handled: a draft, a voided or
        // a deleted one is not.
        if (!facts.View.isEmpty()) {
            QVariant status;
            if (conn.QueryScalar(QStringLiteral("select Status From %1 where IID=%2;").arg(facts.View, request), status) != S_OK)
                return E_FAIL;
            // A Null status counts as Deleted and is therefore refused as not live.
            const int live = status.isNull() ? VoucherStatus::Deleted : status.toInt();
            if (live != VoucherStatus::Posted && live != VoucherStatus::Rechecked) {
                refused = TFlowRefusal::NotLive;
                return S_FALSE;
            }
        }
        // The flow must still be where it was read, the turn still open for this user.
        QVariant stored;
        if (conn.QueryScalar(QStringLiteral("select StepIID From CFlow where VIID=%1;").arg(request), stored) != S_OK)
            return E_FAIL;
        if (stored.isNull() || FieldValue::ToGuid(stored) != step) {
            refused = TFlowRefusal::Stale;
            return S_FALSE;
        }
        int rows = 0;
        const bool pause = choice.HandlingStatus == FlowReply::Pause;
        // This update must run before the following statements. They may rename the step's turn
        // and insert another under its IID, and openTurn would then no longer point at the turn
        // being answered. A pause changes only the stamp, leaving Completed false so that the user
        // can reply again.
        const QString turn =
            pause ? QStringLiteral("update LFlowLog Set ModifiedTime=getdate()") + openTurn
                  : QStringLiteral("update LFlowLog Set  Completed=%1,HandlingStatus=%2,ReplyLogIID=%3,ModifiedTime=getdate()")
                            .arg(conn.BoolToSql(true), conn.IntToSql(choice.HandlingStatus), conn.GuidToSql(replyIID))
                        + openTurn;
        if (conn.ExecuteNoRecords(turn, &rows) != S_OK)
            return E_FAIL;
        // No row means that the turn was answered or passed on in the meantime, for instance by
        // the same user in a second window.
        if (rows != 1) {
            refused = TFlowRefusal::Stale;
            return S_FALSE;
        }
        // For an agreement at step A with B next, the batch inserts the reply, renames an old turn
        // of B and inserts B's new turn, in that order.
        QStringList batch{ReplyInsertSql(conn, facts, choice, replyIID)};
        batch << following;
        if (conn.ExecuteBatch(conn.JoinSql(batch)) != S_OK)
            return E_FAIL;
        // A pause and a transfer leave the flow where it is; its stamp moves on all the same.
        const QString flow = pause || choice.HandlingStatus == FlowReply::Transfer
                                 ? QStringLiteral("update CFlow Set ModifiedTime=getdate() where VIID=%1 and StepIID=%2;")
                                       .arg(request, conn.GuidToSql(step))
                                 : QStringLiteral("update CFlow Set  StepIID=%1,HandlingStatus=%2,ModifiedTime=getdate() "
                                                  "where VIID=%3 and StepIID=%4;")
                                       .arg(conn.GuidToSql(newStep), conn.IntToSql(flowStatus), request, conn.GuidToSql(step));
        // The filter on the old step checks the position once more while writing. In the example
        // above, StepIID changes from A to B only if it is still A.
        if (conn.ExecuteNoRecords(flow, &rows) != S_OK)
            return E_FAIL;
        // Any count other than one means the flow is no longer where it was read, so the reply is
        // refused as stale.
        if (rows != 1) {
            refused = TFlowRefusal::Stale;
            return S_FALSE;
        }
        return S_OK;
    });
}

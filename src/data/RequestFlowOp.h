// The statements that change a request's approval flow: submitting a flow
// (CFlow and the first turn), one reply (LReqReplyLog, the turn's completion,
// the next turn and the flow's position, all in one write transaction whose
// turn and step are checked as they are written), and withdrawing. Every
// reply stamps the flow's ModifiedTime, so that a withdrawal from an older
// reading of the flow is refused.
#pragma once

#include "data/DataConn.h"
#include "data/FlowChoices.h"
#include "data/RvInterfaces.h"

class TRequestFlowOp {
public:
    // The CFlow row and the first open turn, as one batch text.
    static QString SubmitSql(ISqlDataConn& conn, const TFlowRequestFacts& facts, const TFlowDesign& design,
                             const QUuid& mainPlace, const QUuid& subPlace);
    // A step of the request's checked write (TSQLVoucherOP::RunCommand,
    // which has tested the user's sale places and the request's stored
    // status and change stamp): stores the flow only while the request is
    // not voided (`refused` Voided) and has none (`refused` HasFlow: another
    // program may have stored one since the dialog opened; the book's unique
    // index on CFlow.VIID holds it too). 0 stored, 1 not, E_FAIL failed.
    static HResult Submit(ISqlDataConn& conn, const TFlowRequestFacts& facts, const TFlowDesign& design,
                          const QUuid& mainPlace, const QUuid& subPlace, TFlowRefusal& refused);

    // One reply of the user to the flow as `process` read it. It is written
    // only while the request is posted or rechecked (`refused` NotLive), the
    // flow is still at the step read and the user's link man still has that
    // step's open turn (`refused` Stale); otherwise nothing is written
    // (result 1). Agreeing, disagreeing, returning and transferring complete
    // the turn; pausing keeps it open. A return at the first step writes
    // nothing (result 1, not refused). 0 written, 1 not written, E_FAIL failed.
    static HResult Reply(ISqlDataConn& conn, const TFlowRequestFacts& facts, IApprovalProcess& process,
                         const TReplyChoice& choice, TFlowRefusal& refused);

    // Deletes the flow, its turns and its replies.
    static QString WithdrawSql(ISqlDataConn& conn, const QUuid& request);
    // A step of the request's checked write: deletes the flow, its turns and
    // its replies only while the request is not voided (`refused` Voided:
    // the void keeps the flow as its history) and the flow is stored as
    // `process` read it (`refused` Stale: replied to, withdrawn or designed
    // since; no process: the request had no flow). 0, 1 refused, E_FAIL.
    static HResult Withdraw(ISqlDataConn& conn, const TFlowRequestFacts& facts, IApprovalProcess* process,
                            TFlowRefusal& refused);
    // Closes the flow of a voided request: its state becomes invalid (the
    // null step) and its open turns are completed, so nobody replies any
    // more and it never counts as approved; the history stays.
    static QString CloseSql(ISqlDataConn& conn, const QUuid& request);

    // The reply's comment as the HTML of its card: escaped, lines kept.
    static QString CommentHtml(const QString& comment);

private:
    static QString NewTurnSql(ISqlDataConn& conn, const TFlowRequestFacts& facts, const QUuid& step,
                              const QUuid& linkMan, const QString& title, bool withReplyLog);
    static QString RenameTurnSql(ISqlDataConn& conn, const QUuid& step);
    static QString ReplyInsertSql(ISqlDataConn& conn, const TFlowRequestFacts& facts, const TReplyChoice& choice,
                                  const QUuid& replyIID);
    // The statements after the turn's completion, by handling status; false
    // when the reply writes nothing (a return at the first step, an unknown status).
    static bool FollowingSql(ISqlDataConn& conn, const TFlowRequestFacts& facts, IApprovalProcess& process,
                             const TReplyChoice& choice, QStringList& statements, QUuid& newStep, int& flowStatus);
};

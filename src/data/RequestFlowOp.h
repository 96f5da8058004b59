// The statements that change a request's approval flow: submitting a flow
// (CFlow and the first turn), one reply (LReqReplyLog, the turn's completion,
// the next turn and the flow's position, all in one write transaction whose
// turn and step are checked as they are written), and withdrawing.
#pragma once

#include "data/DataConn.h"
#include "data/FlowChoices.h"
#include "data/RvInterfaces.h"

class TRequestFlowOp {
public:
    // The CFlow row and the first open turn, as one batch text.
    static QString SubmitSql(ISqlDataConn& conn, const TFlowRequestFacts& facts, const TFlowDesign& design,
                             const QUuid& mainPlace, const QUuid& subPlace);

    // One reply of the user to the flow as `process` read it. It is written
    // only while the flow is still at the step read and the user's link man
    // still has that step's open turn; otherwise nothing is written and
    // `refused` is set (result 1). Agreeing, disagreeing, returning and
    // transferring complete the turn; pausing keeps it open. A return at the
    // first step writes nothing (result 1, not refused). 0 written, 1 not
    // written, E_FAIL failed.
    static HResult Reply(ISqlDataConn& conn, const TFlowRequestFacts& facts, IApprovalProcess& process,
                         const TReplyChoice& choice, bool& refused);

    // Deletes the flow, its turns and its replies.
    static QString WithdrawSql(ISqlDataConn& conn, const QUuid& request);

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

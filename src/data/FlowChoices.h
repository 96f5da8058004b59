// What the flow design and reply dialogs hand back to a request, and what a
// request tells the statements of its flow about itself.
#pragma once

#include <QString>
#include <QUuid>

// Handling status of a reply (the page of the reply dialog).
namespace FlowReply {
constexpr int Agree = 0;
constexpr int Disagree = 1;
constexpr int Abstain = 2;  // also the reply row of a document made from a request or plan
constexpr int Transfer = 3;
constexpr int Return = 4;
constexpr int Pause = 5;
} // namespace FlowReply

// A turn's own codes in the flow log: DoStatus of a turn waiting for its
// handler, and the handling status of a turn not replied yet.
namespace FlowTurn {
constexpr int Open = 0;
constexpr int NotReplied = -1;
} // namespace FlowTurn

// A flow as designed: its first step and handler, its XML, its type (0 to 2
// the three default flows, 3 custom) and its caption.
struct TFlowDesign {
    QUuid FirstStep;
    QUuid FirstHandler;
    QString FlowXML;
    int FlowType = 3;
    QString Caption;
};

// One reply: its handling status, title, arbiter (transfers only) and comment.
struct TReplyChoice {
    int HandlingStatus = FlowReply::Agree;
    QString Title;
    QUuid Arbiter;
    QString Comment;
};

// The request and the user as the flow's rows record them.
struct TFlowRequestFacts {
    QUuid Request;
    QUuid Kind;
    QString ReqFrom;
    QString ReqTitle;
    QString ReqHref;
    QString UserName;  // the display name
    QUuid UserIID;
    QUuid UserLinkMan;
    // The request's own table: a reply is written only while the request
    // stored there is posted or rechecked. Empty: not checked.
    QString View{};
};

// Why a flow statement was not written.
enum class TFlowRefusal {
    None,
    Stale,     // the flow or the turn is no longer as it was read
    NotLive,   // the request is no longer posted or rechecked
    HasFlow,   // the request has its flow already
    Voided,    // the request is voided: its flow is kept as its history
};

// Requests through their approval flow on a real book: two users (and an
// arbiter) with link men, the flow designed and answered through the real
// dialogs, every row of CFlow, LFlowLog and LReqReplyLog checked after each
// step.
#include <QButtonGroup>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/BalloonHint.h"
#include "data/ApprovalProcess.h"
#include "data/FmDesignFlow.h"
#include "data/FmReqReplyInFlow.h"
#include "data/RequestFlowOp.h"
#include "data/SQLVoucherOP.h"
#include "data/RvFlowElementFactory.h"
#include "support/PopupDriver.h"
#include "support/ProgramFixture.h"
#include "support/Screenshot.h"
#include "support/TestRequestKind.h"
#include "support/TypeText.h"
#include "support/WhenModal.h"

#include "support/ApprovalFlowFixture.h"
#include "support/ClerkClicks.h"
#include "support/FixtureWrites.h"
#include "support/HeldBookWaits.h"
#include "support/OtherProgramsLock.h"
#include "support/RecordingProgress.h"
#include "support/TestText.h"

// Drives requests from submission through replies, transfer, return, withdrawal and voiding, and
// compares the stored rows with what the users are told. A flow holds a list of steps and names
// the one that is due; each turn in the log belongs to one link man. The open turn carries the IID
// of the due step, which is how a reply finds its place. Many tests let a second login or a direct
// statement change the book between reading and replying, because refusals rest on the state when
// the reply is stored. Message lists are cleared before a step whose messages are counted.
class ApprovalFlowTest : public ApprovalFlowFixture {};

// Follows one flow to its end. The turns number 1 after submitting, 2 after li agrees, 3 after
// zhang returns it, 4 after li agrees again, and still 4 when zhang's last agreement closes the
// flow.
TEST_F(ApprovalFlowTest, TwoUsersPlayAgreeReturnAgreeAgreeThroughTheDialogs)
{
    auto request = NewRequest(zhang);
    const QUuid id = request->GetIID();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from LReqLog where VIID=%1 and ReqTitle='REQ-1' and ReqFrom='申请提交'")
                        .arg(conn->GuidToSql(id))),
              1);
    EXPECT_TRUE(request->GetApprovalCaption().contains(QStringLiteral("self.designflow")));
    EXPECT_TRUE(request->GetApprovalHtml().isEmpty());

    // Zhang designs li -> zhang.
    ASSERT_EQ(SubmitThroughDialog(request, {kLiMan, kZhangMan}), S_OK) << conn->GetLastError().toStdString();
    const QList<QUuid> steps = StepIIDs(id);
    ASSERT_EQ(steps.size(), 2);
    // The flow starts at its first step, and the single turn written with it takes over that
    // step's IID.
    EXPECT_EQ(StepOf(id), steps[0]);
    auto turns = Turns(id);
    ASSERT_EQ(turns.size(), 1);
    EXPECT_EQ(turns[0].iid, steps[0]);
    EXPECT_EQ(turns[0].linkMan, kLiMan);
    EXPECT_EQ(turns[0].completed, 0);
    EXPECT_EQ(request->GetApprovalCaption(), QStringLiteral("审批[审批进行中]"));
    // Zhang stands in the flow, but his step is the second: being a later handler does not make
    // him the one waited for.
    EXPECT_FALSE(request->IsWaitingForCurrentUser());

    // Li agrees with quotes and markup in the comment.
    auto liRequest = ReadRequest(id, li);
    // The request is read again through li's book, since whether it waits depends on the user
    // reading it.
    EXPECT_TRUE(liRequest->IsWaitingForCurrentUser());
    EXPECT_TRUE(liRequest->GetApprovalCaption().contains(QStringLiteral("zuride:self.handlereq")));
    const QString typed = QStringLiteral("<b>\"ok\"</b> & 'yes'");
    ASSERT_EQ(ReplyThroughDialog(liRequest, 0, typed, QStringLiteral("FmReqReplyInFlow.png")), S_OK);
    EXPECT_EQ(StepOf(id), steps[1]);
    turns = Turns(id);
    ASSERT_EQ(turns.size(), 2);
    EXPECT_EQ(turns[0].completed, 1);
    EXPECT_EQ(turns[0].handling, 0);
    EXPECT_EQ(turns[1].iid, steps[1]);
    EXPECT_EQ(turns[1].linkMan, kZhangMan);
    // An open turn holds -1, because 0 already means agreed, as in the turn above it.
    EXPECT_EQ(turns[1].handling, -1);
    // The text is kept as typed in InfoTxt and Comments and escaped in InfoHtml, so the card can
    // show it without taking it for markup.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from LReqReplyLog where VIID=%1 and InfoTxt=%2 and Comments=%2 "
                                   "and InfoHtml=%3 and Title='同意' and HandlingStatus=0")
                        .arg(conn->GuidToSql(id), conn->QuotedStr(typed), conn->QuotedStr(typed.toHtmlEscaped()))),
              1);

    // Zhang returns it to li.
    ASSERT_EQ(ReplyThroughDialog(request, 3, QString()), S_OK);
    // A return moves the due step back by one, here from the second to the first.
    EXPECT_EQ(StepOf(id), steps[0]);
    turns = Turns(id);
    // Returning adds a turn and reopens none: li's answered one, zhang's returning one and a new
    // open one for li.
    ASSERT_EQ(turns.size(), 3);
    EXPECT_TRUE(Unique(turns));
    EXPECT_EQ(Open(turns), 1);
    EXPECT_EQ(turns[2].iid, steps[0]);
    EXPECT_EQ(turns[2].linkMan, kLiMan);
    EXPECT_TRUE(turns[2].title.startsWith(QStringLiteral("退回处理:")));
    // The number given to ReplyThroughDialog is not the status stored: 3 picks the return, which
    // is written as 4.
    EXPECT_EQ(turns[1].handling, 4);
    EXPECT_EQ(turns[0].completed, 1);  // li's first turn kept under a new IID
    // The new open turn needs the step's IID, so the earlier turn of that step was given another
    // one; otherwise two rows would share an IID.
    EXPECT_NE(turns[0].iid, steps[0]);

    // Li agrees again, then zhang.
    ASSERT_EQ(ReplyThroughDialog(liRequest, 0, QStringLiteral("second")), S_OK);
    EXPECT_EQ(StepOf(id), steps[1]);
    turns = Turns(id);
    ASSERT_EQ(turns.size(), 4);
    EXPECT_TRUE(Unique(turns));
    EXPECT_EQ(Open(turns), 1);
    EXPECT_EQ(turns[1].handling, 4);  // zhang's returning turn keeps its reply
    // The same exchange for zhang: his second turn takes the IID of step two, and his returning
    // turn keeps its status under another.
    EXPECT_EQ(turns[3].iid, steps[1]);

    ASSERT_EQ(ReplyThroughDialog(request, 0, QString()), S_OK);
    // After the last step the flow holds a fixed mark in place of a step IID, so no turn can match
    // it any more.
    EXPECT_EQ(StepOf(id), FlowStepStatus::Approved);
    turns = Turns(id);
    ASSERT_EQ(turns.size(), 4);
    EXPECT_TRUE(Unique(turns));
    EXPECT_EQ(Open(turns), 0);
    // Four answers: li agreed, zhang returned, li agreed, zhang agreed. The return counts as a
    // reply too.
    EXPECT_EQ(Replies(id), 4);
    // The process is loaded again, so the checks below look at the finished flow and not at one
    // read earlier.
    request->LoadApprovalProcess();
    auto process = request->GetApprovalProcess();
    ASSERT_TRUE(process);
    EXPECT_TRUE(process->IsApproved());
    EXPECT_TRUE(process->IsFinished());
    EXPECT_EQ(process->GetStatusCode(), 2);
    EXPECT_EQ(request->GetApprovalCaption(), QStringLiteral("审批[<span Style=\"color: #008000;\">审批通过</span>]"));
    const QString card = request->GetApprovalHtml();
    EXPECT_TRUE(card.contains(QStringLiteral("李四->张三")));
    EXPECT_TRUE(card.contains(typed.toHtmlEscaped()));
    EXPECT_FALSE(card.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(card.indexOf(QStringLiteral("second")) < card.indexOf(typed.toHtmlEscaped()));  // newest first
}

// Covers two ways to miss the turn: a user whose turn it is not, and the right user with a process
// read before his turn was answered.
TEST_F(ApprovalFlowTest, ARepliesOnlyToItsOwnOpenTurnAndAStaleReplyIsRefused)
{
    auto request = NewRequest(zhang);
    const QUuid id = request->GetIID();
    ASSERT_EQ(SubmitThroughDialog(request, {kLiMan, kZhangMan}), S_OK);
    const QUuid first = StepOf(id);

    // Zhang is not the handler of li's turn: refused before any dialog, nothing written.
    messages.clear();
    EXPECT_EQ(request->HandleRequest(), S_FALSE);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("用户 zhang 不在当前审批流程中，不能进行 申请处理 操作,操作取消!"));
    EXPECT_EQ(Replies(id), 0);

    // Li answers twice from two programs that read the same state: the second is refused.
    auto other = LogIn(QStringLiteral("li"));
    // Read before the first reply goes in; this order is what makes the process stale.
    auto staleProcess = other->GetApprovalProcess(id);
    ASSERT_TRUE(staleProcess);
    auto liRequest = ReadRequest(id, li);
    ASSERT_EQ(ReplyThroughDialog(liRequest, 0, QStringLiteral("first")), S_OK);
    const auto turnsAfter = Turns(id);
    struct Case {
        int status;
        QString title;
    };
    // Each kind of answer is tried, because each writes different rows and has to be stopped by
    // the same check.
    for (const Case& c : {Case{FlowReply::Agree, QStringLiteral("同意")}, Case{FlowReply::Disagree, QStringLiteral("不同意")},
                          Case{FlowReply::Transfer, QStringLiteral("转 王五 裁决")}, Case{FlowReply::Pause, QStringLiteral("暂停处理")}}) {
        // Set back for each case, so that a refusal left over from the last one cannot pass for
        // this one's.
        TFlowRefusal refused = TFlowRefusal::None;
        TFlowRequestFacts facts;
        facts.Request = id;
        facts.Kind = kTestDocKind;
        facts.UserLinkMan = kLiMan;
        TReplyChoice choice{c.status, c.title, kWangMan, QStringLiteral("again")};
        // A stale reply is S_FALSE, not an error: the operation ran, wrote nothing and names its
        // reason in refused.
        EXPECT_EQ(TRequestFlowOp::Reply(*other->GetDataConn(), facts, *staleProcess, choice, refused), S_FALSE) << c.status;
        EXPECT_EQ(refused, TFlowRefusal::Stale) << c.status;
    }
    EXPECT_EQ(Replies(id), 1);
    EXPECT_EQ(Turns(id).size(), turnsAfter.size());
    // The due step is the second, moved there by the first reply alone; had a stale one counted,
    // the flow would have gone further.
    EXPECT_EQ(StepOf(id), StepIIDs(id)[1]);
    EXPECT_NE(StepOf(id), first);

    // Through the request li is told at once: no turn of li's is open any more.
    auto otherRequest = ReadRequest(id, other);
    messages.clear();
    // Through the request the question of whose turn it is comes first, so li reads that message
    // and not one about a stale flow.
    EXPECT_EQ(otherRequest->Reply(staleProcess), S_FALSE);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("用户 li 不在当前审批流程中")));
    EXPECT_EQ(Replies(id), 1);
}

// The turn row and the flow's XML can disagree. The cases are a text that is no XML, a flow
// without steps, and a flow whose step has another IID than the one due.
TEST_F(ApprovalFlowTest, AFlowWithoutItsDueStepRefusesEveryReply)
{
    auto request = NewRequest(zhang);
    const QUuid id = request->GetIID();
    const QUuid step = NewGUID();
    struct Case {
        QString xml;
    };
    for (const Case& c : {Case{QStringLiteral("not <xml")}, Case{QStringLiteral("<Flow/>")},
                          Case{QStringLiteral("<Flow><Step IID=\"%1\" Index=\"0\" LinkManIID=\"%2\" LinkManName=\"李四\"/></Flow>")
                                   .arg(GUIDToString(NewGUID()), GUIDToString(kLiMan))}}) {
        // The flow of the last case is removed first, because the book takes one flow per request;
        // on the first pass there is nothing to delete.
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(TRequestFlowOp::WithdrawSql(*conn, id)), S_OK);
        TFlowDesign design{step, kLiMan, c.xml, 3, QString()};
        TFlowRequestFacts facts{id, kTestDocKind, QStringLiteral("申请提交"), QStringLiteral("REQ-1"), QString(),
                                QStringLiteral("zhang"), QUuid(), kZhangMan};
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(TRequestFlowOp::SubmitSql(*conn, facts, design, QUuid(), QUuid())), S_OK);
        auto liRequest = ReadRequest(id, li);
        // Waiting is decided by the open turn, which names li, so he gets as far as the reply; the
        // unusable XML is found there.
        EXPECT_TRUE(liRequest->IsWaitingForCurrentUser());
        messages.clear();
        EXPECT_EQ(liRequest->HandleRequest(), S_FALSE) << c.xml.toStdString();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].text, QStringLiteral("审批流程无效或已结束,不能进行申请处理!"));
        // The refusal leaves the flow as it stands: the due step is unchanged and no reply has
        // been added.
        EXPECT_EQ(StepOf(id), step);
        EXPECT_EQ(Replies(id), 0);
        EXPECT_EQ(liRequest->GetApprovalProcess()->GetStatusText(), QStringLiteral("无效"));
    }
}

// Pause, return and transfer are played on the first step in turn, each starting from the state
// the one before it left.
TEST_F(ApprovalFlowTest, TransferHandsTheStepToTheArbiterAndPauseKeepsTheTurnOpen)
{
    auto request = NewRequest(zhang);
    const QUuid id = request->GetIID();
    ASSERT_EQ(SubmitThroughDialog(request, {kLiMan, kZhangMan}), S_OK);
    const QUuid first = StepOf(id);
    auto liRequest = ReadRequest(id, li);

    ASSERT_EQ(ReplyThroughDialog(liRequest, 4, QString()), S_OK);
    auto turns = Turns(id);
    ASSERT_EQ(turns.size(), 1);
    // A pause writes a reply but neither completes the turn nor adds another, so li can still
    // answer.
    EXPECT_EQ(turns[0].completed, 0);
    EXPECT_TRUE(liRequest->IsWaitingForCurrentUser());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from LReqReplyLog where HandlingStatus=5 and Title='暂停处理'")), 1);

    // A return at the first step writes nothing and is no refusal.
    messages.clear();
    // There is no step before the first to return to, so the result is S_FALSE without a message,
    // and the turn and the reply of the pause stay as they were.
    ASSERT_EQ(ReplyThroughDialog(liRequest, 3, QString()), S_FALSE);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(Turns(id).size(), 1);
    EXPECT_EQ(Replies(id), 1);

    // A transfer cannot be confirmed without an arbiter; with one it is.
    picks = {kWangMan};
    // The handler is set before HandleRequest, which blocks in the dialog. It presses OK twice:
    // the first press without an arbiter is refused and keeps the form open.
    WhenModal<TFmReqReplyInFlow>([this](TFmReqReplyInFlow* form) {
        form->Pages()->setCurrentIndex(2);
        auto* ok = form->findChild<QPushButton*>(QStringLiteral("BtOK"));
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(program->Balloon()->Title(), QStringLiteral("必录项"));
        EXPECT_TRUE(program->Balloon()->ShownText().contains(QStringLiteral("[联系人]不能为空。")));
        // The leaning chosen here and the comment typed below end up in one text, parted by a line
        // break: 同意, then please.
        form->Inclined()->button(2)->click();
        form->PickArbiter();
        TypeText(form->Comments(2), QStringLiteral("please"));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    ASSERT_EQ(liRequest->HandleRequest(), S_OK);
    // A transfer changes who handles the step, not which step is due.
    EXPECT_EQ(StepOf(id), first);
    turns = Turns(id);
    ASSERT_EQ(turns.size(), 2);
    EXPECT_TRUE(Unique(turns));
    EXPECT_EQ(turns[0].completed, 1);
    EXPECT_EQ(turns[0].handling, 3);
    // Wang's new turn takes the step's IID, so li's completed turn had to be given another.
    EXPECT_NE(turns[0].iid, first);
    EXPECT_EQ(turns[1].iid, first);
    EXPECT_EQ(turns[1].linkMan, kWangMan);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from LReqReplyLog where Title='转 王五 裁决' and InfoTxt=%1")
                        .arg(conn->QuotedStr(QStringLiteral("同意\r\nplease")))),
              1);

    // The arbiter agrees: the flow moves on to zhang.
    auto wang = LogIn(QStringLiteral("wang"));
    ASSERT_EQ(ReplyThroughDialog(ReadRequest(id, wang), 0, QString()), S_OK);
    // The arbiter's agreement counts as that of the step he was given, so the second step falls
    // due as if li had agreed.
    EXPECT_EQ(StepOf(id), StepIIDs(id)[1]);
    EXPECT_TRUE(request->IsWaitingForCurrentUser());
}

// Three attempts to withdraw: refused for an executed request, refused because a reply came in
// that zhang has not seen, and carried out once he has.
TEST_F(ApprovalFlowTest, WithdrawingDeletesTheFlowUnlessTheRequestWasExecuted)
{
    auto request = NewRequest(zhang);
    const QUuid id = request->GetIID();
    ASSERT_EQ(SubmitThroughDialog(request, {kLiMan}), S_OK);
    // A pause is used because it adds a reply while the turn stays open, so the flow is answered
    // but not finished.
    ASSERT_EQ(ReplyThroughDialog(ReadRequest(id, li), 4, QString()), S_OK);

    request->executed = true;
    messages.clear();
    answer = MsgBox::IdYes;
    EXPECT_EQ(request->WithdrawCommand(), S_FALSE);
    // The user is asked first and told of the refusal afterwards, so his yes is needed for the
    // second message to appear.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].text, QStringLiteral("确认撤销REQ-1 流程\r\n警告:该撤销操作将不可恢复!"));
    EXPECT_EQ(messages[1].text, QStringLiteral("因该申请已被执行或正在执行中，无法撤消流程及处理结果"));
    EXPECT_TRUE(request->HasFlow());

    request->executed = false;
    int clicked = 0;
    request->SetClickHandler([&clicked](QAction*) { ++clicked; });
    // His card shows li's reply before he withdraws: a flow answered since
    // it was read is not withdrawn.
    EXPECT_EQ(request->WithdrawCommand(), S_FALSE);
    EXPECT_EQ(messages.last().text, QStringLiteral("该申请的审批已被其它操作员处理\r\n操作已被中止!"));
    EXPECT_TRUE(request->HasFlow());
    // Called for its effect and not its text: building the card reads li's reply, after which the
    // withdrawal no longer counts it as unseen.
    request->GetApprovalHtml();
    EXPECT_EQ(request->WithdrawCommand(), S_OK);
    // The handler has been in place for one refused and one successful withdrawal and ran once, so
    // a refusal does not call it.
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(request->HasFlow());
    EXPECT_EQ(Turns(id).size(), 0);
    EXPECT_EQ(Replies(id), 0);

    // The invalidation of a request also drops its request log row.
    EXPECT_TRUE(request->GetInValidSql().contains(QStringLiteral("delete From LReqLog where VIID=") + conn->GuidToSql(id)));
}

TEST_F(ApprovalFlowTest, PageMenuAndSelfLinksFollowTheFlowAndTheRights)
{
    auto request = NewRequest(zhang);
    struct Case {
        QString command;
        bool found;
    };
    // Commands are found in any letter case, and a name that is not one of the request's own gives
    // null.
    for (const Case& c : {Case{QStringLiteral("handlereq"), true}, Case{QStringLiteral("HandleReq"), true},
                          Case{QStringLiteral("DESIGNFLOW"), true}, Case{QStringLiteral("post"), false}})
        EXPECT_EQ(query<IActionEvent>(request->GetChild(c.command)) != nullptr, c.found) << c.command.toStdString();

    // Writes a menu as plain texts, a separator as a dash and a greyed entry with × at its end, so
    // one comparison covers order, grouping and state.
    auto captions = [&](const Ref<TTestRequest>& r) {
        QMenu menu;
        r->GetContextMenu(menu, nullptr);
        QStringList texts;
        for (auto* a : menu.actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? QString() : QStringLiteral("×")));
        return texts;
    };
    EXPECT_EQ(captions(request), (QStringList{QStringLiteral("刷新(&R)"), QStringLiteral("-"), QStringLiteral("编辑(&E)"),
                                              QStringLiteral("复核(&K)"), QStringLiteral("-"), QStringLiteral("反核(&Q)×"),
                                              QStringLiteral("作废(&D)"), QStringLiteral("-"), QStringLiteral("上传附件(&A)"),
                                              QStringLiteral("审批流程设定(&F)...")}));
    ASSERT_EQ(SubmitThroughDialog(request, {kLiMan}), S_OK);
    // With a flow the editing commands are gone. Zhang is not the handler, so upload and reply
    // stand there greyed.
    EXPECT_EQ(captions(request), (QStringList{QStringLiteral("刷新(&R)"), QStringLiteral("-"), QStringLiteral("上传附件(&A)×"),
                                              QStringLiteral("申请处理(&D)...×"), QStringLiteral("-"), QStringLiteral("-"),
                                              QStringLiteral("撤销流程及处理(&U)")}));
    // Entry 3 of the list is the reply command; without the × it is open to li, whose turn it is.
    EXPECT_EQ(captions(ReadRequest(request->GetIID(), li))[3], QStringLiteral("申请处理(&D)..."));

    // Without operation 2 of the kind's right the flow cannot be withdrawn.
    auto limited = LogIn(QStringLiteral("zhang"), kAllDocRights & ~4u);
    EXPECT_EQ(captions(ReadRequest(request->GetIID(), limited)).last(), QStringLiteral("撤销流程及处理(&U)×"));

    // Designing again is refused while the flow stands.
    WhenModal<TFmDesignFlow>([this](TFmDesignFlow* form) {
        form->InsertLinkMen({zhang->GetLinkMan(kZhangMan)});
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(program->Balloon()->Title(), QStringLiteral("无法设定审批流程"));
        // The refused OK leaves the form open, so it has to be closed here or Submit would never
        // return.
        form->reject();
    });
    EXPECT_EQ(request->Submit(), S_FALSE);
}

// Uses the dialog without running it modally, so its buttons and list can be checked one by one
// between clicks.
TEST_F(ApprovalFlowTest, DesignDialogOrdersHandlersAndWritesTheFlow)
{
    auto request = NewRequest(zhang);
    TFmDesignFlow form;
    form.SetAccountBook(zhang);
    form.SetRequest(request.get());
    form.show();
    // Pressed with an empty list: a flow needs at least one handler.
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
    EXPECT_EQ(program->Balloon()->Title(), QStringLiteral("无效的审批流程"));

    // The link men that the picker is to give back when the insert button asks for them.
    picks = {kLiMan, kZhangMan, kWangMan};
    QTest::mouseClick(form.Button(QStringLiteral("插入审批人")), Qt::LeftButton);
    ASSERT_EQ(form.EmployeeList()->count(), 3);
    EXPECT_EQ(form.EmployeeList()->item(0)->text(), QStringLiteral(" 1. 李四 业务部"));
    // The first handler cannot go up nor the last one down; both clicks must leave order and
    // numbering as they are.
    form.EmployeeList()->setCurrentRow(0);
    QTest::mouseClick(form.Button(QStringLiteral("向上")), Qt::LeftButton);
    form.EmployeeList()->setCurrentRow(2);
    QTest::mouseClick(form.Button(QStringLiteral("向下")), Qt::LeftButton);
    EXPECT_EQ(form.EmployeeList()->item(0)->text(), QStringLiteral(" 1. 李四 业务部"));
    EXPECT_EQ(form.EmployeeList()->item(2)->text(), QStringLiteral(" 3. 王五 财务部"));
    SaveScreenshot(form, QStringLiteral("FmDesignFlow.png"));

    TFlowDesign design;
    form.BuildFlowXML(design);
    EXPECT_EQ(design.FirstHandler, kLiMan);
    // The caption joins the handlers in their order with the department in brackets, which stay
    // empty for zhang, who has none.
    EXPECT_EQ(design.Caption, QStringLiteral("李四[业务部]->张三[]->王五[财务部]"));
    EXPECT_EQ(form.GetFlowType(), 3);
    const QString expected = QStringLiteral("<Flow><Step IID=\"%1\" Index=\"0\" LinkManIID=\"%2\" LinkManName=\"李四\"/>")
                                 .arg(GUIDToString(design.FirstStep), GUIDToString(kLiMan));
    // The step IID in the XML and the design's FirstStep must agree, since the flow starts by
    // looking up that IID. Index counts from 0.
    EXPECT_TRUE(design.FlowXML.startsWith(expected)) << design.FlowXML.toStdString();
    EXPECT_TRUE(design.FlowXML.contains(QStringLiteral("Index=\"2\" LinkManIID=\"%1\"").arg(GUIDToString(kWangMan))));

    // The latest flow of a type fills the list again.
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(TRequestFlowOp::SubmitSql(
                  *conn, {request->GetIID(), kTestDocKind, QString(), QString(), QString(), QString(), QUuid(), QUuid()},
                  {design.FirstStep, kLiMan, design.FlowXML, 1, QString()}, QUuid(), QUuid())),
              S_OK);
    // Emptied first, so that the three handlers found afterwards can only come from the stored
    // flow.
    QTest::mouseClick(form.Button(QStringLiteral("清空流程")), Qt::LeftButton);
    EXPECT_EQ(form.EmployeeList()->count(), 0);
    // The flow above was stored as type 1, and the button numbered 2 reads it: the types count
    // from 0.
    QTest::mouseClick(form.Button(QStringLiteral("审批流程2")), Qt::LeftButton);
    EXPECT_EQ(form.EmployeeList()->count(), 3);
    // No flow of this type has been stored, so the list is emptied and the last one's handlers do
    // not stay behind.
    QTest::mouseClick(form.Button(QStringLiteral("审批流程1")), Qt::LeftButton);
    EXPECT_EQ(form.EmployeeList()->count(), 0);
}

// "上报批复..." stands on the design dialog's menu, greyed: nothing carries
// it out, and choosing it changes nothing of the flow being designed.
TEST_F(ApprovalFlowTest, TheDesignDialogOffersReportingForApprovalAsAnInertCommand)
{
    auto request = NewRequest(zhang);
    picks = {kLiMan};
    QStringList menu;
    // Starting values that would fail the checks: if the menu or its entry never showed, enabled
    // would still be true and the count -1.
    bool enabled = true;
    int handlersAfter = -1;
    WhenModal<TFmDesignFlow>([&](TFmDesignFlow* form) {
        QTest::mouseClick(form->Button(QStringLiteral("插入审批人")), Qt::LeftButton);
        // A right-click on the dialog opens its menu.
        WhenMenuShows([&](QMenu* shown) {
            for (QAction* action : shown->actions())
                menu << action->text();
            if (QAction* report = MenuAction(shown, QStringLiteral("上报批复..."))) {
                enabled = report->isEnabled();
                // Triggering a disabled action does nothing in Qt; the handler count taken
                // afterwards confirms it.
                report->trigger();
            }
            shown->close();
        });
        // The click lands near the lower edge of the list, below the single row.
        RightClick(form->EmployeeList()->viewport(), QPoint(5, form->EmployeeList()->height() - 5));
        handlersAfter = form->EmployeeList()->count();
        SaveScreenshot(*form, QStringLiteral("FmDesignFlow-report.png"));
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
    });
    ASSERT_EQ(request->SubmitCommand(), S_OK);
    EXPECT_EQ(menu, QStringList{QStringLiteral("上报批复...")});
    EXPECT_FALSE(enabled);
    EXPECT_EQ(handlersAfter, 1);
    EXPECT_EQ(StepIIDs(request->GetIID()).size(), 1);
}

// Reasons come as lines of text. The checked ones, the first and third here, are joined by a comma
// and the comment follows directly: 价格过高,其他 and 再议.
TEST_F(ApprovalFlowTest, DisagreeJoinsTheCheckedReasonsWithTheComment)
{
    TFmReqReplyInFlow form;
    form.SetReasons(QStringLiteral("价格过高\r\n资料不全\r\n其他"));
    form.Pages()->setCurrentIndex(1);
    form.ReasonList()->item(0)->setCheckState(Qt::Checked);
    form.ReasonList()->item(2)->setCheckState(Qt::Checked);
    form.Comments(1)->setPlainText(QStringLiteral("再议"));
    const TReplyChoice choice = form.GetChoice();
    EXPECT_EQ(choice.HandlingStatus, FlowReply::Disagree);
    EXPECT_EQ(choice.Title, QStringLiteral("不同意"));
    EXPECT_EQ(choice.Comment, QStringLiteral("价格过高,其他再议"));
    form.SetReasons(QString());
    form.Comments(1)->clear();
    EXPECT_EQ(form.ReasonList()->count(), 0);
    // With neither reason nor comment the title takes the comment's place, so a reply never goes
    // in without a text.
    EXPECT_EQ(form.GetChoice().Comment, QStringLiteral("不同意"));
}

// Voiding must reach the flow as well as the document, or an answer already under way could
// approve a request that no longer counts.
TEST_F(ApprovalFlowTest, VoidingARequestClosesItsFlowSoNoReplyApprovesIt)
{
    auto request = NewRequest(zhang);
    const QUuid id = request->GetIID();
    ASSERT_EQ(SubmitThroughDialog(request, {kLiMan}), S_OK);
    // Li's program has read the request and its flow before the void.
    auto liRequest = ReadRequest(id, li);
    // Kept from before the void, to be used for a reply after it, as by a dialog that was open all
    // the while.
    auto staleProcess = li->GetApprovalProcess(id);
    ASSERT_TRUE(staleProcess && liRequest->IsWaitingForCurrentUser());

    ASSERT_EQ(request->GetSQLVoucherOP().InValid(true), S_OK);
    EXPECT_EQ(Count(QStringLiteral("select Status from V_TestDoc where IID=") + conn->GuidToSql(id)), -5);
    // The flow's row remains but names no step, and the turn is closed and not deleted, so what
    // happened can still be read.
    EXPECT_TRUE(StepOf(id).isNull());
    EXPECT_EQ(Open(Turns(id)), 0);
    EXPECT_EQ(Turns(id).size(), 1);
    EXPECT_FALSE(liRequest->IsWaitingForCurrentUser());

    // The stale reply is refused in its transaction, and the request as read
    // again has no one to reply.
    TFlowRefusal refused = TFlowRefusal::None;
    // The last field names the document's table; the facts built in the tests above leave it
    // empty.
    TFlowRequestFacts facts{id, kTestDocKind, QStringLiteral("申请提交"), QStringLiteral("REQ-1"), QString(),
                            QStringLiteral("li"), QUuid(), kLiMan, QStringLiteral("V_TestDoc")};
    TReplyChoice agree{FlowReply::Agree, QStringLiteral("同意"), QUuid(), QString()};
    EXPECT_EQ(TRequestFlowOp::Reply(*li->GetDataConn(), facts, *staleProcess, agree, refused), S_FALSE);
    // Two checks could stop this reply, the changed step and the voided document, so the test asks
    // for a refusal and not for a certain one.
    EXPECT_NE(refused, TFlowRefusal::None);
    messages.clear();
    EXPECT_EQ(ReadRequest(id, li)->HandleRequest(), S_FALSE);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("审批流程无效或已结束,不能进行申请处理!"));
    EXPECT_EQ(Replies(id), 0);
    auto process = zhang->GetApprovalProcess(id);
    ASSERT_TRUE(process);
    EXPECT_FALSE(process->IsApproved());
    // A flow without a due step reads as 无效, neither approved nor still under way.
    EXPECT_EQ(process->GetStatusText(), QStringLiteral("无效"));
}

// The document's status is checked at two moments: before the dialog opens, and again when the
// reply is stored.
TEST_F(ApprovalFlowTest, OnlyAPostedOrRecheckedRequestIsAnswered)
{
    // A draft with a flow: refused before the dialog.
    auto draft = NewRequest(zhang, QStringLiteral("REQ-D"));
    // The status is changed in the object and in the row, so the submitting request and the one li
    // reads both see a draft.
    draft->SetStatus(VoucherStatus::Draft);
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_TestDoc set Status=-1 where IID=") + conn->GuidToSql(draft->GetIID())),
              S_OK);
    // A draft may be given a flow; it is the answering that waits for the posting.
    ASSERT_EQ(SubmitThroughDialog(draft, {kLiMan}), S_OK);
    messages.clear();
    EXPECT_EQ(ReadRequest(draft->GetIID(), li)->HandleRequest(), S_FALSE);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("该申请未过账或已作废,不能进行申请处理!"));
    EXPECT_EQ(Replies(draft->GetIID()), 0);

    // A request another program voided while li's dialog was open (a program
    // that left the flow as it was): refused inside the reply's transaction.
    auto request = NewRequest(zhang, QStringLiteral("REQ-V"));
    const QUuid id = request->GetIID();
    ASSERT_EQ(SubmitThroughDialog(request, {kLiMan}), S_OK);
    auto liRequest = ReadRequest(id, li);
    // The status changes once the dialog is open, when the first check has already passed, so the
    // refusal has to come from the one made while storing.
    WhenModal<TFmReqReplyInFlow>([this, id](TFmReqReplyInFlow* form) {
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_TestDoc set Status=-5 where IID=") + conn->GuidToSql(id)), S_OK);
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
    });
    messages.clear();
    EXPECT_EQ(liRequest->HandleRequest(), S_FALSE);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("该申请未过账或已作废,不能进行申请处理!"));
    EXPECT_EQ(Replies(id), 0);
    // The direct statement touched the document alone, and the refused reply closes nothing, so
    // li's turn is still open.
    EXPECT_EQ(Open(Turns(id)), 1);
    EXPECT_FALSE(zhang->GetApprovalProcess(id)->IsApproved());
}

// The request gets a flow, a reply and two turns first, so that each of the tables checked below
// has rows to lose.
TEST_F(ApprovalFlowTest, DeletingADraftRequestTakesItsFlowTurnsAndRepliesAlong)
{
    auto draft = NewRequest(zhang, QStringLiteral("REQ-D"));
    const QUuid id = draft->GetIID();
    ASSERT_EQ(SubmitThroughDialog(draft, {kLiMan, kZhangMan}), S_OK);
    ASSERT_EQ(ReplyThroughDialog(ReadRequest(id, li), 0, QStringLiteral("ok")), S_OK);
    // Unchecked back to a draft by hand, as an older program could leave it.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_TestDoc set Status=-1 where IID=") + conn->GuidToSql(id)), S_OK);
    // Read again because the request in hand still holds the status from before the direct update.
    auto again = ReadRequest(id, zhang);
    ASSERT_EQ(again->GetStatus(), VoucherStatus::Draft);
    ASSERT_EQ(again->GetSQLVoucherOP().Delete(true), S_OK);
    const QString where = QStringLiteral(" where VIID=") + conn->GuidToSql(id);
    // These tables point to the request by VIID; a row left in one of them would belong to no
    // document.
    for (const char* table : {"CFlow", "LFlowLog", "LReqReplyLog", "LReqLog"})
        EXPECT_EQ(Count(QStringLiteral("select count(*) from ") + QLatin1String(table) + where), 0) << table;
    EXPECT_EQ(Count(QStringLiteral("select count(*) from V_TestDoc where IID=") + conn->GuidToSql(id)), 0);
    EXPECT_FALSE(zhang->GetApprovalProcess(id));
}

TEST_F(ApprovalFlowTest, TwoConfirmationsAtOnceGiveTheRequestOneFlow)
{
    auto request = NewRequest(zhang);
    const QUuid id = request->GetIID();
    // A second program of zhang's confirms its flow while the first is stored.
    auto second = ReadRequest(id, LogIn(QStringLiteral("zhang")));
    ASSERT_FALSE(second->HasFlow());
    // Starts as a failure, so the check for S_OK also proves that the inner submission ran.
    int first = E_FAIL;
    // This runs inside the second program's own submission, after its design is made and before it
    // is stored, which puts the first flow in between.
    second->designed = [&] { first = SubmitThroughDialog(request, {kLiMan}); };
    messages.clear();
    EXPECT_EQ(SubmitThroughDialog(second, {kWangMan}), S_FALSE);
    EXPECT_EQ(first, S_OK);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("该申请的审批流程已被其它操作员设立\r\n操作已被中止!"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CFlow where VIID=") + conn->GuidToSql(id)), 1);
    ASSERT_EQ(Turns(id).size(), 1);
    // Li's turn shows that the flow stored first has stayed and that wang's left no rows.
    EXPECT_EQ(Turns(id)[0].linkMan, kLiMan);
    // The book itself holds one flow per request.
    TFlowDesign design{NewGUID(), kWangMan, QStringLiteral("<Flow/>"), 3, QString()};
    TFlowRequestFacts facts{id, kTestDocKind, QStringLiteral("申请提交"), QStringLiteral("REQ-1"), QString(),
                            QStringLiteral("zhang"), QUuid(), kZhangMan};
    // The statements are run directly, without the check that Submit makes, so it is the book's
    // own rule that turns the second flow away.
    EXPECT_NE(Fixture(conn)->ExecuteBatch(TRequestFlowOp::SubmitSql(*conn, facts, design, QUuid(), QUuid())), S_OK);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CFlow where VIID=") + conn->GuidToSql(id)), 1);
}

TEST_F(ApprovalFlowTest, ABookWithTwoFlowsForARequestReadsAndKeepsTheFirst)
{
    // A book made before flows were held to one per request.
    auto request = NewRequest(zhang);
    const QUuid id = request->GetIID();
    // Without dropping this unique index the second insert below would fail.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("drop index UX_CFlow_VIID")), S_OK);
    const QUuid firstStep = NewGUID(), laterStep = NewGUID();
    TFlowRequestFacts facts{id, kTestDocKind, QStringLiteral("申请提交"), QStringLiteral("REQ-1"), QString(),
                            QStringLiteral("zhang"), QUuid(), kZhangMan};
    // The later flow is written first, so that the rows' order is not the flows' order.
    for (const auto& [step, man, time] : {std::tuple{laterStep, kWangMan, QStringLiteral("2024-05-02 10:00:00.000")},
                                          std::tuple{firstStep, kLiMan, QStringLiteral("2024-05-01 10:00:00.000")}}) {
        const QString xml = QStringLiteral("<Flow><Step IID=\"%1\" Index=\"0\" LinkManIID=\"%2\" LinkManName=\"x\"/></Flow>")
                                .arg(GUIDToString(step), GUIDToString(man));
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(TRequestFlowOp::SubmitSql(*conn, facts, TFlowDesign{step, man, xml, 3, QString()},
                                                               QUuid(), QUuid())),
                  S_OK);
        // Both flows are written within moments of each other, so their times are set by hand:
        // li's to 1 May, wang's, written first, to 2 May.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update CFlow set EstablishTime=%1 where StepIID=%2")
                                             .arg(conn->QuotedStr(time), conn->GuidToSql(step))),
                  S_OK);
    }
    auto process = zhang->GetApprovalProcess(id);
    ASSERT_TRUE(process);
    // Reading goes by the time of establishment, so li's flow is found although its row was
    // written last.
    EXPECT_EQ(process->GetStepIID(), firstStep);

    // Opening it with this program keeps the first flow and closes the later one's turn.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update DbValue set StrValue='11' where FdName='SchemaVersion'")), S_OK);
    QString error;
    // The schema number was set back to 11 above, so that Upgrade takes the book for an older one
    // and runs the steps that clear up double flows.
    ASSERT_EQ(TSqliteBookCreator::Upgrade(*conn, &error), S_OK) << error.toStdString();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CFlow where VIID=") + conn->GuidToSql(id)), 1);
    EXPECT_EQ(StepOf(id), firstStep);
    const auto turns = Turns(id);
    ASSERT_EQ(turns.size(), 2);
    // The deleted flow's turn is kept but completed, so wang is no longer asked; li's stays open.
    for (const auto& t : turns)
        EXPECT_EQ(t.completed, t.iid == laterStep ? 1 : 0);
    // A further flow is refused, which shows that the upgrade has put the index back.
    EXPECT_NE(Fixture(conn)->ExecuteBatch(TRequestFlowOp::SubmitSql(*conn, facts, TFlowDesign{NewGUID(), kLiMan, QString(), 3, QString()},
                                                           QUuid(), QUuid())),
              S_OK);
}

// A handler uploads attachments while his turn is open; the turn as it
// stands when the sending is stored is his right. Closed by another user
// while his upload form was open (the request voided), the sending is
// refused with the handler's words and no row names it; with the turn open
// it is stored with him as the sender.
TEST_F(ApprovalFlowTest, AHandlersUploadIsStoredOnlyWhileHisTurnIsOpen)
{
    struct Case {
        const char* what;
        bool closedMeanwhile;
    };
    for (const Case& c : {Case{"the turn still open", false}, Case{"the turn closed while the form was open", true}}) {
        SCOPED_TRACE(c.what);
        auto request = NewRequest(zhang, QStringLiteral("REQ-%1").arg(c.closedMeanwhile ? 2 : 1));
        const QUuid id = request->GetIID();
        ASSERT_EQ(SubmitThroughDialog(request, {kLiMan}), S_OK);
        auto liRequest = ReadRequest(id, li);
        ASSERT_TRUE(liRequest->IsWaitingForCurrentUser());
        // A value that neither outcome gives, so an uploader that was never called would show.
        HResult stored = E_NOTIMPL;
        // Takes the place of the upload form. It holds references to this round's variables, so it
        // must be unregistered before they go out of scope.
        RegisterAttachmentUploader([&](const Ref<IInterface>&, const QUuid& document, const QUuid&,
                                       const TAttachmentStore& store, int& files) {
            EXPECT_EQ(document, id);
            // While the form is open, another user voids the request.
            if (c.closedMeanwhile) {
                // The void closes li's turn after UploadAsHandler has let him in and before the
                // store is called.
                EXPECT_EQ(request->GetSQLVoucherOP().InValid(true), S_OK);
            }
            files = 1;
            // The store makes the decision: it gives S_OK with the turn open and S_FALSE once it
            // is closed, and the form passes that on as its result.
            stored = store({QUuid::createUuid(), QStringLiteral("<AttachmentXML><Row FileName=\"批复.doc\"/></AttachmentXML>"),
                            files, 0});
            return stored == S_OK;
        });
        messages.clear();
        const int r = liRequest->UploadAsHandler();
        RegisterAttachmentUploader(nullptr);
        // Counted by document, so a row stored under any sender would be found.
        const qlonglong rows = Count(QStringLiteral("select count(*) from LAttachmentLog where VIID=") + conn->GuidToSql(id));
        if (c.closedMeanwhile) {
            EXPECT_EQ(stored, S_FALSE);
            EXPECT_EQ(r, S_FALSE);
            EXPECT_EQ(rows, 0);
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0].text, QStringLiteral("用户 li 不在当前审批流程中，不能进行 上传附件 操作,操作取消!"));
        } else {
            EXPECT_EQ(stored, S_OK) << conn->GetLastError().toStdString();
            EXPECT_EQ(r, S_OK);
            EXPECT_EQ(rows, 1);
            // The sender must be li's own user, not zhang, who made the request.
            EXPECT_EQ(Count(QStringLiteral("select count(*) from LAttachmentLog where VIID=%1 and UserIID=(select IID from Audit where UserName='li')")
                                .arg(conn->GuidToSql(id))),
                      1);
            EXPECT_TRUE(messages.isEmpty());
        }
    }
}

// A reply answered through its dialog while another program holds the book:
// the wait shows (in the program's progress sink), and whether the clerk's
// 中止 there gives it up or it ends past the connection's time-out, he is told
// the reply was not done and why; no reply is written and the flow stays
// where it was.
TEST_F(ApprovalFlowTest, AReplyIntoAHeldBookIsToldNotDoneAndWritesNothing)
{
    auto request = NewRequest(zhang);
    const QUuid id = request->GetIID();
    ASSERT_EQ(SubmitThroughDialog(request, {kLiMan, kZhangMan}), S_OK);
    const QUuid step = StepOf(id);
    auto liRequest = ReadRequest(id, li);
    // The time-out is a matter of the SQLite connection, so the cast has to succeed before it can
    // be set.
    auto* liConn = dynamic_cast<TSqliteDataConn*>(li->GetDataConn().get());
    ASSERT_TRUE(liConn);
    for (const THeldBookWait& c : kHeldBookWaits) {
        SCOPED_TRACE(c.name);
        // A new sink for each way of waiting, so that begun and depth count this round alone.
        auto sink = std::make_shared<RecordingProgress>();
        // The clerk's 中止 as soon as the wait shows.
        sink->stopWhen = [&c] { return c.givenUp; };
        TTindarelProgam::SetProgressFactories([sink] { return Ref<IProgressTaskCallback>(sink); }, {});
        // Set on li's connection, the one that has to wait; the length differs with the way the
        // wait is to end.
        liConn->SetBusyTimeout(c.BusyTimeoutMs());
        TRealMessageBoxes boxes(program);
        {
            // The inner block ends the lock with the reply, so the book is free again when the
            // rows are counted below.
            TOtherProgramsLock lock(file);
            EXPECT_EQ(ReplyThroughDialog(liRequest, 0, QStringLiteral("held")), E_FAIL);
        }
        // One wait was announced, and the depth of 0 below shows that it was also ended, whether
        // given up or run out.
        EXPECT_EQ(sink->begun, QStringList{QStringLiteral("帐套正被其它程序占用")});
        EXPECT_EQ(sink->depth, 0);
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(U(boxes.shown[0].text), U(QStringLiteral("审批处理没有完成。")));
        EXPECT_EQ(U(boxes.shown[0].detail), U(c.reason));
        EXPECT_TRUE(boxes.untaken.isEmpty());
        // No reply and the same step: this also lets the next round answer the same turn of the
        // same request.
        EXPECT_EQ(Replies(id), 0);
        EXPECT_EQ(StepOf(id), step);
    }
}

// The approval centre on a real book: each user's waiting, handled and own
// lists read from the rows the approval flow wrote, their columns, the
// quick action of a waiting row, and the centre that gathers the lists.
#include <QApplication>
#include <QDateTime>
#include <QTimer>

#include "core/ActionEvent.h"
#include "core/ViewElement.h"
#include "data/FlowElement.h"
#include "data/ReqListCollection.h"
#include "data/ReqLogElement.h"
#include "data/ReqManager.h"
#include "support/ApprovalFlowFixture.h"
#include "support/FixtureWrites.h"

namespace {

// Submits and answers requests through the dialogs, then reads the resulting rows back as each
// user's lists and checks their order, columns and statements. A list is made for a link man,
// given that user's book and synchronized before its rows are taken. Time and status columns are
// altered by SQL where a test needs a known age or reply. The last test registers lists with the
// book's syntax manager and lets the centre find them there. Lists read through the fixture are
// kept until tear-down, where they let go of their book.
struct TRowText {
    QString from, title, kind, quick;
};

}  // namespace

class ApprovalCentreTest : public ApprovalFlowFixture {
protected:
    // Makes a list for the handler, gives it the book and reads it at once; the order matters
    // because synchronizing reads through that book. The list is also remembered in lists, so
    // TearDown can detach it. A failed read is recorded, yet the list is still returned.
    template <class List>
    Ref<List> ReadList(const Ref<TTestReqBook>& book, const QUuid& handler)
    {
        auto list = std::make_shared<List>(handler);
        list->SetAccountBook(book);
        EXPECT_EQ(list->GetSynchronizationAble()->Synchronize(0, nullptr), S_OK);
        lists << list;
        return list;
    }
    // Copies the rows the list has already read, without reading again. A list with no items gives
    // an empty result, and a row of another type becomes a null entry, so the size still tells how
    // many rows were read.
    template <class Row>
    QList<Ref<Row>> Rows(const Ref<TDBListBase>& list)
    {
        QList<Ref<Row>> rows;
        auto items = list->GetReadOp().GetItems();
        for (int i = 0; items && i < items->Count(); ++i)
            rows << std::dynamic_pointer_cast<Row>(items->Get(i));
        return rows;
    }
    // A failing statement leaves this helper only, not the calling test, because ASSERT_EQ returns
    // from the function it stands in; the test then runs on with the failure recorded.
    void Sql(const QString& text) { ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(text), S_OK) << text.toStdString(); }
    // The lists give up their book before the fixture's own TearDown runs, so none of them still
    // holds it while the fixture is taken down.
    void TearDown() override
    {
        for (auto& list : lists)
            list->SetAccountBook(nullptr);
        lists.clear();
        ApprovalFlowFixture::TearDown();
    }

    // Holds the lists read or registered by a test, so that they live until TearDown has detached
    // them.
    QList<Ref<TDBListBase>> lists;
};

// A goes to li and then zhang, B and C to li alone. Once li has answered A, he waits on B and C,
// has handled A, and zhang waits on A.
TEST_F(ApprovalCentreTest, EachUserSeesHisOpenTurnsOldestFirstAndHisRepliesNewestFirst)
{
    auto a = NewRequest(zhang, QStringLiteral("A-1"));
    auto b = NewRequest(zhang, QStringLiteral("B-<2>"));
    // The titles hold markup and quotes, so a statement that does not quote them or a column that
    // alters them would show.
    auto c = NewRequest(zhang, QStringLiteral("C-'3'"));
    ASSERT_EQ(SubmitThroughDialog(a, {kLiMan, kZhangMan}), S_OK);
    ASSERT_EQ(SubmitThroughDialog(b, {kLiMan}), S_OK);
    ASSERT_EQ(SubmitThroughDialog(c, {kLiMan}), S_OK);
    ASSERT_EQ(ReplyThroughDialog(ReadRequest(a->GetIID(), li), 0, QStringLiteral("<i>ok</i>")), S_OK);
    // B was handed over 90 minutes ago, C three hours from now (a clock set wrong).
    Sql(QStringLiteral("update LFlowLog set EstablishTime=strftime('%Y-%m-%d %H:%M:%f','now','localtime','-90 minutes') "
                       "where VIID=") + conn->GuidToSql(b->GetIID()));
    // The extra 5 minutes are slack: at exactly three hours ahead, the few moments until the list
    // is read would leave 2 whole hours instead of 3.
    Sql(QStringLiteral("update LFlowLog set EstablishTime=strftime('%Y-%m-%d %H:%M:%f','now','localtime','+3 hours',"
                       "'+5 minutes') where VIID=") + conn->GuidToSql(c->GetIID()));

    auto waiting = ReadList<TToHandingCollection>(li, kLiMan);
    const auto open = Rows<TToHandingFlowElement>(waiting);
    ASSERT_EQ(open.size(), 2);
    EXPECT_EQ(open[0]->GetVIID(), b->GetIID());  // oldest first
    EXPECT_EQ(open[1]->GetVIID(), c->GetIID());
    struct Case {
        int column;
        QVariant value;
    };
    // Column 5 gives the age in whole hours: 90 minutes ago reads as 1.
    for (const Case& k : {Case{0, QStringLiteral("申请提交")}, Case{1, QStringLiteral("B-<2>")},
                          Case{2, QStringLiteral("测试单")}, Case{3, QStringLiteral("处理...")}, Case{5, qint64(1)},
                          Case{6, QStringLiteral("zhang(显示)")}})
        EXPECT_EQ(open[0]->GetValue(k.column), k.value) << k.column;
    // The time lies ahead, yet the column shows 3 and not a negative number: 3 hours 5 minutes cut
    // down to whole hours, without a sign.
    EXPECT_EQ(open[1]->GetValue(5), QVariant(qint64(3)));
    EXPECT_EQ(open[0]->GetColumnFlags(3), 0x10400000u);
    EXPECT_EQ(open[0]->GetColumnFlags(1), 0x10080000u);
    EXPECT_EQ(open[0]->GetColumnKind(5), -1);
    EXPECT_EQ(open[0]->GetDisplayValue(4), QVariant(QStringLiteral("上序审批时间")));
    EXPECT_EQ(open[0]->GetTypeIID(), QUuid(QStringLiteral("{E47918CA-FCA6-4309-8BF1-2FFE4C7D3561}")));
    EXPECT_EQ(open[0]->GetCaption(), QStringLiteral("B-<2>"));
    EXPECT_EQ(open[0]->GetTypeName(), QStringLiteral("测试单"));
    // The lists select the columns their rows declare, in the statements' own texts.
    const QString flowColumns = QStringLiteral("IID,VIID,VtypeIID,ReqHref,ReqFrom,ReqTitle,EstablishTime,ModifiedTime,DoStatus,Completed");
    const QString liTurns = QStringLiteral(" From LFlowLog where  LinkManIID=") + conn->GuidToSql(kLiMan);
    // The statement is compared as a whole, so a changed column, condition or order fails here.
    // Open turns are those with Completed false, oldest first.
    EXPECT_EQ(waiting->GetSelectSql(), QStringLiteral("Select ") + flowColumns + liTurns + QStringLiteral(" and (Completed=")
                                           + conn->BoolToSql(false) + QStringLiteral(") order by EstablishTime Asc;"));
    // The handled list differs in three points: it also selects HandlingStatus, takes completed
    // turns, and sorts the newest first.
    EXPECT_EQ(ReadList<THandedCollection>(li, kLiMan)->GetSelectSql(),
              QStringLiteral("Select ") + flowColumns + QStringLiteral(",HandlingStatus") + liTurns
                  + QStringLiteral(" and (Completed=") + conn->BoolToSql(true) + QStringLiteral(") order by EstablishTime desc;"));
    EXPECT_EQ(waiting->GetCaption(), QStringLiteral("待批复的申请明细"));
    EXPECT_EQ(waiting->GetItemTypeName(), QStringLiteral("提醒"));
    EXPECT_EQ(query<IHrefIconElement>(waiting)->GetIconUrl(),
              QStringLiteral("res://%1/FOLDER_ALARM.BMP").arg(program->GetResourceDllName()));

    // Li's reply to A, the handled list: what he said, not the always-zero DoStatus.
    Sql(QStringLiteral("update LFlowLog set HandlingStatus=1 where Completed=1 and LinkManIID=")
        + conn->GuidToSql(kLiMan));
    // Read after the update, because a list shows what it read when it was synchronized. Li had
    // agreed; the status set to 1 is what turns the text into 不同意.
    auto handled = ReadList<THandedCollection>(li, kLiMan);
    auto done = Rows<THandedFlowElement>(handled);
    ASSERT_EQ(done.size(), 1);
    EXPECT_EQ(done[0]->GetVIID(), a->GetIID());
    EXPECT_EQ(done[0]->GetValue(6), QVariant(QStringLiteral("不同意")));
    EXPECT_EQ(done[0]->GetColumnCaption(5), QStringLiteral("处理时长"));
    // A status without a text of its own must give an empty cell, not a wrong word or a failure.
    Sql(QStringLiteral("update LFlowLog set HandlingStatus=9 where Completed=1"));
    ASSERT_EQ(handled->RefreshAndNotify(), S_OK);
    // The rows are taken afresh after the refresh, so the check looks at what was read and not at
    // the rows held from before.
    done = Rows<THandedFlowElement>(handled);
    ASSERT_EQ(done.size(), 1);
    EXPECT_EQ(done[0]->GetValue(6), QVariant(QString()));

    // Zhang waits on A only; his own requests are the three, newest first.
    EXPECT_EQ(Rows<TToHandingFlowElement>(ReadList<TToHandingCollection>(zhang, kZhangMan)).size(), 1);
    // Zhang has an open turn but has answered nothing, so his handled list is empty.
    EXPECT_TRUE(Rows<THandedFlowElement>(ReadList<THandedCollection>(zhang, kZhangMan)).isEmpty());
    // No link man is passed: the list goes by the user of the book. The same null handler gives
    // zhang three rows and li none.
    auto own = Rows<TAdvReqLogElement>(ReadList<TReqBySelfCollection>(zhang, QUuid()));
    ASSERT_EQ(own.size(), 3);
    QStringList titles;
    for (const auto& row : own)
        titles << row->GetValue(2).toString();
    EXPECT_EQ(titles.size(), 3);
    EXPECT_TRUE(titles.contains(QStringLiteral("C-'3'")));
    QStringList states;
    // Requests made within the same moment may share a time, so the order is checked pairwise as
    // not rising, and the titles above only for being present.
    for (int i = 0; i < own.size(); ++i) {
        states << own[i]->GetValue(0).toString();
        EXPECT_EQ(own[i]->GetValue(5), QVariant(QStringLiteral("zhang")));
        if (i > 0) {
            EXPECT_GE(own[i - 1]->Record().EstablishTime, own[i]->Record().EstablishTime);
        }
    }
    // Sorted so that the comparison does not hang on the row order: A waits on 张三, B and C on 李四,
    // and 张 sorts before 李.
    states.sort();
    EXPECT_EQ(states, (QStringList{QStringLiteral("进行中 张三"), QStringLiteral("进行中 李四"), QStringLiteral("进行中 李四")}));
    EXPECT_TRUE(Rows<TAdvReqLogElement>(ReadList<TReqBySelfCollection>(li, QUuid())).isEmpty());
}

// A request that was never submitted still has its log row, so it appears in its owner's list as
// 未处理 and leads to the document.
TEST_F(ApprovalCentreTest, AnOwnRequestWithoutAFlowIsNotHandled)
{
    auto request = NewRequest(zhang, QStringLiteral("D-4"));
    auto own = Rows<TAdvReqLogElement>(ReadList<TReqBySelfCollection>(zhang, QUuid()));
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own[0]->GetValue(0), QVariant(QStringLiteral("未处理")));
    EXPECT_EQ(own[0]->GetValue(3), QVariant(QStringLiteral("测试单")));
    EXPECT_EQ(own[0]->GetColumnFlags(4), 0x80000000u);
    auto target = query<IUniqueObject>(own[0]->GetTarget());
    ASSERT_TRUE(target);
    // The row finds its document by the request's IID, while the row's own IID stays null.
    EXPECT_EQ(target->GetIID(), request->GetIID());
    EXPECT_TRUE(own[0]->GetIID().isNull());
}

// Plays the quick action on three rows: one that still waits, one read before the turn was
// answered, and one whose document has been deleted.
TEST_F(ApprovalCentreTest, QuickHandlingRepliesOrMarksARowNoLongerWaiting)
{
    auto request = NewRequest(zhang, QStringLiteral("Q-1"));
    ASSERT_EQ(SubmitThroughDialog(request, {kLiMan, kZhangMan}), S_OK);
    // Both lists are read while li's turn is open, so they hold separate rows for the same turn.
    // Answering through fresh leaves stale showing the old state, as a window left open would.
    auto stale = Rows<TToHandingFlowElement>(ReadList<TToHandingCollection>(li, kLiMan));
    auto fresh = Rows<TToHandingFlowElement>(ReadList<TToHandingCollection>(li, kLiMan));
    ASSERT_EQ(stale.size(), 1);
    ASSERT_EQ(fresh.size(), 1);

    // "处理..." opens the reply dialog; the reply goes in as typed.
    bool dialogShown = false;
    const QString typed = QStringLiteral("<b>\"快\"</b> & 'ok'");
    // Set up before the action is executed, because the modal dialog blocks that call until the
    // handler has pressed OK.
    WhenModal<TFmReqReplyInFlow>([&](TFmReqReplyInFlow* form) {
        dialogShown = true;
        form->Comments(0)->setFocus();
        TypeText(form->Comments(0), typed);
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
    });
    // The cell of column 3 is no plain text: its display value carries an object whose Execute
    // runs the quick handling.
    auto action = query<IActionEvent>(VariantToInterface(fresh[0]->GetDisplayValue(3)));
    ASSERT_TRUE(action);
    EXPECT_EQ(action->Execute(nullptr), S_OK);
    EXPECT_TRUE(dialogShown);
    // The reply is looked up by the exact text typed, so markup, quotes and ampersand must be
    // stored unchanged.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from LReqReplyLog where VIID=%1 and InfoTxt=%2")
                        .arg(conn->GuidToSql(request->GetIID()), conn->QuotedStr(typed))),
              1);

    // The stale row no longer waits: it turns "已审批" without any dialog.
    dialogShown = false;
    QTimer guard;  // a dialog that should not show is closed, not waited for
    guard.setInterval(20);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto* form = qobject_cast<TFmReqReplyInFlow*>(QApplication::activeModalWidget())) {
            dialogShown = true;
            form->reject();
        }
    });
    guard.start();
    stale[0]->QuickHandle();
    guard.stop();
    EXPECT_FALSE(dialogShown);
    // QuickHandle finds that the turn is closed and marks the row handled, which changes both the
    // text and the flags of column 3.
    EXPECT_TRUE(stale[0]->IsHandled());
    EXPECT_EQ(stale[0]->GetValue(3), QVariant(QStringLiteral("已审批")));
    EXPECT_EQ(stale[0]->GetColumnFlags(3), 0x10000000u);
    // Still the one reply from the fresh row; the stale one has written nothing.
    EXPECT_EQ(Replies(request->GetIID()), 1);

    // A row whose request is gone does nothing.
    Sql(QStringLiteral("delete from V_TestDoc where IID=") + conn->GuidToSql(request->GetIID()));
    // Li's reply had passed the turn on to zhang, and the delete took the document's row but not
    // the flow log. So zhang's list still has a row, with no target behind it.
    auto zhangRows = Rows<TToHandingFlowElement>(ReadList<TToHandingCollection>(zhang, kZhangMan));
    ASSERT_EQ(zhangRows.size(), 1);
    EXPECT_FALSE(zhangRows[0]->GetTarget());
    zhangRows[0]->QuickHandle();
    // A row without a target is not marked as handled either, since its turn was never answered.
    EXPECT_FALSE(zhangRows[0]->IsHandled());
}

// The centre finds its lists through the book's syntax manager, so they must be registered before
// Load is called. The handled list is left out on purpose to show what its absence does.
TEST_F(ApprovalCentreTest, TheCentreGathersTheListsTheBookFindsAndLinksThem)
{
    auto centre = std::make_shared<TReqManager>();
    centre->SetAccountBook(li);
    auto waiting = std::make_shared<TToHandingCollection>(kLiMan);
    auto own = std::make_shared<TReqBySelfCollection>(kLiMan);
    // These lists are made without ReadList, so they are added to lists by hand for TearDown to
    // detach.
    for (const Ref<TDBListBase>& list : {Ref<TDBListBase>(waiting), Ref<TDBListBase>(own)}) {
        list->SetAccountBook(li);
        lists << list;
        li->SyntaxManager()->Register(Ref<IInterface>(list), true);
    }
    // The cast goes through TCommCollection to name one base path to IInterface; the link checks
    // further down use the same path, since they compare pointers.
    li->SyntaxManager()->Register(std::static_pointer_cast<IInterface>(std::static_pointer_cast<TCommCollection>(centre)),
                                  true);
    ASSERT_EQ(centre->Load(), S_OK);
    auto items = centre->GetItems();
    ASSERT_EQ(items->Count(), 2);  // the handled list is not registered: left out
    // The very objects registered come back, not copies, with the waiting list before the user's
    // own.
    EXPECT_EQ(items->Get(0), std::static_pointer_cast<IInterface>(waiting));
    EXPECT_EQ(items->Get(1), std::static_pointer_cast<IInterface>(own));
    EXPECT_EQ(centre->GetCaption(), QStringLiteral("审批中心"));
    EXPECT_EQ(centre->GetHint(), QStringLiteral("包括：\r\n"));
    EXPECT_EQ(centre->GetTypeName(), QStringLiteral("文件夹"));
    EXPECT_TRUE(query<IHrefIconElement>(std::static_pointer_cast<TCommCollection>(centre))->GetIconUrl().isEmpty());
    EXPECT_EQ(centre->GetHref(), QStringLiteral("{E00F5127-00E0-449A-B475-EEAFC365CE9D}"));
    EXPECT_EQ(centre->GetTypeIID(), QUuid(QStringLiteral("{F90645CD-06C0-4533-9725-A735AFB75E1B}")));

    // The bar is asked of the waiting list but covers the centre and the three kinds of list,
    // which shows that the lists reach one another.
    auto bar = std::make_shared<TInterfaceList>();
    waiting->GetNavBars(bar);
    ASSERT_EQ(bar->Count(), 4);
    QStringList captions;
    for (int i = 0; i < bar->Count(); ++i)
        captions << query<IElement>(bar->Get(i))->GetCaption();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("主页"), QStringLiteral("待批复"), QStringLiteral("已批复"),
                                     QStringLiteral("我发起")}));
    EXPECT_FALSE(query<IShortCutElement>(bar->Get(1)));  // the list itself is a label
    EXPECT_EQ(query<IShortCutElement>(bar->Get(0))->GetTarget(), std::static_pointer_cast<IInterface>(
                                                                      std::static_pointer_cast<TCommCollection>(centre)));
    EXPECT_EQ(query<IShortCutElement>(bar->Get(3))->GetTarget(), std::static_pointer_cast<IInterface>(own));
    // The unregistered handled list keeps its place in the bar as a link, but a link that has no
    // target.
    EXPECT_FALSE(query<IShortCutElement>(bar->Get(2))->GetTarget());
    // Takes the entries made here out of li's manager again before the fixture is torn down.
    li->SyntaxManager()->Clear();
}

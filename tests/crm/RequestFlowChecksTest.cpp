// A request's flow is written as every change of the request is: a clerk
// limited to 上海分店 who withdraws the flow ("撤销流程及处理") or designs one
// ("审批流程设定") from the card of his copy of a general request is
// refused, with nothing written, when another program moved the request to
// 北京总店 or voided it after he read it, when he read it voided (the void
// keeps the flow as its history), when the request is 北京总店's, and, for
// the withdrawal, when another user approved it after he read it; on his own
// request the command does its work.
#include "crm/RequestFixture.h"
#include "support/OtherProgram.h"
#include "support/PageCommand.h"

namespace {

const QString kWithdraw = QStringLiteral("撤销流程及处理(&U)");
const QString kDesign = QStringLiteral("审批流程设定(&F)...");

class RequestFlowChecksTest : public RequestFixture {
protected:
    using TRequest = std::shared_ptr<TAdvCommRequestElement>;

    void SetUp() override
    {
        RequestFixture::SetUp();
        if (HasFatalFailure())
            return;
        const QList<std::pair<QUuid, int>> rights{{TavKinds::CommRequest, 0xFF}, {TCommRequestElement::FlowRightIID, 0xFF}};
        ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("clerk"), rights, {shanghai}), S_OK);
        answer = MsgBox::IdYes;
    }

    // How the clerk comes by his copy of a request, and what he is told
    // then (no text: the command does its work).
    struct Fault {
        const char* name;
        bool withdrawOnly;
        std::function<TRequest(RequestFlowChecksTest&, const QUuid& request)> copy;
        std::function<QString(TAdvCommRequestElement&, bool withdraw)> text;
    };
    static QString Range() { return QStringLiteral("无权录入 '北京总店' 的相关单据。"); }
    static QString Stale() { return QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!"); }

    static QList<Fault> Faults()
    {
        const auto nothing = [](TAdvCommRequestElement&, bool) { return QString(); };
        const auto range = [](TAdvCommRequestElement&, bool) { return Range(); };
        return {
            {"his own request", false, [](RequestFlowChecksTest& t, const QUuid& id) { return t.ClerksCopy(id); }, nothing},
            {"moved to 北京总店 by another program after he read it", false,
             [](RequestFlowChecksTest& t, const QUuid& id) {
                 auto his = t.ClerksCopy(id);
                 t.ByAnotherProgram(id, [&](TAdvCommRequestElement& theirs) {
                     theirs.Record().SalePlace_IID = t.beijing;
                     return theirs.GetSQLVoucherOP().Save(true);
                 });
                 return his;
             },
             range},
            {"voided by another program after he read it", false,
             [](RequestFlowChecksTest& t, const QUuid& id) {
                 auto his = t.ClerksCopy(id);
                 t.ByAnotherProgram(id, [](TAdvCommRequestElement& theirs) { return theirs.GetSQLVoucherOP().InValid(true); });
                 return his;
             },
             [](TAdvCommRequestElement&, bool) { return Stale(); }},
            {"read after it was voided", false,
             [](RequestFlowChecksTest& t, const QUuid& id) {
                 t.ByAnotherProgram(id, [](TAdvCommRequestElement& theirs) { return theirs.GetSQLVoucherOP().InValid(true); });
                 return t.ClerksCopy(id);
             },
             [](TAdvCommRequestElement& request, bool withdraw) {
                 return withdraw ? QStringLiteral("申请 %1 已作废,其审批流程作为记录保留,不能撤销。").arg(request.GetSN())
                                 : QStringLiteral("申请 %1 已作废,不能设立审批流程。").arg(request.GetSN());
             }},
            // He cannot read it: the copy is one the desk read before he logged in there.
            {"a request of 北京总店", false,
             [](RequestFlowChecksTest& t, const QUuid& id) {
                 t.Exec(QStringLiteral("update Req_Comm set SalePlace_IID=%1 where IID=%2").arg(t.G(t.beijing), t.G(id)));
                 EXPECT_TRUE(t.LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
                 auto copy = t.ReadAs<TCommRequestConvert, TAdvCommRequestElement>(id, t.book);
                 QVariant card;
                 copy->GetViewData(card);
                 EXPECT_TRUE(t.LogIn(QStringLiteral("clerk"), QStringLiteral("pw")));
                 return copy;
             },
             range},
            {"approved by another user after he read it", true,
             [](RequestFlowChecksTest& t, const QUuid& id) {
                 auto his = t.ClerksCopy(id);
                 auto lis = t.ReadAs<TCommRequestConvert, TAdvCommRequestElement>(id, t.liBook);
                 EXPECT_EQ(t.AgreeThroughDialog(*lis, QStringLiteral("同意")), S_OK);
                 return his;
             },
             [](TAdvCommRequestElement&, bool) { return QStringLiteral("该申请的审批已被其它操作员处理\r\n操作已被中止!"); }},
        };
    }

    // A posted general request of 上海分店 saved by the administrator; with
    // a flow of one step (li) designed through the dialog when asked.
    QUuid RequestOf(int n, bool withFlow)
    {
        EXPECT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret")));
        auto request = NewComm(QStringLiteral("SQ-%1").arg(n));
        request->Record().SalePlace_IID = shanghai;
        Saved(request);
        if (withFlow) {
            EXPECT_EQ(SubmitThroughDialog(*request, {credit}), S_OK);
        }
        return request->GetIID();
    }
    // The request as the clerk reads it and its card shows it.
    TRequest ClerksCopy(const QUuid& id)
    {
        EXPECT_TRUE(LogIn(QStringLiteral("clerk"), QStringLiteral("pw")));
        auto request = ReadAs<TCommRequestConvert, TAdvCommRequestElement>(id, book);
        EXPECT_TRUE(request);
        if (request) {
            QVariant card;
            request->GetViewData(card);
        }
        return request;
    }
    // `change` made by another program, the administrator's, on its own copy.
    void ByAnotherProgram(const QUuid& id, const std::function<HResult(TAdvCommRequestElement&)>& change)
    {
        auto other = TOtherProgram::Open(dir.filePath(QStringLiteral("registers.tav")));
        ASSERT_TRUE(other->book);
        auto theirs = ReadAs<TCommRequestConvert, TAdvCommRequestElement>(id, other->book);
        ASSERT_TRUE(theirs);
        ASSERT_EQ(change(*theirs), S_OK) << U(other->conn->GetLastError());
    }
    // The request's row and its flow as stored.
    QString Snapshot(const QUuid& id)
    {
        const QString iid = G(id);
        return Value(QStringLiteral("select Status||'|'||SalePlace_IID||'|'||ModifiedTime||'|'||"
                                    "(select count(*)||'/'||ifnull(max(StepIID),'')||'/'||ifnull(max(ModifiedTime),'') "
                                    " from CFlow where VIID=%1)||'|'||"
                                    "(select count(*)||'/'||sum(Completed) from LFlowLog where VIID=%1)||'|'||"
                                    "(select count(*) from LReqReplyLog where VIID=%1) from Req_Comm where IID=%1")
                         .arg(iid))
            .toString();
    }
    // The design dialog answered with li as the only handler.
    void AnswerDesignDialog()
    {
        picks = {credit};
        WhenModal<TFmDesignFlow>([](TFmDesignFlow* form) {
            QTest::mouseClick(form->Button(QStringLiteral("插入审批人")), Qt::LeftButton);
            QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BtOK")), Qt::LeftButton);
        });
    }
};

} // namespace

TEST_F(RequestFlowChecksTest, AFlowIsWithdrawnOrDesignedOnlyOnARequestTheClerkMayWriteAsHisCopyShowsIt)
{
    int requests = 0;
    for (const bool withdraw : {true, false}) {
        for (const Fault& fault : Faults()) {
            if (fault.withdrawOnly && !withdraw)
                continue;
            SCOPED_TRACE(std::string(withdraw ? "撤销流程及处理" : "审批流程设定") + " / " + fault.name);
            const QUuid id = RequestOf(++requests, withdraw);
            auto request = fault.copy(*this, id);
            ASSERT_TRUE(request);
            const QString before = Snapshot(id);
            const QString text = fault.text(*request, withdraw);
            messages.clear();
            if (!withdraw)
                AnswerDesignDialog();
            ASSERT_TRUE(ChoosePageCommand(*request, withdraw ? kWithdraw : kDesign)) << "the card offers the command";
            const int flows = Rows(QStringLiteral("CFlow"), QStringLiteral("VIID=%1").arg(G(id)));
            if (text.isEmpty()) {
                EXPECT_EQ(flows, withdraw ? 0 : 1);
                EXPECT_EQ(Rows(QStringLiteral("LFlowLog"), QStringLiteral("VIID=%1 and Completed=0").arg(G(id))), withdraw ? 0 : 1);
                EXPECT_EQ(Rows(QStringLiteral("LReqReplyLog"), QStringLiteral("VIID=%1").arg(G(id))), 0);
                // The confirmation of the withdrawal is all he is shown.
                EXPECT_EQ(messages.size(), withdraw ? 1 : 0) << U(Texts().join(QLatin1Char('|')));
                EXPECT_FALSE(request->GetSQLVoucherOP().IsChanged());
                continue;
            }
            EXPECT_FALSE(messages.isEmpty());
            if (!messages.isEmpty()) {
                EXPECT_EQ(U(messages.back().text), U(text));
            }
            EXPECT_EQ(U(Snapshot(id)), U(before)) << "the refused command wrote";
        }
    }
}

// A failure the book reports is told with its reason: the flow's rows are
// refused by the data base, and the user learns why nothing was withdrawn.
TEST_F(RequestFlowChecksTest, AWithdrawalTheBookCannotStoreTellsWhy)
{
    const QUuid id = RequestOf(1, true);
    auto request = ClerksCopy(id);
    ASSERT_TRUE(request);
    Exec(QStringLiteral("create trigger KeepFlow before delete on CFlow begin select raise(abort, '流程被保护'); end;"));
    const QString before = Snapshot(id);
    messages.clear();
    ASSERT_TRUE(ChoosePageCommand(*request, kWithdraw));
    ASSERT_EQ(messages.size(), 2) << U(Texts().join(QLatin1Char('|')));
    EXPECT_TRUE(messages[1].text.startsWith(QStringLiteral("审批流程没有撤销。\r\n"))) << U(messages[1].text);
    EXPECT_TRUE(messages[1].text.contains(QStringLiteral("流程被保护"))) << U(messages[1].text);
    EXPECT_EQ(U(Snapshot(id)), U(before));
}

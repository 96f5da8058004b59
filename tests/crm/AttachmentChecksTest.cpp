// A document's attachments are written as every change of the document is:
// a clerk limited to 上海分店 who chooses "上传附件" or "清除附件" on the card
// of his copy of a relationship plan (a kind whose table keeps no count of
// them) is refused, with nothing written, when another program moved the
// plan to 北京总店 or voided it after he read it, when another user sent a
// file after he read it, and on a plan of 北京总店; on his own plan the files
// are stored or cleared, the clearing recorded with his name, and his copy
// shows the plan as stored. A clearing the book refuses tells why; one into
// a book another program holds shows that it waits, and given up by the
// user it is told as not done, the files kept.
#include "crm/RelationshipEntryFixture.h"
#include "data/AttachmentUploader.h"
#include "shell/ProgressDialog.h"
#include "support/BookWait.h"
#include "support/ClerkClicks.h"
#include "support/PageCommand.h"

namespace {

const QString kUpload = QStringLiteral("上传附件(&A)");
const QString kClear = QStringLiteral("清除附件(&C)");

class AttachmentChecksTest : public RelationshipEntryFixture {
protected:
    void SetUp() override
    {
        RelationshipEntryFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The upload form as the documents reach it: it sends one file and
        // hands the sending to the document.
        RegisterAttachmentUploader([](const Ref<IInterface>&, const QUuid&, const QUuid&, const TAttachmentStore& store,
                                      int& files) {
            TAttachmentSending sending;
            sending.LogIID = NewGUID();
            sending.AttachmentXml = QStringLiteral("<AttachmentXML><Row FileName=\"合同.pdf\" SrvFileName=\"x.Zip\"/></AttachmentXML>");
            sending.Files = files = 1;
            return store(sending) == S_OK;
        });
        answer = MsgBox::IdYes;
    }
    void TearDown() override
    {
        RegisterAttachmentUploader(nullptr);
        RelationshipEntryFixture::TearDown();
    }

    struct Fault {
        const char* name;
        std::function<TPlan(AttachmentChecksTest&, const QUuid& plan)> copy;
        QString text; // empty: the command does its work
    };
    static QList<Fault> Faults()
    {
        return {
            {"his own plan", [](AttachmentChecksTest& t, const QUuid& id) { return t.ClerksCopy(id); }, QString()},
            {"moved to 北京总店 by another program after he read it",
             [](AttachmentChecksTest& t, const QUuid& id) {
                 auto his = t.ClerksCopy(id);
                 t.ByAnotherProgram(his, [&](TCRMRelationshipElement& theirs) {
                     theirs.Record().SalePlace_IID = t.beijing;
                     return theirs.GetSQLVoucherOP().Save(true);
                 });
                 return his;
             },
             BeijingRefused()},
            {"voided by another program after he read it",
             [](AttachmentChecksTest& t, const QUuid& id) {
                 auto his = t.ClerksCopy(id);
                 t.ByAnotherProgram(his, [](TCRMRelationshipElement& theirs) { return theirs.GetSQLVoucherOP().InValid(true); });
                 return his;
             },
             StaleText()},
            {"a file sent by another user after he read it",
             [](AttachmentChecksTest& t, const QUuid& id) {
                 auto his = t.ClerksCopy(id);
                 t.ByAnotherProgram(his, [](TCRMRelationshipElement& theirs) { return HResult(theirs.UploadAttachments()); });
                 return his;
             },
             StaleText()},
            // He cannot read it, so the copy is one the desk read before he logged in there.
            {"a plan of 北京总店",
             [](AttachmentChecksTest& t, const QUuid& id) {
                 t.Exec(QStringLiteral("update V_CRMRelationship set SalePlace_IID=%1 where IID=%2").arg(t.G(t.beijing), t.G(id)));
                 auto copy = t.ReadRelationship(id);
                 EXPECT_TRUE(t.LogIn(QStringLiteral("shanghai"), QStringLiteral("pw")));
                 return copy;
             },
             BeijingRefused()},
        };
    }
    // A plan of 上海分店 with two attachment rows sent before.
    QUuid PlanWithFiles(int n)
    {
        const QUuid id = PlanOf(NewCust(n), shanghai);
        for (int i = 0; i < 2; ++i)
            Insert("LAttachmentLog", {{"IID", G(NewGUID())}, {"VIID", G(id)}, {"VtypeIID", G(TavKinds::CRMRelationship)},
                                      {"UserName", T("赵销售")}, {"AttachmentCnt", "1"}});
        return id;
    }
    // The plan's row and what is written with its attachments.
    QString Snapshot(const QUuid& id)
    {
        return Value(QStringLiteral("select Status||'|'||SalePlace_IID||'|'||ModifiedTime||'|'||"
                                    "(select count(*) from LAttachmentLog where VIID=%1)||'|'||"
                                    "(select count(*) from LAddCommentLog where VIID=%1) from V_CRMRelationship where IID=%1")
                         .arg(G(id)))
            .toString();
    }
    int Files(const QUuid& id) { return Value(QStringLiteral("select count(*) from LAttachmentLog where VIID=%1").arg(G(id))).toInt(); }
};

} // namespace

TEST_F(AttachmentChecksTest, FilesAreSentOrClearedOnlyOnAPlanTheClerkMayWriteAsHisCopyShowsIt)
{
    int plans = 0;
    for (const QString& command : {kUpload, kClear}) {
        for (const Fault& fault : Faults()) {
            SCOPED_TRACE(U(command) + " / " + fault.name);
            const QUuid id = PlanWithFiles(++plans);
            auto plan = fault.copy(*this, id);
            ASSERT_TRUE(plan);
            const QString before = Snapshot(id);
            const int files = Files(id);
            messages.clear();
            ASSERT_TRUE(ChoosePageCommand(*plan, command)) << "the card offers the command";
            if (fault.text.isEmpty()) {
                if (command == kUpload) {
                    EXPECT_EQ(Files(id), 3);
                    EXPECT_EQ(Texts(), QStringList());
                } else {
                    EXPECT_EQ(Files(id), 0);
                    EXPECT_EQ(Texts(), QStringList{QStringLiteral("确认清除附件操作?")});
                    // Who cleared them stays with the document.
                    EXPECT_EQ(Value(QStringLiteral("select UserName||'|'||Content from LAddCommentLog where VIID=%1").arg(G(id)))
                                  .toString(),
                              QStringLiteral("shanghai|清除附件"));
                }
                EXPECT_FALSE(plan->GetSQLVoucherOP().IsChanged()) << "his copy shows the plan as stored";
                continue;
            }
            EXPECT_FALSE(messages.isEmpty());
            if (!messages.isEmpty()) {
                EXPECT_EQ(U(messages.back().text), U(fault.text));
            }
            EXPECT_EQ(Files(id), files);
            EXPECT_EQ(U(Snapshot(id)), U(before)) << "the refused command wrote";
        }
    }
}

TEST_F(AttachmentChecksTest, AClearingTheBookRefusesTellsWhyAndKeepsTheFiles)
{
    const QUuid id = PlanWithFiles(1);
    auto plan = ClerksCopy(id);
    ASSERT_TRUE(plan);
    Exec(QStringLiteral("create trigger KeepFiles before delete on LAttachmentLog begin select raise(abort, '附件被保护'); end;"));
    messages.clear();
    ASSERT_TRUE(ChoosePageCommand(*plan, kClear));
    ASSERT_EQ(messages.size(), 2) << U(Texts().join(QLatin1Char('|')));
    EXPECT_TRUE(messages[1].text.startsWith(QStringLiteral("附件没有清除。\r\n"))) << U(messages[1].text);
    EXPECT_TRUE(messages[1].text.contains(QStringLiteral("附件被保护"))) << U(messages[1].text);
    EXPECT_EQ(Files(id), 2);
}

TEST_F(AttachmentChecksTest, AClearingIntoABookAnotherProgramHoldsShowsItsWaitAndIsNotDoneWhenGivenUp)
{
    RegisterShellProgressSinks();
    const QUuid id = PlanWithFiles(1);
    auto plan = ClerksCopy(id);
    ASSERT_TRUE(plan);
    messages.clear();
    QString waitText;
    {
        TOtherProgramsLock lock(dir.filePath(QStringLiteral("registers.tav")));
        TWhenWaitShows wait([](TFmProgress* shown) { ClerkClicks(shown->Estop); });
        ASSERT_TRUE(ChoosePageCommand(*plan, kClear));
        waitText = wait.text;
    }
    EXPECT_TRUE(waitText.contains(QStringLiteral("帐套正被其它程序占用"))) << "the wait shows: " << U(waitText);
    ASSERT_EQ(messages.size(), 2) << U(Texts().join(QLatin1Char('|')));
    EXPECT_TRUE(messages[1].text.startsWith(QStringLiteral("附件没有清除。\r\n帐套正被其它程序占用,已停止等待"))) << U(messages[1].text);
    EXPECT_TRUE(messages[1].text.contains(QStringLiteral("database is locked"))) << U(messages[1].text);
    EXPECT_EQ(Files(id), 2);
}

// The document operation object on a real SQLite book: saving with the
// making-log row, posting with the change probe, rechecking, unchecking,
// invalidating, red reversal and deletion, each one write transaction that
// leaves neither rows nor the document in memory half changed.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "core/Guid.h"
#include "data/SQLVoucherOP.h"
#include "data/SqlBookOp.h"
#include "support/DocumentBookFixture.h"
#include "support/StatementTrace.h"
#include "support/FixtureWrites.h"

namespace {

// A document on the base life-cycle table (red reversal offered, no rights,
// no change probe), stored in the test kind's table.
class TBaseTableDoc : public TTestDoc {
public:
    // Left unset, this means the kind has no probe. Tests assign it after the draft is stored, so
    // the first save runs without it.
    QString unchangedSql;
    // The qualified call skips virtual dispatch, so the table of TDBVoucher answers even where
    // TTestDoc has one of its own.
    int GetActionsOfStatus(int status) override { return TDBVoucher::GetActionsOfStatus(status); }
    QString GetUnchangedSql() override { return unchangedSql; }
    // Hides one capability and leaves the rest to TTestDoc. Code that asks this document for
    // IAuthorityAble gets null, so the posts and reversals below depend on status and probe rather
    // than on a right.
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        // Not guarded by a right.
        if (id.Is<IAuthorityAble>())
            return nullptr;
        return TTestDoc::QueryInterface(id);
    }
};

class DocumentOperationTest : public DocumentBookFixture {
protected:
    // The counterpart of SavedDraft for the base table. A failed save is reported with EXPECT,
    // because ASSERT needs a function that returns void. The document is handed back even then.
    Ref<TBaseTableDoc> BaseDraft()
    {
        auto doc = std::make_shared<TBaseTableDoc>();
        doc->SetAccountBook(book);
        doc->InitNew();
        doc->SetStatus(VoucherStatus::Draft);
        doc->form = std::make_shared<TTestDocForm>();
        EXPECT_EQ(doc->GetSQLVoucherOP().Save(), S_OK);
        return doc;
    }
    // Makes every update of the table that sets the status fail.
    void RefuseStatus(int status)
    {
        // RAISE(ABORT) undoes only the statement that fired the trigger and leaves the open
        // transaction alone, so taking back earlier statements is up to the operation under test.
        // The status is written into the text because a trigger cannot hold bound parameters.
        // Inserts are not affected, so a draft can still be saved afterwards.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("CREATE TRIGGER NoStatus BEFORE UPDATE ON V_TestDoc WHEN NEW.Status=%1 "
                                                        "BEGIN SELECT RAISE(ABORT,'refused by the test'); END;")
                                             .arg(status)),
                  S_OK);
    }
};

} // namespace

// The first save has to give the document its IID, and the second has to recognise the stored row.
// A making-log count that stays at 1 after both shows that the second save took the update path.
TEST_F(DocumentOperationTest, SavingANewDocumentInsertsItWithItsMakingLogThenUpdatesIt)
{
    auto doc = NewTestDoc(book, Currency::FromRaw(50000));
    ASSERT_TRUE(doc->IsNullIID());
    ASSERT_EQ(doc->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
    ASSERT_FALSE(doc->IsNullIID());
    EXPECT_EQ(Rows(QStringLiteral("V_TestDoc"), doc->GetIID(), QStringLiteral("IID")), 1);
    EXPECT_EQ(Rows(QStringLiteral("LNewLog"), doc->GetIID()), 1);
    // The row read back: the data base's times are in memory now.
    EXPECT_TRUE(doc->Prem().ModifiedTime.isValid());
    // The name comes in its display form, while the log rows themselves hold the plain user name,
    // as the comment test at the end checks.
    EXPECT_EQ(doc->GetMakerName(), QStringLiteral("zhang(显示)"));

    // Raw currency counts ten-thousandths, so 70000 must come back from the column as 7.0.
    doc->amount = Currency::FromRaw(70000);
    ASSERT_EQ(doc->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(Rows(QStringLiteral("LNewLog"), doc->GetIID()), 1);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Amount from V_TestDoc where IID=") + conn->GuidToSql(doc->GetIID()))
                  .toDouble(),
              7.0);
}

// Having an IID does not prove that a row exists: callers may assign one before the first save.
// The choice between insert and update must therefore come from the data base.
TEST_F(DocumentOperationTest, ADocumentWithAnIIDButNoRowIsInsertedNotUpdated)
{
    auto doc = NewTestDoc(book);
    const QUuid iid = NewGUID();
    doc->SetIID(iid);
    // Starts as true so that the false checked below can only have been written by IsSaved.
    bool saved = true;
    EXPECT_EQ(doc->GetSQLVoucherOP().IsSaved(saved), S_OK);
    EXPECT_FALSE(saved);
    QString text;
    // The row and its making-log entry come in one text. The search is case sensitive and so
    // follows the statement's spelling LNewlog, while SQLite itself ignores case in table names
    // and finds the same table as LNewLog.
    ASSERT_EQ(doc->GetSQLVoucherOP().GetSaveSql(text), S_OK);
    EXPECT_TRUE(text.contains(QStringLiteral("insert into V_TestDoc"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("LNewlog"))) << text.toStdString();
    ASSERT_EQ(doc->GetSQLVoucherOP().Save(), S_OK);
    // The save keeps the IID it was given instead of drawing a new one.
    EXPECT_EQ(doc->GetIID(), iid);
    EXPECT_EQ(Rows(QStringLiteral("LNewLog"), iid), 1);
}

// The change probe of the save found neither the row nor the making-log row
// of a document with an IID: it is inserted without a second look.
TEST_F(DocumentOperationTest, ASaveAsksNoMoreWhetherADocumentTheProbeFoundNowhereWasSaved)
{
    auto doc = NewTestDoc(book);
    const QUuid iid = NewGUID();
    doc->SetIID(iid);
    // The question up to the IID, which the connection may pass as a parameter.
    const QByteArray question = doc->GetIsSavedSql().trimmed().toUtf8();
    // Cuts the question right after its first "IID=", giving for example "select Count(1) from
    // V_TestDoc where IID=". If the mark were absent, indexOf would give -1 and the cut would be
    // just three characters, which the next check catches.
    const QByteArray isSaved = question.left(question.indexOf("IID=") + 4);
    ASSERT_TRUE(isSaved.endsWith("IID=")) << question.toStdString();
    // SQLite takes a plain function pointer, so the callback cannot capture anything. Whatever it
    // needs or counts travels through this struct as the context pointer.
    struct Seen {
        QByteArray isSaved;
        int asked = 0, statements = 0;
        QByteArray all{};
    } seen{isSaved};
    // The statement event hands over the SQL text with its parameters unexpanded, which is why the
    // comparison is by prefix and stops before the IID value.
    sqlite3_trace_v2(
        conn->Database().Handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* context, void*, void* text) -> int {
            auto* s = static_cast<Seen*>(context);
            const QByteArray sql = QByteArray(static_cast<const char*>(text)).trimmed();
            ++s->statements;
            s->all += sql + '\n';
            if (sql.startsWith(s->isSaved))
                ++s->asked;
            return 0;
        },
        &seen);
    const HResult saved = doc->GetSQLVoucherOP().Save();
    // Tracing ends before the result is asserted. A failing ASSERT leaves the test at once, and
    // the connection would otherwise keep a pointer to the local struct. It also keeps the row
    // counts below out of the trace.
    sqlite3_trace_v2(conn->Database().Handle(), 0, nullptr, nullptr);
    ASSERT_EQ(saved, S_OK) << conn->GetLastError().toStdString();
    // Without this check, a trace that recorded nothing would let the zero below pass without
    // proving anything.
    EXPECT_GT(seen.statements, 0);
    EXPECT_EQ(seen.asked, 0) << seen.all.toStdString();
    EXPECT_EQ(Rows(QStringLiteral("V_TestDoc"), iid, QStringLiteral("IID")), 1);
    EXPECT_EQ(Rows(QStringLiteral("LNewLog"), iid), 1);

    // Saved once, its next save finds the row and updates it.
    doc->amount = Currency::FromRaw(90000);
    ASSERT_EQ(doc->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(Rows(QStringLiteral("V_TestDoc"), iid, QStringLiteral("IID")), 1);
    EXPECT_EQ(Rows(QStringLiteral("LNewLog"), iid), 1);
}

// A stored document's save writes its status only where the row holds
// another one (a post) and the kind's update does not say that it writes the
// status itself: set by the update where the update is one plain statement of
// the kind's table, else by a statement of its own.
TEST_F(DocumentOperationTest, ASaveWritesTheStatusOnlyWhenTheRowHoldsAnotherAndTheUpdateLeavesItOut)
{
    // Each case pairs a kind of update with the place where the status write is expected: in no
    // statement the test recognises, inside the kind's update, or in a separate statement.
    struct Case {
        const char* name;
        bool declared;     // the kind declares that its update writes the status
        bool post;         // posted, else edited as a draft
        bool plainUpdate;  // the kind's update is one plain statement of its row
        int statusStatements;
        bool statusInUpdate;
        int stored;
    } cases[] = {
        {"edit", false, false, true, 0, false, VoucherStatus::Draft},
        {"post", false, true, true, 0, true, VoucherStatus::Posted},
        {"post, declared", true, true, true, 0, false, VoucherStatus::Posted},
        {"post, an update of two statements", false, true, false, 1, false, VoucherStatus::Posted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new draft for each case, since a posted one could not be posted again and the settings
        // below stay on the document.
        auto doc = SavedDraft();
        doc->declaresStatusWrite = c.declared;
        // A second statement means the kind's update is no longer one plain statement, so the
        // status cannot simply be added to it and needs a statement of its own.
        if (!c.plainUpdate)
            doc->alsoUpdate = QStringLiteral("update V_TestDoc set AttachmentCnt=0 where IID=") + conn->GuidToSql(doc->GetIID()) + ';';
        // Changes something besides the status, so the 7.0 read at the end proves that the kind's
        // own update ran in every case.
        doc->amount = Currency::FromRaw(70000);
        // Begins as a failure, so a lambda that never ran could not pass for a successful save.
        HResult done = E_FAIL;
        const QList<QByteArray> run = StatementsRun(conn->Database().Handle(), [&] {
            // The cast gives both arms of the conditional the same type.
            done = c.post ? HResult(doc->GetSQLVoucherOP().Post(true)) : doc->GetSQLVoucherOP().Save();
        });
        ASSERT_EQ(done, S_OK) << conn->GetLastError().toStdString();
        // The separate status statement is recognised by its "Status<>" guard, which makes it
        // touch the row only where another status is stored.
        EXPECT_EQ(CountOf(run, [](const QByteArray& sql) { return sql.contains("set Status=") && sql.contains("Status<>"); }),
                  c.statusStatements)
            << run.join('\n').toStdString();
        // Here the status is one more assignment, after a comma, in the kind's update. In the
        // declared case both counts are 0 and yet the stored status must be Posted, so the kind's
        // declaration is taken at its word and nothing is added.
        EXPECT_EQ(CountOf(run, [](const QByteArray& sql) { return sql.startsWith("update V_TestDoc") && sql.contains(",Status="); }),
                  c.statusInUpdate ? 1 : 0)
            << run.join('\n').toStdString();
        EXPECT_EQ(StoredStatus(doc->GetIID()), c.stored);
        EXPECT_EQ(doc->GetStatus(), c.stored);
        EXPECT_DOUBLE_EQ(conn->QueryValue(QStringLiteral("select Amount from V_TestDoc where IID=") + conn->GuidToSql(doc->GetIID()))
                             .toDouble(),
                         7.0);
    }
}

// Covers the confirmed post first, then a draft whose row has moved on since it was read. That one
// is refused with S_FALSE, which stands for "not done", rather than with an error.
TEST_F(DocumentOperationTest, PostingWritesStatusZeroAndRefusesARowChangedByAnotherProgram)
{
    answer = MsgBox::IdYes;
    auto doc = SavedDraft();
    auto post = query<IPostAble>(doc);
    ASSERT_TRUE(post);
    // The argument is the quiet flag: false asks the user first, true goes ahead without a box.
    ASSERT_EQ(post->Post(false), S_OK);
    EXPECT_EQ(doc->GetStatus(), VoucherStatus::Posted);
    EXPECT_EQ(StoredStatus(doc->GetIID()), VoucherStatus::Posted);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].caption, QStringLiteral("确认测试单过账"));
    EXPECT_EQ(messages[0].text, QStringLiteral("确认要过账%1\r\n").arg(doc->GetSN()));
    EXPECT_EQ(messages[0].flags, 52);

    // Another draft, changed in the data base after it was read.
    auto other = SavedDraft();
    // ModifiedTime is what the test kind's probe compares, so it has to change along with the
    // comment. The status stays a draft, so a refusal can only come from the probe and not from
    // the life cycle.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_TestDoc set Comments='别人改过', "
                                                    "ModifiedTime='2030-01-01 00:00:00.000' where IID=")
                                     + conn->GuidToSql(other->GetIID())),
              S_OK);
    messages.clear();
    EXPECT_EQ(query<IPostAble>(other)->Post(false), S_FALSE);
    // The only box is the refusal. The confirming question is missing even though the answer is
    // set to yes, so the probe runs before the user is asked.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!"));
    EXPECT_EQ(messages[0].caption, QStringLiteral("操作被中止"));
    EXPECT_EQ(messages[0].flags, 48);
    EXPECT_EQ(other->GetStatus(), VoucherStatus::Draft);
    EXPECT_EQ(StoredStatus(other->GetIID()), VoucherStatus::Draft);
    // The other program's text must survive: the refused post may not write this document's older
    // fields over it.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Comments from V_TestDoc where IID=") + conn->GuidToSql(other->GetIID()))
                  .toString(),
              QStringLiteral("别人改过"));

    // Posted quietly it is refused as well, without a box.
    messages.clear();
    EXPECT_EQ(other->GetSQLVoucherOP().Post(true), S_FALSE);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(other->GetStatus(), VoucherStatus::Draft);
    EXPECT_EQ(StoredStatus(other->GetIID()), VoucherStatus::Draft);
}

// The status changes both in memory and in the row, so a write that fails must bring the object
// back to Draft too. Otherwise it would offer the actions of a posted document whose row is still
// a draft.
TEST_F(DocumentOperationTest, APostThatCannotBeWrittenLeavesTheDraftAsItWas)
{
    auto doc = SavedDraft();
    RefuseStatus(VoucherStatus::Posted);
    // A failed write answers E_FAIL, unlike a refusal or a declined question, which answer
    // S_FALSE.
    EXPECT_EQ(query<IPostAble>(doc)->Post(true), E_FAIL);
    EXPECT_EQ(doc->GetStatus(), VoucherStatus::Draft);
    EXPECT_EQ(StoredStatus(doc->GetIID()), VoucherStatus::Draft);
    EXPECT_TRUE(messages.isEmpty());
    // The draft still offers posting.
    EXPECT_TRUE(query<IPostAble>(doc));
}

// The trigger stops the making-log row, not the document row. An empty V_TestDoc therefore shows
// that both belong to one transaction, and the IID and number given out during the save have to be
// withdrawn from the object as well.
TEST_F(DocumentOperationTest, AFailedFirstSaveKeepsTheNewDocumentNewAndUnnumbered)
{
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("CREATE TRIGGER NoInsert BEFORE INSERT ON LNewLog "
                                                    "BEGIN SELECT RAISE(ABORT,'refused by the test'); END;")),
              S_OK);
    auto doc = NewTestDoc(book);
    EXPECT_EQ(doc->GetSQLVoucherOP().Save(), E_FAIL);
    EXPECT_TRUE(doc->IsNullIID());
    EXPECT_TRUE(doc->GetSN().isEmpty());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from V_TestDoc")), 0);
}

// Three probes are compared: none at all lets the post through, one that cannot run blocks it, and
// one that is too short is ignored.
TEST_F(DocumentOperationTest, AChangeProbeThatFailsCountsAsChanged)
{
    auto doc = std::make_shared<TBaseTableDoc>();
    doc->SetAccountBook(book);
    doc->InitNew();
    doc->SetStatus(VoucherStatus::Draft);
    ASSERT_EQ(doc->GetSQLVoucherOP().Save(), S_OK);
    // Without a probe the post goes through.
    EXPECT_EQ(query<IPostAble>(doc)->Post(true), S_OK);

    auto probed = BaseDraft();
    // The table does not exist, so the query fails instead of counting zero rows. It is set only
    // after BaseDraft has saved, which leaves the post as the first operation to meet it.
    probed->unchangedSql = QStringLiteral("select Count(1) from NoSuchTable;");
    EXPECT_EQ(query<IPostAble>(probed)->Post(false), S_FALSE);
    // The whole list is compared, so this also shows that no confirming question came before the
    // refusal.
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!")});
    EXPECT_EQ(StoredStatus(probed->GetIID()), VoucherStatus::Draft);

    // A probe of five characters is no probe for IsChanged.
    probed->unchangedSql = QStringLiteral("abcde");
    // Had this text been run it would have failed as SQL, and a failed probe counts as changed.
    // The answer false therefore means it was never sent.
    EXPECT_FALSE(query<ISynchronizationAble>(probed)->IsChanged());
}

// A draft of the test kind can be neither rechecked, unchecked nor invalidated. The quiet flag
// suppresses only the box: the result is S_FALSE either way, so callers can tell a refusal without
// reading messages.
TEST_F(DocumentOperationTest, QuietActionsOnARefusingCheckAnswerNotDoneWithoutABox)
{
    auto doc = SavedDraft();
    auto& op = doc->GetSQLVoucherOP();
    EXPECT_EQ(op.Recheck(true), S_FALSE);
    EXPECT_EQ(op.UnCheck(true), S_FALSE);
    // The test kind refuses this for a draft, whereas the base table allows it and maps the draft
    // to InvalidDraft.
    EXPECT_EQ(op.InValid(true), S_FALSE);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(op.Recheck(false), S_FALSE);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].caption, QStringLiteral("复核测试单提示"));
    // One arg call fills both places, because QString::arg replaces every occurrence of the lowest
    // marker.
    EXPECT_EQ(messages[0].text,
              QStringLiteral("无法复核%1:%1尚未过账,不能复核!\r\n\r\n请检查是否可复核").arg(doc->GetSN()));
    EXPECT_EQ(messages[0].flags, 16);
}

// A no to the question is S_FALSE, like a refusal, and must leave neither a status change nor a
// log row behind.
TEST_F(DocumentOperationTest, DecliningTheQuestionWritesNothing)
{
    answer = MsgBox::IdNo;
    auto doc = SavedDraft();
    struct Case {
        const char* name;
        std::function<int()> act;
    };
    auto& op = doc->GetSQLVoucherOP();
    // Both actions can share one document because each declined one leaves it a draft for the
    // next.
    const Case cases[] = {
        {"post", [&] { return op.Post(false); }},
        {"delete", [&] { return op.Delete(false); }},
    };
    for (const auto& c : cases) {
        messages.clear();
        EXPECT_EQ(c.act(), S_FALSE) << c.name;
        // Exactly one box means the question was asked and no further notice followed the refusal.
        EXPECT_EQ(messages.size(), 1) << c.name;
        EXPECT_EQ(StoredStatus(doc->GetIID()), VoucherStatus::Draft) << c.name;
    }
    // Recheck and invalidation are offered only from Posted on, so the draft is really posted once
    // before the answer goes back to no.
    answer = MsgBox::IdYes;
    ASSERT_EQ(op.Post(false), S_OK);
    answer = MsgBox::IdNo;
    const Case posted[] = {
        {"recheck", [&] { return op.Recheck(false); }},
        {"invalidate", [&] { return op.InValid(false); }},
    };
    for (const auto& c : posted) {
        EXPECT_EQ(c.act(), S_FALSE) << c.name;
        EXPECT_EQ(StoredStatus(doc->GetIID()), VoucherStatus::Posted) << c.name;
    }
    // The log rows belong to the confirmed action, so a declined one may not leave them either.
    EXPECT_EQ(Rows(QStringLiteral("LRecheckLog"), doc->GetIID()), 0);
    EXPECT_EQ(Rows(QStringLiteral("LInValidLog"), doc->GetIID()), 0);
}

// Recheck moves Posted to Rechecked and adds a log row. Uncheck has to undo both, so that the
// document looks as if it had never been rechecked and can be rechecked again with a single log
// row.
TEST_F(DocumentOperationTest, RecheckAndUncheckWriteAndDropTheRecheckLog)
{
    auto doc = SavedDraft();
    auto& op = doc->GetSQLVoucherOP();
    ASSERT_EQ(op.Post(true), S_OK);
    ASSERT_EQ(op.Recheck(true), S_OK);
    EXPECT_EQ(doc->GetStatus(), VoucherStatus::Rechecked);
    EXPECT_EQ(StoredStatus(doc->GetIID()), VoucherStatus::Rechecked);
    EXPECT_EQ(Rows(QStringLiteral("LRecheckLog"), doc->GetIID()), 1);
    // The rechecker column now names the user.
    EXPECT_EQ(doc->GetValue(doc->GetOwnColumnCount() + 3).toString(), QStringLiteral("zhang(显示)"));

    answer = MsgBox::IdYes;
    // Reached through the interface this time, which also shows that the rechecked document hands
    // out the capability.
    ASSERT_EQ(query<IUnCheckAble>(doc)->UnCheck(false), S_OK);
    EXPECT_EQ(messages.back().caption, QStringLiteral("确认测试单反核"));
    EXPECT_EQ(messages.back().text, QStringLiteral("确实要反核%1吗!").arg(doc->GetSN()));
    EXPECT_EQ(doc->GetStatus(), VoucherStatus::Posted);
    EXPECT_EQ(StoredStatus(doc->GetIID()), VoucherStatus::Posted);
    EXPECT_EQ(Rows(QStringLiteral("LRecheckLog"), doc->GetIID()), 0);
    // The name comes from the log, so with that row gone the column in memory must be empty too,
    // without the document being read anew.
    EXPECT_TRUE(doc->GetValue(doc->GetOwnColumnCount() + 3).toString().isEmpty());
}

TEST_F(DocumentOperationTest, InvalidatingMapsTheStatusAndDropsTheLinksToTheDocument)
{
    auto doc = SavedDraft();
    ASSERT_EQ(doc->GetSQLVoucherOP().Post(true), S_OK);
    const QUuid reply = NewGUID();
    // The numbers stand for the reply (%1), the document (%2) and two link IIDs (%3, %4). The
    // first link points to the document and carries the reply, while the second starts from the
    // document. Only the first link and its reply should disappear.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("insert into LVReplyLog(IID,VIID) values (%1,%2);"
                                                    "insert into RWorkFlowLog(IID,VDestIID,VReplyLogIID) values (%3,%2,%1);"
                                                    "insert into RWorkFlowLog(IID,VSourceIID) values (%4,%2);")
                                         .arg(conn->GuidToSql(reply), conn->GuidToSql(doc->GetIID()),
                                              conn->GuidToSql(NewGUID()), conn->GuidToSql(NewGUID()))),
              S_OK);
    answer = MsgBox::IdYes;
    ASSERT_EQ(query<IInValidAble>(doc)->InValid(false), S_OK);
    EXPECT_EQ(messages.back().caption, QStringLiteral("确认测试单作废"));
    EXPECT_EQ(messages.back().text, QStringLiteral("确实要作废%1吗!").arg(doc->GetSN()));
    // Invalidation depends on the status it meets: here Posted becomes InvalidPosted.
    EXPECT_EQ(doc->GetStatus(), VoucherStatus::InvalidPosted);
    EXPECT_EQ(StoredStatus(doc->GetIID()), VoucherStatus::InvalidPosted);
    EXPECT_EQ(Rows(QStringLiteral("LInValidLog"), doc->GetIID()), 1);
    EXPECT_EQ(Rows(QStringLiteral("RWorkFlowLog"), doc->GetIID(), QStringLiteral("VDestIID")), 0);
    // The link in which the document is the source stays, so what was made from it can still be
    // traced back to it.
    EXPECT_EQ(Rows(QStringLiteral("RWorkFlowLog"), doc->GetIID(), QStringLiteral("VSourceIID")), 1);
    EXPECT_EQ(Rows(QStringLiteral("LVReplyLog"), reply, QStringLiteral("IID")), 0);
    // An invalid document offers nothing.
    EXPECT_EQ(doc->GetAllowedActions(), 0);
}

// The base table lets a draft be invalidated as well, so the target status has to be chosen from
// the current one: a draft must not end up looking like a document that was once posted.
TEST_F(DocumentOperationTest, InvalidationOfTheBaseTableFollowsTheStatusItMeets)
{
    struct Case {
        int before, after;
    };
    const Case cases[] = {{VoucherStatus::Draft, VoucherStatus::InvalidDraft},
                          {VoucherStatus::Posted, VoucherStatus::InvalidPosted}};
    for (const auto& c : cases) {
        auto doc = BaseDraft();
        // The status is reached by a real post and not by SetStatus, so the row and the object
        // agree before the invalidation.
        if (c.before == VoucherStatus::Posted) {
            ASSERT_EQ(doc->GetSQLVoucherOP().Post(true), S_OK);
        }
        ASSERT_EQ(doc->GetSQLVoucherOP().InValid(true), S_OK) << c.before;
        EXPECT_EQ(doc->GetStatus(), c.after) << c.before;
    }
}

// Uses the base table because that is the one offering the reversal. The document being reversed
// becomes RedSource, and its log row goes to LInValidLog, the same table an invalidation writes
// to.
TEST_F(DocumentOperationTest, RedReversalOfThePostedBaseDocumentIsLoggedAsInvalidation)
{
    auto doc = BaseDraft();
    ASSERT_EQ(doc->GetSQLVoucherOP().Post(true), S_OK);
    answer = MsgBox::IdYes;
    auto red = query<IRedable>(doc);
    ASSERT_TRUE(red);
    ASSERT_EQ(red->Red(false), S_OK);
    EXPECT_EQ(messages.back().text, QStringLiteral("确认要冲红%1\r\n").arg(doc->GetSN()));
    EXPECT_EQ(messages.back().caption, QStringLiteral("确认测试单冲红"));
    EXPECT_EQ(doc->GetStatus(), VoucherStatus::RedSource);
    EXPECT_EQ(StoredStatus(doc->GetIID()), VoucherStatus::RedSource);
    EXPECT_EQ(Rows(QStringLiteral("LInValidLog"), doc->GetIID()), 1);
}

// There is no row left to hold a status, so Deleted exists only in memory. The object keeps its
// IID, which is what the row count below searches for.
TEST_F(DocumentOperationTest, DeletingADraftRemovesTheRowAndMarksTheDocumentDeleted)
{
    answer = MsgBox::IdYes;
    auto doc = SavedDraft();
    ASSERT_EQ(doc->Delete(false), S_OK);
    EXPECT_EQ(messages.back().text,
              QStringLiteral("确认要删除%1\r\n警告:该删除操作将不可恢复!").arg(doc->GetSN()));
    EXPECT_EQ(messages.back().caption, QStringLiteral("确认测试单删除"));
    EXPECT_EQ(doc->GetStatus(), VoucherStatus::Deleted);
    EXPECT_EQ(Rows(QStringLiteral("V_TestDoc"), doc->GetIID(), QStringLiteral("IID")), 0);
    EXPECT_EQ(doc->GetAllowedActions(), 0);
    // Deleted documents offer nothing more.
    EXPECT_EQ(doc->Delete(true), S_FALSE);
}

// Two objects on two connections hold the same row. The one acting later still has the old status
// in memory, and that status alone would allow the action, so the refusal must come from comparing
// with the row.
TEST_F(DocumentOperationTest, StatusChangesMadeMeanwhileByAnotherProgramAreRefusedNotLogged)
{
    auto doc = SavedDraft();
    ASSERT_EQ(doc->GetSQLVoucherOP().Post(true), S_OK);
    // Another program rechecks it; this program still holds it as posted.
    auto other = OtherProgram();
    ASSERT_TRUE(other);
    // Read through the other connection, so its recheck changes the row without touching the first
    // object.
    auto theirs = ReadDoc(doc->GetIID(), other);
    ASSERT_EQ(theirs->GetSQLVoucherOP().Recheck(true), S_OK);

    answer = MsgBox::IdYes;
    EXPECT_EQ(doc->GetSQLVoucherOP().Recheck(false), S_FALSE);
    EXPECT_EQ(Texts().back(), QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!"));
    EXPECT_EQ(doc->GetStatus(), VoucherStatus::Posted);
    // The single row is the other program's recheck. A second one would mean that the refused
    // action had logged before it checked.
    EXPECT_EQ(Rows(QStringLiteral("LRecheckLog"), doc->GetIID()), 1);

    // A draft posted by the other program is not deleted here.
    auto draft = SavedDraft();
    auto theirDraft = ReadDoc(draft->GetIID(), other);
    ASSERT_EQ(theirDraft->GetSQLVoucherOP().Post(true), S_OK);
    // Quiet, so nothing is shown. The document in memory stays a draft although the row is already
    // posted, because a refusal does not reread it.
    EXPECT_EQ(draft->GetSQLVoucherOP().Delete(true), S_FALSE);
    EXPECT_EQ(draft->GetStatus(), VoucherStatus::Draft);
    EXPECT_EQ(StoredStatus(draft->GetIID()), VoucherStatus::Posted);
}

// Synchronizing copies the row into the document. Kinds other than the one asked for first here,
// such as 1, answer S_FALSE and must leave the values in memory alone.
TEST_F(DocumentOperationTest, SynchronizingReadsTheRowOnlyForKindZero)
{
    auto doc = SavedDraft(Currency::FromRaw(10000));
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_TestDoc set Amount=3.5, Comments='新' where IID=")
                                     + conn->GuidToSql(doc->GetIID())),
              S_OK);
    auto sync = query<ISynchronizationAble>(doc);
    EXPECT_EQ(sync->Synchronize(1, nullptr), S_FALSE);
    EXPECT_EQ(doc->amount, Currency::FromRaw(10000));
    // Set back to None so that the Done checked below can only come from the call that follows.
    sync->SetSyncState(SyncStateNone);
    EXPECT_EQ(sync->Synchronize(0, nullptr), S_OK);
    EXPECT_EQ(sync->GetSyncState(), SyncStateDone);
    // The column holds 3.5, which is 35000 in raw ten-thousandths.
    EXPECT_EQ(doc->amount, Currency::FromRaw(35000));
    EXPECT_EQ(doc->GetComments(), QStringLiteral("新"));
    // A new IID asks for a new read.
    doc->SetIID(NewGUID());
    EXPECT_EQ(sync->GetSyncState(), SyncStateNone);
    // No row carries the new IID, so there is nothing to read and the answer is S_FALSE.
    EXPECT_EQ(sync->Synchronize(0, nullptr), S_FALSE);
}

// The draft is edited and saved first, to show that the same document is refused later only
// because of its status. Each refusal names its reason, and E_FAIL tells the caller that no edit
// took place.
TEST_F(DocumentOperationTest, EditingAPostedDocumentOfTheBaseTableIsRefusedByStatus)
{
    auto doc = BaseDraft();
    doc->form->comments = QStringLiteral("草稿改了");
    ASSERT_EQ(doc->GetSQLVoucherOP().Edit(), S_OK);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Comments from V_TestDoc where IID=") + conn->GuidToSql(doc->GetIID()))
                  .toString(),
              QStringLiteral("草稿改了"));
    ASSERT_EQ(doc->GetSQLVoucherOP().Post(true), S_OK);
    struct Case {
        int status;
        QString text;
    };
    // The last case uses a status that has no text of its own, so it must fall through to the
    // general wording.
    const Case cases[] = {
        {VoucherStatus::Posted, QStringLiteral("该单据%1已经过账,不能编辑\r\n提示：如果该单据有误，请作废该单据")},
        {VoucherStatus::Rechecked, QStringLiteral("该单据%1已经复核,不能编辑和作废\r\n提示：如果该单据有误，请冲该单据红票")},
        {VoucherStatus::RedCopy, QStringLiteral("该单据%1已经冲红票,不能编辑")},
        {VoucherStatus::InvalidPosted, QStringLiteral("该单据%1已经作废,不能编辑")},
        {7, QStringLiteral("该单据%1不能编辑")},
    };
    for (const auto& c : cases) {
        // Changes the status in memory only; the row stays posted. The refusal is thus decided by
        // the object, and one document can walk through the whole table.
        doc->SetStatus(c.status);
        messages.clear();
        EXPECT_EQ(doc->GetSQLVoucherOP().Edit(), E_FAIL) << c.status;
        ASSERT_EQ(messages.size(), 1) << c.status;
        EXPECT_EQ(messages[0].text, c.text.arg(doc->GetSN())) << c.status;
        EXPECT_EQ(messages[0].caption, program->GetTitle());
        EXPECT_EQ(messages[0].flags, 48);
    }
}

// The form's answer decides what happens: 0 cancels, 2 accepts and saves, 3 saves and also asks
// for another new document.
TEST_F(DocumentOperationTest, EditingThroughTheFormSavesOnlyWhenAccepted)
{
    auto doc = SavedDraft();
    doc->form->comments = QStringLiteral("取消了");
    doc->form->answer = 0;
    EXPECT_EQ(query<IEditable>(doc)->Edit(), E_FAIL);
    // The cancelled text must not reach the row.
    EXPECT_TRUE(conn->QueryValue(QStringLiteral("select Comments from V_TestDoc where IID=") + conn->GuidToSql(doc->GetIID()))
                    .toString()
                    .isEmpty());
    doc->form->answer = 2;
    doc->form->comments = QStringLiteral("接受了");
    EXPECT_EQ(query<IEditable>(doc)->Edit(), S_OK);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Comments from V_TestDoc where IID=") + conn->GuidToSql(doc->GetIID()))
                  .toString(),
              QStringLiteral("接受了"));

    // The "new" loop: a new document saved through the form, another one asked for.
    auto fresh = NewTestDoc(book);
    fresh->form->answer = 3;
    bool another = false;
    EXPECT_EQ(fresh->EditAndSave(another, fresh->form), S_OK);
    // Only reports the wish through the out parameter, which began as false. Opening the next
    // document is left to the caller's loop.
    EXPECT_TRUE(another);
    EXPECT_FALSE(fresh->IsNullIID());
    EXPECT_EQ(Rows(QStringLiteral("LNewLog"), fresh->GetIID()), 1);
}

// EditNew runs the form and then the caller's own store, while EditNewAndSave does the saving
// itself. Both start from a document that was filled in beforehand and has no IID yet.
TEST_F(DocumentOperationTest, APreparedNewDocumentIsSavedOrStoredByItsCaller)
{
    auto doc = NewTestDoc(book);
    doc->form->comments = QStringLiteral("由申请生成");
    auto newOne = query<INewOneAble>(doc);
    ASSERT_TRUE(newOne);
    // The caller's store runs on what the form wrote back.
    QString written;
    EXPECT_EQ(newOne->EditNew([&] {
        // Copied inside the callback, because only there can the test see that the form's values
        // were written back before the store runs.
        written = doc->GetComments();
        return S_OK;
    }),
              S_OK);
    EXPECT_EQ(written, QStringLiteral("由申请生成"));
    // EditNew leaves the storing to the callback. This one stores nothing, so the document stays
    // new.
    EXPECT_TRUE(doc->IsNullIID());
    EXPECT_EQ(doc->GetComments(), QStringLiteral("由申请生成"));
    EXPECT_EQ(newOne->EditNewAndSave(), S_OK);
    EXPECT_FALSE(doc->IsNullIID());
    EXPECT_EQ(Rows(QStringLiteral("V_TestDoc"), doc->GetIID(), QStringLiteral("IID")), 1);
    // With the form cancelled, both ways of making a new document must answer E_FAIL.
    doc->form->answer = 0;
    EXPECT_EQ(newOne->EditNewAndSave(), E_FAIL);
    EXPECT_EQ(newOne->NewOne(), E_FAIL);
}

TEST_F(DocumentOperationTest, AddingACommentWritesItsLogRow)
{
    auto doc = SavedDraft();
    // Documents do not hand the capability out; the operation object has it.
    EXPECT_FALSE(query<IAddCommentable>(doc));
    EXPECT_TRUE(doc->GetSQLVoucherOP().CanAddComment());
    ASSERT_EQ(doc->GetSQLVoucherOP().AddComment(true), S_OK);
    // The row is matched by document, kind and user together. UserName is the login "zhang", not
    // the display form that the maker and rechecker columns show.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from LAddCommentLog where VIID=%1 and VtypeIID=%2 and UserName='zhang'")
                        .arg(conn->GuidToSql(doc->GetIID()), conn->GuidToSql(kTestDocKind))),
              1);
}

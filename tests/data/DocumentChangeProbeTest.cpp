// Saving a document compares the copy in memory with its stored row inside
// the save's write transaction: a program holding a stale copy of a document
// that another program posted, changed or deleted meanwhile writes nothing
// (the document base does it, so every kind gets it), while saving a fresh
// copy, and a new document that only carries its IID, still works; a post
// reads its row back only where the data base worked out what it holds.
#include <functional>
#include <vector>

#include <QThread>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "core/DateTimeText.h"
#include "data/SQLVoucherOP.h"
#include "data/VoucherSaveRule.h"
#include "support/DocumentBookFixture.h"
#include "support/StatementTrace.h"
#include "support/FixtureWrites.h"

namespace {

// A test document whose kind's own rule refuses every save and post.
class TRefusingDoc : public TTestDoc, public virtual IVoucherSaveRule {
public:
    HResult CheckSaveRule(ISqlDataConn&, QString& caption, QString& text) override
    {
        caption = QStringLiteral("规则");
        text = QStringLiteral("规则不允许");
        return S_FALSE;
    }
};

class DocumentChangeProbeTest : public DocumentBookFixture {
protected:
    // A draft saved a while ago (so that any later write gives it another
    // ModifiedTime), read by this program and by a second one.
    void TwoCopies(Ref<TTestDoc>& mine, Ref<TTestDoc>& theirs)
    {
        auto doc = SavedDraft();
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_TestDoc set ModifiedTime='2024-01-01 00:00:00.000'")),
                  S_OK);
        auto other = OtherProgram();
        ASSERT_TRUE(other);
        mine = ReadDoc(doc->GetIID(), book);
        mine->form = std::make_shared<TTestDocForm>();
        theirs = ReadDoc(doc->GetIID(), other);
    }
    double StoredAmount(const QUuid& id)
    {
        return conn->QueryValue(QStringLiteral("select Amount from V_TestDoc where IID=") + conn->GuidToSql(id)).toDouble();
    }
    // What another program does to the draft meanwhile, and what it leaves stored.
    struct TOtherWrite {
        const char* name;
        std::function<HResult(TTestDoc&)> act;
        int status;     // stored afterwards; 99: the row is gone
        double amount;  // stored afterwards
    };
    std::vector<TOtherWrite> OtherWrites()
    {
        return {
            {"posted", [](TTestDoc& d) { return HResult(d.GetSQLVoucherOP().Post(true)); }, VoucherStatus::Posted, 123.45},
            {"changed",
             [](TTestDoc& d) {
                 d.amount = Currency::FromRaw(20000);
                 return d.GetSQLVoucherOP().Save();
             },
             VoucherStatus::Draft, 2.0},
            {"touched only",
             [this](TTestDoc& d) {
                 return Fixture(conn)->ExecuteNoRecords(
                     QStringLiteral("update V_TestDoc set ModifiedTime='2024-01-01 00:00:00.001' where IID=")
                     + conn->GuidToSql(d.GetIID()));
             },
             VoucherStatus::Draft, 123.45},
            {"deleted", [](TTestDoc& d) { return HResult(d.GetSQLVoucherOP().Delete(true)); }, 99, 0.0},
        };
    }
    // The row is as the other program left it, and the stale copy keeps what it had.
    void ExpectAsTheOtherLeftIt(const TOtherWrite& w, TTestDoc& mine)
    {
        const QUuid id = mine.GetIID();
        if (w.status == 99) {
            EXPECT_EQ(Rows(QStringLiteral("V_TestDoc"), id, QStringLiteral("IID")), 0) << "a deleted row is not inserted again";
        } else {
            EXPECT_EQ(StoredStatus(id), w.status);
            EXPECT_DOUBLE_EQ(StoredAmount(id), w.amount);
        }
        EXPECT_EQ(Rows(QStringLiteral("LNewLog"), id), 1);
        EXPECT_EQ(mine.GetStatus(), VoucherStatus::Draft);
        Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from V_TestDoc; delete from LNewLog;"));
    }
};

} // namespace

TEST_F(DocumentChangeProbeTest, AStaleCopyOverwritesNothingThatAnotherProgramDid)
{
    for (const TOtherWrite& c : OtherWrites()) {
        SCOPED_TRACE(c.name);
        Ref<TTestDoc> mine, theirs;
        TwoCopies(mine, theirs);
        ASSERT_TRUE(mine && theirs);
        ASSERT_EQ(c.act(*theirs), S_OK);

        // The stale copy is edited through its form, as a user does.
        mine->form->setAmount = true;
        mine->form->amount = Currency::FromRaw(10000);
        messages.clear();
        EXPECT_EQ(query<IEditable>(mine)->Edit(), S_FALSE);
        EXPECT_EQ(Texts(), QStringList{QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!")});
        // Quietly, as other code saves: the same refusal, no box.
        messages.clear();
        EXPECT_EQ(mine->GetSQLVoucherOP().Save(), S_FALSE);
        EXPECT_TRUE(messages.isEmpty());
        // Nothing of the copy in memory was taken as stored.
        ExpectAsTheOtherLeftIt(c, *mine);
    }
}

TEST_F(DocumentChangeProbeTest, TheRowReadInTheActionAnswersTheProbeAndATouchedTimeIsStillRefused)
{
    struct Case {
        const char* name;
        std::function<HResult(TTestDoc&)> act;
        int status;  // stored after the fresh copy acted
    } cases[] = {
        {"post", [](TTestDoc& d) { return HResult(d.GetSQLVoucherOP().Post(true)); }, VoucherStatus::Posted},
        {"save",
         [](TTestDoc& d) {
             d.amount = Currency::FromRaw(30000);
             return d.GetSQLVoucherOP().Save();
         },
         VoucherStatus::Draft},
        {"command",
         [this](TTestDoc& d) {
             return d.GetSQLVoucherOP().RunCommand(
                 {QStringLiteral("update V_TestDoc set Comments='命令' where IID=") + conn->GuidToSql(d.GetIID()) + ';'}, true);
         },
         VoucherStatus::Draft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = SavedDraft();
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_TestDoc set ModifiedTime='2024-01-01 00:00:00.000'")), S_OK);
        auto mine = ReadDoc(doc->GetIID(), book);
        ASSERT_TRUE(mine);
        // Another program wrote the row again with the same values: only its time tells.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_TestDoc set ModifiedTime='2024-01-01 00:00:00.001'")), S_OK);
        EXPECT_EQ(c.act(*mine), S_FALSE);
        EXPECT_EQ(StoredStatus(doc->GetIID()), VoucherStatus::Draft);
        EXPECT_DOUBLE_EQ(StoredAmount(doc->GetIID()), 123.45);

        // A fresh copy acts, and no statement of its own asks whether the row changed.
        auto fresh = ReadDoc(doc->GetIID(), book);
        ASSERT_TRUE(fresh);
        HResult done = E_FAIL;
        const QList<QByteArray> run = StatementsRun(conn->Database().Handle(), [&] { done = c.act(*fresh); });
        EXPECT_EQ(done, S_OK) << conn->GetLastError().toStdString();
        EXPECT_EQ(CountOf(run, [](const QByteArray& sql) { return sql.contains("Count(1)") && sql.contains("ModifiedTime"); }), 0)
            << run.join('\n').toStdString();
        EXPECT_EQ(StoredStatus(doc->GetIID()), c.status);
        Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from V_TestDoc; delete from LNewLog;"));
    }
}

TEST_F(DocumentChangeProbeTest, FreshCopiesAndNewDocumentsAreSavedAsBefore)
{
    // Saved again and again by the program that holds it: each save reads the row back.
    auto doc = SavedDraft();
    for (int i = 1; i <= 3; ++i) {
        doc->amount = Currency::FromRaw(10000 * i);
        ASSERT_EQ(doc->GetSQLVoucherOP().Save(), S_OK) << i;
        EXPECT_DOUBLE_EQ(StoredAmount(doc->GetIID()), double(i));
    }
    // Posting the fresh copy works; then the other program's stale draft cannot save it back to a draft.
    Ref<TTestDoc> mine, theirs;
    TwoCopies(mine, theirs);
    ASSERT_EQ(query<IPostAble>(mine)->Post(true), S_OK);
    EXPECT_EQ(theirs->GetSQLVoucherOP().Save(), S_FALSE);
    EXPECT_EQ(StoredStatus(mine->GetIID()), VoucherStatus::Posted);

    // A document given its IID by the program that makes it, never saved: inserted once.
    auto prepared = NewTestDoc(book, Currency::FromRaw(50000));
    prepared->SetIID(NewGUID());
    ASSERT_EQ(prepared->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(Rows(QStringLiteral("V_TestDoc"), prepared->GetIID(), QStringLiteral("IID")), 1);
    EXPECT_EQ(Rows(QStringLiteral("LNewLog"), prepared->GetIID()), 1);
}

TEST_F(DocumentChangeProbeTest, TwoProgramsPostingAndEditingOneDocumentKeepOneOutcome)
{
    Ref<TTestDoc> mine, theirs;
    TwoCopies(mine, theirs);
    ASSERT_TRUE(mine && theirs);
    theirs->form = std::make_shared<TTestDocForm>();
    theirs->form->setAmount = true;
    theirs->form->amount = Currency::FromRaw(70000);
    // While the second program's user has the edit form open, the first one posts.
    ASSERT_EQ(mine->GetSQLVoucherOP().Post(true), S_OK);
    EXPECT_EQ(query<IEditable>(theirs)->Edit(), S_FALSE);
    EXPECT_EQ(StoredStatus(mine->GetIID()), VoucherStatus::Posted);
    EXPECT_DOUBLE_EQ(StoredAmount(mine->GetIID()), 123.45);
    // Read again, the second program edits the posted document (a moment
    // later: the stored time tells the writes apart) and its change is kept.
    ASSERT_EQ(query<ISynchronizationAble>(theirs)->Synchronize(0, nullptr), S_OK);
    QThread::msleep(5);
    ASSERT_EQ(query<IEditable>(theirs)->Edit(), S_OK);
    EXPECT_DOUBLE_EQ(StoredAmount(mine->GetIID()), 7.0);
    EXPECT_EQ(StoredStatus(mine->GetIID()), VoucherStatus::Posted);
    // Now the first program's copy is the stale one: its edit is refused in turn.
    mine->form->setAmount = true;
    mine->form->amount = Currency::FromRaw(90000);
    messages.clear();
    EXPECT_EQ(query<IEditable>(mine)->Edit(), S_FALSE);
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!")});
    EXPECT_DOUBLE_EQ(StoredAmount(mine->GetIID()), 7.0);
}

TEST_F(DocumentChangeProbeTest, AStaleCopyDeletesNoDraftThatAnotherProgramChanged)
{
    Ref<TTestDoc> mine, theirs;
    TwoCopies(mine, theirs);
    ASSERT_TRUE(mine && theirs);
    theirs->amount = Currency::FromRaw(30000);
    ASSERT_EQ(theirs->GetSQLVoucherOP().Save(), S_OK);
    messages.clear();
    EXPECT_EQ(query<IDelAble>(mine)->Delete(true), S_FALSE);
    EXPECT_DOUBLE_EQ(StoredAmount(mine->GetIID()), 3.0);
    EXPECT_EQ(mine->GetStatus(), VoucherStatus::Draft);
    // Read again, the draft is deleted.
    ASSERT_EQ(query<ISynchronizationAble>(mine)->Synchronize(0, nullptr), S_OK);
    EXPECT_EQ(query<IDelAble>(mine)->Delete(true), S_OK);
    EXPECT_EQ(Rows(QStringLiteral("V_TestDoc"), mine->GetIID(), QStringLiteral("IID")), 0);
}

TEST_F(DocumentChangeProbeTest, APostMakesItsUpdateOnlyForTheRowAsTheCopyShowsItAndAStaleCopyIsToldAsBefore)
{
    // A fresh copy posts with one update that carries the probe: no read of the row before it.
    {
        auto doc = SavedDraft();
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_TestDoc set ModifiedTime='2024-01-01 00:00:00.000'")), S_OK);
        auto fresh = ReadDoc(doc->GetIID(), book);
        ASSERT_TRUE(fresh);
        HResult done = E_FAIL;
        const QList<QByteArray> run = StatementsRun(conn->Database().Handle(), [&] { done = fresh->GetSQLVoucherOP().Post(true); });
        ASSERT_EQ(done, S_OK) << conn->GetLastError().toStdString();
        const QByteArray all = run.join('\n');
        const qsizetype update = all.indexOf("update V_TestDoc set");
        ASSERT_GE(update, 0) << all.toStdString();
        EXPECT_FALSE(all.left(update).contains("From V_TestDoc")) << all.toStdString();
        EXPECT_TRUE(run.join('\n').contains("and ModifiedTime=")) << all.toStdString();
        EXPECT_EQ(StoredStatus(doc->GetIID()), VoucherStatus::Posted);
        EXPECT_EQ(fresh->GetStatus(), VoucherStatus::Posted);
        Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from V_TestDoc; delete from LNewLog;"));
    }
    // While the user confirms the post, another program posts, changes or deletes the draft.
    for (const TOtherWrite& c : OtherWrites()) {
        SCOPED_TRACE(c.name);
        Ref<TTestDoc> mine, theirs;
        TwoCopies(mine, theirs);
        ASSERT_TRUE(mine && theirs);
        bool acted = false;
        program->SetMessageBoxAnswerer([&](const QString& text, const QString& caption, int flags) {
            messages.append({text, caption, flags});
            if ((flags & MsgBox::YesNo) == MsgBox::YesNo && !acted) {
                acted = true;
                EXPECT_EQ(c.act(*theirs), S_OK);
            }
            return int(MsgBox::IdYes);
        });
        messages.clear();
        int done = E_FAIL;
        const QList<QByteArray> run = StatementsRun(conn->Database().Handle(), [&] { done = query<IPostAble>(mine)->Post(false); });
        EXPECT_TRUE(acted);
        EXPECT_EQ(done, S_FALSE);
        ASSERT_EQ(Texts().size(), 2) << Texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Texts()[1], QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!"));
        // The guarded update found no such row and wrote nothing.
        EXPECT_EQ(CountOf(run, [](const QByteArray& sql) { return sql.startsWith("update V_TestDoc set") && sql.contains("and ModifiedTime="); }), 1)
            << run.join('\n').toStdString();
        program->SetMessageBoxAnswerer([this](const QString& text, const QString& caption, int flags) {
            messages.append({text, caption, flags});
            return answer;
        });
        ExpectAsTheOtherLeftIt(c, *mine);
    }
}

// A post whose update writes the row from the copy gives the row its change
// time and reads nothing back; one whose update has the data base work a
// column out reads the row back. Either way the copy holds what is stored,
// and its next save passes the change probe.
TEST_F(DocumentChangeProbeTest, APostReadsItsRowBackOnlyWhereTheDataBaseWorkedOutAColumn)
{
    const struct Case {
        const char* name;
        QString amount;  // the update's amount; empty: the copy's
        bool readBack;
        Currency stored;
    } cases[] = {
        {"from the copy", QString(), false, Currency::FromRaw(1234500)},
        {"worked out", QStringLiteral("Amount*2"), true, Currency::FromRaw(2469000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = SavedDraft();
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_TestDoc set ModifiedTime='2024-01-01 00:00:00.000'")), S_OK);
        auto copy = ReadDoc(doc->GetIID(), book);
        ASSERT_TRUE(copy);
        copy->amountWorkedOut = c.amount;
        HResult done = E_FAIL;
        const QList<QByteArray> run = StatementsRun(conn->Database().Handle(), [&] { done = copy->GetSQLVoucherOP().Post(true); });
        ASSERT_EQ(done, S_OK) << conn->GetLastError().toStdString();
        const QByteArray all = run.join('\n');
        const qsizetype update = all.indexOf("update V_TestDoc set");
        ASSERT_GE(update, 0) << all.toStdString();
        EXPECT_EQ(all.mid(update).contains("From V_TestDoc"), c.readBack) << all.toStdString();
        const QString where = QStringLiteral(" from V_TestDoc where IID=") + conn->GuidToSql(doc->GetIID());
        EXPECT_EQ(StoredStatus(doc->GetIID()), VoucherStatus::Posted);
        EXPECT_EQ(DateTimeText(copy->Prem().ModifiedTime).toStdString(),
                  conn->QueryValue(QStringLiteral("select ModifiedTime") + where).toString().toStdString());
        EXPECT_NE(copy->Prem().ModifiedTime, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        EXPECT_EQ(copy->amount.ToPlainString().toStdString(), c.stored.ToPlainString().toStdString());
        EXPECT_EQ(FieldValue::ToCurrency(conn->QueryValue(QStringLiteral("select Amount") + where)).ToPlainString().toStdString(),
                  c.stored.ToPlainString().toStdString());
        copy->amountWorkedOut.clear();
        copy->Record().Comments = QStringLiteral("再改");
        EXPECT_EQ(copy->GetSQLVoucherOP().Save(), S_OK);
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select Comments") + where).toString(), QStringLiteral("再改"));
        Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from V_TestDoc; delete from LNewLog;"));
    }
}

TEST_F(DocumentChangeProbeTest, AStaleCopyThatItsKindsRuleWouldRefuseIsToldItIsStaleFirst)
{
    struct Case {
        const char* name;
        bool stale;
        QString told;
    } cases[] = {
        {"stale", true, QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!")},
        {"fresh", false, QStringLiteral("规则不允许")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = SavedDraft();
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_TestDoc set ModifiedTime='2024-01-01 00:00:00.000'")), S_OK);
        auto mine = std::make_shared<TRefusingDoc>();
        mine->SetAccountBook(book);
        mine->SetIID(doc->GetIID());
        ASSERT_EQ(query<ISynchronizationAble>(mine)->Synchronize(0, nullptr), S_OK);
        if (c.stale) {
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_TestDoc set ModifiedTime='2024-01-01 00:00:00.001'")), S_OK);
        }
        // A post from code (quiet) writes nothing; a save of the form tells why.
        EXPECT_EQ(mine->GetSQLVoucherOP().Post(true), S_FALSE);
        EXPECT_EQ(StoredStatus(doc->GetIID()), VoucherStatus::Draft);
        mine->SetStatus(VoucherStatus::Draft);
        messages.clear();
        EXPECT_EQ(mine->GetSQLVoucherOP().Save(false), S_FALSE);
        EXPECT_EQ(Texts(), QStringList{c.told});
        EXPECT_DOUBLE_EQ(StoredAmount(doc->GetIID()), 123.45);
        mine->SetAccountBook(nullptr);
        Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from V_TestDoc; delete from LNewLog;"));
    }
}

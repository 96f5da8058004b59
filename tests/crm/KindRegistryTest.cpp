// Every kind of the document registry, walked one by one: a stale copy
// never acts, every declared one-live rule holds against two programs, and
// a number a live document holds is not given again. A failure names the
// kind; a kind joins these tests by being registered.
#include "crm/KindRegistryFixture.h"
#include "data/ApprovalProcess.h"
#include "data/DerivedKinds.h"
#include "data/KindTableDocument.h"
#include "product/TavKindRegistry.h"
#include "data/AttachmentUploader.h"
#include "support/PageCommand.h"
#include "support/StatementTrace.h"
#include "support/FixtureWrites.h"

namespace {

const QString kChanged = QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!");

class KindRegistryTest : public KindRegistryFixture {
protected:
    // Another program edits the row first: its comment and change time.
    void ChangedByOther(const TVourcherTable& kind, const QUuid& id)
    {
        auto& other = *otherProgram->conn;
        ASSERT_EQ(Fixture(other)->ExecuteNoRecords(QStringLiteral("update %1 set Comments=%2, ModifiedTime=%3 where IID=%4")
                                             .arg(kind.ViewName, other.QuotedStr(QStringLiteral("其它程序改过")),
                                                  other.DateTimeToSql(QDateTime(today, QTime(12, 0))),
                                                  other.GuidToSql(id))),
                  S_OK)
            << Named(kind) << ": " << U(other.GetLastError());
    }
    // The number of a posted document of the kind stored for the case: the
    // number a live document holds.
    QString TakenNumber(const TVourcherTable& kind)
    {
        return conn->QueryValue(QStringLiteral("select SN from %1 where IID=%2")
                                    .arg(kind.ViewName, conn->GuidToSql(StoreRow(kind, VoucherStatus::Posted))))
            .toString();
    }
    // The stored row's status, change time and how many work-flow links end at it.
    QString VoidMarks(const TVourcherTable& kind, const QUuid& id)
    {
        const QString iid = conn->GuidToSql(id);
        return conn->QueryValue(QStringLiteral("select Status||'|'||ModifiedTime||'|'||(select count(*) from RWorkFlowLog "
                                               "where VDestIID=%2) from %1 where IID=%2")
                                    .arg(kind.ViewName, iid))
            .toString();
    }
};

// Every kind of the registry is bound to the table its row declares (the
// class registered for it, not a default), and the document reads its own
// row back through the one select of the declaration: the declared field
// list of the declared table by the IID, which gives the stored row.
TEST_F(KindRegistryTest, EveryKindIsBoundToItsDeclaredTableAndReadsItsOwnRowThroughIt)
{
    for (const TVourcherTable& kind : Kinds()) {
        SCOPED_TRACE(Named(kind));
        const TTavKindRow* row = TavKindRegistry::Find(kind.TypeIID);
        ASSERT_TRUE(row) << Named(kind) << ": not a row of the kinds' registry";
        const QUuid id = StoreRow(kind, VoucherStatus::Posted);
        auto mine = ReadIn(kind, id, book);
        ASSERT_TRUE(mine);
        auto* bound = dynamic_cast<IKindTableBound*>(mine.get());
        ASSERT_TRUE(bound) << Named(kind) << ": its class is bound to no declared table";
        const TKindTableShape shape = bound->BoundShape();
        EXPECT_EQ(shape.Table, row->Shape.Table) << Named(kind);
        EXPECT_EQ(shape.Table, kind.ViewName) << Named(kind);
        ASSERT_TRUE(shape.Record && row->Shape.Record);
        EXPECT_TRUE(*shape.Record == *row->Shape.Record) << Named(kind) << ": bound to the record " << shape.Record->name();
        EXPECT_EQ(shape.Columns.size(), row->Shape.Columns.size()) << Named(kind);

        auto hooks = query<ISQLVoucherElement>(mine->SelfRef());
        const QString select = hooks->GetSelectSql();
        EXPECT_EQ(select, OwnRowSelectSql(*conn, kind.ViewName, kind.FieldList, id)) << Named(kind);
        int rows = 0;
        ASSERT_EQ(conn->ReadOneRow(select, [&](const ISqlFields& fields) {
                      ++rows;
                      EXPECT_EQ(fields.Count(), kind.FieldList.split(QLatin1Char(',')).size()) << Named(kind);
                      EXPECT_EQ(fields.AsGuid(0), id) << Named(kind);
                      EXPECT_EQ(fields.AsInt(fields.IndexOf(QStringLiteral("Status"))), VoucherStatus::Posted) << Named(kind);
                      return true;
                  }),
                  S_OK)
            << Named(kind) << ": " << U(conn->GetLastError());
        EXPECT_EQ(rows, 1) << Named(kind);
        EXPECT_EQ(mine->GetStatus(), VoucherStatus::Posted) << Named(kind);
        EXPECT_EQ(mine->GetSN(), conn->QueryValue(QStringLiteral("select SN from %1 where IID=%2").arg(kind.ViewName, conn->GuidToSql(id))).toString());
    }
}

// The void of every kind that voids a posted document, as the kind declares
// it, on a book: the row voided and its change time moved on, the work-flow
// link that made it gone unless the kind keeps its links. A second copy of
// the document read before the void notices it (its change probe), and a
// void the user starts from it is refused and writes nothing (the user is
// told the change, or what the kind's own check of a void finds now).
TEST_F(KindRegistryTest, EveryVoidWritesWhatItsKindDeclaresAndASecondCopyNoticesIt)
{
    int voids = 0;
    for (const TVourcherTable& kind : Kinds()) {
        SCOPED_TRACE(Named(kind));
        // Money received or paid ahead voids only while nothing was split off it.
        QMap<QString, QString> key;
        if (Columns(kind).contains(QStringLiteral("RemainAmount")))
            key[QStringLiteral("RemainAmount")] = conn->IntToSql(100);
        const QUuid id = StoreRow(kind, VoucherStatus::Posted, key);
        auto mine = ReadIn(kind, id, book);
        auto theirs = ReadIn(kind, id, otherProgram->book);
        ASSERT_TRUE(mine && theirs);
        auto hooks = query<ISQLVoucherElement>(mine->SelfRef());
        QString why;
        if (!hooks->CanDoAction(VoucherCheck::InValid, why)) {
            std::cout << Named(kind) << " does not void a posted document\n";
            continue;
        }
        ++voids;
        auto* bound = dynamic_cast<IKindTableBound*>(mine.get());
        ASSERT_TRUE(bound);
        const TDocumentVoid declared = bound->BoundVoid();
        // A deduction of a host's period: the host's repayments stand at its period.
        if (Columns(kind).contains(QStringLiteral("PeriodIndex")) && Columns(kind).contains(QStringLiteral("Host_IID"))) {
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("insert into CHostObject_MortgageBack(Host_IID,BackPeriodIndex) "
                                                            "select Host_IID,PeriodIndex from %1 where IID=%2")
                                                 .arg(kind.ViewName, conn->GuidToSql(id))),
                      S_OK)
                << U(conn->GetLastError());
        }
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QStringLiteral("RWorkFlowLog"),
                                                         {QStringLiteral("VSourceIID"), QStringLiteral("VDestIID"),
                                                          QStringLiteral("VDestTypeIID")},
                                                         {conn->GuidToSql(NewGUID()), conn->GuidToSql(id),
                                                          conn->GuidToSql(kind.TypeIID)})),
                  S_OK);
        const QString storedTime =
            conn->QueryValue(QStringLiteral("select ModifiedTime from %1 where IID=%2").arg(kind.ViewName, conn->GuidToSql(id))).toString();
        messages.clear();
        ASSERT_EQ(query<IInValidAble>(mine->SelfRef())->InValid(true), S_OK)
            << Named(kind) << ": " << U(Texts().join(QStringLiteral(" | "))) << U(conn->GetLastError());
        const QStringList marks = VoidMarks(kind, id).split(QLatin1Char('|'));
        ASSERT_EQ(marks.size(), 3) << Named(kind);
        EXPECT_EQ(marks[0].toInt(), VoucherStatus::InvalidPosted) << Named(kind);
        EXPECT_NE(marks[1].toStdString(), storedTime.toStdString()) << Named(kind) << ": the void left the change time as it was";
        EXPECT_EQ(marks[2].toInt(), declared.ClearsLinks ? 0 : 1) << Named(kind) << ": the links it declares";
        EXPECT_EQ(mine->GetStatus(), VoucherStatus::InvalidPosted);

        // The other desk's copy, read before the void.
        EXPECT_TRUE(theirs->GetSQLVoucherOP().IsChanged()) << Named(kind) << ": a copy read before the void cannot tell";
        const QString after = VoidMarks(kind, id);
        messages.clear();
        EXPECT_NE(query<IInValidAble>(theirs->SelfRef())->InValid(false), S_OK) << Named(kind);
        // Told the change, or what the kind's own check of the void finds now.
        EXPECT_FALSE(Texts().isEmpty()) << Named(kind) << ": refused without a word";
        EXPECT_EQ(VoidMarks(kind, id), after) << Named(kind) << ": the stale copy wrote";
    }
    std::cout << voids << " kinds void a posted document\n";
    EXPECT_GE(voids, 25);
}

// A stale save, post, void and delete of every kind (where the kind offers
// the action on a draft or a posted document) is refused with the change
// message and leaves the row as the other program left it.
TEST_F(KindRegistryTest, EveryKindRefusesEveryActionFromAStaleCopyAndWritesNothing)
{
    struct Action {
        const char* name;
        int check; // the kind's own test whether it offers the action; 0: always
        std::function<int(TSQLVoucherOP&)> run;
    };
    const Action actions[] = {
        {"save", 0, [](TSQLVoucherOP& op) { return int(op.Save(false)); }},
        {"post", VoucherCheck::Post, [](TSQLVoucherOP& op) { return op.Post(false); }},
        {"void", VoucherCheck::InValid, [](TSQLVoucherOP& op) { return op.InValid(false); }},
        {"delete", VoucherCheck::Delete, [](TSQLVoucherOP& op) { return op.Delete(false); }},
    };
    int refused = 0;
    for (const TVourcherTable& kind : Kinds()) {
        for (const Action& action : actions) {
            SCOPED_TRACE(Named(kind) + ", " + action.name);
            bool offered = false;
            for (const int status : {VoucherStatus::Draft, VoucherStatus::Posted}) {
                const QUuid id = StoreRow(kind, status);
                ASSERT_FALSE(id.isNull());
                auto mine = ReadIn(kind, id, book);
                ASSERT_TRUE(mine);
                QString why;
                if (action.check && !query<ISQLVoucherElement>(mine->SelfRef())->CanDoAction(action.check, why))
                    continue;
                offered = true;
                ChangedByOther(kind, id);
                const QStringList before = Snapshot(kind, id);
                messages.clear();
                EXPECT_NE(action.run(mine->GetSQLVoucherOP()), S_OK) << Named(kind) << ": " << action.name << " acted";
                EXPECT_TRUE(Texts().contains(kChanged)) << Named(kind) << ": " << action.name << " told "
                                                        << U(Texts().join(QStringLiteral(" | ")));
                EXPECT_EQ(Snapshot(kind, id), before) << Named(kind) << ": " << action.name << " wrote";
                ++refused;
                break;
            }
            if (!offered)
                std::cout << Named(kind) << " does not offer " << action.name << "\n";
        }
    }
    EXPECT_GE(refused, Kinds().size()) << "every kind at least saves";
}

// A void of every kind that voids (the registry's kinds, so a new one joins)
// while another program edits the row as the user is asked "确认…作废": the
// void's own check inside its write transaction refuses it with the change
// message, and the row stays as the other program left it.
TEST_F(KindRegistryTest, EveryVoidIsRefusedWhenAnotherProgramEditsTheRowWhileTheQuestionIsOpen)
{
    int voids = 0;
    for (const TVourcherTable& kind : Kinds()) {
        SCOPED_TRACE(Named(kind));
        bool offered = false;
        for (const int status : {VoucherStatus::Posted, VoucherStatus::Draft}) {
            const QUuid id = StoreRow(kind, status);
            auto mine = ReadIn(kind, id, book);
            ASSERT_TRUE(mine);
            QString why;
            if (!query<ISQLVoucherElement>(mine->SelfRef())->CanDoAction(VoucherCheck::InValid, why))
                continue;
            offered = true;
            auto voidable = query<IInValidAble>(mine->SelfRef());
            ASSERT_TRUE(voidable) << Named(kind) << ": offers no void";
            QStringList asked;
            program->SetMessageBoxAnswerer([&](const QString& text, const QString& caption, int flags) {
                messages.append({text, caption, flags});
                if (caption.startsWith(QStringLiteral("确认")) && caption.endsWith(QStringLiteral("作废"))) {
                    asked << caption;
                    ChangedByOther(kind, id);
                }
                return MsgBox::IdYes;
            });
            messages.clear();
            EXPECT_EQ(voidable->InValid(false), S_FALSE) << Named(kind) << ": the void went through";
            EXPECT_EQ(asked.size(), 1) << Named(kind) << ": the user was not asked once";
            EXPECT_TRUE(Texts().contains(kChanged)) << Named(kind) << ": told " << U(Texts().join(QStringLiteral(" | ")));
            EXPECT_EQ(conn->QueryValue(QStringLiteral("select Status||'|'||Comments from %1 where IID=%2")
                                           .arg(kind.ViewName, conn->GuidToSql(id)))
                          .toString(),
                      QStringLiteral("%1|其它程序改过").arg(status))
                << Named(kind);
            ++voids;
            break;
        }
        if (!offered)
            std::cout << Named(kind) << " does not void\n";
    }
    std::cout << voids << " kinds void\n";
    EXPECT_GE(voids, 25);
}

// Every kind's change probe comes from its declaration in the registry: a
// fresh copy's batch command is answered from the row the command reads
// (no probe statement runs), and a copy whose stored time another program
// moved, all else equal, is refused and writes nothing.
TEST_F(KindRegistryTest, EveryKindAnswersItsDeclaredProbeFromItsRowAndRefusesAMovedTime)
{
    TTavDatabaseModel registry;
    struct Case {
        const char* name;
        bool moved;  // another program wrote the row's time again
        HResult done;
    } const cases[] = {{"fresh", false, S_OK}, {"moved", true, S_FALSE}};
    for (const TVourcherTable& kind : Kinds()) {
        const TChangeProbe declared = registry.GetChangeProbe(kind.TypeIID);
        EXPECT_EQ(declared.Table, kind.ViewName) << Named(kind) << ": the plain probe reads the kind's view";
        for (const Case& c : cases) {
            SCOPED_TRACE(Named(kind) + ", " + c.name);
            const QUuid id = StoreRow(kind, VoucherStatus::Draft);
            auto mine = ReadIn(kind, id, book);
            ASSERT_TRUE(mine);
            auto hooks = query<ISQLVoucherElement>(mine->SelfRef());
            const TCopyProbe probe = hooks->GetChangeProbe();
            EXPECT_EQ(probe.Declared, declared);
            EXPECT_TRUE(probe.RowIsProbed);
            EXPECT_EQ(hooks->GetUnchangedSql(), probe.Sql(*conn));
            if (c.moved) {
                auto& other = *otherProgram->conn;
                ASSERT_EQ(Fixture(other)->ExecuteNoRecords(QStringLiteral("update %1 set %2=%3 where IID=%4")
                                                     .arg(kind.ViewName, declared.TimeColumn,
                                                          other.DateTimeToSql(probe.Time.addMSecs(1)), other.GuidToSql(id))),
                          S_OK)
                    << U(other.GetLastError());
            }
            const QStringList before = Snapshot(kind, id);
            const QByteArray probeHead = (QStringLiteral("select Count(1) from ") + kind.ViewName + QStringLiteral(" where IID=")).toUtf8();
            HResult done = E_FAIL;
            const QList<QByteArray> run = StatementsRun(conn->Database().Handle(), [&] {
                done = mine->GetSQLVoucherOP().RunCommand(
                    {QStringLiteral("update %1 set Comments=%2 where IID=%3;")
                         .arg(kind.ViewName, conn->QuotedStr(QStringLiteral("批量")), conn->GuidToSql(id))},
                    true);
            });
            EXPECT_EQ(done, c.done) << U(conn->GetLastError());
            EXPECT_EQ(CountOf(run, [&](const QByteArray& sql) { return sql.startsWith(probeHead) && sql.contains("ModifiedTime="); }), 0)
                << run.join('\n').toStdString();
            if (c.moved) {
                EXPECT_EQ(Snapshot(kind, id), before) << "a refused command wrote";
            } else {
                EXPECT_EQ(conn->QueryValue(QStringLiteral("select Comments from %1 where IID=%2").arg(kind.ViewName, conn->GuidToSql(id)))
                              .toString(),
                          QStringLiteral("批量"));
            }
        }
    }
}

// Every one-live rule a kind declares, against two programs: each holds a
// draft of the same key and posts it; the second is told the kind's own
// message (not the engine's), and a live row written past the save by the
// other program's own statement is refused by the data base. The book
// keeps one live document of the key.
TEST_F(KindRegistryTest, EveryDeclaredOneLiveRuleHoldsAgainstTwoProgramsAndInTheDataBase)
{
    int rules = 0;
    for (const TVourcherTable& kind : Kinds()) {
        for (const TOneLiveRule& rule : kind.OneLiveRules) {
            SCOPED_TRACE(Named(kind) + ", key " + rule.KeyColumns.join(QLatin1Char(',')).toStdString());
            ++rules;
            QMap<QString, QString> key;
            QStringList where;
            for (const QString& column : rule.KeyColumns) {
                if (column == QStringLiteral("Host_IID"))
                    key[column] = conn->GuidToSql(Receive(QStringLiteral("OL-%1").arg(++serials)));
                else if (column == QStringLiteral("Cust_IID"))
                    key[column] = conn->GuidToSql(AddCust(0, QStringLiteral("客户%1").arg(++serials), QString(), QString(),
                                                          QStringLiteral("济南市"), QString()));
                else if (column == QStringLiteral("PeriodIndex"))
                    key[column] = conn->IntToSql(1);
            }
            // A key of a host and a period: the host's repayments stand at the
            // period before, so that the first post moves them on.
            if (rule.KeyColumns.contains(QStringLiteral("PeriodIndex")) && key.contains(QStringLiteral("Host_IID"))) {
                ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QStringLiteral("CHostObject_MortgageBack"),
                                                                 {QStringLiteral("Host_IID"), QStringLiteral("BackPeriodIndex")},
                                                                 {key[QStringLiteral("Host_IID")], conn->IntToSql(0)})),
                          S_OK)
                    << U(conn->GetLastError());
            }
            for (const QString& column : rule.KeyColumns) {
                ASSERT_TRUE(key.contains(column)) << Named(kind) << ": no value for the key column " << U(column);
                where << column + QLatin1Char('=') + key[column];
            }
            const QString live = QStringLiteral("select count(*) from %1 where Status in (0,1) and %2")
                                     .arg(kind.ViewName, where.join(QStringLiteral(" and ")));
            auto mine = ReadIn(kind, StoreRow(kind, VoucherStatus::Draft, key), book);
            auto theirs = ReadIn(kind, StoreRow(kind, VoucherStatus::Draft, key), otherProgram->book);
            ASSERT_TRUE(mine && theirs);
            messages.clear();
            ASSERT_EQ(theirs->GetSQLVoucherOP().Post(false), S_OK)
                << Named(kind) << ": " << U(Texts().join(QStringLiteral(" | "))) << U(otherProgram->conn->GetLastError());
            messages.clear();
            EXPECT_EQ(mine->GetSQLVoucherOP().Post(true), S_FALSE) << Named(kind) << ": the second program's post went through";
            const TRuleRefusal& refusal = mine->GetSQLVoucherOP().RuleRefusal();
            EXPECT_TRUE(Filled(rule.Title, rule.Text).match(Lines(refusal.Message())).hasMatch())
                << Named(kind) << ": told " << U(refusal.Message());
            EXPECT_TRUE(refusal.Detail.isEmpty()) << Named(kind) << ": refused by the engine, not by the save";
            EXPECT_EQ(mine->GetStatus(), VoucherStatus::Draft);
            // Past the save: the other program's own statement.
            auto values = RowValues(kind, VoucherStatus::Posted, key);
            EXPECT_NE(Fixture(otherProgram->conn)->ExecuteNoRecords(
                          otherProgram->conn->InsertSql(kind.ViewName, values.keys(), values.values())),
                      S_OK)
                << Named(kind) << ": the data base took a second live row of the key";
            EXPECT_EQ(conn->QueryValue(live).toInt(), 1) << Named(kind);
        }
    }
    EXPECT_GT(rules, 0);
}

// Every kind refuses exactly the numbers its declared rule says are held: a
// number a document of a declared status has is taken, one of any other
// status is free (the charge agreement leaves its drafts' numbers free), and a
// kind that declares no rule checks none. A number a posted document holds
// is refused both for a document edited to it and for a new one brought with
// it; the refused row is stored as it was and nothing is added.
TEST_F(KindRegistryTest, EveryKindRefusesTheNumbersItsDeclaredRuleHolds)
{
    TTavDatabaseModel registry;
    int numbered = 0;
    for (const TVourcherTable& kind : Kinds()) {
        SCOPED_TRACE(Named(kind));
        const TNumberRule rule = registry.GetNumberRule(kind.TypeIID);
        auto asking = ReadIn(kind, StoreRow(kind, VoucherStatus::Draft), book);
        ASSERT_TRUE(asking);
        auto asks = query<ISQLVoucherElement>(asking->SelfRef());
        if (rule.IsEmpty()) {
            EXPECT_TRUE(asks->GetSNInUseSql(QStringLiteral("X")).isEmpty()) << Named(kind) << ": checks numbers no rule declares";
            std::cout << Named(kind) << " draws its numbers\n";
            continue;
        }
        ++numbered;
        for (const int status : {VoucherStatus::Draft, VoucherStatus::Posted, VoucherStatus::Rechecked, VoucherStatus::InvalidPosted}) {
            // A customer of its own where a rule keeps one live document per customer.
            QMap<QString, QString> key;
            for (const TOneLiveRule& live : kind.OneLiveRules)
                if (live.KeyColumns.contains(QStringLiteral("Cust_IID")))
                    key[QStringLiteral("Cust_IID")] = conn->GuidToSql(
                        AddCust(0, QStringLiteral("号码户%1").arg(++serials), QString(), QString(), QStringLiteral("济南市"), QString()));
            const QString held = conn->QueryValue(QStringLiteral("select SN from %1 where IID=%2")
                                                      .arg(kind.ViewName, conn->GuidToSql(StoreRow(kind, status, key))))
                                     .toString();
            bool used = false;
            EXPECT_EQ(asking->IsSNInUse(held, used), S_OK);
            EXPECT_EQ(used, rule.HeldBy.contains(status)) << Named(kind) << ": the number of a document of status " << status;
        }
        const QString taken = TakenNumber(kind);
        const QString told = QStringLiteral("单据编号 %1 已被其它%2使用,该单据没有保存。").arg(taken, asks->GetTypeName());
        struct Case {
            const char* path;
            bool asNew;
        } cases[] = {{"edited to the number", false}, {"new with the number", true}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path);
            auto document = ReadIn(kind, StoreRow(kind, VoucherStatus::Draft), book);
            ASSERT_TRUE(document);
            const QUuid id = document->GetIID();
            const QStringList before = Snapshot(kind, id);
            if (c.asNew)
                document->SetElementIID(QUuid());
            document->SetSN(taken);
            messages.clear();
            EXPECT_NE(document->GetSQLVoucherOP().Save(false), S_OK) << Named(kind) << ": saved a taken number, " << c.path;
            EXPECT_TRUE(document->GetSQLVoucherOP().SerialTaken()) << Named(kind);
            EXPECT_TRUE(Texts().contains(told)) << Named(kind) << ": told " << U(Texts().join(QStringLiteral(" | ")));
            EXPECT_EQ(Snapshot(kind, id), before) << Named(kind) << ": " << c.path;
            EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from %1 where SN=%2").arg(kind.ViewName, conn->QuotedStr(taken)))
                          .toInt(),
                      1)
                << Named(kind) << ": " << c.path;
        }
    }
    EXPECT_GT(numbered, 0);
}

// Every pair a split, a derivation or a request declares: the document it
// makes, brought with a number a live document of its kind holds, is refused
// by the path's own batch, and nothing of the batch is written (no new row,
// the source as it was, no link or reply row).
TEST_F(KindRegistryTest, EveryDocumentMadeFromAnotherRefusesANumberALiveDocumentHolds)
{
    const auto kindOf = [](const QUuid& type) {
        for (const TVourcherTable& kind : Kinds())
            if (kind.TypeIID == type)
                return kind;
        TVourcherTable unknown;
        unknown.TypeIID = type;
        return unknown;
    };
    const QString links = QStringLiteral("select (select count(*) from RWorkFlowLog)+(select count(*) from LVReplyLog)");
    int paths = 0;
    for (const TDerivedKind& pair : TDerivedKinds::All()) {
        const TVourcherTable source = kindOf(pair.Source), made = kindOf(pair.Produced);
        const std::string named = Named(source) + " -> " + Named(made) + " (" + pair.Path.toStdString() + ")";
        SCOPED_TRACE(named);
        ASSERT_FALSE(source.ViewName.isEmpty() || made.ViewName.isEmpty()) << named << ": a kind the registry does not hold";
        const QString taken = TakenNumber(made);
        auto document = ReadIn(made, StoreRow(made, VoucherStatus::Draft), book);
        ASSERT_TRUE(document);
        auto hooks = query<ISQLVoucherElement>(document->SelfRef());
        if (hooks->GetSNInUseSql(taken).isEmpty()) {
            std::cout << named << ": the made kind draws its numbers\n";
            continue;
        }
        ++paths;
        // The source stored live, approved (what a request needs to be carried out).
        const QUuid from = StoreRow(source, VoucherStatus::Posted);
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(
                      conn->InsertSql(QStringLiteral("CFlow"), {QStringLiteral("VIID"), QStringLiteral("StepIID")},
                                      {conn->GuidToSql(from), conn->GuidToSql(FlowStepStatus::Approved)})),
                  S_OK);
        auto origin = ReadIn(source, from, book);
        ASSERT_TRUE(origin);
        const QStringList sourceBefore = Snapshot(source, from);
        const int rowsBefore = conn->QueryValue(QStringLiteral("select count(*) from ") + made.ViewName).toInt();
        const int linksBefore = conn->QueryValue(links).toInt();
        document->SetElementIID(QUuid());
        document->SetSN(taken);
        messages.clear();
        EXPECT_NE(pair.Save(origin->SelfRef(), document->SelfRef()), S_OK) << named << ": saved a taken number";
        EXPECT_TRUE(document->GetSQLVoucherOP().SerialTaken()) << named << ": told "
                                                               << U(Texts().join(QStringLiteral(" | ")));
        EXPECT_TRUE(Texts().contains(QStringLiteral("单据编号 %1 已被其它%2使用,该单据没有保存。").arg(taken, hooks->GetTypeName())))
            << named << ": told " << U(Texts().join(QStringLiteral(" | ")));
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from ") + made.ViewName).toInt(), rowsBefore) << named;
        EXPECT_EQ(Snapshot(source, from), sourceBefore) << named << ": the source was written";
        EXPECT_EQ(conn->QueryValue(links).toInt(), linksBefore) << named << ": a link or reply was written";
    }
    // Every path: a split of each source, a derived document, a request's.
    for (const char* path : {"分解", "生成", "申请生成"})
        EXPECT_TRUE(std::any_of(TDerivedKinds::All().begin(), TDerivedKinds::All().end(),
                                [&](const TDerivedKind& pair) { return pair.Path == QString::fromUtf8(path); }))
            << path << " is not declared";
    EXPECT_GT(paths, 0);
}


// A post of a draft of every kind that offers it stores the posted status
// in one statement: through the kind's own edit where that edit writes the
// status, else added to the edit's guarded update of the kind's row, or a
// status statement of its own where the edit cannot take it. The
// declaration is checked against the edit: a kind whose edit writes its
// row's status declares it.
TEST_F(KindRegistryTest, EveryKindPostsADraftWritingItsStatusOnceThroughItsEditWhereTheEditWritesIt)
{
    int posted = 0, throughEdit = 0;
    for (const TVourcherTable& kind : Kinds()) {
        SCOPED_TRACE(Named(kind));
        const QUuid id = StoreRow(kind, VoucherStatus::Draft);
        auto mine = ReadIn(kind, id, book);
        ASSERT_TRUE(mine);
        auto hooks = query<ISQLVoucherElement>(mine->SelfRef());
        QString why;
        if (!hooks->CanDoAction(VoucherCheck::Post, why)) {
            std::cout << Named(kind) << " does not post a draft\n";
            continue;
        }
        ++posted;
        // A deduction of a host's period: the host's repayments stand at the period before.
        if (Columns(kind).contains(QStringLiteral("PeriodIndex")) && Columns(kind).contains(QStringLiteral("Host_IID"))) {
            const QString host = conn->QueryValue(QStringLiteral("select Host_IID from %1 where IID=%2").arg(kind.ViewName, conn->GuidToSql(id)))
                                     .toString();
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QStringLiteral("CHostObject_MortgageBack"),
                                                             {QStringLiteral("Host_IID"), QStringLiteral("BackPeriodIndex")},
                                                             {conn->QuotedStr(host), conn->IntToSql(0)})),
                      S_OK)
                << U(conn->GetLastError());
        }
        const bool declared = hooks->UpdateWritesStatus();
        throughEdit += declared ? 1 : 0;
        HResult done = E_FAIL;
        messages.clear();
        const QList<QByteArray> run = StatementsRun(conn->Database().Handle(), [&] { done = mine->GetSQLVoucherOP().Post(true); });
        ASSERT_EQ(done, S_OK) << Named(kind) << ": " << U(Texts().join(QStringLiteral(" | "))) << U(conn->GetLastError());
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select Status from %1 where IID=%2").arg(kind.ViewName, conn->GuidToSql(id))).toInt(),
                  VoucherStatus::Posted);
        EXPECT_EQ(mine->GetStatus(), VoucherStatus::Posted);
        // The framework's own status statement, and the edit's statements on the row that set a status.
        const QByteArray view = kind.ViewName.toUtf8().toLower();
        // A status the statement sets (not one its condition compares).
        const auto ofRow = [&](const QByteArray& sql) {
            const QByteArray lower = sql.simplified().toLower();
            const qsizetype where = lower.indexOf(" where ");
            return lower.startsWith("update " + view + " set") && lower.left(where).contains("status=");
        };
        const int statusStatements = CountOf(run, [&](const QByteArray& sql) { return ofRow(sql) && sql.contains("Status<>"); });
        const int editStatusWrites = CountOf(run, [&](const QByteArray& sql) { return ofRow(sql) && !sql.contains("Status<>"); });
        std::cout << Named(kind) << ": " << run.size() << " statements per post"
                  << (declared ? ", the status through the edit\n" : "\n");
        // One statement sets the status: the edit's own, the edit's guarded
        // update with the status added, or a status statement of its own.
        EXPECT_EQ(statusStatements + editStatusWrites, 1) << run.join('\n').toStdString();
        if (declared) {
            EXPECT_EQ(statusStatements, 0) << run.join('\n').toStdString();
        }
        const QList<QByteArray> edit = hooks->GetUpdateSql().toUtf8().split('\n');
        EXPECT_EQ(std::any_of(edit.begin(), edit.end(), ofRow), declared)
            << "the edit writes the status but the kind does not say so, or the reverse:\n"
            << U(hooks->GetUpdateSql());
    }
    EXPECT_GT(posted, 0);
    EXPECT_GT(throughEdit, 0);
}


// Every kind whose card offers "上传附件" and "清除附件" does what they say on
// a posted document, whether its table keeps the count of the files or
// not: the files sent are stored with their row (and counted where the kind
// counts them), and clearing deletes them, sets the count to 0 and records
// who cleared them; nothing fails unheard.
TEST_F(KindRegistryTest, EveryKindWhoseCardOffersAttachmentsSendsAndClearsThem)
{
    RegisterAttachmentUploader([](const Ref<IInterface>&, const QUuid&, const QUuid&, const TAttachmentStore& store, int& files) {
        TAttachmentSending sending;
        sending.LogIID = NewGUID();
        sending.AttachmentXml = QStringLiteral("<AttachmentXML><Row FileName=\"a.pdf\"/><Row FileName=\"b.pdf\"/></AttachmentXML>");
        sending.Files = files = 2;
        return store(sending) == S_OK;
    });
    const QString upload = QStringLiteral("上传附件(&A)"), clear = QStringLiteral("清除附件(&C)");
    int counting = 0, notCounting = 0;
    for (const TVourcherTable& kind : Kinds()) {
        SCOPED_TRACE(Named(kind));
        const QUuid id = StoreRow(kind, VoucherStatus::Posted);
        auto document = std::dynamic_pointer_cast<TRaveltoVoucher>(ReadIn(kind, id, book));
        ASSERT_TRUE(document);
        if (!PageOffers(*document, clear)) {
            std::cout << Named(kind) << " offers no clearing of attachments on its card\n";
            continue;
        }
        const bool counts = Columns(kind).contains(QStringLiteral("AttachmentCnt"));
        (counts ? counting : notCounting)++;
        const QString iid = conn->GuidToSql(id);
        const auto count = [&] {
            return conn->QueryValue(QStringLiteral("select AttachmentCnt from %1 where IID=%2").arg(kind.ViewName, iid)).toInt();
        };
        messages.clear();
        ASSERT_TRUE(ChoosePageCommand(*document, upload));
        EXPECT_EQ(U(Texts().join(QStringLiteral(" | "))), std::string());
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from LAttachmentLog where VIID=%1 and AttachmentCnt=2 and "
                                                  "UserName<>''")
                                       .arg(iid))
                      .toInt(),
                  1);
        if (counts) {
            EXPECT_EQ(count(), 2);
            EXPECT_EQ(document->GetAttachmentCnt(), 2);
        }
        messages.clear();
        ASSERT_TRUE(ChoosePageCommand(*document, clear));
        EXPECT_EQ(Texts(), QStringList{QStringLiteral("确认清除附件操作?")});
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from LAttachmentLog where VIID=%1").arg(iid)).toInt(), 0);
        EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from LAddCommentLog where VIID=%1 and Content='清除附件'").arg(iid))
                      .toInt(),
                  1);
        if (counts) {
            EXPECT_EQ(count(), 0);
        }
        EXPECT_FALSE(document->GetSQLVoucherOP().IsChanged());
    }
    RegisterAttachmentUploader(nullptr);
    std::cout << counting << " kinds count their attachments, " << notCounting << " do not\n";
    EXPECT_GT(counting, 0);
    EXPECT_GT(notCounting, 0);
}

}  // namespace

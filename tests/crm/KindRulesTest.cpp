// The rules a document kind declares in the registry, on a real book with
// two programs on one book file: one live document per host, customer or
// host's period (customer and charge agreements, mortgage agreements and
// their deductions, relationship and host-check plans, delivery notes and
// issued invoices) held inside the save's transaction and by the data base,
// the loser told the kind's own message in Chinese; a book whose rows break
// a rule brought up to date all the same; and the limits and signs of the
// amounts held by the save, whoever calls it, with the message of the
// kind's form.
#include <QFile>
#include <QRegularExpression>

#include "crm/AdvCRMHostCheckElement.h"
#include "crm/AdvCRMRelationshipElement.h"
#include "crm/CrmRegistration.h"
#include "crm/HostToCustRequestElement.h"
#include "data/KindRules.h"
#include "data/SqliteBookCreator.h"
#include "financing/MortgageFixture.h"
#include "hosts/AdvHostProviderAgreementElement.h"
#include "sales/AdvHostChargeAgreementElement.h"
#include "sales/AdvHostCustAgreementElement.h"
#include "sales/HostChargeAgreementConvert.h"
#include "sales/HostCustAgreementConvert.h"
#include "sales/HostInVocieOutConvert.h"
#include "sales/AdvHostReceiveMoneyElement.h"
#include "sales/HostReceiveMoneyConvert.h"
#include "sales/MoneyInRegistration.h"
#include "sales/AdvPreReceivedElement.h"
#include "sales/PreReceivedConvert.h"
#include "sales/PreReceivedRegistration.h"
#include "sales/SalesRegistration.h"
#include "support/TestText.h"
#include "support/FixtureWrites.h"

namespace {

// Adds a second program on the same book file to the mortgage fixture, so a test can make one
// document through dated and its rival through other. The builders fill in a document on the
// fixture's own book and then pass it to On, which binds it to the book it is to be saved through.
// The tests then save it, or take its statements from GetSaveSql and run them raw, which leaves
// out the save's own tests.
class KindRulesTest : public MortgageFixture {
protected:
    using TBook = Ref<TTavAccountBookElement>;
    // Kept for the whole test, since other and otherConn below are taken from it; TearDown lets go
    // of those two before this one.
    std::unique_ptr<TOtherProgram> otherProgram;
    TBook other;
    Ref<TSqliteDataConn> otherConn;
    // One counter for the builders of every prefix, raised before use, so no two documents of a
    // test share a number. The amount tests rely on this: they find a document's row by its SN
    // alone and expect exactly 1 or 0.
    int numbers = 0;

    void SetUp() override
    {
        MortgageFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // test the second program would be opened on a half-built fixture.
        if (HasFatalFailure())
            return;
        RegisterSales();
        RegisterMoneyIn();
        RegisterPreReceived();
        RegisterCrm();
        otherProgram = OtherProgram();
        // GoogleTest still runs TearDown after a fatal failure here, so TearDown has to cope with
        // other and otherConn never having been set.
        ASSERT_TRUE(otherProgram->book);
        other = otherProgram->book;
        otherConn = otherProgram->conn;
    }
    void TearDown() override
    {
        // The order is the reverse of SetUp: first the references taken from the second program,
        // then the program, and last the base fixture with the book both programs use.
        other.reset();
        otherConn.reset();
        otherProgram.reset();
        MortgageFixture::TearDown();
    }

    // ---- New documents of each kind, on the book of either program ----
    template <class TDoc>
    std::shared_ptr<TDBVoucher> On(const Ref<IInterface>& on, const std::shared_ptr<TDoc>& document)
    {
        // Sets the book last, replacing the one the document was built on. A builder's result
        // therefore belongs to the program named by its first argument, whichever book its
        // converter used. Errors of a later save are read from that program's connection.
        document->SetAccountBook(on);
        return document;
    }
    std::shared_ptr<TDBVoucher> Sale(const Ref<IInterface>& on, const QUuid& host)
    {
        // The converter works on the fixture's book even when the sale is meant for the other
        // program; On moves the finished document over at the end. Charges and Invoice do the
        // same.
        THostCustAgreementConvert convert(book);
        auto sale = std::dynamic_pointer_cast<TAdVHostCustAgreementElement>(convert.CreateNew());
        sale->SetSN(QStringLiteral("HT-%1").arg(++numbers));
        auto& r = sale->Record();
        r.Host_IID = host;
        r.SalePlace_IID = salePlace;
        r.Cust_IID = person;
        // The down payment cases in the last test build on this price: with charges of 5,000 added
        // there, the total to stay below is 85,000. A change here changes which of those cases
        // pass.
        r.HostPrice = Currency::FromInt(80000);
        r.EmployeeName = QStringLiteral("王经理");
        r.BeforeDate = QDateTime(QDate(2024, 6, 30), QTime(0, 0));
        return On(on, sale);
    }
    std::shared_ptr<TDBVoucher> Charges(const Ref<IInterface>& on, const QUuid& host)
    {
        THostChargeAgreementConvert convert(book);
        auto charges = std::dynamic_pointer_cast<TAdVHostChargeAgreementElement>(convert.CreateNew());
        charges->SetSN(QStringLiteral("FY-%1").arg(++numbers));
        charges->Record().Host_IID = host;
        charges->Record().SalePlace_IID = salePlace;
        charges->Record().Cust_IID = person;
        return On(on, charges);
    }
    std::shared_ptr<TDBVoucher> Invoice(const Ref<IInterface>& on, const QUuid& host)
    {
        THostInVocieOutConvert convert(book);
        auto invoice = std::dynamic_pointer_cast<THostInVocieOutElement>(convert.CreateNew());
        invoice->SetSN(QStringLiteral("FP-%1").arg(++numbers));
        invoice->Record().Host_IID = host;
        invoice->Record().SalePlace_IID = salePlace;
        invoice->Record().Cust_IID = person;
        invoice->Record().PurePrice = Currency::FromInt(70000);
        return On(on, invoice);
    }
    template <class TPlan>
    std::shared_ptr<TPlan> NewPlan(const QString& prefix)
    {
        // Returns the plan's own type rather than TDBVoucher, so that the caller can still fill
        // its Record before handing it to On. The book is set before InitNew, an order the other
        // hand-built documents below keep too.
        auto plan = std::make_shared<TPlan>();
        plan->SetAccountBook(book);
        plan->InitNew();
        plan->SetSN(QStringLiteral("%1-%2").arg(prefix).arg(++numbers));
        return plan;
    }
    std::shared_ptr<TDBVoucher> Relationship(const Ref<IInterface>& on, const QUuid& cust)
    {
        // The key of this kind is the customer, not a host, so two plans for the same person
        // collide whatever else they hold.
        auto plan = NewPlan<TAdvCRMRelationshipElement>(QStringLiteral("GX"));
        auto& r = plan->Record();
        r.Cust_IID = cust;
        r.SalePlace_IID = salePlace;
        r.Scale = QStringLiteral("个体企业");
        r.WhatTrade = QStringLiteral("公路");
        r.BusinessDesc = QStringLiteral("土方");
        return On(on, plan);
    }
    std::shared_ptr<TDBVoucher> HostCheck(const Ref<IInterface>& on, const QUuid& host)
    {
        auto plan = NewPlan<TAdvCRMHostCheckElement>(QStringLiteral("DJ"));
        auto& r = plan->Record();
        r.Host_IID = host;
        r.Cust_IID = person;
        r.SalePlace_IID = salePlace;
        r.WhatTrade = QStringLiteral("矿山");
        r.EmployeeName = QStringLiteral("孙客服");
        return On(on, plan);
    }
    // Whether the book of a program finds a live document of the kind for the host (the forms' look-up).
    static bool HostHas(const TBook& on, const QUuid& host, const QUuid& kind)
    {
        // A host that the given book cannot find counts as having no document, so a false result
        // alone does not prove that the host exists.
        auto found = on->GetHost(host);
        return found && found->HasDocument(kind);
    }
    int Live(const QString& view, const QString& where)
    {
        // Status 0 and 1 are the live ones; drafts and voided documents fall outside the count.
        // The where argument is a bare condition, such as a host's key, joined on with "and".
        return CountRows(QStringLiteral("%1 where Status in (0,1) and %2").arg(view, where));
    }
};

// Both programs pass the look-up of the form, both save: the first keeps
// its document, the second is told the kind's own message and keeps nothing.
TEST_F(KindRulesTest, OfTwoProgramsSavingOneLiveDocumentOfAKeyTheSecondIsToldWhyAndTheBookKeepsOne)
{
    // make builds a fresh document on the book it is given, and taken repeats the form's look-up
    // on that book. view and key name the rows that Live counts once both saves are done.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<TDBVoucher>(const TBook&)> make;
        std::function<bool(const TBook&, TDBVoucher&)> taken;
        QString message;
        QString view, key;
    };
    // One host for each host-bound case, so that a document left by one case cannot cause the
    // refusal expected in another.
    const QUuid hosts[] = {Receive(QStringLiteral("K-1")), Receive(QStringLiteral("K-2")), Financed(QStringLiteral("K-3")),
                           Receive(QStringLiteral("K-4")), Receive(QStringLiteral("K-5")), Receive(QStringLiteral("K-6")),
                           Receive(QStringLiteral("K-7"))};
    // The third host is financed; its first period is deducted already.
    ASSERT_EQ(NextDeduction(hosts[2])->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    const auto hostIs = [&](int i) { return QStringLiteral("Host_IID=") + conn->GuidToSql(hosts[i]); };
    // Host and kind are captured by value because the returned function outlives this call. The
    // document is ignored here; the deduction and relationship cases ask the document itself
    // instead.
    const auto hostTaken = [](const QUuid& host, const QUuid& kind) {
        return [host, kind](const TBook& on, TDBVoucher&) { return HostHas(on, host, kind); };
    };
    // Period 1 of the third host is already saved, so both programs offer period 2, and it is 2
    // that appears in the expected message and key. That case reads IsNextPeriod the other way
    // round: the period is taken once it is no longer the next one.
    const Case cases[] = {
        {"customer agreement", [&](const auto& on) { return Sale(on, hosts[0]); }, hostTaken(hosts[0], TavKinds::HostCustAgreement),
         QStringLiteral("确认主机信息\r\n系统发现该主机SD16 K-1信息已经有客户合同。"), QStringLiteral("V_HostCustAgreement"), hostIs(0)},
        {"charge agreement", [&](const auto& on) { return Charges(on, hosts[1]); },
         hostTaken(hosts[1], TavKinds::HostChargeAgreement), QStringLiteral("数据无效\r\n系统发现该主机SD16 K-2信息已经有费用明细单。"),
         QStringLiteral("V_HostChargeAgreement"), hostIs(1)},
        {"deduction of a period",
         [&](const auto& on) { return On(on, NextDeduction(hosts[2])); },
         [](const auto&, TDBVoucher& d) { return !dynamic_cast<THostMortgageReceiveMoneyElement&>(d).IsNextPeriod(2); },
         QStringLiteral("2 不是合法的还款期数。"), QStringLiteral("V_HostMortgageReceiveMoney"), hostIs(2) + " and PeriodIndex=2"},
        {"mortgage agreement", [&](const auto& on) { return On(on, NewAgreement(hosts[3])); },
         hostTaken(hosts[3], TavKinds::HostMortgageAgreement), QStringLiteral("数据无效\r\n系统发现该主机SD16 K-4信息已经有融资合同。"),
         QStringLiteral("V_HostMortgageAgreement"), hostIs(3)},
        {"host-check plan", [&](const auto& on) { return HostCheck(on, hosts[4]); }, hostTaken(hosts[4], TavKinds::CRMHostCheck),
         QStringLiteral("确认主机信息\r\nSD16 K-5 已经有点检计划。"), QStringLiteral("V_CRMHostCheck"), hostIs(4)},
        {"delivery note", [&](const auto& on) { return On(on, NewNote(hosts[5])); }, hostTaken(hosts[5], TavKinds::HostToCust),
         QStringLiteral("确认主机信息\r\nSD16 K-6 已经有交车单。"), QStringLiteral("V_HostToCust"), hostIs(5)},
        {"invoice issued", [&](const auto& on) { return Invoice(on, hosts[6]); }, hostTaken(hosts[6], TavKinds::HostInVocieOut),
         QStringLiteral("确认主机信息\r\n系统发现该主机SD16 K-7已开主机发票。"), QStringLiteral("V_HostInVocieOut"), hostIs(6)},
        {"relationship plan", [&](const auto& on) { return Relationship(on, person); },
         [](const auto&, TDBVoucher& plan) {
             // The plan is asked about its own customer, so the book passed to taken plays no part
             // in this case.
             return dynamic_cast<TCRMRelationshipElement&>(plan).HasOtherPlanOfCust(
                 dynamic_cast<TCRMRelationshipElement&>(plan).GetCustIID());
         },
         QStringLiteral("张三 已建立相关客户关系记录\r\n\r\n提示:不能重复建立同一客户的相关记录"), QStringLiteral("V_CRMRelationship"),
         QStringLiteral("Cust_IID=") + conn->GuidToSql(person)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both documents are made before either is saved. Were the second made after the first was
        // stored, the look-ups below could no longer show that both forms let the document
        // through.
        auto mine = c.make(dated);
        auto theirs = c.make(other);
        ASSERT_TRUE(mine && theirs);
        EXPECT_FALSE(c.taken(dated, *mine)) << "this program's form lets it through";
        EXPECT_FALSE(c.taken(other, *theirs)) << "so does the other's";
        // The other program wins and this one loses, because the messages checked below are those
        // shown to this program.
        ASSERT_EQ(theirs->GetSQLVoucherOP().Save(false), S_OK) << U(otherConn->GetLastError());
        const QUuid before = mine->GetIID();
        // Cleared after the winner's save, so that the single message counted below can only come
        // from the refused one.
        messages.clear();
        // S_FALSE is a refusal by a rule, while a failure in the engine gives E_FAIL as in the raw
        // batches further down. By COM convention S_FALSE still passes a plain success test, so
        // the exact value has to be compared.
        EXPECT_EQ(mine->GetSQLVoucherOP().Save(false), S_FALSE);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(U(messages[0].text), U(c.message));
        EXPECT_EQ(U(mine->GetSQLVoucherOP().RuleRefusal().Message()), U(c.message));
        // Detail holds the engine's text when the data base refuses, as the test of rows written
        // past the save shows. Empty here, it proves that the save found the rival itself before
        // the engine had to.
        EXPECT_TRUE(mine->GetSQLVoucherOP().RuleRefusal().Detail.isEmpty()) << "refused by the save's own test, not the engine";
        EXPECT_EQ(mine->GetIID(), before) << "the refused document is as it was";
        // Counts the rows in the book rather than trusting the return values: one live row means
        // the winner was stored and the loser left nothing live behind.
        EXPECT_EQ(Live(c.view, c.key), 1);
    }
}

// A draft saved while another document of its key was live is refused when
// posted; a quiet post says nothing and leaves the refusal to its caller.
TEST_F(KindRulesTest, PostingADraftWhileAnotherDocumentOfItsKeyIsLiveIsRefused)
{
    const QUuid host = Receive(QStringLiteral("P-1"));
    // The draft goes in first and does not take the key, which is why the other program's sale of
    // the same host is saved without complaint two lines on.
    auto draft = Sale(dated, host);
    draft->SetStatus(VoucherStatus::Draft);
    ASSERT_EQ(draft->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    ASSERT_EQ(Sale(other, host)->GetSQLVoucherOP().Save(), S_OK) << U(otherConn->GetLastError());
    messages.clear();
    // A quiet post shows no message, so the caller has to read RuleRefusal to learn why it got
    // S_FALSE.
    EXPECT_EQ(draft->GetSQLVoucherOP().Post(true), S_FALSE);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(U(draft->GetSQLVoucherOP().RuleRefusal().Message()),
              U(QStringLiteral("确认主机信息\r\n系统发现该主机SD16 P-1信息已经有客户合同。")));
    // The refused post must not leave the document marked as posted in memory while its row is
    // still a draft.
    EXPECT_EQ(draft->GetStatus(), VoucherStatus::Draft);
    // Two agreements of this host are stored, the draft and the posted sale, but the draft is not
    // live, so the count is 1.
    EXPECT_EQ(Live(QStringLiteral("V_HostCustAgreement"), QStringLiteral("Host_IID=") + conn->GuidToSql(host)), 1);
}

// A row written past the save (by another program's own statements) is
// refused by the data base on its own, and that refusal reads as the kind's
// message, with the engine's text only beneath it.
TEST_F(KindRulesTest, TheDataBaseRefusesARowWrittenPastTheSaveAndItsRefusalReadsAsTheKindsMessage)
{
    // The three saves that follow put one live document under each key. The cases then build a
    // rival for each, and those rivals never go through Save.
    const QUuid sold = Receive(QStringLiteral("E-1")), financed = Financed(QStringLiteral("E-2"));
    ASSERT_EQ(Sale(dated, sold)->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    ASSERT_EQ(Relationship(dated, person)->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    ASSERT_EQ(NextDeduction(financed)->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    // No look-up and no key are needed here: kind picks the rules that are to explain the engine's
    // refusal, and message is what they must make of it.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<TDBVoucher>()> make;
        QUuid kind;
        QString message;
    } cases[] = {
        {"customer agreement (trigger)", [&] { return Sale(other, sold); }, TavKinds::HostCustAgreement,
         QStringLiteral("确认主机信息\r\n系统发现该主机SD16 E-1信息已经有客户合同。")},
        {"relationship plan (trigger)", [&] { return Relationship(other, person); }, TavKinds::CRMRelationship,
         QStringLiteral("张三 已建立相关客户关系记录\r\n\r\n提示:不能重复建立同一客户的相关记录")},
        {"deduction (unique index)",
         [&] {
             // With period 1 saved, the next deduction would be a valid period 2. Setting it back
             // to 1 makes it collide with the stored row.
             auto again = NextDeduction(financed);
             again->Record().PeriodIndex = 1;
             return On(other, again);
         },
         TavKinds::HostMortgageReceiveMoney, QStringLiteral("1 不是合法的还款期数。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto theirs = c.make();
        QString statements;
        // GetSaveSql hands out the statements without running them and returns S_OK even for a
        // document that breaks a rule, so what refuses the row next is the data base alone.
        ASSERT_EQ(theirs->GetSQLVoucherOP().GetSaveSql(statements), S_OK);
        EXPECT_EQ(Fixture(otherConn)->ExecuteBatch(statements), E_FAIL);
        // Taken straight after the failed batch, before another call on this connection can
        // replace the error text.
        const QString engine = otherConn->GetLastError();
        // Built by hand for the document's kind, on the connection that failed. ExplainFailure
        // returns true only when it takes the engine's text for a break of that kind's rule, and
        // Refusal then carries the kind's message.
        TKindRules rules(other, *otherConn, c.kind);
        ASSERT_TRUE(rules.ExplainFailure(theirs, engine)) << U(engine);
        EXPECT_EQ(U(rules.Refusal().Message()), U(c.message));
        EXPECT_EQ(rules.Refusal().Detail, engine);
        // An error that has nothing to do with the rule must not be explained by it; otherwise a
        // user whose book is merely locked would be told that the document already exists.
        EXPECT_FALSE(rules.ExplainFailure(theirs, QStringLiteral("database is locked")));
    }
}

// A book whose rows already break a new rule is brought up to date all the
// same: its rows stay, editable and voidable, and no further one gets in.
TEST_F(KindRulesTest, ABookWhoseRowsBreakANewRuleIsBroughtUpToDateAndKeepsThemEditable)
{
    const QUuid host = Receive(QStringLiteral("L-1"));
    // The names of the triggers are read from the schema script itself, so the list of drops
    // follows the script when a trigger is renamed.
    QFile file(QStringLiteral(":/schema/40_one_live.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString drops;
    // Matches this exact spelling only, in capitals and with single spaces. A trigger declared in
    // another way would not be dropped, and the count below would then differ.
    const QRegularExpression created(QStringLiteral(R"(CREATE TRIGGER IF NOT EXISTS (\w+))"));
    for (const auto& m : created.globalMatch(QString::fromUtf8(file.readAll())))
        drops += QStringLiteral("DROP TRIGGER %1;").arg(m.captured(1));
    // Guards against a pattern that finds too few triggers, which would leave some rules in force
    // in the supposedly older book. Adding a trigger to the script means raising this number.
    ASSERT_EQ(drops.count(QStringLiteral("DROP")), 8);
    // Dropping the triggers is not enough: the stored version goes back to 39 as well, so that
    // Upgrade takes the book for an older one and applies the script numbered 40 again.
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(drops + QStringLiteral("update DbValue set StrValue='39' where FdName='SchemaVersion';")), S_OK)
        << U(conn->GetLastError());

    // What the older book holds: two live agreements of one host and two
    // plans of one customer, written before the rules were held.
    std::shared_ptr<TDBVoucher> sales[2], plans[2];
    // The rows are written with raw statements because Save would refuse the second document of
    // each pair. With the triggers dropped, the data base lets both in.
    for (int i = 0; i < 2; ++i) {
        sales[i] = Sale(dated, host);
        plans[i] = Relationship(dated, person);
        for (const auto& document : {sales[i], plans[i]}) {
            QString statements;
            ASSERT_EQ(document->GetSQLVoucherOP().GetSaveSql(statements), S_OK);
            ASSERT_EQ(Fixture(conn)->ExecuteBatch(statements), S_OK) << U(conn->GetLastError());
            // The raw batch went past the document object, so it is brought in step with its
            // stored row here. The later Save is then an edit of that row, and InValid has a
            // stored document to void.
            ASSERT_EQ(document->GetSQLVoucherOP().Synchronize(0, nullptr), S_OK);
        }
    }
    const QString ofHost = QStringLiteral("Host_IID=") + conn->GuidToSql(host);
    const QString ofPerson = QStringLiteral("Cust_IID=") + conn->GuidToSql(person);

    QString error;
    // The upgrade has to succeed although two live documents already share each key.
    ASSERT_EQ(TSqliteBookCreator::Upgrade(*conn, &error), S_OK) << U(error);
    EXPECT_EQ(TSqliteBookCreator::SchemaVersion(*conn), TSqliteBookCreator::CurrentSchemaVersion());
    // Shows that the dropped triggers are back, so the refusals further down are made by a book
    // with its full schema.
    EXPECT_TRUE(TSqliteBookCreator::MissingObjects(*conn).isEmpty());
    // Both rows of each pair must outlast the upgrade; it may neither delete nor void one to make
    // the book fit the rule.
    EXPECT_EQ(Live(QStringLiteral("V_HostCustAgreement"), ofHost), 2);
    EXPECT_EQ(Live(QStringLiteral("V_CRMRelationship"), ofPerson), 2);

    // Each stays editable.
    for (const auto& document : {sales[1], plans[1]}) {
        // Only the comment changes while the rival is still live, so a rule that tested the key
        // again on every write would wrongly refuse this edit.
        document->Prem().Comments = QStringLiteral("改过");
        EXPECT_EQ(document->GetSQLVoucherOP().Save(false), S_OK) << U(conn->GetLastError());
    }
    // No third one gets in, by the save or past it.
    messages.clear();
    // These are new documents under the same keys, so the leniency shown to the old rows does not
    // reach them. Each refusal shows one message, which makes the two counted below.
    EXPECT_EQ(Sale(dated, host)->GetSQLVoucherOP().Save(false), S_FALSE);
    EXPECT_EQ(Relationship(dated, person)->GetSQLVoucherOP().Save(false), S_FALSE);
    EXPECT_EQ(messages.size(), 2);
    QString statements;
    // The same attempt from the other program by raw statements, so this time the restored trigger
    // refuses it and the result is E_FAIL instead of S_FALSE.
    ASSERT_EQ(Sale(other, host)->GetSQLVoucherOP().GetSaveSql(statements), S_OK);
    EXPECT_EQ(Fixture(otherConn)->ExecuteBatch(statements), E_FAIL);
    // Voiding one leaves one live document of the key.
    EXPECT_EQ(sales[0]->GetSQLVoucherOP().InValid(true), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(plans[0]->GetSQLVoucherOP().InValid(true), S_OK) << U(conn->GetLastError());
    // Each key had two live rows, and voiding the one at index 0 leaves the edited one at index 1.
    EXPECT_EQ(Live(QStringLiteral("V_HostCustAgreement"), ofHost), 1);
    EXPECT_EQ(Live(QStringLiteral("V_CRMRelationship"), ofPerson), 1);
}

// The limits and signs of a kind's amounts hold in its save, whoever calls
// it: a form, a split or a batch (quiet: the caller is handed the refusal).
TEST_F(KindRulesTest, TheLimitsOfTheAmountsHoldInTheSaveWhoeverCallsIt)
{
    const QUuid host = Receive(QStringLiteral("A-1")), financed = Financed(QStringLiteral("A-2"));
    const QString notValid = QStringLiteral(" 不是合法的数值。\r\n\r\n提示:在本系统中,金额需<>0");
    // The receipts all go to one host, since this kind may have several live documents for a host;
    // the cases for -5 and 10,000,000 are both saved on it.
    const auto receipt = [&](double amount) {
        THostReceiveMoneyConvert convert(book);
        auto r = std::dynamic_pointer_cast<TAdvHostReceiveMoneyElement>(convert.CreateNew());
        r->SetSN(QStringLiteral("SK-%1").arg(++numbers));
        r->Record().Host_IID = host;
        r->Record().SalePlace_IID = salePlace;
        r->Record().Cust_IID = person;
        // The fourth decimal must survive the conversion: 10,000,000 is accepted and
        // 10,000,000.0001 refused, so rounding to cents would turn the refusal into a save.
        r->Record().Amount = Currency::FromDouble(amount);
        return std::shared_ptr<TDBVoucher>(r);
    };
    const auto preReceived = [&](double amount) {
        TPreReceivedConvert convert(book);
        auto r = std::dynamic_pointer_cast<TAdvPreReceivedElement>(convert.CreateNew());
        r->SetSN(QStringLiteral("YS-%1").arg(++numbers));
        r->Record().SalePlace_IID = salePlace;
        r->Record().Cust_IID = person;
        r->Record().TotalAmount = Currency::FromDouble(amount);
        return std::shared_ptr<TDBVoucher>(r);
    };
    // A host takes one live mortgage agreement, so each loan gets a new host. Adding 100 keeps the
    // names clear of A-1 and A-2 above: with the counter at 5 the host is A-105.
    const auto loan = [&](double amount) {
        auto r = NewAgreement(Receive(QStringLiteral("A-%1").arg(100 + ++numbers)), Currency::FromDouble(amount));
        return std::shared_ptr<TDBVoucher>(r);
    };
    // Works on the financed host's next deduction each time. The refused principal of -1 stores
    // nothing, so the case after it starts from the same state.
    const auto principal = [&](double amount) {
        auto r = NextDeduction(financed);
        r->Record().Principay = Currency::FromDouble(amount);
        return std::shared_ptr<TDBVoucher>(r);
    };
    // The cases sit on the edges of each range. Money received may be negative but not 0,
    // pre-received money must be above 0, and a deduction's principal may be 0 but not -1. A loan
    // of 0 or less gets the message of a field left empty. quiet varies between the cases to show
    // that the limits hold either way.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<TDBVoucher>()> make;
        const char* view;
        bool quiet;
        QString refusal;  // empty: saved
    } cases[] = {
        {"money received -5", [&] { return receipt(-5); }, "V_HostReceiveMoney", false, QString()},
        {"money received -10,000,000.0001", [&] { return receipt(-10000000.0001); }, "V_HostReceiveMoney", false,
         QStringLiteral("为限制误录,金额不能小于-1000万。\r\n\r\n提示:请检查该收款金额 单位")},
        {"money received 0", [&] { return receipt(0); }, "V_HostReceiveMoney", true, QStringLiteral("金额") + notValid},
        {"money received 10,000,000.0001", [&] { return receipt(10000000.0001); }, "V_HostReceiveMoney", true,
         QStringLiteral("为限制误录,金额 金额不能大于1000万。\r\n\r\n提示:请检查该收款金额 单位")},
        {"money received 10,000,000", [&] { return receipt(10000000); }, "V_HostReceiveMoney", false, QString()},
        {"pre-received 0", [&] { return preReceived(0); }, "V_PreReceived", false, QStringLiteral("金额") + notValid},
        {"pre-received -5", [&] { return preReceived(-5); }, "V_PreReceived", true, QStringLiteral("金额") + notValid},
        {"pre-received 50,000,000.0001", [&] { return preReceived(50000000.0001); }, "V_PreReceived", true,
         QStringLiteral("为限制误录,金额 金额不能大于5000万。\r\n\r\n提示:请检查该收款金额 单位")},
        {"pre-received 50,000,000", [&] { return preReceived(50000000); }, "V_PreReceived", true, QString()},
        {"mortgage loan 0", [&] { return loan(0); }, "V_HostMortgageAgreement", false,
         QStringLiteral("必录项\r\n[贷款金额]不能为空。")},
        {"mortgage loan -5", [&] { return loan(-5); }, "V_HostMortgageAgreement", true,
         QStringLiteral("必录项\r\n[贷款金额]不能为空。")},
        {"mortgage loan 5", [&] { return loan(5); }, "V_HostMortgageAgreement", true, QString()},
        {"deduction principal -1", [&] { return principal(-1); }, "V_HostMortgageReceiveMoney", false,
         QStringLiteral("本金") + notValid},
        {"deduction principal 0", [&] { return principal(0); }, "V_HostMortgageReceiveMoney", true, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto document = c.make();
        const QUuid before = document->GetIID();
        // Looks the row up by SN, which is unique within the test, so one query serves both for a
        // row that was kept and for one that was not.
        const QString kept = QStringLiteral("%1 where SN=%2").arg(QLatin1String(c.view), conn->QuotedStr(document->GetSN()));
        messages.clear();
        const HResult saved = document->GetSQLVoucherOP().Save(c.quiet);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(saved, S_OK) << U(conn->GetLastError());
            EXPECT_EQ(CountRows(kept), 1);
            continue;
        }
        EXPECT_EQ(saved, S_FALSE);
        EXPECT_EQ(U(document->GetSQLVoucherOP().RuleRefusal().Message()), U(c.refusal));
        // A quiet save shows nothing and leaves the text in RuleRefusal, which is checked above in
        // both modes.
        EXPECT_EQ(messages.size(), c.quiet ? 0 : 1);
        // EXPECT does not stop the test, so an empty list has to be ruled out again before its
        // first entry is read.
        if (!c.quiet && !messages.isEmpty()) {
            EXPECT_EQ(U(messages[0].text), U(c.refusal));
        }
        EXPECT_EQ(document->GetIID(), before);
        EXPECT_EQ(CountRows(kept), 0) << "nothing kept";
    }

    // An amount stored before the limit was held stays as it is when an edit
    // does not write it again.
    auto old = receipt(0);
    QString statements;
    // An amount of 0 would be refused by Save, so the old row is stored with raw statements and
    // the document is then brought in step with it.
    ASSERT_EQ(old->GetSQLVoucherOP().GetSaveSql(statements), S_OK);
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(statements), S_OK) << U(conn->GetLastError());
    ASSERT_EQ(old->GetSQLVoucherOP().Synchronize(0, nullptr), S_OK);
    // The comment is the only field changed, so the amount is not written again and its limit is
    // not applied. The sale at the end of the next test shows the opposite case.
    old->Prem().Comments = QStringLiteral("改过");
    EXPECT_EQ(old->GetSQLVoucherOP().Save(false), S_OK) << U(old->GetSQLVoucherOP().RuleRefusal().Message());
}

// The checks a form makes of the amounts its kind relates (a price and its
// down payment, a loan and the price less the down payment) or signs (a
// provider's earnest money and freight) hold in the save too: a row brought
// past the form is refused with the form's own message, and nothing is kept.
TEST_F(KindRulesTest, TheFormsChecksOfRelatedAmountsHoldInTheSaveWithTheFormsMessage)
{
    const QString notValid = QStringLiteral(" 不是合法的数值。\r\n\r\n提示:在本系统中,金额需<>0");
    // Builds a delivery request with only the price and the down payment left open. The SN line
    // raises the counter and the host line reuses it, so the two carry the same number; swapping
    // them would name the host after the previous number.
    const auto request = [&](int price, int down) {
        auto r = std::make_shared<TAdvHostToCustRequestElement>();
        r->SetAccountBook(book);
        r->InitNew();
        r->SetSN(QStringLiteral("JS-%1").arg(++numbers));
        r->Record().SalePlace_IID = salePlace;
        r->Record().Cust_IID = person;
        r->Record().Host_IID = Receive(QStringLiteral("Q-%1").arg(numbers));
        r->Record().HostPrice = Currency::FromInt(price);
        r->Record().PayStyleEx = 1;
        r->Record().InitialPayment = Currency::FromInt(down);
        return std::shared_ptr<TDBVoucher>(r);
    };
    // The page decides which limits apply. On the pages tried as mortgage or leasing, the down
    // payment must be above 0 and below 80,000 + 5,000: 84,999 is saved, 85,000 is refused. Page 0
    // accepts 0, and page 3 accepts 90,000 although that is above the total.
    const auto sale = [&](int page, int down) {
        auto r = std::dynamic_pointer_cast<TAdVHostCustAgreementElement>(Sale(book, Receive(QStringLiteral("S-%1").arg(++numbers))));
        r->Record().PayStyleEx = page;
        r->Record().ChargePrice = Currency::FromInt(5000);  // 85,000 with the price
        r->Record().InitialPayment = Currency::FromInt(down);
        return std::shared_ptr<TDBVoucher>(r);
    };
    // Inside the body, loan is the amount passed in, not this lambda. The amount must equal price
    // less down payment: 100,000 - 20,000 = 80,000 is saved, while 100,000 - 30,000 = 70,000 does
    // not match a loan of 80,000 and is refused.
    const auto loan = [&](int price, int down, int loan) {
        auto r = NewAgreement(Receive(QStringLiteral("L-%1").arg(++numbers)), Currency::FromInt(loan));
        r->Record().HostPrice = Currency::FromInt(price);
        r->Record().InitPayMent = Currency::FromInt(down);
        return std::shared_ptr<TDBVoucher>(r);
    };
    // Either amount may be 0 but not negative. The refusing cases set one to -1 and the other to
    // 0, so the message shows which of the two was at fault.
    const auto provider = [&](int earnest, int freight) {
        auto r = std::make_shared<TAdvHostProviderAgreementElement>();
        r->SetAccountBook(book);
        r->InitNew();
        r->SetSN(QStringLiteral("JH-%1").arg(++numbers));
        r->Record().Host_IID = Receive(QStringLiteral("P-%1").arg(numbers));
        r->Record().HostPrice = Currency::FromInt(90000);
        r->Record().EmployeeName = QStringLiteral("王代表");
        r->Record().Earnestmoney = Currency::FromInt(earnest);
        r->Record().Freight = Currency::FromInt(freight);
        return std::shared_ptr<TDBVoucher>(r);
    };
    const QString tooLarge = QStringLiteral("首付(含费用) 过大。\r\n首付(含费用) 不能大于 主机价+费用");
    // There is no quiet flag here: each case is saved aloud, because the point is the text the
    // user sees.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<TDBVoucher>()> make;
        const char* view;
        QString refusal;  // empty: saved
    } cases[] = {
        {"delivery request priced 0", [&] { return request(0, 0); }, "Req_HostToCust", QStringLiteral("价格") + notValid},
        {"delivery request down payment -1", [&] { return request(90000, -1); }, "Req_HostToCust",
         QStringLiteral("首付金额") + notValid},
        {"delivery request down payment 0", [&] { return request(90000, 0); }, "Req_HostToCust", QString()},
        {"mortgage sale down payment 0", [&] { return sale(1, 0); }, "V_HostCustAgreement",
         QStringLiteral("首付(含费用)") + notValid},
        {"leasing sale down payment the whole price", [&] { return sale(5, 85000); }, "V_HostCustAgreement", tooLarge},
        {"mortgage sale down payment below the price", [&] { return sale(2, 84999); }, "V_HostCustAgreement", QString()},
        {"one-off sale without down payment", [&] { return sale(0, 0); }, "V_HostCustAgreement", QString()},
        {"instalment sale paid before the rows", [&] { return sale(3, 90000); }, "V_HostCustAgreement", QString()},
        {"mortgage loan not the price less the down payment", [&] { return loan(100000, 30000, 80000); },
         "V_HostMortgageAgreement", QStringLiteral("数据无效\r\n贷款金额 <> 车价-首付款，请检查金额")},
        {"mortgage loan the price less the down payment", [&] { return loan(100000, 20000, 80000); }, "V_HostMortgageAgreement",
         QString()},
        {"provider earnest money -1", [&] { return provider(-1, 0); }, "V_HostProviderAgreement",
         QStringLiteral("数据无效\r\n请确认 保证金 大于或等于零")},
        {"provider freight -1", [&] { return provider(0, -1); }, "V_HostProviderAgreement",
         QStringLiteral("数据无效\r\n请确认 运费 大于或等于零")},
        {"provider without earnest money or freight", [&] { return provider(0, 0); }, "V_HostProviderAgreement", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto document = c.make();
        const QString kept = QStringLiteral("%1 where SN=%2").arg(QLatin1String(c.view), conn->QuotedStr(document->GetSN()));
        // Cleared after the document is made, so nothing shown while its host was being received
        // can count as a message of the save.
        messages.clear();
        const HResult saved = document->GetSQLVoucherOP().Save(false);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(saved, S_OK) << U(conn->GetLastError()) << U(Texts().join(QStringLiteral(" | ")));
            EXPECT_EQ(CountRows(kept), 1);
            continue;
        }
        EXPECT_EQ(saved, S_FALSE);
        // Comparing the whole list checks the wording and also that nothing else was shown.
        EXPECT_EQ(Texts(), QStringList{c.refusal});
        EXPECT_EQ(CountRows(kept), 0) << "nothing kept";
    }

    // An edit that moves a stored one-off sale onto a financed page with its
    // old (empty) down payment writes the page: the limit holds.
    auto oneOff = sale(0, 0);
    ASSERT_EQ(oneOff->GetSQLVoucherOP().Save(), S_OK);
    // Only the page is changed, from 0 to 4, and the down payment stays at the stored 0. Writing
    // one of the related fields is enough to have the rule tested, so a value that was valid on
    // the old page is refused on the new one.
    std::dynamic_pointer_cast<TAdVHostCustAgreementElement>(oneOff)->Record().PayStyleEx = 4;
    messages.clear();
    EXPECT_EQ(oneOff->GetSQLVoucherOP().Save(false), S_FALSE);
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("首付(含费用)") + notValid});
}

} // namespace

// Documents held by two programs on one book file. After another program
// edited a receipt, a delivery note, a customer agreement, money received, a
// mortgage agreement or a bank deduction, this program's 复核 and 作废 from
// its older copy (the commands of the document's page) are refused with the
// change message and change nothing; read again, they act. What a void gives
// back or undoes is what the stored rows say, whatever the copy shows. A
// document split from a prepayment or from pre-received money that another
// program voided is not stored, and a number a live document of the kind has
// is refused on every path that saves one.
#include <QAction>
#include <QMenu>
#include <atomic>

#include "core/ViewElement.h"
#include "financing/MortgageFixture.h"
#include "hosts/AdvHostPayMoneyElement.h"
#include "hosts/PrePaidConvert.h"
#include "hosts/PrepaidElement.h"
#include "product/TavVoucherKinds.h"
#include "sales/AdvHostCustAgreementElement.h"
#include "sales/AdvHostReceiveMoneyElement.h"
#include "sales/HostCustAgreementConvert.h"
#include "sales/HostReceiveMoneyConvert.h"
#include "sales/PreReceivedConvert.h"
#include "sales/PreReceivedElement.h"
#include "sales/PreReceivedRegistration.h"
#include "sales/PreReceivedSplit.h"
#include "sales/AdvHostJournalAccountElement.h"
#include "sales/AdvHostLeasingReceivedElement.h"
#include "support/RecordingConn.h"
#include "support/TestText.h"
#include "support/TsqlCapture.h"
#include "support/PageCommand.h"

namespace {

// Compared as the whole message list, so a match also proves that no question or second message
// was shown.
const QString kChanged = QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!");
// The command texts handed to ChoosePageCommand, access key included. The first test also compares
// against kRecheck to decide which status it expects afterwards.
const QString kRecheck = QStringLiteral("复核(&K)");
const QString kVoid = QStringLiteral("作废(&D)");

// Builds documents on this program's book, lets a second program change them through its own book,
// then acts on the older copy. The makers below return elements that stay in memory as that copy,
// ReadIn loads the same row for the other program, and Stored asks the database directly. Keeping
// these three views apart lets a test tell what was written from what an element merely shows.
class StaleActionsTest : public MortgageMoneyFixture {
protected:
    // Milliseconds added to the base time; it grows with each reading of the clock, so two
    // readings never give the same moment.
    std::atomic<qint64> ticks{0};

    void SetUp() override
    {
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // asked for before going on with a half-built fixture.
        MortgageMoneyFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterPreReceived();
        // Every write gets a moment of its own, as on a real clock.
        const QDateTime base(QDate(2024, 6, 17), QTime(9, 0));
        // The first reading gives 09:00:00.001, the second 09:00:00.002. Without the step, an edit
        // made right after the first save could carry the same time as that save.
        TProgramClock::SetSource([this, base] { return base.addMSecs(++ticks); });
        // Questions are answered yes, so a command that gets as far as asking goes through. A
        // refusal therefore has to come from the program and not from the answer.
        answer = MsgBox::IdYes;
    }

    // ---- The kinds the two programs hold ----
    struct Kind {
        // Used in the trace text of a failing case.
        const char* name;
        // Tells ReadIn which element class to create for the other program's copy.
        QUuid kind;
        // The view Stored reads the document's row from.
        const char* view;
        // Stores a document of the kind for the given serial and hands back this program's copy.
        // The fixture is passed in because Kinds is static. A failed save in here is recorded but
        // does not stop the test, so the caller still checks the pointer and its id.
        std::function<std::shared_ptr<TRaveltoVoucher>(StaleActionsTest&, const QString& serial)> make;
    };
    // Each entry builds all it depends on from the serial alone, so the same entry can be run
    // repeatedly as long as the serial is new.
    static QList<Kind> Kinds()
    {
        return {
            {"主机入库单", TavKinds::HostInStorage, "V_HostInStorage",
             [](StaleActionsTest& t, const QString& serial) -> std::shared_ptr<TRaveltoVoucher> {
                 // The receipt is itself the document under test, so no host is received
                 // beforehand as the delivery note, customer agreement and money received need.
                 auto receipt = t.NewReceipt(serial);
                 EXPECT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
                 return receipt;
             }},
            {"主机交车单", TavKinds::HostToCust, "V_HostToCust",
             [](StaleActionsTest& t, const QString& serial) -> std::shared_ptr<TRaveltoVoucher> {
                 auto note = t.NewNote(t.Receive(serial));
                 EXPECT_EQ(note->GetSQLVoucherOP().Save(), S_OK);
                 return note;
             }},
            {"主机客户合同", TavKinds::HostCustAgreement, "V_HostCustAgreement",
             [](StaleActionsTest& t, const QString& serial) -> std::shared_ptr<TRaveltoVoucher> {
                 auto agreement = t.CustAgreement(t.Receive(serial));
                 EXPECT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK);
                 return agreement;
             }},
            {"主机收款单", TavKinds::HostReceiveMoney, "V_HostReceiveMoney",
             [](StaleActionsTest& t, const QString& serial) -> std::shared_ptr<TRaveltoVoucher> {
                 auto money = t.MoneyReceived(t.Receive(serial), Currency::FromInt(5000));
                 EXPECT_EQ(money->GetSQLVoucherOP().Save(), S_OK);
                 return money;
             }},
            {"融资合同", TavKinds::HostMortgageAgreement, "V_HostMortgageAgreement",
             [](StaleActionsTest& t, const QString& serial) -> std::shared_ptr<TRaveltoVoucher> {
                 std::shared_ptr<TAdvHostMortgageAgreementElement> agreement;
                 // Financed hands the agreement back through its second argument, so there is no
                 // save here as in the other entries.
                 t.Financed(serial, &agreement);
                 return agreement;
             }},
            {"融资扣款单", TavKinds::HostMortgageReceiveMoney, "V_HostMortgageReceiveMoney",
             [](StaleActionsTest& t, const QString& serial) -> std::shared_ptr<TRaveltoVoucher> {
                 // A penalty of 100 and a company advance of 3000, so the deduction has amounts a
                 // void must take back from the host.
                 auto deduction = t.NextDeduction(t.Financed(serial), Currency::FromInt(100), Currency::FromInt(3000));
                 EXPECT_EQ(deduction->GetSQLVoucherOP().Save(), S_OK);
                 return deduction;
             }},
        };
    }

    // Returned unsaved, so the caller decides when it is stored and can check the result.
    std::shared_ptr<TAdVHostCustAgreementElement> CustAgreement(const QUuid& host)
    {
        THostCustAgreementConvert convert(book);
        auto agreement = std::dynamic_pointer_cast<TAdVHostCustAgreementElement>(convert.CreateNew());
        // The number comes from eight characters of the host's id, so two agreements for one host
        // would get the same number.
        agreement->SetSN(QStringLiteral("HT-") + GUIDToString(host).mid(1, 8));
        agreement->Prem().VrDate = QDateTime(today, QTime(0, 0));
        auto& r = agreement->Record();
        r.Host_IID = host;
        r.SalePlace_IID = salePlace;
        r.Cust_IID = person;
        r.HostPrice = Currency::FromInt(100000);
        r.EmployeeName = QStringLiteral("王经理");
        r.PayStyleEx = 0;
        r.BeforeDate = QDateTime(today.addDays(30), QTime(0, 0));
        return agreement;
    }
    // Returned unsaved, like the customer agreement, with the payment going to the fixture's
    // account.
    std::shared_ptr<TAdvHostReceiveMoneyElement> MoneyReceived(const QUuid& host, Currency amount)
    {
        THostReceiveMoneyConvert convert(book);
        auto money = std::dynamic_pointer_cast<TAdvHostReceiveMoneyElement>(convert.CreateNew());
        // Taken from a new id and not from the host's, because one host can receive money several
        // times within a test.
        money->SetSN(QStringLiteral("SK-") + GUIDToString(NewGUID()).mid(1, 8));
        money->Prem().VrDate = QDateTime(today, QTime(0, 0));
        auto& r = money->Record();
        r.Host_IID = host;
        r.SalePlace_IID = salePlace;
        r.Cust_IID = person;
        r.CapitalAccount_IID = account;
        r.PayStyle = QStringLiteral("现金");
        r.Amount = amount;
        r.BankName = QStringLiteral("提机款");
        return money;
    }
    // The document as another program reads it from the book.
    static std::shared_ptr<TRaveltoVoucher> ReadIn(const QUuid& kind, const QUuid& id, const Ref<IInterface>& in)
    {
        auto document = std::dynamic_pointer_cast<TRaveltoVoucher>(TTavVoucherClasses::NewRowElement(kind));
        EXPECT_TRUE(document);
        if (!document)
            return nullptr;
        // Book and id have to be set before Synchronize, which needs them to know where to read
        // and which row.
        document->SetAccountBook(in);
        document->SetIID(id);
        EXPECT_EQ(query<ISynchronizationAble>(document->SelfRef())->Synchronize(0, nullptr), S_OK);
        return document;
    }
    // Goes through this program's connection to the view and past the elements, so it shows what
    // either program has written. The column and view names are put into the statement as they
    // are; the id is formatted by the connection.
    QVariant Stored(const QString& view, const QString& column, const QUuid& id)
    {
        return Value(QStringLiteral("select %1 from %2 where IID=%3").arg(column, view, conn->GuidToSql(id)));
    }
    // A live prepayment or pre-received money of `amount`, stored as its form stores it.
    std::shared_ptr<TPrepaidElement> Prepaid(Currency amount)
    {
        TPrePaidConvert convert(book);
        auto prepaid = std::dynamic_pointer_cast<TPrepaidElement>(convert.CreateNew());
        // A number from a new id, so several prepayments in one test do not collide. Tests that
        // want a taken number set it themselves.
        prepaid->SetSN(QStringLiteral("YF-") + GUIDToString(NewGUID()).mid(1, 8));
        prepaid->Record().Provider_IID = provider;
        prepaid->Record().CapitalAccount_IID = account;
        prepaid->Record().PayStyle = QStringLiteral("现金");
        prepaid->Record().TotalAmount = amount;
        EXPECT_EQ(prepaid->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
        return prepaid;
    }
    std::shared_ptr<TPreReceivedElement> PreReceived(Currency amount)
    {
        TPreReceivedConvert convert(book);
        auto money = std::dynamic_pointer_cast<TPreReceivedElement>(convert.CreateNew());
        // Random for the same reason as the prepayment's number.
        money->SetSN(QStringLiteral("YS-") + GUIDToString(NewGUID()).mid(1, 8));
        money->Record().SalePlace_IID = salePlace;
        money->Record().Cust_IID = person;
        money->Record().CapitalAccount_IID = account;
        money->Record().PayStyle = QStringLiteral("现金");
        money->Record().TotalAmount = amount;
        EXPECT_EQ(money->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
        return money;
    }
    // A payment of the host prepared from the prepayment, as the split prepares it.
    std::shared_ptr<TAdvHostPayMoneyElement> PaymentFrom(TPrepaidElement& prepaid, const QUuid& host, Currency amount)
    {
        // The payment is only prepared here; storing it, and taking its amount off the prepayment,
        // is left to SplitInto.
        auto payment = std::make_shared<TAdvHostPayMoneyElement>();
        payment->SetAccountBook(prepaid.GetAccountBook());
        payment->InitNew();
        prepaid.PreparePayment(*payment);
        // Host and amount are set after PreparePayment, so they hold whatever it filled in.
        payment->Record().Host_IID = host;
        payment->Record().Amount = amount;
        return payment;
    }
    // Money received for the host prepared from the pre-received money, as its split prepares it.
    std::shared_ptr<TRaveltoVoucher> ReceiptFrom(TPreReceivedElement& source, const QUuid& host, Currency amount)
    {
        // Prepare is asked for by kind and can make other documents as well, hence the cast to get
        // at the record of a receipt.
        auto receipt = std::dynamic_pointer_cast<TAdvHostReceiveMoneyElement>(
            TPreReceivedSplit::Prepare(source, TavKinds::HostReceiveMoney));
        EXPECT_TRUE(receipt);
        if (!receipt)
            return nullptr;
        receipt->Record().Host_IID = host;
        receipt->Record().Amount = amount;
        return receipt;
    }
};

} // namespace

TEST_F(StaleActionsTest, ARecheckOrVoidFromACopyAnotherProgramEditedIsRefusedAndChangesNothing)
{
    // A second program with its own book and connection on the same data; its saves reach this
    // program's elements only when they are read again.
    auto other = OtherProgram();
    ASSERT_TRUE(other->book);
    // Gives each pairing of kind and command its own serial, from ST-1 to ST-12 for six kinds and
    // two commands.
    int n = 0;
    for (const Kind& k : Kinds())
        for (const QString& command : {kRecheck, kVoid}) {
            SCOPED_TRACE(U(QString::fromUtf8(k.name) + QLatin1Char(' ') + command));
            // Made anew for each command, because a recheck or void that succeeds at the end of
            // the round changes the document's status.
            auto mine = k.make(*this, QStringLiteral("ST-%1").arg(++n));
            ASSERT_TRUE(mine && !mine->GetIID().isNull());
            const QUuid id = mine->GetIID();
            const QString view = QLatin1String(k.view);
            // Another program reads the document and edits it.
            auto theirs = ReadIn(k.kind, id, other->book);
            ASSERT_TRUE(theirs);
            // A changed comment is enough to make the other copy old: no amount or status has to
            // differ for the refusal.
            theirs->Prem().Comments = QStringLiteral("另一台改过");
            ASSERT_EQ(theirs->GetSQLVoucherOP().Save(), S_OK) << U(other->conn->GetLastError());

            // This program's page still shows the older copy.
            messages.clear();
            // True says only that the page offers the command and it was chosen; whether it did
            // anything is read from the messages and the rows.
            ASSERT_TRUE(ChoosePageCommand(*mine, command)) << "the page offers the command";
            EXPECT_EQ(Texts(), QStringList{kChanged}) << "refused before the user is asked";
            // Four places have to be untouched: the stored status, the other program's comment,
            // the status in memory, and both logs. A command that wrote its log entry before
            // finding the change would be caught by the last two checks.
            EXPECT_EQ(Stored(view, QStringLiteral("Status"), id).toInt(), VoucherStatus::Posted);
            EXPECT_EQ(U(Stored(view, QStringLiteral("Comments"), id).toString()), U(QStringLiteral("另一台改过")));
            EXPECT_EQ(mine->GetStatus(), VoucherStatus::Posted);
            EXPECT_EQ(CountRows(QStringLiteral("LRecheckLog where VIID=") + conn->GuidToSql(id)), 0);
            EXPECT_EQ(CountRows(QStringLiteral("LInValidLog where VIID=") + conn->GuidToSql(id)), 0);

            // Read again, the same command acts on what the user now sees.
            ASSERT_EQ(query<ISynchronizationAble>(mine->SelfRef())->Synchronize(0, nullptr), S_OK);
            messages.clear();
            ASSERT_TRUE(ChoosePageCommand(*mine, command));
            // The document was posted, so a recheck leads to Rechecked and a void to
            // InvalidPosted.
            const int done = command == kRecheck ? VoucherStatus::Rechecked : VoucherStatus::InvalidPosted;
            EXPECT_EQ(Stored(view, QStringLiteral("Status"), id).toInt(), done) << U(Texts().join('\n'));
            EXPECT_EQ(mine->GetStatus(), done);
        }
}

TEST_F(StaleActionsTest, AVoidUndoesWhatTheStoredDeductionSaysNotWhatTheCopyShows)
{
    const QUuid host = Financed(QStringLiteral("SD-1"));
    // The first deduction carries no penalty or advance, so the totals asserted below come from
    // the second alone: 100 and 3000.
    auto first = NextDeduction(host);
    ASSERT_EQ(first->GetSQLVoucherOP().Save(), S_OK);
    auto second = NextDeduction(host, Currency::FromInt(100), Currency::FromInt(3000));
    ASSERT_EQ(second->GetSQLVoucherOP().Save(), S_OK);
    ASSERT_EQ(Back(host)->GetBackForfeitTotal(), Currency::FromInt(100));
    ASSERT_EQ(Back(host)->GetLeasingTotal(), Currency::FromInt(3000));

    // Another program takes the penalty and the company's advance out of period 2.
    auto other = OtherProgram();
    ASSERT_TRUE(other->book);
    auto theirs = std::dynamic_pointer_cast<TAdvHostMortgageReceiveMoneyElement>(
        ReadIn(TavKinds::HostMortgageReceiveMoney, second->GetIID(), other->book));
    ASSERT_TRUE(theirs);
    // The save that follows takes these amounts out of the host's totals as well, which is why the
    // totals are expected to be zero although the void is refused.
    theirs->Record().Forfeit = Currency();
    theirs->Record().Leasing = Currency();
    theirs->Record().MoneySource = 0;
    ASSERT_EQ(theirs->GetSQLVoucherOP().Save(), S_OK) << U(other->conn->GetLastError());

    // This program's copy still shows them: its void is refused, the host keeps no penalty or advance.
    messages.clear();
    ASSERT_TRUE(ChoosePageCommand(*second, kVoid));
    EXPECT_EQ(Texts(), QStringList{kChanged});
    auto back = Back(host);
    // Still 2: the refused void has not stepped the host back to period 1.
    EXPECT_EQ(back->GetBackPeriodIndex(), 2);
    EXPECT_EQ(back->GetBackForfeitTotal(), Currency());
    EXPECT_EQ(back->GetLeasingTotal(), Currency());
    EXPECT_EQ(back->GetLeasingCnt(), 0);

    // A copy that shows amounts its stored row does not have (never saved
    // so) voids what is stored: nothing of the amounts in memory reaches the host.
    ASSERT_EQ(query<ISynchronizationAble>(second->SelfRef())->Synchronize(0, nullptr), S_OK);
    // Had the void subtracted these, the host's totals would end at -999 and -5000 instead of
    // zero.
    second->Record().Forfeit = Currency::FromInt(999);
    second->Record().Leasing = Currency::FromInt(5000);
    second->Record().Principay = Currency::FromInt(1);
    messages.clear();
    ASSERT_TRUE(ChoosePageCommand(*second, kVoid));
    EXPECT_EQ(Stored(QStringLiteral("V_HostMortgageReceiveMoney"), QStringLiteral("Status"), second->GetIID()).toInt(),
              VoucherStatus::InvalidPosted)
        << U(Texts().join('\n'));
    // Fetched again, since the earlier object was taken before the void.
    back = Back(host);
    EXPECT_EQ(back->GetBackPeriodIndex(), 1);
    EXPECT_EQ(back->GetBackForfeitTotal(), Currency());
    EXPECT_EQ(back->GetLeasingTotal(), Currency());
    EXPECT_EQ(back->GetLeasingCnt(), 0);
    // With period 2 undone, what has been paid back is exactly the first deduction's principal and
    // interest. The 1 put into the copy's principal would leave a different total.
    EXPECT_EQ(back->GetBackPrincipayTotal(), first->GetPrincipay());
    EXPECT_EQ(back->GetBackInterestTotal(), first->GetInterest());
}

TEST_F(StaleActionsTest, WhatAVoidGivesBackIsTheStoredAmount)
{
    const QUuid host = Receive(QStringLiteral("GB-1"));
    struct Case {
        const char* name;
        // Makes the split document; answers it and the remainder's view and row.
        std::function<std::shared_ptr<TRaveltoVoucher>(QString& view, QUuid& source)> split;
    } cases[] = {
        {"a payment split from a prepayment",
         [&](QString& view, QUuid& source) -> std::shared_ptr<TRaveltoVoucher> {
             // 4000 split from 10000 leaves 6000, the remainder checked before the void; the
             // pre-received case uses the same amounts.
             auto prepaid = Prepaid(Currency::FromInt(10000));
             auto payment = PaymentFrom(*prepaid, host, Currency::FromInt(4000));
             EXPECT_EQ(prepaid->SplitInto(*payment, true), S_OK) << U(conn->GetLastError());
             view = QStringLiteral("V_Prepaid");
             // The id of the prepayment and not of the payment: the remainder to watch is kept on
             // the source.
             source = prepaid->GetIID();
             return payment;
         }},
        {"money received split from pre-received money",
         [&](QString& view, QUuid& source) -> std::shared_ptr<TRaveltoVoucher> {
             auto money = PreReceived(Currency::FromInt(10000));
             auto receipt = ReceiptFrom(*money, host, Currency::FromInt(4000));
             // Save puts its reason here when it refuses, which the failure output then shows.
             QString refusal;
             EXPECT_EQ(TPreReceivedSplit::Save(*money, *receipt, refusal), S_OK) << U(refusal);
             view = QStringLiteral("V_PreReceived");
             source = money->GetIID();
             return receipt;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString view;
        QUuid source;
        auto document = c.split(view, source);
        // The split lambdas only record their failures, so the result is checked before it is
        // used.
        ASSERT_TRUE(document && !document->GetIID().isNull());
        EXPECT_EQ(FieldValue::ToCurrency(Stored(view, QStringLiteral("RemainAmount"), source)), Currency::FromInt(6000));
        // The copy in memory shows another amount than was stored; the void gives back what was.
        if (auto payment = std::dynamic_pointer_cast<THostPayMoneyElement>(document))
            payment->Record().Amount = Currency::FromInt(9000);
        // Just one of the two casts succeeds in a case, so the amount is changed on whichever
        // document was split off.
        if (auto receipt = std::dynamic_pointer_cast<THostReceiveMoneyElement>(document))
            receipt->Record().Amount = Currency::FromInt(9000);
        messages.clear();
        ASSERT_TRUE(ChoosePageCommand(*document, kVoid));
        // Voided statuses are below zero; which one it is does not matter here.
        EXPECT_LT(document->GetStatus(), 0) << U(Texts().join('\n'));
        // The stored 4000 goes back onto 6000. Giving back the copy's 9000 would make it 15000.
        EXPECT_EQ(FieldValue::ToCurrency(Stored(view, QStringLiteral("RemainAmount"), source)), Currency::FromInt(10000));
    }
}

TEST_F(StaleActionsTest, NothingIsSplitFromMoneyAnotherProgramVoided)
{
    const QUuid host = Receive(QStringLiteral("SV-1"));
    auto other = OtherProgram();
    ASSERT_TRUE(other->book);
    struct Case {
        const char* name;
        QUuid kind;
        const char* view;       // of the source
        // Expected to hold no rows at all afterwards, which works because nothing else in this
        // test stores a payment or money received.
        const char* made;       // the view of what is split off
        // Stores the money to split from; this program's element stays the older copy once the
        // other program voids the row.
        std::function<std::shared_ptr<TRaveltoVoucher>()> source;
        // Attempts the split from that older copy and returns the result code, so both kinds go
        // through the same checks.
        std::function<HResult(TRaveltoVoucher& source)> split;
    } cases[] = {
        {"a prepayment", TavKinds::Prepaid, "V_Prepaid", "V_HostPayMoney",
         [&] { return std::static_pointer_cast<TRaveltoVoucher>(Prepaid(Currency::FromInt(10000))); },
         [&](TRaveltoVoucher& source) {
             // The reference cast throws on a wrong kind, so a mismatched case cannot go on
             // quietly.
             auto& prepaid = dynamic_cast<TPrepaidElement&>(source);
             // The temporary payment lives until the full expression ends, so it is still there
             // throughout SplitInto.
             return prepaid.SplitInto(*PaymentFrom(prepaid, host, Currency::FromInt(3000)));
         }},
        {"pre-received money", TavKinds::PreReceived, "V_PreReceived", "V_HostReceiveMoney",
         [&] { return std::static_pointer_cast<TRaveltoVoucher>(PreReceived(Currency::FromInt(10000))); },
         [&](TRaveltoVoucher& source) {
             auto& money = dynamic_cast<TPreReceivedElement&>(source);
             QString refusal;
             return TPreReceivedSplit::Save(money, *ReceiptFrom(money, host, Currency::FromInt(3000)), refusal);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mine = c.source();
        ASSERT_TRUE(mine);
        auto theirs = ReadIn(c.kind, mine->GetIID(), other->book);
        ASSERT_TRUE(theirs);
        // Voids directly through the voucher operation and not through the page, since the other
        // program only has to change the row.
        ASSERT_EQ(theirs->GetSQLVoucherOP().InValid(true), S_OK) << U(other->conn->GetLastError());
        // Taken before the attempt and compared afterwards, so the check does not depend on what
        // the host was already paid.
        const Currency paid = book->GetHost(host)->GetPaidAmount();
        messages.clear();
        // S_FALSE is a success code in COM terms, so a refusal is told from a completed split only
        // by comparing the exact value.
        EXPECT_EQ(c.split(*mine), S_FALSE);
        EXPECT_EQ(Texts(), QStringList{kChanged});
        EXPECT_EQ(FieldValue::ToCurrency(Stored(QLatin1String(c.view), QStringLiteral("RemainAmount"), mine->GetIID())),
                  Currency::FromInt(10000))
            << "the voided money keeps what is left";
        EXPECT_EQ(CountRows(QLatin1String(c.made)), 0);
        // The host is asked for again, so a payment that slipped through would appear in its paid
        // amount.
        EXPECT_EQ(book->GetHost(host)->GetPaidAmount(), paid);
    }
}

TEST_F(StaleActionsTest, ANumberALiveDocumentHasIsRefusedOnEveryPathThatSavesOne)
{
    const QUuid host = Receive(QStringLiteral("NO-1"));
    auto prepaid = Prepaid(Currency::FromInt(10000));
    auto money = PreReceived(Currency::FromInt(10000));
    // The first split of each takes its source's number.
    auto firstPayment = PaymentFrom(*prepaid, host, Currency::FromInt(1000));
    ASSERT_EQ(prepaid->SplitInto(*firstPayment, true), S_OK) << U(conn->GetLastError());
    // Pins the setup the cases rely on: the prepayment's number now also belongs to a live
    // payment.
    ASSERT_EQ(firstPayment->GetSN(), prepaid->GetSN());
    QString refusal;
    auto firstReceipt = ReceiptFrom(*money, host, Currency::FromInt(1000));
    ASSERT_EQ(TPreReceivedSplit::Save(*money, *firstReceipt, refusal), S_OK) << U(refusal);
    // The same for the pre-received money, whose number is now used by a live receipt.
    ASSERT_EQ(firstReceipt->GetSN(), money->GetSN());

    struct Case {
        const char* path;
        const char* view;
        // The taken number, used both to count rows and in the expected message.
        QString number;
        // The kind named in the refusal: that of the document being saved, not of the source it is
        // split from.
        QString kindName;
        // Tries to save under the taken number and returns the result code; each path has its own
        // way of getting there.
        std::function<HResult()> save;
    } cases[] = {
        {"a second split of the prepayment", "V_HostPayMoney", prepaid->GetSN(), QStringLiteral("主机付款单"),
         [&] {
             // The form proposes a free number; the user types the taken one over it.
             auto payment = PaymentFrom(*prepaid, host, Currency::FromInt(1000));
             payment->SetSN(prepaid->GetSN());
             return prepaid->SplitInto(*payment);
         }},
        {"a second split of the pre-received money", "V_HostReceiveMoney", money->GetSN(), QStringLiteral("主机收款单"),
         [&] { return TPreReceivedSplit::Save(*money, *ReceiptFrom(*money, host, Currency::FromInt(1000)), refusal); }},
        {"a new payment saved by itself", "V_HostPayMoney", prepaid->GetSN(), QStringLiteral("主机付款单"),
         [&] {
             // Built without a prepayment, so this save does not pass through SplitInto and the
             // number has to be checked on the plain save too.
             auto payment = std::make_shared<TAdvHostPayMoneyElement>();
             payment->SetAccountBook(book);
             payment->InitNew();
             payment->SetSN(prepaid->GetSN());
             payment->Record().Host_IID = host;
             payment->Record().Provider_IID = provider;
             payment->Record().Amount = Currency::FromInt(500);
             return payment->GetSQLVoucherOP().Save(false);
         }},
        {"an edit giving money received a taken number", "V_HostReceiveMoney", money->GetSN(), QStringLiteral("主机收款单"),
         [&] {
             // Stored first under its own number and changed afterwards, so the refused save is an
             // update of an existing row and not an insert.
             auto other = MoneyReceived(host, Currency::FromInt(700));
             EXPECT_EQ(other->GetSQLVoucherOP().Save(), S_OK);
             other->SetSN(money->GetSN());
             return other->GetSQLVoucherOP().Save(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Counts by number and not over the whole view, because the edit case stores one more
        // receipt under a number of its own.
        const int before = CountRows(QStringLiteral("%1 where SN=%2").arg(QLatin1String(c.view), conn->QuotedStr(c.number)));
        // Both remainders are recorded in each case, though a path touches at most one source, so
        // a deduction from the wrong one would also show.
        const Currency prepaidLeft = FieldValue::ToCurrency(Stored(QStringLiteral("V_Prepaid"), QStringLiteral("RemainAmount"), prepaid->GetIID()));
        const Currency moneyLeft = FieldValue::ToCurrency(Stored(QStringLiteral("V_PreReceived"), QStringLiteral("RemainAmount"), money->GetIID()));
        messages.clear();
        EXPECT_EQ(c.save(), S_FALSE);
        // The exact text, filled with the number and the kind, as the only message.
        EXPECT_EQ(Texts(), QStringList{QStringLiteral("单据编号 %1 已被其它%2使用,该单据没有保存。").arg(c.number, c.kindName)});
        EXPECT_EQ(CountRows(QStringLiteral("%1 where SN=%2").arg(QLatin1String(c.view), conn->QuotedStr(c.number))), before);
        EXPECT_EQ(FieldValue::ToCurrency(Stored(QStringLiteral("V_Prepaid"), QStringLiteral("RemainAmount"), prepaid->GetIID())), prepaidLeft);
        EXPECT_EQ(FieldValue::ToCurrency(Stored(QStringLiteral("V_PreReceived"), QStringLiteral("RemainAmount"), money->GetIID())), moneyLeft);
    }
    // With a number of its own the next split goes through.
    auto next = PaymentFrom(*prepaid, host, Currency::FromInt(1000));
    // The suffix makes the number differ from the one the first payment holds.
    next->SetSN(prepaid->GetSN() + QStringLiteral("-2"));
    EXPECT_EQ(prepaid->SplitInto(*next, true), S_OK);
    // 10000 less the first split's 1000 and this one's 1000. The refused splits in between took
    // nothing, or the remainder would be lower.
    EXPECT_EQ(FieldValue::ToCurrency(Stored(QStringLiteral("V_Prepaid"), QStringLiteral("RemainAmount"), prepaid->GetIID())),
              Currency::FromInt(8000));
}

// Runs without the fixture or a database file: the recording connection supplies the SQL Server
// dialect, and only the text of the void statements is examined. This covers the wording for that
// server, while the tests above check the effect on stored rows.
TEST(StaleActionStatements, WhatAVoidGivesBackOrUndoesIsReadFromTheStoredRowInTransactSql)
{
    auto conn = std::make_shared<RecordingConn>(TSqlDialect::SqlServer());
    auto book = std::make_shared<TTavAccountBookElement>();
    book->SetDataConn(conn);
    // A generic lambda, as the five documents have different element classes. Each gets the book
    // first, then InitNew, and then an id and a number of its own over whatever InitNew set.
    const auto prepared = [&book](auto document) {
        document->SetAccountBook(book);
        document->InitNew();
        document->SetIID(NewGUID());
        // The apostrophe makes the number one that has to be escaped inside an SQL string.
        document->SetSN(QStringLiteral("作废'1"));
        return document;
    };
    // The raw value counts ten-thousandths, so 12345678 is 1234.5678. So unusual an amount can be
    // searched for in the statements without matching something else by chance.
    const Currency odd = Currency::FromRaw(12345678);  // 1234.5678, in no stored row
    auto deduction = prepared(std::make_shared<TAdvHostMortgageReceiveMoneyElement>());
    deduction->Record().Host_IID = NewGUID();
    // A void that counted back from the copy would set period 6, which the last check looks for.
    deduction->Record().PeriodIndex = 7;
    deduction->Record().Forfeit = odd;
    deduction->Record().Leasing = odd;
    auto receipt = prepared(std::make_shared<TAdvHostReceiveMoneyElement>());
    auto repayment = prepared(std::make_shared<TAdvHostLeasingReceivedElement>());
    auto voucher = prepared(std::make_shared<TAdvHostJournalAccountElement>());
    // All three point at one pre-received money, so each has a source to give its amount back to.
    receipt->Record().VPreReceiveIID = repayment->Record().VPreReceiveIID = voucher->Record().VPreReceiveIID = NewGUID();
    receipt->Record().Amount = repayment->Record().Amount = voucher->Record().Amount = odd;
    auto payment = prepared(std::make_shared<TAdvHostPayMoneyElement>());
    // The payment's source is a prepayment and not pre-received money, hence the separate field.
    payment->Record().VPrePaidIID = NewGUID();
    payment->Record().Amount = odd;
    payment->SetStatus(VoucherStatus::Posted);
    const struct {
        const char* what;
        QString text;
        QString stored;  // the stored row the amounts come from
    } cases[] = {
        {"a deduction", deduction->GetInValidSql(), QStringLiteral("From V_HostMortgageReceiveMoney where IID=")},
        {"money received", receipt->GetInValidSql(), QStringLiteral("(select Amount From V_HostReceiveMoney where IID=")},
        {"an advance repayment", repayment->GetInValidSql(), QStringLiteral("(select Amount From V_HostLeasingReceived where IID=")},
        {"a fund voucher", voucher->GetInValidSql(), QStringLiteral("(select Amount From V_HostJournalAccount where IID=")},
        {"a payment", payment->GetInValidSql(), QStringLiteral("(select Amount From V_HostPayMoney where IID=")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeepTsql(c.text);
        // Each statement must take the amounts from the row in the document's own view, selected
        // by id.
        EXPECT_TRUE(c.text.contains(c.stored)) << U(c.text);
        // No amount of the copy is moved (the payment's note only names it).
        if (QLatin1String(c.what) != QLatin1String("a payment"))
            EXPECT_FALSE(c.text.contains(QStringLiteral("1234.5678"))) << U(c.text);
        else
            EXPECT_FALSE(c.text.contains(QStringLiteral("RemainAmount+1234.5678"))) << U(c.text);
    }
    // The copy says period 7, so 6 in the text would mean that the new period had been worked out
    // from memory.
    EXPECT_FALSE(deduction->GetInValidSql().contains(QStringLiteral("BackPeriodIndex=6"))) << "the period is the stored one";
    book->UnLoad();
}

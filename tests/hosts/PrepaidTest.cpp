// The prepayment to a provider on a real book: splitting it into payments
// one host at a time lowers what is left in the same batch and only while it
// covers the payment (also when a second program splits the same
// prepayment), voiding such a payment gives the amount back, a prepayment
// with anything split off cannot be voided, its card, its lists and its
// menu, the payment form kept open when another program's split leaves too
// little for its amount, and the remainder statements of each engine.
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <utility>

#include "core/OrvikDataView.h"
#include "data/SqliteDataConn.h"
#include "data/SqlDialect.h"
#include "grid/MoneyEdit.h"
#include "hosts/FmHostPayMoney.h"
#include "hosts/FmPrepaid.h"
#include "hosts/HostFormBoxes.h"
#include "hosts/PayStylePages.h"
#include "hosts/PrePaidConvert.h"
#include "hosts/PrepaidHostPayMoney.h"
#include "hosts/PrepaidManager.h"
#include "hosts/PrepaidRemainSql.h"
#include "hosts/ProviderFixture.h"
#include "hosts/SpliteAblePrepaid.h"
#include "product/TavVoucherKinds.h"
#include "support/BeforeTheStore.h"
#include "support/RecordingConn.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/FixtureWrites.h"

namespace {

// Runs the prepayment elements, their lists, menu and forms against a stored book and checks the
// outcome mostly by reading the tables back. Split only prepares a payment in memory; SplitInto is
// what stores it and takes its amount from the prepayment, so a test can change the number, host
// or amount in between. StoredRemain then reads the remainder from the data base, which can differ
// from the Record of an element read earlier. Tests with a second desk give it a connection and a
// book object of its own, and close both at the end.
class PrepaidTest : public ProviderFixture {
protected:
    // Holds a fresh id until SetUp replaces it with the received host, the one Split pays for when
    // no other is named.
    QUuid host = NewGUID();

    void SetUp() override
    {
        ProviderFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check
        // Receive would run on a fixture that is half set up.
        if (HasFatalFailure())
            return;
        host = Receive(QStringLiteral("YF-H1"));
    }
    // A payment prepared from the prepayment for the host, as the split prepares it.
    std::shared_ptr<TAdvHostPayMoneyElement> Split(TPrepaidElement& prepaid, Currency amount,
                                                   const QUuid& forHost = QUuid())
    {
        // The host and amount are written after PreparePayment so that they stand whatever it
        // filled in. Nothing is stored here, and an amount that must be refused passes through
        // unchanged for SplitInto to judge.
        auto payment = std::make_shared<TAdvHostPayMoneyElement>();
        payment->SetAccountBook(prepaid.GetAccountBook());
        payment->InitNew();
        prepaid.PreparePayment(*payment);
        payment->Record().Host_IID = forHost.isNull() ? host : forHost;
        payment->Record().Amount = amount;
        return payment;
    }
    Currency StoredRemain(const QUuid& prepaid)
    {
        // The value comes from the row through the fixture's connection, so it also shows what a
        // second connection has written.
        return FieldValue::ToCurrency(Scalar(QStringLiteral("select RemainAmount from V_Prepaid where IID=") + conn->GuidToSql(prepaid)));
    }
    // Logs the administrator in on `book` over `bookConn` (a second program
    // on the same book file).
    static void LogInOn(TTavAccountBookElement& book, const Ref<ISqlDataConn>& bookConn)
    {
        // The book gets its connection before the login. LoginUser fills in the account that Login
        // takes, and the assertion stops before Login if it did not succeed.
        book.SetDataConn(bookConn);
        Ref<IAccountElement> account;
        ASSERT_EQ(book.LoginUser(QStringLiteral("Administrator"), QStringLiteral("secret"), account), S_OK);
        book.Login(account, nullptr);
    }
    // A second program on the same book file, the administrator logged in.
    void OpenOtherDesk(Ref<ISqlDataConn>& otherConn, std::shared_ptr<TTavAccountBookElement>& other)
    {
        // Results go out through the parameters because ASSERT macros need a function returning
        // void. Callers wrap the call in ASSERT_NO_FATAL_FAILURE, since a failure here would not
        // stop them by itself.
        otherConn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(dir.filePath(QStringLiteral("registers.tav"))));
        ASSERT_TRUE(otherConn);
        other = std::make_shared<TTavAccountBookElement>();
        ASSERT_NO_FATAL_FAILURE(LogInOn(*other, otherConn));
    }
    std::shared_ptr<TAdvPrepaidElement> ReadPrepaid(const QUuid& iid, const Ref<IInterface>& in = nullptr)
    {
        // Without a second argument the fixture's own book reads the prepayment; passing another
        // book reads it as that desk sees it. The result is null when what was created is not a
        // TAdvPrepaidElement.
        TPrePaidConvert convert(in ? in : Ref<IInterface>(book));
        return std::dynamic_pointer_cast<TAdvPrepaidElement>(convert.CreateVoucher(iid));
    }
};

TEST_F(PrepaidTest, SplittingLowersWhatIsLeftInTheSameBatch)
{
    auto prepaid = SavedPrepaid(Money(100000));
    EXPECT_EQ(StoredRemain(prepaid->GetIID()), Money(100000)) << "saved with all of it left";
    auto first = Split(*prepaid, Money(30000));
    // 100000 less 30000 leaves 70000, and this payment is stored under the prepayment's own
    // number.
    ASSERT_EQ(prepaid->SplitInto(*first, true), S_OK) << conn->GetLastError().toStdString();
    const QUuid second = Receive(QStringLiteral("YF-H2"));
    auto next = Split(*prepaid, Money(20000), second);
    // The proposed number is kept so that it can be put back after the attempt with the taken one.
    const QString proposed = next->GetSN();
    EXPECT_NE(U(proposed), U(prepaid->GetSN())) << "the prepayment's number is the first payment's now";
    next->SetSN(prepaid->GetSN());
    EXPECT_EQ(prepaid->SplitInto(*next, true), S_FALSE) << "the save refuses a number a payment has";
    next->SetSN(proposed);
    ASSERT_EQ(prepaid->SplitInto(*next, true), S_OK);
    // 100000 - 30000 - 20000 = 50000. Had the attempt with the taken number lowered the remainder
    // as well, 30000 would be left here.
    EXPECT_EQ(StoredRemain(prepaid->GetIID()), Money(50000));
    EXPECT_EQ(prepaid->Record().RemainAmount, Money(50000)) << "the prepayment is read again";
    EXPECT_EQ(CountRows(QStringLiteral("V_HostPayMoney where VPrePaidIID=") + conn->GuidToSql(prepaid->GetIID())), 2);
    // Storing the payment also writes one log row under its id.
    EXPECT_EQ(CountRows(QStringLiteral("LNewLog where VIID=") + conn->GuidToSql(first->GetIID())), 1);
    EXPECT_EQ(U(Scalar(QStringLiteral("select SN from V_HostPayMoney where IID=") + conn->GuidToSql(first->GetIID())).toString()),
              U(prepaid->GetSN()));
    EXPECT_TRUE(Scalar(QStringLiteral("select Comments from V_Prepaid")).toString().contains(QStringLiteral("预付转收款")));
    auto host1 = book->GetHost(host);
    // Only the first payment counts for this host; the 20000 went to YF-H2.
    EXPECT_EQ(host1->GetPaidAmount(), Money(30000)) << "a split payment pays for its host";

    const QStringList card = prepaid->CardValues();
    // The card shows the total and what is left in units of ten thousand, so 100000 and 50000 read
    // 10万 and 5万.
    EXPECT_EQ(U(card[4]), U(QStringLiteral("10万->5万")));
    EXPECT_TRUE(card[8].contains(QStringLiteral("转收款清单")));
    // The link is the prepayment's own path plus a step that GetChild resolves to the list of its
    // payments.
    EXPECT_TRUE(card[8].contains(prepaid->GetHref() + QStringLiteral(".receivemoneys")));
    EXPECT_TRUE(card[9].contains(QStringLiteral("YF-H2"))) << "the card's table of the payments";
    EXPECT_TRUE(card[9].contains(QStringLiteral("YF-H1")));
}

TEST_F(PrepaidTest, ASplitThatIsNotCoveredOrNotAboveZeroIsRefusedAndChangesNothing)
{
    auto prepaid = SavedPrepaid(Money(100000));
    struct Case {
        qint64 amount;
        const char* message;
    };
    // 120000 is above the 100000 left, while zero and a negative amount share the other message.
    // The cases run on one prepayment, so each also relies on the ones before it having taken
    // nothing.
    const Case cases[] = {
        {120000, "不足以支付"},
        {0, "必须大于零"},
        {-5, "必须大于零"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Cleared for each case, so that the last message cannot be one left by the case before.
        messages.clear();
        auto payment = Split(*prepaid, Money(c.amount));
        EXPECT_EQ(prepaid->SplitInto(*payment), S_FALSE);
        // A refused payment is left without an id, which tells it from a stored one.
        EXPECT_TRUE(payment->GetIID().isNull());
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().text.contains(QString::fromUtf8(c.message))) << U(messages.last().text);
        EXPECT_EQ(StoredRemain(prepaid->GetIID()), Money(100000));
        EXPECT_EQ(CountRows(QStringLiteral("V_HostPayMoney")), 0);
    }
    // An amount equal to the remainder is still covered: 100000 out of 100000 is accepted and
    // leaves exactly zero.
    ASSERT_EQ(prepaid->SplitInto(*Split(*prepaid, Money(100000)), true), S_OK) << "all of it";
    EXPECT_EQ(StoredRemain(prepaid->GetIID()), Currency());
}

TEST_F(PrepaidTest, TwoProgramsSplittingOnePrepaymentKeepWhatIsLeftExact)
{
    auto prepaid = SavedPrepaid(Money(50000));
    // A second program on the same book file that read the prepayment
    // before either split.
    Ref<ISqlDataConn> otherConn;
    std::shared_ptr<TTavAccountBookElement> other;
    ASSERT_NO_FATAL_FAILURE(OpenOtherDesk(otherConn, other));
    // Read before the first split, so this copy goes on holding 50000 in memory after 40000 of it
    // is gone.
    auto theirs = ReadPrepaid(prepaid->GetIID(), other);
    ASSERT_TRUE(theirs);
    EXPECT_EQ(theirs->Record().RemainAmount, Money(50000));

    ASSERT_EQ(prepaid->SplitInto(*Split(*prepaid, Money(40000)), true), S_OK);
    const QUuid second = Receive(QStringLiteral("YF-H3"));
    // Their payments have numbers of their own (the prepayment's is taken).
    const auto theirSplit = [&](Currency amount) {
        auto payment = Split(*theirs, amount, second);
        // A taken number is refused with S_FALSE too, so without a free number the refusal below
        // could come from the number and not from the remainder.
        payment->SetSN(prepaid->GetSN() + QStringLiteral("-2"));
        return payment;
    };
    // The copy in memory still says 50000, which would cover 40000. The refusal shows that the
    // stored 10000 is what decides.
    EXPECT_EQ(theirs->SplitInto(*theirSplit(Money(40000)), true), S_FALSE) << "the remainder no longer covers it";
    EXPECT_EQ(StoredRemain(prepaid->GetIID()), Money(10000));
    EXPECT_EQ(CountRows(QStringLiteral("V_HostPayMoney")), 1);
    // The same desk can take the 10000 that is really left, under the number its refused payment
    // carried, so the refusal used up neither.
    EXPECT_EQ(theirs->SplitInto(*theirSplit(Money(10000)), true), S_OK);
    EXPECT_EQ(StoredRemain(prepaid->GetIID()), Currency());
    // The book is unloaded while its connection is still open; the connection is closed after it.
    other->UnLoad();
    otherConn->Disconnect();
}

TEST_F(PrepaidTest, VoidingAPaymentMadeFromAPrepaymentGivesItBackAndKeepsTheWholeComments)
{
    auto prepaid = SavedPrepaid(Money(100000));
    const QString longComments(5000, QLatin1Char('x'));
    // Written straight to the table, past the element in hand. The split must therefore add its
    // note to the stored comments, as writing back the element's own copy would lose these 5000
    // characters.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_Prepaid set Comments=") + conn->QuotedStr(longComments)), S_OK);
    auto payment = Split(*prepaid, Money(5000));
    ASSERT_EQ(prepaid->SplitInto(*payment, true), S_OK);
    const int before = Scalar(QStringLiteral("select length(Comments) from V_Prepaid")).toInt();
    EXPECT_GT(before, 5000) << "the split's note is appended";
    auto invalid = query<IInValidAble>(std::static_pointer_cast<IHostVoucherElement>(payment));
    ASSERT_TRUE(invalid);
    ASSERT_EQ(invalid->InValid(true), S_OK) << conn->GetLastError().toStdString();
    // A voided payment keeps its row, marked with status -5.
    EXPECT_EQ(Scalar(QStringLiteral("select Status from V_HostPayMoney")).toInt(), -5);
    // 95000 was left after the split, and the 5000 of the voided payment brings it back to 100000.
    EXPECT_EQ(StoredRemain(prepaid->GetIID()), Money(100000));
    const QString comments = Scalar(QStringLiteral("select Comments from V_Prepaid")).toString();
    EXPECT_TRUE(comments.startsWith(longComments)) << "never cut";
    // The prepayment's number appears here as the payment's, because the first payment split off
    // took it over. The amount is written with four decimals.
    EXPECT_TRUE(comments.endsWith(QStringLiteral("作废付款单 %1 ,预付款增加5000.0000").arg(prepaid->GetSN())))
        << U(comments.right(60));
    // A voided payment no longer counts as paid for its host.
    EXPECT_EQ(book->GetHost(host)->GetPaidAmount(), Currency());

    // A copy whose link was cleared gives back what its stored row took all the same.
    prepaid = ReadPrepaid(prepaid->GetIID());
    ASSERT_TRUE(prepaid);
    auto second = Split(*prepaid, Money(3000));
    second->SetSN(prepaid->GetSN() + QStringLiteral("-2"));
    ASSERT_EQ(prepaid->SplitInto(*second, true), S_OK) << conn->GetLastError().toStdString();
    ASSERT_EQ(StoredRemain(prepaid->GetIID()), Money(97000));
    // Only the copy in memory loses its link; the stored row still names the prepayment. Voiding
    // must go by the row, or the 3000 would be lost and 97000 would stay.
    second->Record().VPrePaidIID = QUuid();
    ASSERT_EQ(query<IInValidAble>(std::static_pointer_cast<IHostVoucherElement>(second))->InValid(true), S_OK);
    EXPECT_EQ(StoredRemain(prepaid->GetIID()), Money(100000));
}

TEST_F(PrepaidTest, APrepaymentIsVoidedOnlyWhileNothingIsSplitOff)
{
    auto prepaid = SavedPrepaid(Money(100000));
    auto payment = Split(*prepaid, Money(30000));
    ASSERT_EQ(prepaid->SplitInto(*payment, true), S_OK);
    QString text;
    // The reason comes back in the text, and it names the step that clears the way: voiding the
    // payments first.
    EXPECT_FALSE(prepaid->CanInValid(text));
    EXPECT_EQ(U(text), U(QStringLiteral("该预付款已被用来生成主机付款单,请先作废相关主机付款单!")));
    auto op = query<IInValidAble>(std::static_pointer_cast<IPrepaidElement>(prepaid));
    ASSERT_TRUE(op);
    // InValid applies the same rule itself and leaves the status at 0, so a caller that skips
    // CanInValid cannot void the prepayment either.
    EXPECT_EQ(op->InValid(true), S_FALSE);
    EXPECT_EQ(Scalar(QStringLiteral("select Status from V_Prepaid")).toInt(), 0);
    ASSERT_EQ(query<IInValidAble>(std::static_pointer_cast<IHostVoucherElement>(payment))->InValid(true), S_OK);
    // Read again because the element in hand was filled while 30000 was still split off.
    auto fresh = ReadPrepaid(prepaid->GetIID());
    EXPECT_TRUE(fresh->CanInValid(text)) << U(text);
    ASSERT_EQ(query<IInValidAble>(std::static_pointer_cast<IPrepaidElement>(fresh))->InValid(true), S_OK);
    EXPECT_EQ(Scalar(QStringLiteral("select Status from V_Prepaid")).toInt(), -5);
}

TEST_F(PrepaidTest, ThePendingListHoldsLivePrepaymentsWithSomethingLeft)
{
    auto spent = SavedPrepaid(Money(1000));
    // Takes the whole 1000, so this prepayment is live but has nothing left and must not be
    // listed.
    ASSERT_EQ(spent->SplitInto(*Split(*spent, Money(1000)), true), S_OK);
    auto open = SavedPrepaid(Money(2000));
    auto voided = SavedPrepaid(Money(3000));
    // Keeps its 3000 unsplit, so only its voided status can keep it off the list.
    ASSERT_EQ(query<IInValidAble>(std::static_pointer_cast<IPrepaidElement>(voided))->InValid(true), S_OK);
    auto pending = std::make_shared<TSpliteAblePrepaid>();
    pending->SetAccountBook(book);
    EXPECT_EQ(U(pending->GetCaption()), U(QStringLiteral("待处理的预付主机款单")));
    // The list is filled by Synchronize, so it runs before the rows are counted.
    ASSERT_EQ(query<ISynchronizationAble>(std::static_pointer_cast<IAccountBookSyntax>(pending))->Synchronize(0, nullptr), S_OK);
    auto rows = pending->GetCollection()->GetItems();
    ASSERT_EQ(rows->Count(), 1);
    EXPECT_EQ(query<IUniqueObject>(rows->Get(0))->GetIID(), open->GetIID());
    auto manager = Top<TPrepaidManager>(TavKinds::Prepaid);
    ASSERT_TRUE(manager);
    manager->EnsureLoaded();
    ASSERT_EQ(manager->GetItems()->Count(), 7);
    // The pending list comes first among the manager's items and is found by its fixed id.
    EXPECT_EQ(query<IUniqueObject>(manager->GetItems()->Get(0))->GetIID(), TSpliteAblePrepaid::ListIID);
}

TEST_F(PrepaidTest, ThePaymentsOfAPrepaymentAreReachedByItsPathInAnyLetterCase)
{
    auto prepaid = SavedPrepaid(Money(100000));
    ASSERT_EQ(prepaid->SplitInto(*Split(*prepaid, Money(100)), true), S_OK);
    // The first spelling is the one the card's link uses.
    for (const QString& step : {QStringLiteral("receivemoneys"), QStringLiteral("ReceiveMoneys")}) {
        SCOPED_TRACE(step.toStdString());
        auto list = prepaid->GetChild(step);
        ASSERT_TRUE(list);
        EXPECT_EQ(U(query<IElement>(list)->GetCaption()), U(QStringLiteral("预付%1转付款明细").arg(prepaid->GetSN())));
        ASSERT_EQ(query<ISynchronizationAble>(list)->Synchronize(0, nullptr), S_OK);
        EXPECT_EQ(query<ICollection>(list)->GetItems()->Count(), 1);
    }
    // A step the prepayment does not know gives null rather than some default list.
    EXPECT_FALSE(prepaid->GetChild(QStringLiteral("items")));
    Ref<IInterface> found;
    // The same list is reached from the book by the full path, as when a link is followed.
    book->GetSyntax(prepaid->GetHref() + QStringLiteral(".ReceiveMoneys"), found);
    EXPECT_TRUE(query<ICollection>(found));
}

TEST_F(PrepaidTest, TheSplitIsOfferedOnThePageOfALivePrepayment)
{
    auto prepaid = SavedPrepaid(Money(100000));
    const auto texts = [&](const InterfaceId& view) {
        // Each call fills a menu of its own, so entries of an earlier view cannot be mistaken for
        // this one's.
        QMenu menu;
        prepaid->AddMenuItems(menu, view, 0, 0);
        QStringList shown;
        for (QAction* a : menu.actions())
            shown << a->text();
        return shown;
    };
    EXPECT_TRUE(texts(InterfaceId::Of<IHtmlAble>()).contains(QStringLiteral("生成主机付款单(&R)")));
    // A row in a list does not offer the split, even though the prepayment is live.
    EXPECT_FALSE(texts(InterfaceId::Of<IPriorityListItem>()).contains(QStringLiteral("生成主机付款单(&R)")));
    ASSERT_EQ(query<IInValidAble>(std::static_pointer_cast<IPrepaidElement>(prepaid))->InValid(true), S_OK);
    // Voiding takes the entry away from the page as well.
    EXPECT_FALSE(texts(InterfaceId::Of<IHtmlAble>()).contains(QStringLiteral("生成主机付款单(&R)")));
}

TEST_F(PrepaidTest, TheSplitThroughThePaymentFormRefusesMoreThanIsLeft)
{
    auto prepaid = SavedPrepaid(Money(50000));
    // The steps are set up before the call that opens the form, and they run while
    // GeneratePayMoneyFromPrepaid is waiting on it.
    WhenDialogShown<TFmHostPayMoney>([&](TFmHostPayMoney* form) {
        EXPECT_FALSE(form->ContinueBox()->isVisible());
        EXPECT_EQ(U(form->NumberBox()->text()), U(prepaid->GetSN()));
        EXPECT_EQ(ChosenRowIID(form->ProviderBox()), provider);
        EXPECT_EQ(form->PayStyle()->CashItems()->checkedId(), 2) << "电子汇兑, as prepaid";
        form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
        TypeText(form->SerialBox(), QStringLiteral("YF-H1"));
        // The form takes amounts in units of ten thousand: 6 means 60000, more than the 50000
        // left.
        TypeText(form->AmountBox(), QStringLiteral("6"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().contains(QStringLiteral("不能大于预付款现余金额 5万"))) << U(form->LastCheckText());
        form->AmountBox()->clear();
        TypeText(form->AmountBox(), QStringLiteral("-1"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->isVisible()) << "a split is never negative";
        form->AmountBox()->clear();
        TypeText(form->AmountBox(), QStringLiteral("2"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    ASSERT_EQ(prepaid->GeneratePayMoneyFromPrepaid(), S_OK);
    // The accepted 2 is 20000, and 50000 - 20000 = 30000. The two refused amounts took nothing.
    EXPECT_EQ(StoredRemain(prepaid->GetIID()), Money(30000));
    EXPECT_TRUE(Scalar(QStringLiteral("select Comments from V_HostPayMoney")).toString().contains(
        QStringLiteral("该付款单由预付单 %1 生成").arg(prepaid->GetSN())));
    WhenDialogShown<TFmHostPayMoney>([](TFmHostPayMoney* form) { form->reject(); });
    // Rejecting the form gives S_FALSE and stores no payment, so the count stays at the one from
    // before.
    EXPECT_EQ(prepaid->GeneratePayMoneyFromPrepaid(), S_FALSE);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostPayMoney")), 1);
}

// Another desk splits the same prepayment between the form's checks and its
// store, leaving less than the clerk's amount: he is told why, the form
// stays open with what he typed, and a smaller amount stores.
TEST_F(PrepaidTest, ASplitTheRemainderNoLongerCoversKeepsTheFormForASmallerAmount)
{
    auto prepaid = SavedPrepaid(Money(50000));
    Ref<ISqlDataConn> otherConn;
    std::shared_ptr<TTavAccountBookElement> other;
    ASSERT_NO_FATAL_FAILURE(OpenOtherDesk(otherConn, other));
    auto theirs = ReadPrepaid(prepaid->GetIID(), other);
    ASSERT_TRUE(theirs);
    const QUuid theirHost = Receive(QStringLiteral("YF-H4"));
    bool split = false, open = false;
    QStringList typed, told;
    WhenDialogShown<TFmHostPayMoney>([&](TFmHostPayMoney* form) {
        form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
        TypeText(form->SerialBox(), QStringLiteral("YF-H1"));
        TypeText(form->AmountBox(), QStringLiteral("3"));
        BeforeTheStore(*form, [&] {
            // The clerk presses OK twice and the hook may run each time. The flag lets only the
            // first run split, as a second 40000 would no longer be covered and would fail the
            // check inside.
            if (std::exchange(split, true))
                return;
            auto payment = Split(*theirs, Money(40000), theirHost);
            payment->SetSN(prepaid->GetSN() + QStringLiteral("-2"));
            EXPECT_EQ(theirs->SplitInto(*payment, true), S_OK) << otherConn->GetLastError().toStdString();
        });
        // Taken before OK is pressed, to compare with what the form holds after the refusal.
        typed = TEntryDialog::InputOf(form);
        messages.clear();
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        // The form's own checks pass, since 30000 is within the 50000 it knows of. The refusal
        // comes later, from the store, as a message.
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
        told = Texts();
        // Kept in a variable because the form is closed by the time this is checked.
        open = form->isVisible();
        EXPECT_EQ(TEntryDialog::InputOf(form), typed) << "with what he typed";
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("prepaid-split-not-covered.png")));
        form->AmountBox()->clear();
        // 50000 - 40000 leaves 10000, and 1 in the form is exactly that.
        TypeText(form->AmountBox(), QStringLiteral("1"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        // If the second OK is refused, the form is closed here; otherwise the call that opened it
        // would keep waiting and the test would hang.
        if (form->isVisible())
            form->done(QDialog::Rejected);
    });
    EXPECT_EQ(prepaid->GeneratePayMoneyFromPrepaid(), S_OK);
    EXPECT_TRUE(open) << "the refusal keeps the form open";
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("不足以支付"))) << U(told[0]);
    EXPECT_EQ(StoredRemain(prepaid->GetIID()), Currency());
    EXPECT_EQ(CountRows(QStringLiteral("V_HostPayMoney where Amount=10000")), 1);
    other->UnLoad();
    otherConn->Disconnect();
}

TEST_F(PrepaidTest, TheRemainderStatementsExistForEachEngineAndTakeEffect)
{
    QString text;
    // An unknown engine kind gets no statement, and the text stays empty rather than falling back
    // to another engine's.
    EXPECT_FALSE(TPrepaidRemainSql::Pick(0, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(TPrepaidRemainSql::Pick(kDbKindSqlite, QStringLiteral("a"), QStringLiteral("b"), QString(), text))
        << "an engine without a text of its own gets none";
    // Only the wording for SQL Server is checked through this connection; the statements that take
    // effect run on the fixture's own further down.
    RecordingConn server(TSqlDialect::SqlServer());
    ASSERT_TRUE(TPrepaidRemainSql::DecrementSql(server, NewGUID(), Money(5), QStringLiteral("注"), text));
    EXPECT_TRUE(text.contains(QStringLiteral("ISNULL(CAST(Comments as nvarchar(max)),N'')"))) << U(text);
    // The test for cover is part of the update itself, so no other program can take the money
    // between a check and the write.
    EXPECT_TRUE(text.contains(QStringLiteral("RemainAmount>=")));
    EXPECT_FALSE(text.contains(QStringLiteral("||")));
    ASSERT_TRUE(TPrepaidRemainSql::GiveBackSql(server, NewGUID(), Money(5), QStringLiteral("注"), text));
    EXPECT_FALSE(text.contains(QStringLiteral("nvarchar(4000)"))) << "comments are never cut";

    auto prepaid = SavedPrepaid(Money(100));
    int rows = 0;
    // The quote in the note shows that the text is escaped; unescaped, it would end the literal
    // and break the statement.
    ASSERT_TRUE(TPrepaidRemainSql::DecrementSql(*conn, prepaid->GetIID(), Money(60), QStringLiteral("a'"), text));
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(text, &rows), S_OK);
    EXPECT_EQ(rows, 1);
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(text, &rows), S_OK);
    // A remainder that is too small is no error: the statement succeeds and changes no row. A
    // caller must look at the row count, not only at the result code.
    EXPECT_EQ(rows, 0) << "40 left no longer covers 60";
    EXPECT_EQ(StoredRemain(prepaid->GetIID()), Money(40));
    ASSERT_TRUE(TPrepaidRemainSql::GiveBackSql(*conn, prepaid->GetIID(), Money(60), QStringLiteral("b"), text));
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(text, &rows), S_OK);
    EXPECT_EQ(StoredRemain(prepaid->GetIID()), Money(100));
    // The decrement that matched no row added no note either, or the comments would read a'a'b.
    EXPECT_EQ(U(Scalar(QStringLiteral("select Comments from V_Prepaid")).toString()), "a'b");
    EXPECT_NE(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_Prepaid set RemainAmount=-0.0001")), S_OK)
        << "the data base never lets the remainder below zero";
}

TEST_F(PrepaidTest, ThePrepaymentFormChecksInOrder)
{
    TFmPrepaid form(nullptr);
    TPrePaidConvert convert(book);
    auto prepaid = std::dynamic_pointer_cast<TAdvPrepaidElement>(convert.CreateNew());
    ASSERT_EQ(form.ReadFromElement(prepaid), S_OK);
    form.show();
    EXPECT_EQ(U(form.UseForBox()->text()), U(QStringLiteral("主机款")));
    const QString hint = QStringLiteral("\r\n\r\n提示:在本系统中,该项为必填项");
    // The steps build on each other: each one mends what the check before complained of, so that
    // the next check in the form's order is reached. Moving or dropping an entry changes what the
    // later ones meet.
    const TFormCheck cases[] = {
        {"no number", [] {}, QStringLiteral("单据编号>> 不能为空。"), hint},
        {"no provider", [&] { QTest::mouseClick(form.NumberButton(), Qt::LeftButton); },
         QStringLiteral("供货商 不能为空,请点击供货商按钮选择输入。"), hint},
        {"no purpose",
         [&] {
             form.ProviderBox()->setCurrentIndex(form.ProviderBox()->findData(provider));
             // The purpose is filled in beforehand, so it has to be emptied for its check to fail.
             form.UseForBox()->clear();
         },
         QStringLiteral("用途 不能为空。"), hint},
        {"no account", [&] { TypeText(form.UseForBox(), QStringLiteral("运费")); }, QStringLiteral("必录项"),
         QStringLiteral("[资金账户]不能为空。\r\n点击 资金账户... 标签按钮可进行选择输入。")},
        {"no amount", [&] { form.AccountBox()->setCurrentIndex(form.AccountBox()->findData(account)); },
         QStringLiteral("金额 不是合法的数值。"), QStringLiteral("\r\n\r\n提示:在本系统中,金额需<>0")},
        {"a negative amount", [&] { TypeText(form.AmountBox(), QStringLiteral("-1")); }, QStringLiteral("金额 不是合法的数值。"),
         QStringLiteral("\r\n\r\n提示:在本系统中,金额需<>0")},
        {"bill dates out of order",
         [&] {
             // Replaces the -1 of the step before with a valid amount, leaving only the bill dates
             // to complain of.
             form.AmountBox()->setText(QStringLiteral("10"));
             form.PayStyle()->setCurrentIndex(1);
             // One day before the issue date is the nearest date that is out of order.
             form.PayStyle()->AcceptDateToo()->setDate(form.PayStyle()->AcceptDateFrom()->date().addDays(-1));
         },
         QStringLiteral("请输入正确的承兑日期。"), QStringLiteral("\r\n\r\n提示:承兑日期应大于出票日期")},
    };
    ExpectChecksInOrder(form, cases);
    // Mends the last failing field, so that the OK below can go through and close the form.
    form.PayStyle()->AcceptDateToo()->setDate(form.PayStyle()->AcceptDateFrom()->date().addMonths(6));
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("FmPrepaid.png")));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible()) << U(form.LastCheckText());
    ASSERT_EQ(form.WriteToElement(prepaid), S_OK);
    // The 10 in the form is 100000 in the record.
    EXPECT_EQ(prepaid->Record().TotalAmount, Money(100000));
    EXPECT_EQ(U(prepaid->Record().PayStyle), U(QStringLiteral("承兑汇票")));
    ASSERT_EQ(prepaid->GetSQLVoucherOP().Save(), S_OK);
    // The first save of a new prepayment sets what is left to its whole total.
    EXPECT_EQ(StoredRemain(prepaid->GetIID()), Money(100000));
}

} // namespace

namespace {

TEST_F(PrepaidTest, ChangingTheTotalMovesWhatIsLeftAndNeverBelowWhatWasSplitOff)
{
    auto prepaid = SavedPrepaid(Money(100000));
    ASSERT_EQ(prepaid->SplitInto(*Split(*prepaid, Money(30000)), true), S_OK);
    prepaid->Record().TotalAmount = Money(120000);
    ASSERT_EQ(prepaid->GetSQLVoucherOP().Save(), S_OK) << conn->GetLastError().toStdString();
    // 30000 is already split off, so a total of 120000 leaves 90000: the remainder moves by the
    // same 20000 as the total.
    EXPECT_EQ(StoredRemain(prepaid->GetIID()), Money(90000));
    EXPECT_EQ(prepaid->Record().RemainAmount, Money(90000)) << "read back after the save";
    prepaid->Record().TotalAmount = Money(20000);
    // A total of 20000 would leave -10000, so the save is refused.
    EXPECT_NE(prepaid->GetSQLVoucherOP().Save(), S_OK) << "30000 was split off";
    EXPECT_EQ(StoredRemain(prepaid->GetIID()), Money(90000));
    // The element in memory still holds the refused 20000, so the stored total is read to show
    // that the row kept 120000.
    EXPECT_EQ(FieldValue::ToCurrency(Scalar(QStringLiteral("select TotalAmount from V_Prepaid"))), Money(120000));
}

} // namespace

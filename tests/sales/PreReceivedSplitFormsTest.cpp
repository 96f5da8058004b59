// A customer's pre-received money split through the real money forms, as a
// user clicks it: into money received for his host and into an advance
// repayment. Each form opens prepared from the money, is filled in and
// confirmed; the saved document, the lowered remainder and the "生成单据"
// link come in one batch, and cancelling a form changes nothing. A user
// limited to one sale place splits only money of his places into documents
// of his places.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "grid/ElementEdit.h"
#include "grid/MoneyEdit.h"
#include "hosts/LimitedUser.h"
#include "product/TavRegisterFolders.h"
#include "product/TavVoucherKinds.h"
#include "sales/AdvHostLeasingReceivedElement.h"
#include "sales/AdvPreReceivedElement.h"
#include "sales/FmHostLeasingReceived.h"
#include "sales/FmHostReceiveMoney.h"
#include "sales/MoneyInFixture.h"
#include "sales/PreReceivedConvert.h"
#include "sales/PreReceivedRegistration.h"
#include "sales/PreReceivedSplit.h"
#include "shell/FmSelect.h"
#include "support/Screenshot.h"
#include "support/TypeText.h"
#include "support/WhenModal.h"
#include "support/FixtureWrites.h"

namespace {

// Drives the split of pre-received money through the modal money forms and checks the outcome in
// the database. A test saves a source, hands WhenModal a callback that acts as the user, and then
// calls the source's method that opens the form. FillHost completes the parts both forms share;
// StoredRemain, Links and CommentsOf read the stored rows afterwards, not the objects. The last
// test also calls TPreReceivedSplit directly, where no form stands between the caller and the
// save.
class PreReceivedSplitFormsTest : public MoneyInFormFixture {
protected:
    QUuid host;

    void SetUp() override
    {
        MoneyInFormFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The kinds must be registered before the log-in, because the module tree is expected to
        // hold them afterwards.
        RegisterPreReceived();
        ASSERT_TRUE(LogIn(QStringLiteral("Administrator"), QStringLiteral("secret"))) << "the module tree with the new kinds";
        host = Receive(QStringLiteral("YS-9"));
    }

    // A null place stands for the fixture's own salePlace, so a test names a place just when it
    // needs money of another one. The save runs as the user logged in at that moment.
    std::shared_ptr<TAdvPreReceivedElement> SavedPreReceived(Currency amount, const QUuid& place = QUuid())
    {
        TPreReceivedConvert convert(book);
        auto document = std::dynamic_pointer_cast<TAdvPreReceivedElement>(convert.CreateNew());
        document->SetSN(QStringLiteral("YS-%1").arg(++numbers));
        auto& r = document->Record();
        r.SalePlace_IID = place.isNull() ? salePlace : place;
        r.Cust_IID = person;
        r.CapitalAccount_IID = account;
        r.PayStyle = QStringLiteral("现金");
        r.TotalAmount = amount;
        EXPECT_EQ(document->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
        return document;
    }
    Currency StoredRemain(const QUuid& iid)
    {
        return FieldValue::ToCurrency(Scalar(QStringLiteral("select RemainAmount from V_PreReceived where IID=") + conn->GuidToSql(iid)));
    }
    int Links(const QUuid& source, const QUuid& destKind)
    {
        // Counts link rows for one source and one kind of made document, so the two kinds split
        // from the same money can be checked apart.
        return Scalar(QStringLiteral("select count(*) from RWorkFlowLog where Title='生成单据' and VSourceIID=%1 and VDestTypeIID=%2")
                          .arg(conn->GuidToSql(source), conn->GuidToSql(destKind)))
            .toInt();
    }
    QString CommentsOf(const QString& view, const QUuid& source)
    {
        // Takes a single value, so it suits a view that holds one document made from the source.
        // The view name goes into the statement as it stands and must come from the test itself.
        return Scalar(QStringLiteral("select Comments from %1 where VPreReceiveIID=%2").arg(view, conn->GuidToSql(source))).toString();
    }
    // The host boxes and the number, as a user fills them in a prepared form.
    template <class TForm>
    void FillHost(TForm* form)
    {
        // These are EXPECT checks, so a wrong prefill is reported and the form is still filled and
        // closed by the rest of the callback.
        EXPECT_FALSE(form->ContinueBox()->isVisible()) << "made from another document: no continue box";
        EXPECT_EQ(form->CustomerBox()->GetElementIID(), person) << "the pre-receipt's customer is taken";
        EXPECT_EQ(form->SalePlaceBox()->ChosenIID(), salePlace);
        EXPECT_EQ(form->AccountBox()->ChosenIID(), account);
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        // Model and serial number together name the host; YS-9 is the one SetUp received, so the
        // form can find it.
        form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
        form->SerialBox()->setText(QStringLiteral("YS-9"));
    }
};

TEST_F(PreReceivedSplitFormsTest, SplittingIntoMoneyReceivedAndARepaymentThroughTheFormsLowersWhatIsLeft)
{
    auto source = SavedPreReceived(Money(10000));
    // The callback has to be in place before NewHostReceiveMoney is called below, since that call
    // opens the form it acts on.
    WhenModal<TFmHostReceiveMoney>([&](TFmHostReceiveMoney* form) {
        FillHost(form);
        // 0.3 here means 3000, which is why 7000 of the 10000 is expected below. The repayment
        // form further down takes its amount in plain units, so there 2000 is typed in full.
        form->AmountBox()->setText(QStringLiteral("0.3"));  // in units of ten thousand
        SaveScreenshot(*form, QStringLiteral("FmHostReceiveMoney-fromPreReceived.png"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_FALSE(form->isVisible()) << U(form->LastCheckTitle()) << U(form->LastCheckText());
    });
    ASSERT_EQ(source->NewHostReceiveMoney(), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(StoredRemain(source->GetIID()), Money(7000));
    EXPECT_EQ(source->Record().RemainAmount, Money(7000)) << "read again after the split";
    EXPECT_EQ(Links(source->GetIID(), TavKinds::HostReceiveMoney), 1);
    // The generated sentence is expected at the end of the comments, so text in front of it does
    // not fail the check.
    EXPECT_TRUE(CommentsOf(QStringLiteral("V_HostReceiveMoney"), source->GetIID())
                    .endsWith(QStringLiteral("该收款单由预收单 %1 生成").arg(source->GetSN())));
    // The expected GUID is sent through the database as a literal too, so both sides come back in
    // the form this connection returns.
    EXPECT_EQ(Scalar(QStringLiteral("select Host_IID from V_HostReceiveMoney where VPreReceiveIID=") + conn->GuidToSql(source->GetIID())),
              Scalar(QStringLiteral("select ") + conn->GuidToSql(host)));

    WhenModal<TFmHostLeasingReceived>([&](TFmHostLeasingReceived* form) {
        FillHost(form);
        form->SummaryBox()->setText(QStringLiteral("还垫款"));
        TypeText(form->AmountBox(), QStringLiteral("2000"));
        SaveScreenshot(*form, QStringLiteral("FmHostLeasingReceived-fromPreReceived.png"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_FALSE(form->isVisible()) << U(form->LastCheckTitle()) << U(form->LastCheckText());
    });
    ASSERT_EQ(source->NewHostLeasingReceived(), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(StoredRemain(source->GetIID()), Money(5000));
    EXPECT_EQ(Links(source->GetIID(), TavKinds::HostLeasingReceived), 1);
    EXPECT_TRUE(CommentsOf(QStringLiteral("V_HostLeasingReceived"), source->GetIID())
                    .endsWith(QStringLiteral("该收款单由预收单 %1 生成").arg(source->GetSN())));

    // The card sums both splits.
    QVariant card;
    // The expected card figures are the two amounts split so far, each with its own count of 1,
    // and not the remainder of 5000.
    source->GetViewData(card);
    EXPECT_TRUE(card.toString().contains(QStringLiteral("主机收款 1 条 3,000元"))) << U(card.toString());
    EXPECT_TRUE(card.toString().contains(QStringLiteral("垫款还款 1 条 2,000元"))) << U(card.toString());

    // Voiding the money received gives its amount back to the pre-receipt.
    auto receipt = ReadReceipt(FieldValue::ToGuid(
        Scalar(QStringLiteral("select IID from V_HostReceiveMoney where VPreReceiveIID=") + conn->GuidToSql(source->GetIID()))));
    ASSERT_TRUE(receipt);
    // Voiding has to work on the stored receipt, which is why it was looked up by its source and
    // loaded: the split call returns a status and no document.
    ASSERT_EQ(receipt->GetSQLVoucherOP().InValid(true), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(StoredRemain(source->GetIID()), Money(8000));
    QString why;
    // The 2000 repayment is still live, so giving back the 3000 is not enough to let the
    // pre-receipt be voided.
    EXPECT_FALSE(source->CanInValid(why)) << "the repayment is still made from it";

    // A repayment above what is left is refused by the batch: nothing moves.
    WhenModal<TFmHostLeasingReceived>([&](TFmHostLeasingReceived* form) {
        FillHost(form);
        form->SummaryBox()->setText(QStringLiteral("还垫款"));
        // One hundredth above the 8000 left, the closest refused amount at two decimals.
        TypeText(form->AmountBox(), QStringLiteral("8000.01"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
    });
    EXPECT_NE(source->NewHostLeasingReceived(), S_OK);
    EXPECT_EQ(StoredRemain(source->GetIID()), Money(8000));
    // The one link is that of the first repayment; a refused batch must not leave a second.
    EXPECT_EQ(Links(source->GetIID(), TavKinds::HostLeasingReceived), 1);
}

// The form is filled in completely before it is rejected, so it is the cancel, and not an empty
// field, that keeps the data unchanged.
TEST_F(PreReceivedSplitFormsTest, CancellingTheMoneyReceivedFormChangesNothing)
{
    auto source = SavedPreReceived(Money(10000));
    WhenModal<TFmHostReceiveMoney>([&](TFmHostReceiveMoney* form) {
        FillHost(form);
        form->AmountBox()->setText(QStringLiteral("0.3"));
        form->reject();
    });
    // A cancelled form must not report S_OK, or a caller would take the split as done.
    EXPECT_NE(source->NewHostReceiveMoney(), S_OK);
    EXPECT_EQ(StoredRemain(source->GetIID()), Money(10000));
    EXPECT_EQ(Links(source->GetIID(), TavKinds::HostReceiveMoney), 0);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostReceiveMoney")), 0);
}

// Two separate rules are tested: the place of the money that is split, and the place the new
// document is booked at. Each is broken once while the other is kept, and then both are met.
TEST_F(PreReceivedSplitFormsTest, ALimitedUserSplitsOnlyMoneyOfHisPlacesIntoDocumentsOfHisPlaces)
{
    // The places get names of their own because the refusal text quotes the name of the refused
    // place.
    ASSERT_EQ(Fixture(conn)->ExecuteBatch(conn->JoinSql(
                  {QStringLiteral("update ESalePlace set SalePlaceName='北京总店' where IID=%1;").arg(conn->GuidToSql(salePlace)),
                   QStringLiteral("update ESalePlace set SalePlaceName='上海分店' where IID=%1;").arg(conn->GuidToSql(salePlace2))})),
              S_OK);
    // The user gets rights on the three voucher kinds and the two registers, so a refusal below
    // comes from the list of places, which holds salePlace2 alone.
    ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("shanghai"),
                             {{TavKinds::PreReceived, 1023},
                              {TavKinds::HostReceiveMoney, 1023},
                              {TavKinds::HostLeasingReceived, 1023},
                              {TavRegisters::SalePlaces, 1},
                              {TavRegisters::Models, 1}},
                             {salePlace2}),
              S_OK);
    // Both sources are saved while the administrator is logged in; the limited user would be
    // refused the one at salePlace.
    auto beijing = SavedPreReceived(Money(10000));
    auto shanghai = SavedPreReceived(Money(10000), salePlace2);
    ASSERT_TRUE(LogIn(QStringLiteral("shanghai"), QStringLiteral("pw")));
    const QString refused = QStringLiteral("无权录入 '北京总店' 的相关单据。");

    // 北京总店's money, split into money received that the form lets him book at 上海分店.
    messages.clear();
    WhenModal<TFmHostReceiveMoney>([&](TFmHostReceiveMoney* form) {
        FillHost(form);
        // Moving the document to his own place lets the form pass its checks and close; the
        // refusal that follows is about the source's place.
        form->SalePlaceBox()->setCurrentIndex(form->SalePlaceBox()->findData(salePlace2));
        form->AmountBox()->setText(QStringLiteral("0.3"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_FALSE(form->isVisible()) << U(form->LastCheckTitle()) << U(form->LastCheckText());
    });
    EXPECT_EQ(beijing->NewHostReceiveMoney(), S_FALSE);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(U(messages[0].text), U(refused));
    EXPECT_EQ(StoredRemain(beijing->GetIID()), Money(10000)) << "another place's money keeps what is left";
    EXPECT_EQ(CountRows(QStringLiteral("V_HostReceiveMoney")), 0);

    // His own money, split into an advance repayment booked at 北京总店 by
    // a caller that skips the form: the save refuses it too.
    auto repayment = std::dynamic_pointer_cast<TAdvHostLeasingReceivedElement>(
        TPreReceivedSplit::Prepare(*shanghai, TavKinds::HostLeasingReceived));
    ASSERT_TRUE(repayment);
    // Prepare fills in what comes from the money; the host, amount, place and number a user would
    // enter are set by hand here.
    repayment->Record().Host_IID = host;
    repayment->Record().Amount = Money(2000);
    repayment->Record().SalePlace_IID = salePlace;
    repayment->SetSN(QStringLiteral("DK-SH-1"));
    messages.clear();
    QString refusal;
    // The source is at his own place and the document is not, so this refusal depends on the
    // document's place.
    EXPECT_EQ(TPreReceivedSplit::Save(*shanghai, *repayment, refusal), S_FALSE);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(U(messages[0].text), U(refused));
    EXPECT_EQ(StoredRemain(shanghai->GetIID()), Money(10000));
    EXPECT_EQ(CountRows(QStringLiteral("V_HostLeasingReceived")), 0);

    // Booked at his own place, the same repayment goes through.
    repayment->Record().SalePlace_IID = salePlace2;
    // The same object is saved again after its refusal with just the place changed, and 10000 less
    // 2000 leaves 8000.
    ASSERT_EQ(TPreReceivedSplit::Save(*shanghai, *repayment, refusal), S_OK) << U(refusal);
    EXPECT_EQ(StoredRemain(shanghai->GetIID()), Money(8000));
    EXPECT_EQ(Links(shanghai->GetIID(), TavKinds::HostLeasingReceived), 1);
}

} // namespace

// The receipt into storage on a real book: it creates exactly one host, is
// refused for a host already in the book (in the form and in the save
// batch), edits both rows, and voids the host with its move notes only while
// no later document names the host. The host object's sums leave out
// voided and red-reversed documents.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/SQLVoucherOP.h"
#include "hosts/FmHostInStorage.h"
#include "hosts/HostElement.h"
#include "hosts/HostsLog.h"
#include "product/TavVoucherKinds.h"
#include "support/Screenshot.h"
#include "hosts/HostBookFixture.h"
#include "support/FixtureWrites.h"

namespace {

// The tests act through the receipt's operations and then read the tables over conn, so they check
// what was stored and not only the objects in memory.
class HostInStorageTest : public HostBookFixture {};

TEST_F(HostInStorageTest, SavingANewReceiptCreatesExactlyOneHostRow)
{
    // The quote would end an SQL literal that is not escaped, %1 is a place marker to
    // QString::arg, and the tags would show up in the card as markup.
    const QString serial = QStringLiteral("A'1%<b>x</b>");
    auto receipt = NewReceipt(serial);
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(CountRows(QStringLiteral("CHostObject")), 1);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostInStorage")), 1);
    // Read after the save; the receipt's record, its stored row and the host's row must all carry
    // this one IID.
    const QUuid host = receipt->Record().Host_IID;
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Host_serial_number from CHostObject where IID=") + conn->GuidToSql(host))
                  .toString(),
              serial);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select OrganType from CHostObject")).toInt(), 101);
    // The new host stands at the sale place the receipt names.
    EXPECT_EQ(QUuid(conn->QueryValue(QStringLiteral("select Organ_IID from CHostObject")).toString()), salePlace);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Status from CHostObject")).toInt(), 0);
    EXPECT_EQ(QUuid(conn->QueryValue(QStringLiteral("select Host_IID from V_HostInStorage")).toString()), host);

    auto found = book->GetHost(host);
    ASSERT_TRUE(found);
    EXPECT_EQ(found, book->GetHost(host)) << "hosts are kept for the login";
    // Compares pointers: looking a host up by model and serial must give the same object as
    // looking it up by IID, or two copies of one host could drift apart.
    EXPECT_EQ(found, book->FindHostByModelAndSerial(model, serial));
    EXPECT_TRUE(found->IsSameHost(model, serial));
    // Only the leading A changes in lower case, so this shows that serials are compared with
    // regard to case.
    EXPECT_FALSE(found->IsSameHost(model, serial.toLower()));
    EXPECT_EQ(query<IElement>(found)->GetCaption(), QStringLiteral("SD16(") + serial + QLatin1Char(')'));
    EXPECT_EQ(book->CountHostsBySerial(serial), 1);

    // The card escapes what the user typed.
    QVariant card;
    receipt->GetViewData(card);
    // Escaping turns <b> into &lt;b&gt;. The escaped serial must be there and the raw tag must
    // not, so a card showing both forms would fail too.
    EXPECT_TRUE(card.toString().contains(serial.toHtmlEscaped()));
    EXPECT_FALSE(card.toString().contains(QStringLiteral("<b>x</b>")));
}

TEST_F(HostInStorageTest, ASecondReceiptOfTheSameHostFailsInsideTheBatch)
{
    ASSERT_EQ(NewReceipt(QStringLiteral("S1"))->GetSQLVoucherOP().Save(), S_OK);
    // A second program that passed the form's check before the first saved.
    auto second = NewReceipt(QStringLiteral("S1"));
    EXPECT_NE(second->GetSQLVoucherOP().Save(), S_OK);
    // The refused receipt has no IID, so it does not pass for a stored document.
    EXPECT_TRUE(second->GetIID().isNull());
    EXPECT_EQ(CountRows(QStringLiteral("CHostObject")), 1);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostInStorage")), 1);
    // The log holds the first save alone: the refused batch leaves no log row behind, just as it
    // leaves no host or receipt.
    EXPECT_EQ(CountRows(QStringLiteral("LNewLog")), 1);
}

TEST_F(HostInStorageTest, EditingUpdatesTheReceiptAndTheHost)
{
    auto receipt = NewReceipt(QStringLiteral("E1"));
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    receipt->Record().Disposition = QStringLiteral("加长臂");
    receipt->Prem().Comments = QStringLiteral("改过");
    // The receipt already has its IID from the first save, so this one updates. Disposition comes
    // from Record() and Comments from Prem(), and both must reach the host's row as well.
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Disposition from CHostObject")).toString(), QStringLiteral("加长臂"));
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Disposition from V_HostInStorage")).toString(), QStringLiteral("加长臂"));
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Comments from CHostObject")).toString(), QStringLiteral("改过"));
    // Still one row, so the host was changed in place and not inserted a second time.
    EXPECT_EQ(CountRows(QStringLiteral("CHostObject")), 1);
}

TEST_F(HostInStorageTest, SumsLeaveOutDraftsVoidedAndRedDocuments)
{
    auto receipt = NewReceipt(QStringLiteral("M1"));
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    const QUuid host = receipt->Record().Host_IID;
    struct Case {
        int status;
        const char* amount;
    };
    // Only statuses 0 and 1 count: 100.5 + 20 = 120.5. The amounts under -1, -3, -4 and -5 must
    // stay out of the sums.
    const Case cases[] = {{0, "100.5"}, {1, "20"}, {-1, "7"}, {-3, "1000"}, {-4, "-1000"}, {-5, "300"}};
    for (const Case& c : cases) {
        // Every payment is for 主机款, so the paid host price must equal the whole paid amount.
        AddDocument(QStringLiteral("V_HostPayMoney"), host, c.status, QStringLiteral("Amount,UseFor"),
                    QString::fromLatin1(c.amount) + QStringLiteral(",'主机款'"));
        // Every receipt of money is for 运费, so all of it belongs to the charge part and the host
        // part stays zero.
        AddDocument(QStringLiteral("V_HostReceiveMoney"), host, c.status, QStringLiteral("Amount,UseFor,MoneySource"),
                    QString::fromLatin1(c.amount) + QStringLiteral(",'运费',0"));
    }
    // Direction 1 adds and direction 0 subtracts: 50 - 20 = 30 for the total of the extra prices.
    AddDocument(QStringLiteral("V_HostFactorExtPrice"), host, 0, QStringLiteral("Amount,Direction,PriceType"),
                QStringLiteral("50,1,0"));
    AddDocument(QStringLiteral("V_HostFactorExtPrice"), host, 1, QStringLiteral("Amount,Direction,PriceType"),
                QStringLiteral("20,0,0"));
    auto found = std::dynamic_pointer_cast<THostElement>(book->GetHost(host));
    ASSERT_TRUE(found);
    // The raw value counts ten-thousandths, so 120.5 is 1205000 and the 30 below is 300000.
    EXPECT_EQ(found->GetPaidAmount(), Currency::FromRaw(1205000));
    EXPECT_EQ(found->GetPaidHostPrice(), Currency::FromRaw(1205000));
    EXPECT_EQ(found->GetReceivedAmount(), Currency::FromRaw(1205000));
    EXPECT_EQ(found->GetReceivedChargePart(), Currency::FromRaw(1205000));
    EXPECT_EQ(found->GetReceivedHostPart(), Currency());
    EXPECT_EQ(found->GetExtPriceTotal(), Currency::FromRaw(300000));
    EXPECT_TRUE(found->HasDocument(TavKinds::HostPayMoney));
    EXPECT_FALSE(found->HasHostToCust());
    AddDocument(QStringLiteral("V_HostToCust"), host, -5);
    EXPECT_FALSE(found->HasHostToCust()) << "a voided delivery note is no live document";
    EXPECT_TRUE(found->GetDocument(TavKinds::HostInStorage));
    // The host leads back to the receipt that brought it into the book.
    EXPECT_EQ(query<IUniqueObject>(found->GetInStorage())->GetIID(), receipt->GetIID());
}

TEST_F(HostInStorageTest, VoidingIsRefusedInOrderWhileLaterDocumentsExist)
{
    auto receipt = NewReceipt(QStringLiteral("V1"));
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    const QUuid host = receipt->Record().Host_IID;
    // Money received and a payment both stand on the host, yet the refusal names the payment. Each
    // document added further down takes over the text in turn, which fixes the order of the
    // checks: delivery, invoice, payment.
    AddDocument(QStringLiteral("V_HostReceiveMoney"), host, 0, QStringLiteral("Amount"), QStringLiteral("5"));
    AddDocument(QStringLiteral("V_HostPayMoney"), host, 0, QStringLiteral("Amount"), QStringLiteral("5"));
    QString text;
    EXPECT_FALSE(receipt->CanInValid(text));
    EXPECT_EQ(text, QStringLiteral("该车已有付款单"));
    AddDocument(QStringLiteral("V_HostInVocieReceived"), host, 1);
    EXPECT_FALSE(receipt->CanInValid(text));
    EXPECT_EQ(text, QStringLiteral("该车已有主机发票"));
    AddDocument(QStringLiteral("V_HostToCust"), host, 0);
    EXPECT_FALSE(receipt->CanInValid(text));
    EXPECT_EQ(text, QStringLiteral("该车已经交车"));
    // A refused voiding answers S_FALSE and leaves the host's row in place. S_FALSE is a success
    // code in COM terms, so a caller has to compare with S_OK to notice the refusal.
    EXPECT_EQ(receipt->GetSQLVoucherOP().InValid(true), S_FALSE);
    EXPECT_EQ(CountRows(QStringLiteral("CHostObject")), 1);
}

TEST_F(HostInStorageTest, VoidingDeletesTheHostItsMoveNotesAndMoveLogInOneBatch)
{
    auto receipt = NewReceipt(QStringLiteral("D1"));
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    const QUuid host = receipt->Record().Host_IID;
    // Unlike the documents in the test before, a move note does not stop the voiding; it goes
    // together with the host.
    AddDocument(QStringLiteral("V_HostMoveStorage"), host, 0);
    // The insert names only Host_IID and VSN, so PriorIID is filled in on the way to the table:
    // null for the first row, the first row's IID for the second. The voiding must then clear rows
    // that are linked to each other.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("insert into RHostMoveLog(Host_IID,VSN) values (%1,'m');")
                                             .arg(conn->GuidToSql(host))),
                  S_OK);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from RHostMoveLog where PriorIID is not null")).toInt(), 1)
        << "the second move-log row points at the first";
    ASSERT_EQ(receipt->GetSQLVoucherOP().InValid(true), S_OK);
    // The object in memory must follow the stored row without being read again.
    EXPECT_EQ(receipt->GetStatus(), -5);
    EXPECT_EQ(CountRows(QStringLiteral("CHostObject")), 0);
    EXPECT_EQ(CountRows(QStringLiteral("V_HostMoveStorage")), 0);
    EXPECT_EQ(CountRows(QStringLiteral("RHostMoveLog")), 0);
    // The receipt's own row stays as a record of the voiding, although its host is gone.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Status from V_HostInStorage")).toInt(), -5);
    EXPECT_EQ(receipt->GetActionsOfStatus(-5), 0);
    // The status is an argument, so the answer for -1 does not depend on this receipt now being at
    // -5.
    EXPECT_EQ(receipt->GetActionsOfStatus(-1), 69);
}

TEST_F(HostInStorageTest, TheFormChecksANewReceiptInOrder)
{
    ASSERT_EQ(NewReceipt(QStringLiteral("F1"))->GetSQLVoucherOP().Save(), S_OK);
    // The receipt starts with its number, provider and serial all missing. The form reports one
    // problem per click, so filling in one field at a time shows the order of its checks.
    auto receipt = NewReceipt(QString());
    receipt->SetSN(QString());
    receipt->Record().Provider_IID = QUuid();
    TFmHostInStorage form(nullptr);
    ASSERT_EQ(form.ReadFromElement(receipt), S_OK);
    form.show();
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(form.LastCheckText(),
              QStringLiteral("[单据编号]不能为空。\r\n点击 单据编号>> 标签按钮可自动生成编号。"));
    QTest::keyClicks(form.NumberBox(), QStringLiteral("R-9"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(form.LastCheckText(), QStringLiteral("[供货商]不能为空。\r\n点击 供货商... 标签按钮可进行选择输入。"));
    form.ProviderBox()->setCurrentIndex(form.ProviderBox()->findData(provider));
    QTest::keyClicks(form.SerialBox(), QStringLiteral("F1"));
    // The model is still the one NewReceipt chose, so model and serial together match the host
    // saved at the start. The serial alone is not what the text names.
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_EQ(form.LastCheckTitle(), QStringLiteral("无效的主机"));
    EXPECT_EQ(form.LastCheckText(), QStringLiteral("主机 SD16,F1 已入库"));
    // setText replaces the refused F1, where more key clicks would add to it.
    form.SerialBox()->setText(QStringLiteral("F2"));
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("FmHostInStorage.png")));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(form.result() == QDialog::Accepted || form.isHidden());
    // The form's values are copied to the receipt here and stored only by the Save below.
    ASSERT_EQ(form.WriteToElement(receipt), S_OK);
    EXPECT_EQ(receipt->Record().Host_serial_number, QStringLiteral("F2"));
    EXPECT_EQ(receipt->Record().Location, QStringLiteral("一号库"));
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);
    // The F1 host from the start and the new F2 host; the refused clicks added none.
    EXPECT_EQ(CountRows(QStringLiteral("CHostObject")), 2);
}

} // namespace

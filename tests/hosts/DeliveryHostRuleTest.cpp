// Whom and where a host is delivered, through the delivery-note form as a
// user fills it and through the save another program overtakes: a note
// takes a host that stands in a sale place of the user's range (a host of
// another of his places is delivered and then moved there) and, for a host
// under a live customer agreement, only for that agreement's customer (a
// draft or void agreement binds nobody). The form says why at the host; the
// save refuses inside its write transaction what another program changed
// between the form's check and the save, and an edit that leaves host and
// customer as they were is not asked again.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "data/LinkManInterfaces.h"
#include "grid/ElementEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/FmHostToCust.h"
#include "hosts/HostMoveStorageElement.h"
#include "product/TavRegisterFolders.h"
#include "shell/FmSelect.h"
#include "support/BeforeTheStore.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/WhenModal.h"
#include "hosts/HostToCustFixture.h"
#include "support/FixtureWrites.h"

namespace {

class DeliveryHostRuleTest : public HostToCustFixture {
protected:
    int agreements = 0;

    void SetUp() override
    {
        HostToCustFixture::SetUp();
        RegisterSelectWindow();
    }
    // The host moved to "二号库" by a saved move note (of the book given).
    void MoveToSecondPlace(const QUuid& host)
    {
        auto move = NewMove(host, THostMoveStorageElement::Internal, salePlace2, OrganTypeCode::SalePlace,
                            QStringLiteral("二号库"));
        ASSERT_EQ(move->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    }
    // A customer agreement of the host with the customer (live unless
    // `status` says otherwise), as its save writes the columns the delivery
    // reads.
    void SellTo(ISqlDataConn& on, const QUuid& host, const QUuid& cust, const QUuid& place, int status = VoucherStatus::Posted)
    {
        ASSERT_EQ(Fixture(on)->ExecuteNoRecords(on.InsertSql(
                      QStringLiteral("V_HostCustAgreement"),
                      {QStringLiteral("IID"), QStringLiteral("Status"), QStringLiteral("SN"), QStringLiteral("Host_IID"),
                       QStringLiteral("SalePlace_IID"), QStringLiteral("Cust_IID")},
                      {on.GuidToSql(NewGUID()), on.IntToSql(status), on.QuotedStr(QStringLiteral("KH-%1").arg(++agreements)),
                       on.GuidToSql(host), on.GuidToSql(place), on.GuidToSql(cust)})),
                  S_OK)
            << U(on.GetLastError());
    }
    // What a user chooses and types for a note of the customer at the place,
    // of the host with the serial.
    void FillIn(TFmHostToCust& form, const QUuid& place, const QString& customer, const QString& serial)
    {
        QTest::mouseClick(form.NumberButton(), Qt::LeftButton);
        form.SalePlaceBox()->setCurrentIndex(form.SalePlaceBox()->findData(place));
        ChooseCustomer(form, customer);
        if (form.PhoneBox(form.CustomerPages()->currentIndex())->text().isEmpty())
            TypeText(form.PhoneBox(form.CustomerPages()->currentIndex()), QStringLiteral("0531-9"));
        Choose(form.SaleStyleBox(), QStringLiteral("一次性付款"));
        Choose(form.TradeBox(), QStringLiteral("公路"));
        form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
        TypeText(form.SerialBox(), serial);
    }
};

const QString kHostTitle = QStringLiteral("确认主机信息");

} // namespace

TEST_F(DeliveryHostRuleTest, TheFormTakesAHostOnlyWhereItStandsAndForTheCustomerItIsSoldTo)
{
    const QUuid moved = Receive(QStringLiteral("P1")), sold = Receive(QStringLiteral("P2")), ours = Receive(QStringLiteral("P3"));
    const QUuid drafted = Receive(QStringLiteral("P5")), voided = Receive(QStringLiteral("P6"));
    Receive(QStringLiteral("P4"));
    MoveToSecondPlace(moved);
    SellTo(*conn, sold, company, salePlace);
    SellTo(*conn, ours, person, salePlace);
    // Agreements of another customer that are no sale: a draft, a void one.
    SellTo(*conn, drafted, company, salePlace, VoucherStatus::Draft);
    SellTo(*conn, voided, company, salePlace, VoucherStatus::InvalidPosted);
    struct Case {
        const char* what;
        QUuid place;
        QString customer, serial;
        QString title, text;  // empty: the note is taken
    };
    const Case cases[] = {
        {"a host standing at another of the user's places", salePlace, QStringLiteral("张三"), QStringLiteral("P1"), QString(),
         QString()},
        {"a host sold to another customer", salePlace, QStringLiteral("张三"), QStringLiteral("P2"), kHostTitle,
         QStringLiteral("SD16 P2 已有客户合同 KH-1,合同的客户是 '鲁路桥公司'。\r\n\r\n该主机只能交车给合同的客户。")},
        {"the agreement's own customer", salePlace, QStringLiteral("鲁路桥公司"), QStringLiteral("P2"), QString(), QString()},
        {"a host sold to the note's customer", salePlace, QStringLiteral("张三"), QStringLiteral("P3"), QString(), QString()},
        {"a host sold to nobody", salePlace, QStringLiteral("张三"), QStringLiteral("P4"), QString(), QString()},
        {"a host under another customer's draft agreement", salePlace, QStringLiteral("张三"), QStringLiteral("P5"), QString(),
         QString()},
        {"a host under another customer's void agreement", salePlace, QStringLiteral("张三"), QStringLiteral("P6"), QString(),
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TFmHostToCust form(nullptr);
        ASSERT_EQ(form.ReadFromElement(Blank()), S_OK);
        form.show();
        FillIn(form, c.place, c.customer, c.serial);
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        EXPECT_EQ(U(form.LastCheckTitle()), U(c.title));
        EXPECT_EQ(U(form.LastCheckText()), U(c.text));
        EXPECT_EQ(form.isVisible(), !c.title.isEmpty()) << "a refused host keeps the form open";
        if (QString(c.what) == QLatin1String("a host sold to another customer")) {
            EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("host-to-cust-form-host-sold-to-another.png")));
        }
    }
}

TEST_F(DeliveryHostRuleTest, ALimitedUserCannotDeliverAHostThatStandsOutsideHisSalePlaces)
{
    const QUuid host = Receive(QStringLiteral("BJ1"));
    ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("shanghai"), {{TavKinds::HostToCust, 0xFF}, {TavRegisters::Customers, 1}, {TavRegisters::Models, 1}, {TavRegisters::SalePlaces, 1}},
                             {salePlace2}),
              S_OK);
    ASSERT_TRUE(LogIn(QStringLiteral("shanghai"), QStringLiteral("pw")));
    dated->SetOpNow(today);
    auto note = Blank();
    bool shown = false;
    WhenDialogShown<TFmHostToCust>([&](TFmHostToCust* form) {
        shown = true;
        FillIn(*form, salePlace2, QStringLiteral("张三"), QStringLiteral("BJ1"));
        // The verify button says it at once; OK says it again.
        QTest::mouseClick(form->VerifyButton(), Qt::LeftButton);
        EXPECT_EQ(U(form->LastCheckTitle()), U(QStringLiteral("权限不足")));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_EQ(U(form->LastCheckTitle()), U(QStringLiteral("权限不足")));
        EXPECT_EQ(U(form->LastCheckText()), U(QStringLiteral("无权录入 '一号库' 的相关单据。")));
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("host-to-cust-form-host-out-of-range.png")));
        form->reject();
    });
    bool another = false;
    EXPECT_NE(note->EditAndSave(another, note->GetEditor()), S_OK);
    EXPECT_TRUE(shown);
    EXPECT_EQ(LiveNotesOf(host), 0);

    // A note written for the host without the form (as a batch or a derived
    // document would) is refused by its save.
    auto direct = NewNote(host);
    direct->Record().SalePlace_IID = salePlace2;
    messages.clear();
    EXPECT_EQ(direct->GetSQLVoucherOP().Save(false), S_FALSE);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(U(messages[0].caption), U(QStringLiteral("权限不足")));
    EXPECT_EQ(U(messages[0].text), U(QStringLiteral("无权录入 '一号库' 的相关单据。")));
    EXPECT_EQ(LiveNotesOf(host), 0);
}

TEST_F(DeliveryHostRuleTest, TheSaveRefusesWhatAnotherProgramChangedAfterTheFormsCheck)
{
    // A clerk of 一号库; the other program is the administrator's.
    ASSERT_EQ(AddLimitedUser(*conn, QStringLiteral("yihao"), {{TavKinds::HostToCust, 0xFF}, {TavRegisters::Customers, 1}, {TavRegisters::Models, 1}, {TavRegisters::SalePlaces, 1}}, {salePlace}),
              S_OK);
    ASSERT_TRUE(LogIn(QStringLiteral("yihao"), QStringLiteral("pw")));
    dated->SetOpNow(today);
    struct Case {
        const char* what;
        std::function<void(TOtherProgram&, const QUuid& host)> meanwhile;
        QString caption, text;
    };
    const Case cases[] = {
        {"the host moved out of the clerk's places",
         [this](TOtherProgram& other, const QUuid& host) {
             auto move = NewMove(host, THostMoveStorageElement::Internal, salePlace2, OrganTypeCode::SalePlace,
                                 QStringLiteral("二号库"));
             move->SetAccountBook(other.book);
             EXPECT_EQ(move->GetSQLVoucherOP().Save(), S_OK);
         },
         QStringLiteral("权限不足"), QStringLiteral("无权录入 '二号库' 的相关单据。")},
        {"the host sold to another customer",
         [this](TOtherProgram& other, const QUuid& host) { SellTo(*other.conn, host, company, salePlace); },
         kHostTitle, QStringLiteral("已有客户合同 KH-1,合同的客户是 '鲁路桥公司'。")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString serial = QStringLiteral("T%1").arg(++n);
        const QUuid host = Receive(serial);
        auto other = OtherProgram();
        ASSERT_TRUE(other->book);
        auto mine = Blank();
        bool open = false;
        WhenDialogShown<TFmHostToCust>([&](TFmHostToCust* form) {
            FillIn(*form, salePlace, QStringLiteral("张三"), serial);
            // Between the form's check and the save.
            BeforeTheStore(*form, [&] { c.meanwhile(*other, host); });
            messages.clear();
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
            // The form stays open for another host until the clerk gives up.
            open = form->isVisible();
            form->done(QDialog::Rejected);
        });
        bool another = false;
        EXPECT_NE(mine->EditAndSave(another, mine->GetEditor()), S_OK);
        EXPECT_TRUE(open) << "the refusal keeps the form open";
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(U(messages[0].caption), U(c.caption));
        EXPECT_TRUE(messages[0].text.contains(c.text)) << U(messages[0].text);
        EXPECT_EQ(LiveNotesOf(host), 0);
    }

    // A saved note whose host moved out of the clerk's places since: an edit
    // of its comments is kept.
    const QUuid host = Receive(QStringLiteral("T9"));
    auto note = NewNote(host);
    ASSERT_EQ(note->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    MoveToSecondPlace(host);
    note = Read(note->GetIID());
    WhenDialogShown<TFmHostToCust>([&](TFmHostToCust* form) {
        form->CommentsBox()->setPlainText(QStringLiteral("客户改日提车"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
        if (form->isVisible())
            form->reject();
    });
    EXPECT_EQ(note->GetSQLVoucherOP().Edit(), S_OK) << U(conn->GetLastError());
    EXPECT_EQ(Read(note->GetIID())->GetComments(), QStringLiteral("客户改日提车"));
    // Another customer for it is checked again, in the form.
    WhenDialogShown<TFmHostToCust>([&](TFmHostToCust* form) {
        ChooseCustomer(*form, QStringLiteral("鲁路桥公司"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_EQ(U(form->LastCheckTitle()), U(QStringLiteral("权限不足")));
        EXPECT_TRUE(form->isVisible());
        form->reject();
    });
    EXPECT_NE(note->GetSQLVoucherOP().Edit(), S_OK);
}

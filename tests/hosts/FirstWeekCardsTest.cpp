// What the cards and boxes of a first week showed wrong or cut, in the real
// main window: the delivery card without its 营销代表, the invoice card
// without its tax, "用途/帐户" run together, the payment form's balance cut
// at its start, and a host tab that led nowhere for a user of another sale
// place.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include "data/NowPowserViewElement.h"
#include "data/SQLVoucherOP.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/AdvHostProviderAgreementElement.h"
#include "hosts/AdvHostToCustElement.h"
#include "hosts/FmHostPayMoney.h"
#include "hosts/HostInVocieReceivedConvert.h"
#include "hosts/HostPayMoneyConvert.h"
#include "hosts/HostPayMoneyElement.h"
#include "hosts/HostToCustConvert.h"
#include "hosts/HostWindowFixture.h"
#include "hosts/InvoiceReceivedElement.h"
#include "hosts/LimitedUser.h"
#include "product/TavVoucherKinds.h"
#include "support/Screenshot.h"
#include "support/SmartBarSteps.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/FixtureWrites.h"

namespace {

// Checks documents by what the main window shows of them. SetUp writes a capital account, a second
// sale place and a user limited to that place into the book file before a window is opened. The
// tests then log in through OpenBook, make documents with Blank, fill their Record() and Save()
// them. Two tests read the text of the page that opens, and the payment test reads the live form
// through a handler. Each test closes the account book at its end.
class FirstWeekCardsTest : public HostWindowFixture {
protected:
    // GoogleTest builds a new fixture object for each test, so these ids are fresh every time.
    // They are kept as members because SetUp inserts rows under them and a later step refers to
    // the same row: the payment points at `account`, the limited user is bound to `shanghai`.
    QUuid account = NewGUID(), shanghai = NewGUID();

    void SetUp() override
    {
        HostWindowFixture::SetUp();
        // An ASSERT that fails in the base SetUp only returns from that function, so the failure
        // has to be asked for here before the book file is touched.
        if (HasFatalFailure())
            return;
        OnBookFile([this](ISqlDataConn& own) {
            // Both rows go in as one batch, ahead of the user below, whose list of sale places
            // names the 上海分店 row.
            ASSERT_EQ(Fixture(own)->ExecuteBatch(own.JoinSql(
                          {own.InsertSql(QStringLiteral("ECapitalAccount"), {QStringLiteral("IID"), QStringLiteral("CapitalAccountName")},
                                         {own.GuidToSql(account), own.QuotedStr(QStringLiteral("北京工程机械公司基本户"))}),
                           own.InsertSql(QStringLiteral("ESalePlace"), {QStringLiteral("IID"), QStringLiteral("SalePlaceName")},
                                         {own.GuidToSql(shanghai), own.QuotedStr(QStringLiteral("上海分店"))})})),
                      S_OK);
            // A user of 上海分店 who may see the receipts, delivery and move notes.
            ASSERT_EQ(AddLimitedUser(own, QStringLiteral("shanghai"),
                                     {{TavKinds::HostInStorage, 1}, {TavKinds::HostToCust, 1}, {TavKinds::HostMoveStorage, 1}}, {shanghai}),
                      S_OK);
        });
    }
    // TConvert makes the new document and TElement is the type the test wants to fill. The
    // converter lives only for this call; the returned pointer keeps the document. The result is
    // null if CreateNew gives something that is not a TElement.
    template <class TConvert, class TElement>
    std::shared_ptr<TElement> Blank(TFmMain& window)
    {
        TConvert convert(window.AccountBook());
        return std::dynamic_pointer_cast<TElement>(convert.CreateNew());
    }
    // Opens a document as the user would see it and returns the page as plain text. A refused open
    // and a window without a browser both give an empty string, so a caller's contains() check
    // fails and no null browser is read.
    static QString Shown(TFmMain& window, const Ref<IInterface>& element)
    {
        if (window.OpenElement(element) != S_OK)
            return QString();
        // Lets work queued by OpenElement run before the text is read.
        QApplication::processEvents();
        QTextBrowser* browser = Browser(window);
        return browser ? browser->toPlainText() : QString();
    }
};

}  // namespace

// Three documents for one host are saved and then opened one after another; each card must contain
// a text that comes only from the field under test.
TEST_F(FirstWeekCardsTest, CardsTellTheRepresentativeTheTaxSplitAndTheAccountApart)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    // All three documents refer to the host of this one receipt.
    const QUuid host = ReceiveIn(window, QStringLiteral("KP-1"));

    auto note = Blank<THostToCustConvert, THostToCustElement>(window);
    ASSERT_TRUE(note);
    note->SetSN(QStringLiteral("JC-1"));
    note->Record().Host_IID = host;
    note->Record().SalePlace_IID = salePlace;
    note->Record().Cust_Name = QStringLiteral("海宏达");
    note->Record().SaleStyle = QStringLiteral("一次性付款");
    note->Record().EmployeeName = QStringLiteral("周九");
    ASSERT_EQ(note->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());

    auto invoice = Blank<THostInVocieReceivedConvert, TInvoiceReceivedElement>(window);
    ASSERT_TRUE(invoice);
    invoice->SetSN(QStringLiteral("FP-1"));
    invoice->Record().Host_IID = host;
    invoice->Record().Provider_IID = provider;
    // The two amounts are set apart so the card has to add them: 100000 + 13000 = 113000, which
    // reads 11.3万 (万 is 10,000), split into 10万 and 1.3万.
    invoice->Record().PurePrice = Currency::FromInt(100000);
    invoice->Record().Tax = Currency::FromInt(13000);
    ASSERT_EQ(invoice->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());

    auto payment = Blank<THostPayMoneyConvert, THostPayMoneyElement>(window);
    ASSERT_TRUE(payment);
    payment->SetSN(QStringLiteral("FK-1"));
    payment->Record().Host_IID = host;
    payment->Record().Provider_IID = provider;
    payment->Record().Amount = Currency::FromInt(400000);
    payment->Record().UseFor = QStringLiteral("主机款");
    // The payment holds only the account's id; the name expected on the card comes from the row
    // SetUp inserted.
    payment->Record().CapitalAccount_IID = account;
    ASSERT_EQ(payment->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());

    // Each case pairs a saved document with a text its card must hold. The payment text includes
    // the separator " / ", so a use and an account run together would not match.
    const struct Case {
        const char* what;
        Ref<IInterface> document;
        QString expected;
    } cases[] = {
        {"delivery card", std::static_pointer_cast<IHostVoucherElement>(note), QStringLiteral("周九")},
        {"invoice card", std::static_pointer_cast<IHostVoucherElement>(invoice), QStringLiteral("11.3万(价 10万 + 税 1.3万)")},
        {"payment card", std::static_pointer_cast<IHostVoucherElement>(payment), QStringLiteral("主机款 / 北京工程机械公司基本户")},
    };
    // EXPECT rather than ASSERT in the loop, so one wrong card still lets the others be checked
    // and photographed; the trace names the case that failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString card = Shown(window, c.document);
        EXPECT_TRUE(card.contains(c.expected)) << U(card);
        // The case name becomes part of the file name, with its space replaced: "delivery card" is
        // saved as first-week-delivery-card.png.
        EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("first-week-%1.png").arg(QString::fromLatin1(c.what).replace(' ', '-'))));
    }
    window.CloseAccountBook();
}

// An agreement with three kinds of payable gives a long balance text; the form must show it from
// its first character to its last.
TEST_F(FirstWeekCardsTest, ThePaymentFormShowsTheWholePayable)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    const QUuid host = ReceiveIn(window, QStringLiteral("FK-2"));
    // The host price is 380000; the callback adds freight 12000 and earnest money 8000. Together
    // they are 400000, the 共计:40万 expected below.
    SaveAgreement(window, host, QStringLiteral("HT-FK2"), Currency::FromInt(380000), [](TAdvHostProviderAgreementElement& agreement) {
        agreement.Record().Freight = Currency::FromInt(12000);
        agreement.Record().Earnestmoney = Currency::FromInt(8000);
    });

    // Filled inside the dialog handler and checked after the form is closed. A cursor still at -1
    // means the handler never got as far as the box.
    QString text;
    int shownWidth = 0, textWidth = 0, cursor = -1;
    // The handler has to be registered before the click that opens the form. It copies out what it
    // needs and then rejects the form, so no payment is saved.
    WhenDialogShown<TFmHostPayMoney>([&](TFmHostPayMoney* form) {
        form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
        TypeText(form->SerialBox(), QStringLiteral("FK-2"));
        QTest::mouseClick(form->VerifyButton(), Qt::LeftButton);
        QApplication::processEvents();
        text = form->PayableBox()->text();
        // The width inside the box's frame is compared with the width of the text in the box's own
        // font; a smaller box would cut the balance.
        shownWidth = form->PayableBox()->contentsRect().width();
        textWidth = form->PayableBox()->fontMetrics().horizontalAdvance(text);
        cursor = form->PayableBox()->cursorPosition();
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("payment-whole-payable.png")));
        form->done(QDialog::Rejected);
    });
    QTabWidget* tabs = window.TaskTabs();
    tabs->setCurrentIndex(2);
    QApplication::processEvents();
    QTest::mouseClick(tabs->widget(2)->findChild<QToolButton*>(QStringLiteral("AcHostPayMoney")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(U(text), U(QStringLiteral("共计:40万 其中:主机款 38万 运费 1.2万 保证金 8,000")));
    EXPECT_GE(shownWidth, textWidth) << "the balance is shown whole";
    EXPECT_EQ(cursor, 0) << "from its start";
    window.CloseAccountBook();
}

// One window writes the documents as the administrator, a second opens the same book as the
// limited user. The host can be opened, but its delivery note belongs to a sale place outside that
// user's list.
TEST_F(FirstWeekCardsTest, AHostTabOfAnotherSalePlacesDocumentSaysWhyItDoesNotOpen)
{
    {
        TFmMain admin;
        ASSERT_TRUE(OpenBook(admin)) << U(messages.join('\n'));
        // Received and delivered at 一号库, a sale place the 上海分店 user
        // may not see.
        const QUuid host = Receive(admin, QStringLiteral("R-SH"), QStringLiteral("SH-9"))->Record().Host_IID;
        auto note = Blank<THostToCustConvert, THostToCustElement>(admin);
        note->SetSN(QStringLiteral("JC-SH"));
        note->Record().Host_IID = host;
        note->Record().SalePlace_IID = salePlace;
        note->Record().Cust_Name = QStringLiteral("海宏达");
        ASSERT_EQ(note->GetSQLVoucherOP().Save(), S_OK);
        admin.CloseAccountBook();
    }
    TFmMain window;
    ASSERT_TRUE(OpenBook(window, QStringLiteral("shanghai"), QStringLiteral("pw"))) << U(messages.join('\n'));
    // The admin's `host` went out of scope with the first window, so the id is looked up again by
    // the receipt number R-SH.
    auto conn = std::dynamic_pointer_cast<ISqlAccountBookElement>(window.AccountBook())->GetDataConn();
    const QUuid host(conn->QueryValue(QStringLiteral("select Host_IID from V_HostInStorage where SN='R-SH'")).toString());
    auto shown = query<ITavAccountBookElement>(window.AccountBook())->GetHost(host);
    ASSERT_EQ(window.OpenElement(shown), S_OK);
    QApplication::processEvents();
    // The tab has to be offered even though its document may not be seen; without it there is
    // nothing to click in the next step.
    ASSERT_TRUE(SmartBarTabs(window).contains(QStringLiteral("交车"))) << U(SmartBarTabs(window).join(' '));
    ASSERT_TRUE(ClickSmartBarTab(window, QStringLiteral("交车")));
    auto page = std::dynamic_pointer_cast<TNowPowserViewElement>(Current(window));
    ASSERT_TRUE(page) << "the tab opens the page that says why, not nothing";
    // The page must give the reason (区域管辖) in its message and also name the kind of document,
    // 主机交车单, in the text the user reads.
    EXPECT_TRUE(page->GetMessage().contains(QStringLiteral("区域管辖"))) << U(page->GetMessage());
    EXPECT_TRUE(Browser(window)->toPlainText().contains(QStringLiteral("主机交车单"))) << U(Browser(window)->toPlainText());
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-tab-other-sale-place.png")));
    window.CloseAccountBook();
}

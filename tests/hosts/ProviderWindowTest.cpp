// The provider side in the real main window, driven as a user would: an
// agreement, a payment and a price adjustment entered through the 制单 tab's
// buttons and their forms, the host's payable and overdue figures after each
// (on the agreement's card), the kinds in the navigator, the quick search and
// the documents of the shown host, the host's navigation bars between its
// stock and delivery documents and its provider documents, and the
// agreement's card and list printed.
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "core/FormatRoutines.h"
#include "data/SQLVoucherOP.h"
#include "data/SqliteDataConn.h"
#include "grid/MoneyEdit.h"
#include "grid/PaperPrinter.h"
#include "hosts/AdvHostFactorExtPriceElement.h"
#include "hosts/AdvHostInStorageElement.h"
#include "hosts/AdvHostMoveStorageElement.h"
#include "hosts/AdvHostPayMoneyElement.h"
#include "hosts/AdvHostToCustElement.h"
#include "hosts/AdvPrepaidElement.h"
#include "hosts/FmHostFactorExtPrice.h"
#include "hosts/FmHostPayMoney.h"
#include "hosts/FmHostProviderAgreement.h"
#include "hosts/HostWindowFixture.h"
#include "basic/RegisterBookFixture.h"
#include "hosts/HostInVocieReceivedConvert.h"
#include "hosts/HostProviderAgreementManager.h"
#include "hosts/HostToCustConvert.h"
#include "hosts/InstalmentTableBox.h"
#include "hosts/ProviderPayStylePages.h"
#include "product/TavVoucherKinds.h"
#include "shell/MainPrinting.h"
#include "support/PdfText.h"
#include "support/PopupDriver.h"
#include "support/Screenshot.h"
#include "support/SmartBarSteps.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/WaitFor.h"
#include "support/WindowSteps.h"
#include "support/FixtureWrites.h"

namespace {

// Drives a TFmMain over a book file that SetUp has already given a capital account and a price
// heading. Each test opens the window itself and stores its connection in conn. ReceiveHost then
// sets host, which the later steps refer to.
class ProviderWindowTest : public HostWindowFixture {
protected:
    QUuid account = NewGUID(), lowering = NewGUID();
    Ref<ISqlDataConn> conn;
    QUuid host;

    void SetUp() override
    {
        HostWindowFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be asked
        // about here before the book file is used.
        if (HasFatalFailure())
            return;
        // A separate connection on the book file, closed again at the end of SetUp, before a test
        // opens the same file in its window.
        auto own = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(bookFile));
        ASSERT_TRUE(own);
        // The payment form picks this account by its id with findData, so the row must exist
        // before the form is shown.
        ASSERT_EQ(Fixture(own)->ExecuteNoRecords(own->InsertSql(QStringLiteral("ECapitalAccount"), {"IID", "CapitalAccountName"},
                                                       {own->GuidToSql(account), own->QuotedStr(QStringLiteral("基本户"))})),
                  S_OK);
        // The heading that the adjustment form chooses by its id. It is stored with Direction 0,
        // and the test that selects it goes on to the form's LowerItems.
        ASSERT_EQ(Fixture(own)->ExecuteNoRecords(own->InsertSql(QStringLiteral("EPriceHeading"), {"IID", "HeadingName", "Direction"},
                                                       {own->GuidToSql(lowering), own->QuotedStr(QStringLiteral("降价")), "0"})),
                  S_OK);
        own->Disconnect();
    }
    void TearDown() override
    {
        // The printer maker and the dialog runner are set globally and would outlive the test.
        // Left in place, they would send a later test's printing to this test's PDF file and skip
        // its dialog.
        SetSystemPrinterMaker({});
        TMainPrinting::SetPrintDialogRunner({});
        HostWindowFixture::TearDown();
    }
    // A host received into "一号库" by a saved receipt.
    void ReceiveHost(TFmMain& window, const QString& serial)
    {
        // Call it after conn is set, since the failure message reads conn. Each call replaces
        // host, so a test that receives several hosts works with the latest one.
        host = ReceiveIn(window, serial);
        ASSERT_FALSE(host.isNull()) << U(conn->GetLastError());
    }
    // The 制单 tab's button of a kind.
    static QToolButton* NewButton(TFmMain& window, const char* name)
    {
        // The tab is selected and the events processed before the search, so the button is on a
        // visible page when it is clicked. A name that isn't found gives null, which the callers
        // assert on.
        QTabWidget* tabs = window.TaskTabs();
        tabs->setCurrentIndex(2);
        QApplication::processEvents();
        return tabs->widget(2)->findChild<QToolButton*>(QLatin1String(name));
    }
    // The agreement's card as the window shows it, read again.
    QString CardText(TFmMain& window, const QUuid& agreement)
    {
        // The agreement is fetched by its id and opened again each time, so the text follows what
        // was saved in between. If it can't be fetched or opened, the result is an empty string,
        // and the caller's contains check fails.
        auto book = query<ITavAccountBookElement>(window.AccountBook());
        auto shown = book ? book->GetHostProviderAgreement(agreement) : nullptr;
        if (!shown || window.OpenElement(shown) != S_OK)
            return QString();
        QApplication::processEvents();
        QTextBrowser* browser = Browser(window);
        return browser ? browser->toPlainText() : QString();
    }
    // An agreement's form filled as far as its terms: number, signing date,
    // provider, the host of the model and number, representative, price 10万.
    void FillAgreementHead(TFmHostProviderAgreement& form, const QDate& signedOn, const QString& serial)
    {
        // Shared by the tests that enter an agreement through the form. The payment terms and the
        // OK button are left to the caller. The boxes are set by the ids stored as their item
        // data; findData gives -1 for an id that isn't offered, which leaves the box without a
        // choice.
        QTest::mouseClick(form.NumberButton(), Qt::LeftButton);
        form.DateBox()->setDate(signedOn);
        form.ProviderBox()->setCurrentIndex(form.ProviderBox()->findData(provider));
        form.ModelBox()->setCurrentIndex(form.ModelBox()->findData(model));
        TypeText(form.SerialBox(), serial);
        form.EmployeeBox()->setCurrentText(QStringLiteral("王代表"));
        // Prices are typed in units of ten thousand: 10 means 100,000, which the card then shows
        // as 10万.
        TypeText(form.NativePriceBox(), QStringLiteral("10"));
    }
    QDate BusinessDate(TFmMain& window)
    {
        // The book's own date and not the computer's. The signing dates are counted back from it,
        // so that the expected days overdue hold on whatever day the tests run.
        return query<IOrvikAccountBookElement>(window.AccountBook())->GetOpNow();
    }
};

TEST_F(ProviderWindowTest, AnAgreementAPaymentAndAnAdjustmentEnteredThroughTheFormsMoveThePayables)
{
    TFmMain window;
    conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    ReceiveHost(window, QStringLiteral("W-1"));
    const QDate today = BusinessDate(window);
    const QDate signedOn = today.addDays(-45);  // due 25 days later: 20 days overdue

    // The agreement through the 制单 tab's button and its form.
    QToolButton* agreementButton = NewButton(window, "acProviderAgreement");
    // Fatal, because the next lines use the pointer. The tooltip goes into the message of the
    // enabled check, where it may tell why the button is grey.
    ASSERT_TRUE(agreementButton);
    ASSERT_TRUE(agreementButton->isEnabled()) << U(agreementButton->toolTip());
    // Set by the handler. Without it, a form that never appeared would only show up later as a
    // missing row.
    bool agreementSeen = false;
    // The handler is registered before the button is clicked, because the form it fills appears as
    // a result of that click. It captures by reference, so it has to run while this test's locals
    // exist.
    WhenDialogShown<TFmHostProviderAgreement>([&](TFmHostProviderAgreement* form) {
        agreementSeen = true;
        FillAgreementHead(*form, signedOn, QStringLiteral("W-1"));
        // Walks through the six pages of payment terms just for the pictures. The first page is
        // selected again afterwards, because the one-off terms clicked next are on it.
        for (int page = 0; page < 6; ++page) {
            form->Pages()->setCurrentIndex(page);
            EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("provider-agreement-window-page%1.png").arg(page)));
        }
        form->Pages()->setCurrentIndex(0);
        form->Pages()->OneOffItems()->button(0)->click();  // 25 days after signing
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        // An empty check text means that the form found nothing to object to when OK was pressed.
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
    });
    QTest::mouseClick(agreementButton, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(agreementSeen);
    // Exactly one row, so the query for the IID that follows can't pick a different agreement.
    ASSERT_EQ(conn->QueryValue(QStringLiteral("select count(*) from V_HostProviderAgreement")).toInt(), 1);
    const QUuid agreement(conn->QueryValue(QStringLiteral("select IID from V_HostProviderAgreement")).toString());
    EXPECT_TRUE(query<IHostProviderAgreementElement>(Current(window))) << "the saved agreement is shown";
    // Nothing is paid yet, so the whole price is both payable and overdue. It was signed 45 days
    // ago and fell due after 25, hence 20 days.
    QString card = CardText(window, agreement);
    EXPECT_TRUE(card.contains(QStringLiteral("待付金额合计 10万"))) << U(card);
    EXPECT_TRUE(card.contains(QStringLiteral("逾期金额 10万 逾期 20 天"))) << U(card);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("provider-agreement-card.png")));

    // A payment of 30000 through its button and form.
    QToolButton* payButton = NewButton(window, "AcHostPayMoney");
    // The pointer is tested first, so a missing button fails the assertion and isn't dereferenced.
    ASSERT_TRUE(payButton && payButton->isEnabled());
    WhenDialogShown<TFmHostPayMoney>([&](TFmHostPayMoney* form) {
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        form->ProviderBox()->setCurrentIndex(form->ProviderBox()->findData(provider));
        form->AccountBox()->setCurrentIndex(form->AccountBox()->findData(account));
        // Again in units of ten thousand: 3 is a payment of 30,000.
        TypeText(form->AmountBox(), QStringLiteral("3"));
        form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
        TypeText(form->SerialBox(), QStringLiteral("W-1"));
        // Verifying looks up what is still owed for the host entered above. The payment isn't
        // saved yet, so the box still shows the full 10万.
        QTest::mouseClick(form->VerifyButton(), Qt::LeftButton);
        EXPECT_EQ(U(form->PayableBox()->text()), U(QStringLiteral("主机款 10万")));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("host-pay-money-window.png")));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
    });
    QTest::mouseClick(payButton, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(conn->QueryValue(QStringLiteral("select count(*) from V_HostPayMoney")).toInt(), 1);
    // The card is read again after the save: 10万 less the 3万 paid leaves 7万. The due date hasn't
    // moved, so it is still 20 days overdue.
    card = CardText(window, agreement);
    EXPECT_TRUE(card.contains(QStringLiteral("已付金额3万 待付金额合计 7万"))) << U(card);
    EXPECT_TRUE(card.contains(QStringLiteral("逾期金额 7万 逾期 20 天"))) << U(card);

    // A price cut of 2000 on the host price through its button and form.
    QToolButton* adjustButton = NewButton(window, "AcHostFactorExtPrice");
    ASSERT_TRUE(adjustButton && adjustButton->isEnabled());
    WhenDialogShown<TFmHostFactorExtPrice>([&](TFmHostFactorExtPrice* form) {
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
        TypeText(form->SerialBox(), QStringLiteral("W-1"));
        // 0.2 in units of ten thousand is the cut of 2,000.
        TypeText(form->AmountBox(), QStringLiteral("0.2"));
        form->HeadingBox()->setCurrentIndex(form->HeadingBox()->findData(lowering));
        // QComboBox emits activated only when a user chooses, not on setCurrentIndex, so the
        // form's handler is called directly. It comes before the click on a lower item, which
        // belongs to the chosen heading.
        form->HeadingChosen();
        form->LowerItems()->button(0)->click();
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
    });
    QTest::mouseClick(adjustButton, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(conn->QueryValue(QStringLiteral("select count(*) from V_HostFactorExtPrice")).toInt(), 1);
    // The cut lowers the payable and the overdue figure alike: 10万 - 0.2万 - 3万 = 6.8万.
    card = CardText(window, agreement);
    EXPECT_TRUE(card.contains(QStringLiteral("已付金额3万 待付金额合计 6.8万"))) << U(card);
    EXPECT_TRUE(card.contains(QStringLiteral("逾期金额 6.8万 逾期 20 天"))) << U(card);
    EXPECT_TRUE(card.contains(QStringLiteral("-调价合计(2,000)"))) << U(card);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("provider-agreement-card-adjusted.png")));
    // Every total of the agreement nets the adjustment as the card's total
    // line does: the status bar under the card and the sum of its list.
    EXPECT_TRUE(card.contains(QStringLiteral("9.8万=主机结算价(10万)"))) << U(card);
    // The total is the price after the adjustment, 10万 - 0.2万 = 9.8万. The payment isn't taken off
    // here, unlike in the 6.8万 still payable.
    EXPECT_EQ(U(window.StatusText()), U(QStringLiteral("合计=9.8万")));
    Ref<IInterface> found;
    // Resolves the kind's GUID to the object that manages the kind. The result comes back through
    // found and stays null if nothing answers, which the cast and the assertion below catch.
    query<IOrvikAccountBookElement>(window.AccountBook())->GetSyntax(GUIDToString(TavKinds::HostProviderAgreement), found);
    auto manager = std::dynamic_pointer_cast<THostProviderAgreementManager>(found);
    ASSERT_TRUE(manager);
    // Has to come before GetItems is walked, so that the lists are there to be found.
    manager->EnsureLoaded();
    Ref<IInterface> all;
    QStringList lists;
    for (int i = 0; manager->GetItems() && i < manager->GetItems()->Count(); ++i)
        if (auto list = query<IElement>(manager->GetItems()->Get(i))) {
            lists << list->GetCaption();
            // The list of all agreements is recognised by its caption: it begins with 所有 and must
            // not be the one for drafts (草稿). The captions gathered in lists serve the failure
            // message if none fits.
            if (list->GetCaption().startsWith(QStringLiteral("所有")) && !list->GetCaption().contains(QStringLiteral("草稿")))
                all = manager->GetItems()->Get(i);
        }
    ASSERT_TRUE(all) << U(lists.join(' '));
    ASSERT_EQ(window.OpenElement(all), S_OK);
    QApplication::processEvents();
    // The bar after the figure belongs to the check: it makes sure the sum ends at 9.8万, while
    // whatever the status bar adds behind it is left open.
    EXPECT_TRUE(window.StatusText().startsWith(QStringLiteral("合计=9.8万|"))) << U(window.StatusText());
    auto read = query<IHostProviderAgreementElement>(
        query<ITavAccountBookElement>(window.AccountBook())->GetHostProviderAgreement(agreement));
    ASSERT_TRUE(read);
    // The same figures as numbers instead of card text, in plain units: 100,000 - 2,000 - 30,000 =
    // 68,000. The host price accounts for the whole debt, so its own payable equals the total.
    EXPECT_EQ(read->GetPayable(), Currency::FromInt(68000));
    EXPECT_EQ(read->GetOverdueAmount(), Currency::FromInt(68000));
    EXPECT_EQ(read->GetHostPricePayable(), Currency::FromInt(68000));
    window.CloseAccountBook();
}

TEST_F(ProviderWindowTest, TheCardTellsTheRemainderRowsOverdueBeforeTheFinancedPartIsDue)
{
    TFmMain window;
    conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    const QDate today = BusinessDate(window);
    const QDate signedOn = today.addDays(-45);
    // 6万 of 10万 paid once the loan or lease is granted, 60 days after
    // delivery (none yet: after signing); the other 4万 due on signing.
    struct Case {
        // The index of the terms page to fill in: 2 is the mortgage page, 5 the leasing page. The
        // handler below picks the matching boxes by it.
        int page;
        QString serial;
    };
    // A serial number of its own for each case gives each agreement its own host, since both are
    // entered in the same book.
    const Case cases[] = {{2, QStringLiteral("W-2")}, {5, QStringLiteral("W-5")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        ReceiveHost(window, c.serial);
        QToolButton* agreementButton = NewButton(window, "acProviderAgreement");
        ASSERT_TRUE(agreementButton && agreementButton->isEnabled());
        bool seen = false;
        WhenDialogShown<TFmHostProviderAgreement>([&](TFmHostProviderAgreement* form) {
            seen = true;
            FillAgreementHead(*form, signedOn, c.serial);
            TProviderPayStylePages* pages = form->Pages();
            // Clicks the tab itself at its centre, as a user would, where the first test sets the
            // page index directly.
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(c.page).center());
            const bool mortgage = c.page == 2;
            (mortgage ? pages->InitialFinancingChannel() : pages->InitialLeasingChannel())->button(0)->click();
            (mortgage ? pages->MortgagePart() : pages->LeasingPart())->button(1)->click();
            // 6 is 60,000 of the 100,000 price, which leaves 40,000 for the remainder row.
            TypeText(mortgage ? pages->MortgageAmount() : pages->LeasingAmount(), QStringLiteral("6"));
            // These two boxes are found by object name, so the strings must match the form's names
            // letter for letter, unusual spelling included.
            QSpinBox* days = form->findChild<QSpinBox*>(mortgage ? QStringLiteral("EInital_ToCust_DateNum")
                                                                   : QStringLiteral("EInitial_Leasing_ToCust"));
            ASSERT_TRUE(days);
            // With no delivery yet, the 60 days run from the signing 45 days ago, so the financed
            // part falls due 15 days from now and must not count as overdue.
            days->setValue(60);
            // One remainder row: the count's arrows down to 1 spread the 4万 on the signing date.
            QSpinBox* count = (mortgage ? pages->MortgageRemainder() : pages->LeasingRemainder())->CountBox();
            QTest::keyClick(count, Qt::Key_Down);
            QTest::keyClick(count, Qt::Key_Down);
            // Makes sure the two key presses really ended at one row. With more rows the 40,000
            // would be divided, and the overdue amount expected below would not hold.
            ASSERT_EQ(count->value(), 1);
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
        });
        QTest::mouseClick(agreementButton, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(seen);
        // Selected by host, because on the second pass the view already holds the agreement of the
        // first.
        const QUuid agreement(conn->QueryValue(QStringLiteral("select IID from V_HostProviderAgreement where Host_IID=%1")
                                                   .arg(conn->GuidToSql(host)))
                                  .toString());
        ASSERT_FALSE(agreement.isNull());
        auto read = query<IHostProviderAgreementElement>(
            query<ITavAccountBookElement>(window.AccountBook())->GetHostProviderAgreement(agreement));
        ASSERT_TRUE(read);
        // Only the remainder due on signing is late: 100,000 - 60,000 = 40,000.
        EXPECT_EQ(read->GetOverdueAmount(), Currency::FromInt(40000));
        const QString card = CardText(window, agreement);
        // Payable and overdue differ here: the full 10万 is still owed, although just 4万 of it is
        // late.
        EXPECT_TRUE(card.contains(QStringLiteral("已付金额0 待付金额合计 10万"))) << U(card);
        // For remainder rows the card tells the delay in months and up to the end of this month,
        // not in days as for the one-off payment in the first test.
        EXPECT_TRUE(card.contains(QStringLiteral("逾期金额 4万 逾期 1 月,截至本月底应付"))) << U(card);
        // The financed part isn't due yet. The card must not conclude from it that nothing is
        // overdue while the remainder is late.
        EXPECT_FALSE(card.contains(QStringLiteral("无逾期金额"))) << U(card);
        EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("provider-agreement-card-remainder-overdue-page%1.png").arg(c.page)));
    }
    window.CloseAccountBook();
}

// Payments split from a prepayment on its page: the first takes the
// prepayment's number, the next one a free number (no balloon about a taken
// number), each says it is a payment made from the prepayment, and a number
// another payment has is still refused at its box.
TEST_F(ProviderWindowTest, PaymentsSplitFromAPrepaymentOnItsPageGetFreeNumbersAndSayTheyArePayments)
{
    TFmMain window;
    conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    ReceiveHost(window, QStringLiteral("W-P1"));
    // Made and saved in code, since the test is about the splitting and not about the prepayment's
    // own form. It shares the window's book, so the window can open this very object.
    auto prepaid = std::make_shared<TAdvPrepaidElement>();
    prepaid->SetAccountBook(window.AccountBook());
    prepaid->InitNew();
    prepaid->SetSN(QStringLiteral("YF-W1"));
    prepaid->Record().Provider_IID = provider;
    prepaid->Record().PayStyle = QStringLiteral("电子汇兑");
    // The 50,000 the splits below are taken from. The remaining amount isn't set here; the last
    // check shows that it counts down from this total.
    prepaid->Record().TotalAmount = Currency::FromInt(50000);
    prepaid->Record().CapitalAccount_IID = account;
    ASSERT_EQ(prepaid->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    // One split through the prepayment's page; the number the form proposed.
    const auto split = [&](const QString& amount, const std::function<void(TFmHostPayMoney*)>& more = {}) {
        // Filled from the number box as soon as the form appears, before anything is changed in
        // it. It stays empty if the form never shows, and the comparisons after the call then
        // fail.
        QString proposed;
        WhenDialogShown<TFmHostPayMoney>([&](TFmHostPayMoney* form) {
            proposed = form->NumberBox()->text();
            form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
            TypeText(form->SerialBox(), QStringLiteral("W-P1"));
            TypeText(form->AmountBox(), amount);
            // An extra step for the caller, run with the form filled but OK not yet pressed. The
            // default is an empty function, which tests as false and is skipped.
            if (more)
                more(form);
            QTest::mouseClick(form->OkButton(), Qt::LeftButton);
            // A form that refused its input would still be open, so being hidden tells that it was
            // accepted. The check's title and text go into the message.
            EXPECT_FALSE(form->isVisible()) << U(form->LastCheckTitle() + form->LastCheckText());
        });
        EXPECT_EQ(window.OpenElement(std::static_pointer_cast<IPrepaidElement>(prepaid)), S_OK);
        QApplication::processEvents();
        // The menu entry opens the payment form, so the handler above has to be registered by now.
        // The menu's texts are returned, which lets a missing entry be reported together with
        // those that were offered.
        const QStringList menu = RightClickAndChoose(Browser(window)->viewport(), QPoint(30, 30), QStringLiteral("生成主机付款单(&R)"));
        EXPECT_TRUE(menu.contains(QStringLiteral("生成主机付款单(&R)"))) << U(menu.join(' '));
        QApplication::processEvents();
        return proposed;
    };
    // Typed as 1, so this payment takes 10,000 from the prepayment.
    EXPECT_EQ(U(split(QStringLiteral("1"))), U(QStringLiteral("YF-W1"))) << "the first payment takes the prepayment's number";
    QString balloon;
    // The second payment takes 20,000. Its extra step presses OK once with the number already
    // used, keeps the title of the refusal, and puts the proposed number back. The OK in split
    // then saves the payment with that number.
    const QString second = split(QStringLiteral("2"), [&](TFmHostPayMoney* form) {
        // The number another payment has is refused at its box, as before.
        const QString free = form->NumberBox()->text();
        form->NumberBox()->setText(QStringLiteral("YF-W1"));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        balloon = form->LastCheckTitle();
        form->NumberBox()->setText(free);
        SaveScreenshot(*form, QStringLiteral("FmHostPayMoney-split.png"));
    });
    EXPECT_NE(U(second), U(QStringLiteral("YF-W1"))) << "the next one is proposed a free number";
    // A form that never opened would also give a number different from YF-W1, namely an empty one,
    // so this is asked separately.
    EXPECT_FALSE(second.isEmpty());
    EXPECT_EQ(U(balloon), U(QStringLiteral("单据编号重复")));
    const QString split1 = conn->QueryValue(QStringLiteral("select Comments from V_HostPayMoney where SN='YF-W1'")).toString();
    EXPECT_TRUE(split1.contains(QStringLiteral("该付款单由预付单 YF-W1 生成"))) << U(split1);
    // The proposed number is also the one that was stored, and just once.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from V_HostPayMoney where SN=") + conn->QuotedStr(second)).toInt(), 1);
    // 50,000 - 10,000 - 20,000 = 20,000. The refused attempt in between must not have lowered the
    // amount as well.
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select RemainAmount from V_Prepaid where SN='YF-W1'")).toDouble(), 20000.0);
    window.CloseAccountBook();
}

TEST_F(ProviderWindowTest, TheKindsAreInTheNavigatorTheNewTabAndTheSearches)
{
    TFmMain window;
    conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    ReceiveHost(window, QStringLiteral("W-2"));
    // Stored without the form. Its number is what the quick search looks for, and its id is what
    // the result is compared with.
    auto agreement = SaveAgreement(window, host, QStringLiteral("HT-W2"), Currency::FromInt(1000));

    TFolderView* tree = Navigator(window);
    ASSERT_TRUE(tree);
    // The folder is looked up by its caption below the first top item. If it is missing, the
    // message lists the captions found there.
    QTreeWidgetItem* settle = ChildNamed(tree->topLevelItem(0), QStringLiteral("结算管理"));
    ASSERT_TRUE(settle) << U(ChildTexts(tree->topLevelItem(0)).join(' '));
    settle->setExpanded(true);
    const QStringList kinds = ChildTexts(settle);
    // These checks don't stop the test, so one run reports each missing kind. The narrow literals
    // are read as UTF-8, which the source file's encoding has to match.
    for (const char* kind : {"主机结算合同", "主机结算调价单", "预付主机款单", "主机付款单", "主机进项发票", "运费进项发票"})
        EXPECT_TRUE(kinds.contains(QString::fromUtf8(kind))) << kind << " " << U(kinds.join(' '));
    for (const char* name : {"acProviderAgreement", "AcHostFactorExtPrice", "AcPrePaid", "AcHostPayMoney",
                             "AcHostInvoiceReceived", "AcFreightInvoiceReceived"}) {
        // The buttons are found by object name, with the casing exactly as the window has it.
        QToolButton* button = NewButton(window, name);
        ASSERT_TRUE(button) << name;
        EXPECT_TRUE(button->isEnabled()) << name;
    }

    // The quick search by document number finds the agreement.
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("ESearchWord"));
    auto* menu = window.findChild<QMenu*>(QStringLiteral("ppmSearch"));
    ASSERT_TRUE(box && menu);
    // QMenu::exec blocks until the menu closes, so the handler must be set before it. Triggering
    // the action from code doesn't close the menu; without the close call the test would hang in
    // exec.
    WhenMenuShows([&](QMenu* shown) {
        if (QAction* pick = MenuAction(shown, QStringLiteral("通过单据编号搜索")))
            pick->trigger();
        shown->close();
    });
    menu->exec(box->mapToGlobal(QPoint(0, box->height())));
    // The focus goes back to the box after the menu, then the number is typed and Return starts
    // the search. The result is shown as a collection in place of the previous page.
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("HT-W2"));
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    auto found = query<ICollection>(Current(window));
    ASSERT_TRUE(found);
    bool agreementFound = false;
    // Compared by id and not by caption or number, so a different document with a similar number
    // doesn't count as the hit.
    for (int i = 0; i < found->GetItems()->Count(); ++i)
        agreementFound |= query<IUniqueObject>(found->GetItems()->Get(i))->GetIID() == agreement->GetIID();
    EXPECT_TRUE(agreementFound);

    // The documents of the shown host include its agreement.
    ASSERT_EQ(window.OpenElement(std::static_pointer_cast<IHostVoucherElement>(agreement)), S_OK);
    // Works on the host of the page being shown, which is why the agreement is opened first.
    auto documents = DocumentsOfShownHost(window);
    ASSERT_TRUE(documents);
    QStringList types;
    for (int i = 0; i < documents->GetItems()->Count(); ++i)
        types << query<IElement>(documents->GetItems()->Get(i))->GetTypeName();
    EXPECT_TRUE(types.contains(QStringLiteral("主机结算合同"))) << U(types.join(' '));
    window.CloseAccountBook();
}

// The host's documents lead to each other through the bars above their
// cards: from the receipt, the move note and the delivery note to the
// provider agreement, the price adjustments, the invoice received and the
// payments, and from those back.
TEST_F(ProviderWindowTest, TheHostsBarsLeadBetweenItsStockAndDeliveryDocumentsAndItsProviderDocuments)
{
    TFmMain window;
    conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    // The documents below get the window's own book, so they are saved where the window's bars
    // look for them.
    const Ref<IInterface> shared = window.AccountBook();
    // Calls Receive and not ReceiveHost, because the receipt itself is needed later: it is opened,
    // and its id is compared with the page shown.
    auto receipt = Receive(window, QStringLiteral("R-W5"), QStringLiteral("W-5"));
    host = receipt->Record().Host_IID;
    // Takes the common base, so one helper saves the different kinds. A failed save is reported
    // with the database's message, and the test goes on.
    const auto saved = [this](TDBVoucher& document) {
        EXPECT_EQ(document.GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
    };

    // From here on one document of each provider kind is saved for the same host. The shared
    // Host_IID is what the bars follow from one to another.
    auto agreement = std::make_shared<TAdvHostProviderAgreementElement>();
    agreement->SetAccountBook(shared);
    agreement->InitNew();
    agreement->SetSN(QStringLiteral("HT-W5"));
    agreement->Record().Host_IID = host;
    agreement->Record().Provider_IID = provider;
    agreement->Record().HostPrice = Currency::FromInt(100000);
    saved(*agreement);
    auto adjustment = std::make_shared<TAdvHostFactorExtPriceElement>();
    adjustment->SetAccountBook(shared);
    adjustment->InitNew();
    adjustment->SetSN(QStringLiteral("TJ-W5"));
    adjustment->Record().Host_IID = host;
    adjustment->Record().Amount = Currency::FromInt(2000);
    adjustment->Record().PriceHeadingIID = lowering;
    adjustment->Record().PriceType = 0;
    adjustment->Record().Summary = QStringLiteral("降价");
    saved(*adjustment);
    // The converter was constructed with the book and creates the invoice itself, so unlike for
    // its neighbours there is no SetAccountBook or InitNew here.
    auto invoice = std::dynamic_pointer_cast<TInvoiceReceivedElement>(THostInVocieReceivedConvert(shared).CreateNew());
    ASSERT_TRUE(invoice);
    invoice->SetSN(QStringLiteral("FP-W5"));
    invoice->Record().Host_IID = host;
    invoice->Record().Provider_IID = provider;
    // Net price and tax add up to the agreement's price: 88,000 + 12,000 = 100,000.
    invoice->Record().PurePrice = Currency::FromInt(88000);
    invoice->Record().Tax = Currency::FromInt(12000);
    invoice->Record().Cust_Name = QStringLiteral("本公司");
    saved(*invoice);
    auto payment = std::make_shared<TAdvHostPayMoneyElement>();
    payment->SetAccountBook(shared);
    payment->InitNew();
    payment->SetSN(QStringLiteral("FK-W5"));
    payment->Record().Host_IID = host;
    payment->Record().Provider_IID = provider;
    payment->Record().Amount = Currency::FromInt(30000);
    payment->Record().UseFor = QStringLiteral("主机款");
    payment->Record().PayStyle = QStringLiteral("现金");
    payment->Record().CapitalAccount_IID = account;
    saved(*payment);
    auto move = std::make_shared<TAdvHostMoveStorageElement>();
    move->SetAccountBook(shared);
    move->InitNew();
    move->SetSN(QStringLiteral("M-W5"));
    auto hostElement = query<ITavAccountBookElement>(shared)->GetHost(host);
    ASSERT_TRUE(hostElement);
    // Read again before the move note takes over its data, so that the note starts from the host
    // as the receipt has left it.
    hostElement->Reload();
    move->TakeHost(hostElement);
    move->Record().MoveStyle = THostMoveStorageElement::External;
    move->Record().ToLocType = 105;
    move->Record().ToLocation = QStringLiteral("外单位");
    move->Record().MoveReason = QStringLiteral("借展");
    saved(*move);
    const QUuid cust = NewGUID();
    // The delivery note refers to its customer by id, so the customer's row is stored first.
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QStringLiteral("ECust"), {"IID", "CustomerName"},
                                                     {conn->GuidToSql(cust), conn->QuotedStr(QStringLiteral("张三"))})),
              S_OK);
    auto note = std::dynamic_pointer_cast<TAdvHostToCustElement>(THostToCustConvert(shared).CreateNew());
    ASSERT_TRUE(note);
    note->SetSN(QStringLiteral("J-W5"));
    note->Record().Host_IID = host;
    note->Record().SalePlace_IID = salePlace;
    note->Record().Cust_IID = cust;
    note->Record().Cust_Name = QStringLiteral("张三");
    note->Record().SaleStyle = QStringLiteral("一次性付款");
    saved(*note);

    // Asks for the current page on each call. With nothing suitable shown it gives a null id,
    // which matches none of the saved documents.
    const auto iidOfShown = [&window] {
        auto shown = query<IUniqueObject>(Current(window));
        return shown ? shown->GetIID() : QUuid();
    };
    const QStringList providerTabs{QStringLiteral("结算合同"), QStringLiteral("调价"), QStringLiteral("进项发票"),
                                   QStringLiteral("付款")};
    // Checks just that the wanted tabs are there; further tabs and their order don't matter. The
    // second argument says in a failure which card was open.
    const auto expectTabs = [&window](const QStringList& wanted, const char* where) {
        const QStringList tabs = SmartBarTabs(window);
        for (const QString& tab : wanted)
            EXPECT_TRUE(tabs.contains(tab)) << where << ": " << U(tab) << " not in " << U(tabs.join(' '));
    };

    // The receipt and the move note lead to the provider documents.
    ASSERT_EQ(window.OpenElement(std::static_pointer_cast<IHostVoucherElement>(receipt)), S_OK);
    QApplication::processEvents();
    expectTabs(providerTabs + QStringList{QStringLiteral("调拨"), QStringLiteral("交车")}, "receipt");
    // Opened directly and not through a tab, so that the move note's bar is tested whatever page
    // came before.
    ASSERT_EQ(window.OpenElement(std::static_pointer_cast<IHostVoucherElement>(move)), S_OK);
    QApplication::processEvents();
    expectTabs(providerTabs, "move note");

    // The agreement, and from it back to the receipt.
    ASSERT_TRUE(ClickSmartBarTab(window, QStringLiteral("结算合同")));
    // The kind of the page is checked before its id, so a tab that leads to a wrong kind stops the
    // test here.
    ASSERT_TRUE(query<IHostProviderAgreementElement>(Current(window)));
    EXPECT_EQ(iidOfShown(), agreement->GetIID());
    // The agreement's bar leads both ways: back to the stock and delivery documents and across to
    // the other provider documents.
    expectTabs({QStringLiteral("入库"), QStringLiteral("调拨"), QStringLiteral("交车"), QStringLiteral("调价"),
                QStringLiteral("进项发票"), QStringLiteral("付款")},
               "agreement");
    ASSERT_TRUE(ClickSmartBarTab(window, QStringLiteral("入库")));
    EXPECT_EQ(iidOfShown(), receipt->GetIID());

    // The delivery note leads on to them too.
    ASSERT_EQ(window.OpenElement(std::static_pointer_cast<IHostVoucherElement>(note)), S_OK);
    QApplication::processEvents();
    expectTabs(providerTabs, "delivery note");
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-delivery-card-provider-bar.png")));
    // Goes from the delivery note to the invoice, and from the invoice's own bar back again, so
    // both directions are covered.
    ASSERT_TRUE(ClickSmartBarTab(window, QStringLiteral("进项发票")));
    ASSERT_TRUE(query<IHostInVocieReceivedElement>(Current(window)));
    EXPECT_EQ(iidOfShown(), invoice->GetIID());
    ASSERT_TRUE(ClickSmartBarTab(window, QStringLiteral("交车")));
    EXPECT_EQ(iidOfShown(), note->GetIID()) << "from the invoice back to the delivery note";

    // The host's payments: the one payment opens on its card, which leads back.
    ASSERT_TRUE(ClickSmartBarTab(window, QStringLiteral("付款")));
    // This tab leads to a list and not straight to a document, even with a single payment. The row
    // count is asserted before row 0 is opened.
    ASSERT_TRUE(query<ICollection>(Current(window)));
    ASSERT_EQ(Grid(window)->Model()->rowCount(), 1);
    OpenRow(*Grid(window), 0);
    ASSERT_TRUE(query<IHostPayMoneyElement>(Current(window)));
    EXPECT_EQ(iidOfShown(), payment->GetIID());
    // Clicked on the payment's card, so it also shows that one provider document leads to another.
    ASSERT_TRUE(ClickSmartBarTab(window, QStringLiteral("调价")));
    ASSERT_TRUE(query<ICollection>(Current(window)));
    ASSERT_EQ(Grid(window)->Model()->rowCount(), 1);
    OpenRow(*Grid(window), 0);
    ASSERT_TRUE(query<IHostFactorExtPriceElement>(Current(window)));
    EXPECT_EQ(iidOfShown(), adjustment->GetIID());
    ASSERT_TRUE(ClickSmartBarTab(window, QStringLiteral("交车")));
    EXPECT_EQ(iidOfShown(), note->GetIID()) << "from the adjustment back to the delivery note";
    window.CloseAccountBook();
}

TEST_F(ProviderWindowTest, TheAgreementsCardAndListArePrinted)
{
    TFmMain window;
    conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    ReceiveHost(window, QStringLiteral("W-3"));
    // The representative is set through the callback, because the printed list is searched for
    // that name below.
    auto agreement = SaveAgreement(window, host, QStringLiteral("HT-W3"), Currency::FromInt(95000),
                                   [](TAdvHostProviderAgreementElement& a) { a.Record().EmployeeName = QStringLiteral("王代表"); });
    // Stands in for the print dialog, which would otherwise wait for a user. Returning true means
    // go on and print, here with the whole page range.
    TMainPrinting::SetPrintDialogRunner([](QPrinter& printer, QWidget*, int) {
        printer.setPrintRange(QPrinter::AllPages);
        return true;
    });

    const QString cardFile = dir.filePath(QStringLiteral("agreement-card.pdf"));
    // Set before the print action, which then writes to this PDF. The path is captured by value,
    // because the maker is kept beyond this line until it is replaced or reset in TearDown.
    SetSystemPrinterMaker([cardFile] { return NewPdfPrinter(cardFile); });
    ASSERT_EQ(window.OpenElement(std::static_pointer_cast<IHostVoucherElement>(agreement)), S_OK);
    QApplication::processEvents();
    window.Action(QStringLiteral("acPrint"))->trigger();
    QApplication::processEvents();
    // The text is squeezed before the search, so the expected strings carry no blanks: the card's
    // 待付金额合计 9.5万 is looked for as 待付金额合计9.5万. The 9.5万 is the 95,000 of the agreement, with
    // nothing paid.
    const QString cardText = Squeezed(PdfPageTexts(cardFile, true).join(QString()));
    EXPECT_TRUE(cardText.contains(QStringLiteral("主机结算合同HT-W3"))) << U(cardText);
    EXPECT_TRUE(cardText.contains(QStringLiteral("待付金额合计9.5万"))) << U(cardText);
    KeepSamplePdf(cardFile, QStringLiteral("print-provider-agreement-card.pdf"));

    const QString listFile = dir.filePath(QStringLiteral("agreement-list.pdf"));
    // A new maker with its own file, so the list doesn't overwrite the card's PDF.
    SetSystemPrinterMaker([listFile] { return NewPdfPrinter(listFile); });
    Ref<IInterface> all;
    // Addresses the list by a path: the kind's GUID, then the list's id among its folders. The
    // temporary manager is there just to supply that id.
    window.AccountBook()->GetSyntax(QStringLiteral("%1.folders[%2]")
                                        .arg(GUIDToString(TavKinds::HostProviderAgreement),
                                             GUIDToString(THostProviderAgreementManager().ListIds().All)),
                                    all);
    // The list must offer printing before it is opened. This also catches a path that resolved to
    // nothing, since all would then be null.
    ASSERT_TRUE(query<IPrintAble>(all));
    ASSERT_EQ(window.OpenElement(all), S_OK);
    QApplication::processEvents();
    window.Action(QStringLiteral("acPrint"))->trigger();
    QApplication::processEvents();
    const QString listText = Squeezed(PdfPageTexts(listFile, true).join(QString()));
    // The number and the representative come from different fields of the agreement, so finding
    // both shows that the row was printed with its columns.
    EXPECT_TRUE(listText.contains(QStringLiteral("HT-W3"))) << U(listText);
    EXPECT_TRUE(listText.contains(QStringLiteral("王代表"))) << U(listText);
    KeepSamplePdf(listFile, QStringLiteral("print-provider-agreements.pdf"));
    window.CloseAccountBook();
}

} // namespace

// A host sold in the real main window: the host's card tells the sale (the
// agreement, its amount, what came in and what is open; once delivered, the
// state and the customer it went to), and what the dealer prints keeps its
// texts: the customer agreement's statement lays its header out without a
// piece over another or past the margin, and every printed document keeps
// the digits of its numbers in the PDF's text, so that a serial can be
// searched and copied from the file.
#include <QTest>
#include <algorithm>

#include "basic/CustomerTestSteps.h"
#include "core/FormatRoutines.h"
#include "grid/PaperPrinter.h"
#include "hosts/AdvHostToCustElement.h"
#include "hosts/HostToCustConvert.h"
#include "hosts/HostWindowFixture.h"
#include "product/HostInterfaces.h"
#include "sales/AdvHostCustAgreementElement.h"
#include "sales/HostCustAgreementConvert.h"
#include "sales/MoneyInRegistration.h"
#include "sales/SalesRegistration.h"
#include "shell/FrmPrintPreview.h"
#include "shell/MainPrinting.h"
#include "support/FileDialogSteps.h"
#include "support/PdfText.h"
#include "support/Screenshot.h"
#include "support/SmartBarSteps.h"
#include "support/TestText.h"
#include "support/WindowSteps.h"
#include "support/FixtureWrites.h"

namespace {

class SaleWindowTest : public HostWindowFixture {
protected:
    Ref<ISqlDataConn> conn;

    void SetUp() override
    {
        HostWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterSales();
        RegisterMoneyIn();  // the statement lists the money received
    }
    void TearDown() override
    {
        SetSystemPrinterMaker({});
        TMainPrinting::SetPrintDialogRunner({});
        HostWindowFixture::TearDown();
    }
    QDateTime Today(TFmMain& window)
    {
        return QDateTime(query<IOrvikAccountBookElement>(window.AccountBook())->GetOpNow(), QTime(9, 0));
    }
    std::shared_ptr<TCustElement> Customer(TFmMain& window, const QString& name, const QString& phone)
    {
        auto book = std::dynamic_pointer_cast<TTavAccountBookElement>(window.AccountBook());
        EXPECT_TRUE(book);
        if (!book)
            return nullptr;
        auto cust = StoreCustomer(*book, name, QStringLiteral("0001"));
        if (cust) {
            cust->Fields().Phone = phone;
            EXPECT_EQ(cust->Save(), S_OK);
        }
        return cust;
    }
    // A full-payment agreement of the host with the customer, saved.
    std::shared_ptr<TAdVHostCustAgreementElement> Agree(TFmMain& window, const QUuid& host, const QUuid& cust,
                                                        const QString& sn, int price)
    {
        THostCustAgreementConvert convert(window.AccountBook());
        auto agreement = std::dynamic_pointer_cast<TAdVHostCustAgreementElement>(convert.CreateNew());
        EXPECT_TRUE(agreement);
        if (!agreement)
            return nullptr;
        agreement->SetSN(sn);
        agreement->Prem().VrDate = Today(window);
        auto& r = agreement->Record();
        r.Host_IID = host;
        r.SalePlace_IID = salePlace;
        r.Cust_IID = cust;
        r.HostPrice = Currency::FromInt(price);
        r.EmployeeName = QStringLiteral("王经理");
        r.PayStyleEx = 0;
        r.BeforeDate = Today(window).addDays(30);
        EXPECT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << U(conn->GetLastError());
        return agreement;
    }
    // Money received for the host from the customer, posted.
    void Pay(TFmMain& window, const QUuid& host, const QUuid& cust, const QString& sn, int amount)
    {
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("V_HostReceiveMoney"),
                      {QStringLiteral("IID"), QStringLiteral("Status"), QStringLiteral("SN"), QStringLiteral("VrDate"),
                       QStringLiteral("Host_IID"), QStringLiteral("Cust_IID"), QStringLiteral("UseFor"),
                       QStringLiteral("MoneySource"), QStringLiteral("Amount")},
                      {conn->GuidToSql(NewGUID()), conn->IntToSql(0), conn->QuotedStr(sn), conn->DateTimeToSql(Today(window)),
                       conn->GuidToSql(host), conn->GuidToSql(cust), conn->QuotedStr(QStringLiteral("主机款")),
                       conn->IntToSql(0), conn->CurrencyToSql(Currency::FromInt(amount))})),
                  S_OK)
            << U(conn->GetLastError());
    }
    // The host's card, through the "主机" of its document's bar.
    QString HostCardOf(TFmMain& window, const Ref<IInterface>& document)
    {
        EXPECT_EQ(window.OpenElement(document), S_OK);
        QApplication::processEvents();
        EXPECT_TRUE(ClickSmartBarTab(window, QStringLiteral("主机"))) << U(SmartBarTabs(window).join(' '));
        EXPECT_TRUE(query<IHostElement>(Current(window)));
        return Browser(window)->toPlainText();
    }
    // The shown element printed into a PDF file through "打印", or from its
    // preview; the file.
    QString PrintShown(TFmMain& window, const QString& name, bool fromPreview = false)
    {
        const QString file = dir.filePath(name);
        QFile::remove(file);
        SetSystemPrinterMaker([file] { return NewPdfPrinter(file); });
        if (fromPreview) {
            TMainPrinting::SetPrintDialogRunner([](QPrinter& printer, QWidget*, int) {
                printer.setPrintRange(QPrinter::AllPages);
                return true;
            });
            window.Action(QStringLiteral("acPrintPreview"))->trigger();
            QApplication::processEvents();
            auto* preview = window.findChild<TFrmPrintPreview*>();
            EXPECT_TRUE(preview && preview->isVisible());
            if (preview)
                preview->Action(QStringLiteral("AcPreviewprint"))->trigger();
        } else {
            window.Action(QStringLiteral("acPrint"))->trigger();
        }
        QApplication::processEvents();
        KeepSamplePdf(file, name);
        return file;
    }
};

} // namespace

TEST_F(SaleWindowTest, TheHostsCardTellsTheAgreementTheMoneyAndTheDelivery)
{
    TFmMain window;
    conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    auto receipt = Receive(window, QStringLiteral("RK-2026-0001"), QStringLiteral("XZ500F2026A0003"));
    ASSERT_TRUE(receipt);
    const QUuid host = receipt->Record().Host_IID;
    auto cust = Customer(window, QStringLiteral("张三"), QStringLiteral("0531-1"));
    ASSERT_TRUE(cust);
    auto agreement = Agree(window, host, cust->GetIID(), QStringLiteral("HT-2026-0001"), 100000);
    ASSERT_TRUE(agreement);
    Pay(window, host, cust->GetIID(), QStringLiteral("SK-2026-0001"), 30000);

    // Sold, not yet delivered: still in storage, and the agreement with its money.
    QString card = HostCardOf(window, receipt);
    const QString money = QStringLiteral("合同金额:%1 已收:%2 未收:%3")
                              .arg(FormatMoneyShort(Currency::FromInt(100000)), FormatMoneyShort(Currency::FromInt(30000)),
                                   FormatMoneyShort(Currency::FromInt(70000)));
    EXPECT_TRUE(card.contains(QStringLiteral("状态:在库"))) << U(card);
    EXPECT_TRUE(card.contains(QStringLiteral("停放单位:一号库"))) << U(card);
    EXPECT_TRUE(card.contains(QStringLiteral("客户合同:HT-2026-0001"))) << U(card);
    EXPECT_TRUE(card.contains(QStringLiteral("张三 全款销售"))) << U(card);
    EXPECT_TRUE(card.contains(money)) << U(card);

    // Delivered: the card says so and where the host went.
    Deliver(window, host, cust->GetIID(), QStringLiteral("张三"), QStringLiteral("JC-2026-0001"));
    card = HostCardOf(window, receipt);
    EXPECT_TRUE(card.contains(QStringLiteral("状态:已交车"))) << U(card);
    EXPECT_TRUE(card.contains(QStringLiteral("停放单位:张三"))) << U(card);
    EXPECT_FALSE(card.contains(QStringLiteral("在库"))) << U(card);
    EXPECT_TRUE(card.contains(QStringLiteral("交车:JC-2026-0001"))) << U(card);
    EXPECT_TRUE(card.contains(QStringLiteral("客户合同:HT-2026-0001"))) << U(card);
    EXPECT_TRUE(card.contains(money)) << U(card);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-card-sold.png")));
    window.CloseAccountBook();
}

// The statement of a customer with a long name, a long host number and a
// list of payments: the header's pieces move aside or on to the next line
// rather than over each other or past the margin, every number stays one
// word of the PDF's text, and the payments' page totals keep their label on
// one line.
TEST_F(SaleWindowTest, TheStatementsHeaderKeepsItsPiecesApartAndItsNumbersWhole)
{
    TFmMain window;
    conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    const QString serial = QStringLiteral("XZ500F2026A0003");
    const QUuid host = ReceiveIn(window, serial);
    auto cust = Customer(window, QStringLiteral("北京重型工程机械设备租赁有限责任公司第二分公司"), QStringLiteral("010-88886666"));
    ASSERT_TRUE(cust);
    auto agreement = Agree(window, host, cust->GetIID(), QStringLiteral("HT-2026-0001"), 1234567);
    ASSERT_TRUE(agreement);
    for (int i = 1; i <= 3; ++i)
        Pay(window, host, cust->GetIID(), QStringLiteral("SK-2026-%1").arg(i, 4, 10, QLatin1Char('0')), 100000 * i);
    ASSERT_EQ(window.OpenElement(agreement), S_OK);
    QApplication::processEvents();
    const QString file = PrintShown(window, QStringLiteral("cust-agreement-statement-header.pdf"));
    ASSERT_EQ(PdfPageCount(file), 1);
    const QString text = Squeezed(PdfPageTexts(file, true).join(QString()));
    for (const QString& piece : {QStringLiteral("合同编号:HT-2026-0001"), QStringLiteral("机号:") + serial,
                                 QStringLiteral("电话:010-88886666"), QStringLiteral("客户:北京重型工程机械设备租赁有限责任公司第二分公司")})
        EXPECT_TRUE(text.contains(Squeezed(piece))) << U(piece) << "\n" << U(text);
    const QList<TPdfWord> words = PdfWords(file);
    QStringList whole;
    for (const TPdfWord& w : words)
        whole << w.Text;
    for (const QString& number : {QStringLiteral("HT-2026-0001"), serial, QStringLiteral("010-88886666"),
                                  QStringLiteral("SK-2026-0003")})
        EXPECT_TRUE(whole.contains(number) || whole.contains(QStringLiteral(":") + number)
                    || std::any_of(whole.begin(), whole.end(), [&](const QString& w) { return w.endsWith(number); }))
            << U(number) << " in " << U(whole.join(' '));
    EXPECT_TRUE(std::any_of(whole.begin(), whole.end(), [](const QString& w) { return w.startsWith(QStringLiteral("本页合计")); }))
        << U(whole.join(' '));
    // No word over another, none past the right margin.
    const double right = (210 - 15 + 1) * 72 / 25.4;
    QStringList wrong;
    for (int i = 0; i < words.size(); ++i) {
        if (words[i].Box.right() > right)
            wrong << QStringLiteral("%1 past the margin").arg(words[i].Text);
        for (int j = i + 1; j < words.size(); ++j)
            if (words[i].Page == words[j].Page
                && words[i].Box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(words[j].Box.adjusted(0.5, 0.5, -0.5, -0.5)))
                wrong << QStringLiteral("%1 over %2").arg(words[i].Text, words[j].Text);
    }
    EXPECT_TRUE(wrong.isEmpty()) << U(wrong.join('\n'));
    window.CloseAccountBook();
}

// Without a printer the statement goes to a PDF file whose proposed name
// carries the contract's number, so two customers' statements are told apart.
TEST_F(SaleWindowTest, TheStatementsProposedPdfNameCarriesTheContractNumber)
{
    TFmMain window;
    conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    const QUuid host = ReceiveIn(window, QStringLiteral("XZ500F2026A0004"));
    auto cust = Customer(window, QStringLiteral("对账客户"), QStringLiteral("010-1"));
    ASSERT_TRUE(cust);
    auto agreement = Agree(window, host, cust->GetIID(), QStringLiteral("HT-2026-0042"), 300000);
    ASSERT_TRUE(agreement);
    ASSERT_EQ(window.OpenElement(agreement), S_OK);
    QApplication::processEvents();
    SetSystemPrinterMaker([] { return std::unique_ptr<QPrinter>(); });
    TFileDialogSeen seen;
    WhenFileAsked(QString(), seen);
    window.Action(QStringLiteral("acPrint"))->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(seen.Shown);
    EXPECT_TRUE(seen.Offered.contains(QStringLiteral("主机对账单"))) << U(seen.Offered);
    EXPECT_TRUE(seen.Offered.contains(QStringLiteral("HT-2026-0042"))) << U(seen.Offered);
    EXPECT_TRUE(seen.Offered.endsWith(QStringLiteral(".pdf"))) << U(seen.Offered);
    window.CloseAccountBook();
}

// Every kind of printout keeps the digits of what it prints in the PDF's
// text: the statement, a list, a card and a relation diagram, each printed
// through the window's "打印".
TEST_F(SaleWindowTest, EveryPrintedDocumentKeepsTheDigitsOfItsNumbers)
{
    TFmMain window;
    conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    const QString serial = QStringLiteral("XZ500F2026A0003");
    auto receipt = Receive(window, QStringLiteral("RK-2026-0001"), serial);
    ASSERT_TRUE(receipt);
    auto cust = Customer(window, QStringLiteral("张三"), QStringLiteral("0531-86001234"));
    ASSERT_TRUE(cust);
    auto agreement = Agree(window, receipt->Record().Host_IID, cust->GetIID(), QStringLiteral("HT-2026-0001"), 250000);
    ASSERT_TRUE(agreement);
    const struct Case {
        const char* what;
        std::function<void()> show;
        QStringList numbers;
        bool fromPreview = false;
    } cases[] = {
        {"the customer agreement's statement", [&] { window.OpenElement(agreement); },
         {QStringLiteral("HT-2026-0001"), serial, QStringLiteral("0531-86001234"), QStringLiteral("25万")}},
        {"the statement printed from its preview", [&] { window.OpenElement(agreement); },
         {QStringLiteral("HT-2026-0001"), serial, QStringLiteral("0531-86001234"), QStringLiteral("25万")}, true},
        {"the list printed from its preview", [&] { ShowThisMonthsReceipts(window); },
         {QStringLiteral("RK-2026-0001"), serial}, true},
        {"the list of this month's receipts", [&] { ShowThisMonthsReceipts(window); },
         {QStringLiteral("RK-2026-0001"), serial}},
        {"the receipt's card", [&] { window.OpenElement(receipt); }, {QStringLiteral("RK-2026-0001"), serial}},
        {"the agreement's relation diagram",
         [&] {
             window.OpenElement(agreement);
             QApplication::processEvents();
             ClickSmartBarTab(window, QStringLiteral("关系图"));
         },
         {QStringLiteral("HT-2026-0001")}},
    };
    int n = 0;
    for (const Case& c : cases) {
        c.show();
        QApplication::processEvents();
        const QString file = PrintShown(window, QStringLiteral("printed-digits-%1.pdf").arg(++n), c.fromPreview);
        ASSERT_TRUE(QFile::exists(file)) << c.what;
        const QString text = Squeezed(PdfPageTexts(file, true).join(QString()));
        for (const QString& number : c.numbers)
            EXPECT_TRUE(text.contains(number)) << c.what << ": " << U(number) << " in " << U(text);
    }
    window.CloseAccountBook();
}

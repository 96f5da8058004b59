// An issued invoice's card reversed (冲红, from 上下文命令, confirmed) while
// another program holds the book: the wait shows, takes the clerk's 中止,
// and he is told the reversal was not done and why; no red copy is written
// and the invoice stays as stored.
#include <QMenu>
#include <QTest>

#include "sales/AdvHostInVocieOutElement.h"
#include "sales/HostInVocieOutConvert.h"
#include "sales/SalesWindowFixture.h"
#include "support/BookWait.h"
#include "support/ClerkClicks.h"
#include "support/FixtureWrites.h"
#include "support/TestText.h"

using InvoiceCardHeldBookTest = SalesWindowFixture;

TEST_F(InvoiceCardHeldBookTest, ARedReversalInAHeldBookIsGivenUpFromItsWaitAndToldNotDone)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    const QUuid cust = NewGUID();
    ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QStringLiteral("ECust"), {QStringLiteral("IID"), QStringLiteral("CustomerName")},
                                                              {conn->GuidToSql(cust), conn->QuotedStr(QStringLiteral("张三"))})),
              S_OK);
    // The invoice is built through its converter and saved as a real document, so the card opened
    // below shows a stored posted invoice, the state the reversal starts from.
    THostInVocieOutConvert convert(window.AccountBook());
    auto invoice = std::dynamic_pointer_cast<TAdvHostInVocieOutElement>(convert.CreateNew());
    ASSERT_TRUE(invoice);
    invoice->SetSN(QStringLiteral("FP-1"));
    auto& r = invoice->Record();
    r.Host_IID = ReceiveIn(window, QStringLiteral("FP-1"));
    r.SalePlace_IID = salePlace;
    r.Cust_IID = cust;
    r.Cust_Name = QStringLiteral("张三");
    r.PurePrice = Currency::FromInt(100000);
    r.Tax = Currency::FromInt(13000);
    ASSERT_EQ(invoice->GetSQLVoucherOP().Save(), S_OK) << LastErrorOf(window);
    ASSERT_EQ(invoice->GetStatus(), VoucherStatus::Posted);
    ASSERT_EQ(window.OpenElement(std::static_pointer_cast<IHostVoucherElement>(invoice)), S_OK);
    QApplication::processEvents();
    // Joins Status and ModifiedTime of every row into one text, so an added red copy, a changed
    // status or a mere rewrite of the row would each make it differ from `before`.
    const auto stored = [&] {
        return conn->QueryValue(QStringLiteral("select group_concat(Status||'|'||ModifiedTime) from V_HostInVocieOut")).toString();
    };
    const QString before = stored();
    // Each box gets the same answer, the yes of the confirmation; the texts and their order are
    // checked after the command from `boxes.shown`.
    TRealMessageBoxes boxes(program, [](const TShownBox&) { return QStringLiteral("是(&Y)"); });
    QString waitText;
    bool chosen = false;
    {
        // The lock is taken before the command and let go at the end of this block, so the command
        // meets a held book throughout, while the later `stored()` reads a free one.
        TOtherProgramsLock lock(bookFile);
        // Must be in place before the command is chosen, as its callback presses Estop on the wait
        // window while the command is still running.
        TWhenWaitShows wait([](TFmProgress* shown) { ClerkClicks(shown->Estop); });
        chosen = ChooseContextCommand(window, QStringLiteral("冲红(&V)"));
        // Copied out here because `wait` ends with the block and the text is checked after it.
        waitText = wait.text;
    }
    ASSERT_TRUE(chosen) << "the card offers 冲红";
    EXPECT_TRUE(waitText.contains(QStringLiteral("帐套正被其它程序占用"))) << "the wait shows: " << U(waitText);
    // Stops the test on another count, since the checks below index boxes 0 and 1.
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(U(boxes.shown[0].text), U(QStringLiteral("确认要冲红%1\n").arg(invoice->GetCaption())));
    EXPECT_EQ(U(boxes.shown[1].text), U(QStringLiteral("主机销项发票FP-1没有冲红。")));
    EXPECT_EQ(U(boxes.shown[1].detail), U(QStringLiteral("帐套正被其它程序占用,已停止等待,操作没有执行（database is locked）")));
    EXPECT_TRUE(boxes.untaken.isEmpty()) << "the messages take the clerk's clicks";
    EXPECT_EQ(U(stored()), U(before)) << "no red copy, the invoice as stored";
    EXPECT_EQ(invoice->GetStatus(), VoucherStatus::Posted);
    window.CloseAccountBook();
}

// A document's card acted on while another program holds the book: each of
// its commands (过账, 复核, 反核, 作废, chosen from 上下文命令 and confirmed)
// shows the wait, takes the clerk's 中止 there, and tells him the command
// was not done and why; the document stays as stored.
#include <QMenu>
#include <QTest>

#include "hosts/HostWindowFixture.h"
#include "support/BookWait.h"
#include "support/ClerkClicks.h"
#include "support/FixtureWrites.h"
#include "support/TestText.h"

namespace {

// Runs four commands of a receipt's card against a book locked by another program and checks that
// giving up the wait changes nothing. Each case stores a new receipt, puts it into the status its
// command needs, opens its card and notes the stored row. The command is then chosen while
// TOtherProgramsLock is held, with one helper answering the question and another clicking the stop
// button of the wait. Afterwards the boxes shown, the stored row and the receipt's own status are
// compared.
class CardHeldBookTest : public HostWindowFixture {};

} // namespace

TEST_F(CardHeldBookTest, ACardsCommandInAHeldBookIsGivenUpFromItsWaitAndToldNotDone)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    const struct Case {
        const char* command;
        const char* verb;
        int status;  // the receipt's status the command acts on
    } cases[] = {
        {"过账(&P)", "过账", VoucherStatus::Draft},
        {"复核(&K)", "复核", VoucherStatus::Posted},
        {"反核(&Q)", "反核", VoucherStatus::Rechecked},
        {"作废(&D)", "作废", VoucherStatus::Posted},
    };
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A number of its own for each case (R-1 with K-1, R-2 with K-2 and so on) keeps a case
        // from acting on an earlier receipt.
        const QString sn = QStringLiteral("R-%1").arg(++made);
        auto receipt = Receive(window, sn, QStringLiteral("K-%1").arg(made));
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("update V_HostInStorage set Status=%1 where SN=%2")
                                                      .arg(c.status)
                                                      .arg(conn->QuotedStr(sn))),
                  S_OK);
        // The update above went to the table behind the object's back, so the receipt must be read
        // again before its card is opened; the next line proves that it was.
        receipt->GetSQLVoucherOP().Synchronize(0, nullptr);
        ASSERT_EQ(receipt->GetStatus(), c.status);
        ASSERT_EQ(window.OpenElement(std::static_pointer_cast<IHostVoucherElement>(receipt)), S_OK);
        QApplication::processEvents();
        // Status and modified time are joined into one string, so the comparison at the end also
        // notices a write that left the status alone.
        const QString stored = conn->QueryValue(QStringLiteral("select Status||'|'||ModifiedTime from V_HostInStorage where SN=")
                                                + conn->QuotedStr(sn))
                                   .toString();
        TRealMessageBoxes boxes(program, [](const TShownBox&) { return QStringLiteral("是(&Y)"); });
        QString waitText;
        bool chosen = false;
        {
            // The lock and the wait helper live only in this block. The lock has to be gone before
            // the checks below query the book, and the wait's text is copied out before its helper
            // is destroyed.
            TOtherProgramsLock lock(bookFile);
            TWhenWaitShows wait([](TFmProgress* shown) { ClerkClicks(shown->Estop); });
            chosen = ChooseContextCommand(window, QString::fromUtf8(c.command));
            waitText = wait.text;
        }
        ASSERT_TRUE(chosen) << "the card offers the command";
        EXPECT_TRUE(waitText.contains(QStringLiteral("帐套正被其它程序占用"))) << "the wait shows: " << U(waitText);
        QStringList told;
        for (const TShownBox& box : boxes.shown)
            told << box.text + QLatin1Char('|') + box.detail;
        // Box 0 is the question answered with 是, and box 1 is the outcome whose text and detail
        // are checked next.
        ASSERT_EQ(boxes.shown.size(), 2) << "the command's question, then what came of it: " << U(told.join(QLatin1Char('\n')));
        EXPECT_EQ(U(boxes.shown[1].text), U(QStringLiteral("主机入库单%1没有%2。").arg(sn, QString::fromUtf8(c.verb))));
        EXPECT_EQ(U(boxes.shown[1].detail),
                  U(QStringLiteral("帐套正被其它程序占用,已停止等待,操作没有执行（database is locked）")));
        EXPECT_TRUE(boxes.untaken.isEmpty()) << "the messages take the clerk's clicks";
        EXPECT_EQ(U(conn->QueryValue(QStringLiteral("select Status||'|'||ModifiedTime from V_HostInStorage where SN=")
                                     + conn->QuotedStr(sn))
                        .toString()),
                  U(stored));
        EXPECT_EQ(receipt->GetStatus(), c.status) << "the card shows the receipt as stored";
    }
    window.CloseAccountBook();
}

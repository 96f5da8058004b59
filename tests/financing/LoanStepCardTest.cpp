// A loan step opened as a clerk opens it: a double click on its host in
// 本年已放款主机列表 (a list page) or in 未放款融资进度看板 (a grid page)
// shows the host's newest step, whose card shows what the step is (its
// number, date, remarks, host, customer, institution, sale style, progress
// and status); a draft step's card offers 删除, as the kind's actions for a
// draft say, and 删除 takes it back.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>

#include "financing/LoanStepFixture.h"
#include "support/BrowserSteps.h"
#include "support/CardPage.h"
#include "support/Screenshot.h"
#include "support/ShownList.h"

namespace {

class LoanStepCardTest : public LoanStepFixture {
protected:
    // The items of the card's context menu a right click opens, each
    // followed by "×" when disabled; `choose` is triggered when it is there
    // and enabled.
    static QStringList RightClickCard(QTextBrowser& card, const QString& choose = QString())
    {
        QStringList items;
        QTimer::singleShot(50, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                items << action->text() + (action->isEnabled() ? QString() : QStringLiteral("×"));
                if (action->text() == choose && action->isEnabled())
                    chosen = action;
            }
            menu->close();
            if (chosen)
                chosen->trigger();
        });
        const QPoint at(30, 30);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, card.viewport()->mapToGlobal(at));
        QApplication::sendEvent(card.viewport(), &event);
        QApplication::processEvents();
        return items;
    }
    // The row of the host among the rows of a shown kanban; -1 when none.
    static int RowOf(const Ref<IInterfaceList>& rows, const QUuid& host)
    {
        for (int i = 0, n = rows ? rows->Count() : 0; i < n; ++i)
            if (auto step = query<IHostLoanStepElement>(rows->Get(i)); step && step->GetHostIID() == host)
                return i;
        return -1;
    }
    QString ModelName()
    {
        return Value(QStringLiteral("select ModelName from EModel where IID=") + conn->GuidToSql(model)).toString();
    }
};

} // namespace

// The newest step of a loaned host (a draft) and of a host not loaned yet
// (posted), each opened by a double click on its host in its kanban, shows
// its card with its arguments; the draft's card offers 删除, the posted
// one's does not, and the draft is deleted from its card.
TEST_F(LoanStepCardTest, ADoubleClickOnAHostInEitherKanbanShowsItsNewestStepsCard)
{
    const QUuid loanedHost = SoldOnLoan(QStringLiteral("LC-1")), waitingHost = SoldOnLoan(QStringLiteral("LC-2"));
    Posted(loanedHost, S::NotSentCompleteStep);
    Posted(loanedHost, S::SentStep, Day(2024, 6, 3));
    auto loaned = Log(loanedHost, S::LoanedStep, Day(2024, 6, 3), Day(2024, 6, 14));
    loaned->SetComments(QStringLiteral("银行已放款"));
    ASSERT_EQ(Save(loaned), S_OK) << U(conn->GetLastError());
    auto waiting = Posted(waitingHost, S::NotSentIncompleteStep);
    Posted(waitingHost, S::NotSentCompleteStep);
    // The newest of the waiting host's steps is the complete documents': made last.
    const QString waitingSN = Value(QStringLiteral("select SN from V_HostLoanStepLog where Host_IID=%1 order by EstablishTime desc limit 1")
                                        .arg(HostLit(waitingHost)))
                                  .toString();

    struct Case {
        const char* kanban;
        QUuid host;
        QString serial, sn, progress, comments;
        int status;
    };
    const Case cases[] = {
        {"本年已放款主机列表", loanedHost, QStringLiteral("LC-1"), loaned->GetSN(), QStringLiteral("已放 2024-06-14"),
         QStringLiteral("银行已放款"), VoucherStatus::Draft},
        {"未放款融资进度看板", waitingHost, QStringLiteral("LC-2"), waitingSN, QStringLiteral("未送.资料齐全"), QString(),
         VoucherStatus::Posted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kanban);
        Ref<IInterface> opened;
        if (c.status == VoucherStatus::Draft) {
            auto list = ShowList(std::static_pointer_cast<IAccountBookSyntax>(Read<TThisYearLoanedStepKanBanCollection>()),
                                 QSize(1600, 300), false);
            ASSERT_TRUE(list->page);
            const int row = RowOf(list->View().GetCellSet()->GetRows(), c.host);
            ASSERT_GE(row, 0);
            const QPoint point = list->View().visualRect(list->View().Model()->index(row, 0)).center();
            QTest::mouseClick(list->View().viewport(), Qt::LeftButton, {}, point);
            QTest::mouseDClick(list->View().viewport(), Qt::LeftButton, {}, point);
            QApplication::processEvents();
            opened = list->window->route->GetCurrent();
        } else {
            auto grid = ShowGrid(std::static_pointer_cast<IAccountBookSyntax>(Read<TNotLoanedStepKanBanCollection>()), QSize(1600, 300),
                                 false);
            ASSERT_TRUE(grid->page);
            const int row = RowOf(grid->Grid().GetCellSet()->GetRows(), c.host);
            ASSERT_GE(row, 0);
            const QPoint point = grid->CellCenter(3, row);
            QTest::mouseClick(grid->Grid().viewport(), Qt::LeftButton, {}, point);
            QTest::mouseDClick(grid->Grid().viewport(), Qt::LeftButton, {}, point);
            QApplication::processEvents();
            opened = grid->window->route->GetCurrent();
        }
        auto step = std::dynamic_pointer_cast<THostLoanStepLogElement>(opened);
        ASSERT_TRUE(step) << "the double-click opens the host's newest step";
        EXPECT_EQ(U(step->GetSN()), U(c.sn));
        EXPECT_EQ(step->GetStatus(), c.status);

        auto card = TCardPage::Show(book, opened);
        ASSERT_TRUE(card->browser);
        const QString text = card->browser->toPlainText();
        for (const QString& shown : {c.sn, QStringLiteral("2024-06-17"), ModelName(), c.serial, QStringLiteral("张三"),
                                     QStringLiteral("370102198001011234"), QStringLiteral("工行"), QStringLiteral("按揭"), c.progress,
                                     c.comments})
            EXPECT_TRUE(text.contains(shown)) << U(shown) << " is not on the card:\n" << U(text);
        EXPECT_TRUE(LinkTexts(*card->browser).contains(QStringLiteral("张三"))) << "the customer is a link";
        // Its status block: who made it and when.
        QString status;
        step->GetStatusHtml(status);
        const QString statusText = QTextDocumentFragment::fromHtml(status).toPlainText().trimmed();
        EXPECT_FALSE(statusText.isEmpty());
        EXPECT_TRUE(text.contains(statusText)) << U(statusText) << " is not on the card:\n" << U(text);
        EXPECT_TRUE(card->browser->toHtml().contains(QStringLiteral("主机融资进度"))) << "drawn from the kind's template";
        EXPECT_TRUE(SaveScreenshot(card->host, QStringLiteral("loan-step-card-%1.png").arg(c.status == VoucherStatus::Draft ? 1 : 2)));

        const QStringList menu = RightClickCard(*card->browser);
        EXPECT_EQ(menu.contains(QStringLiteral("删除(&D)")), c.status == VoucherStatus::Draft) << U(menu.join(' '));
        if (c.status != VoucherStatus::Draft)
            continue;
        // The wrong step is taken back from its own card: the host steps back.
        answer = MsgBox::IdYes;
        RightClickCard(*card->browser, QStringLiteral("删除(&D)"));
        EXPECT_EQ(CountRows(QStringLiteral("V_HostLoanStepLog where IID=") + conn->GuidToSql(step->GetIID())), 0);
        EXPECT_EQ(StepOf(c.host), S::SentStep);
    }
}

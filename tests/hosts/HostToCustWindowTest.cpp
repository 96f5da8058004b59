// The delivery note in the real main window, driven as a user would: a
// received host is delivered to a customer through the "主机交车单" button of
// the "制单" page and the form; the note opens on its card, the host's card
// shows the delivery, the host leaves the stock chart and stays where it
// stood, this month's list holds the note, and voiding it from its card
// makes the host deliverable again. Screenshots of the form, card and list.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "basic/CustomerTestSteps.h"
#include "data/SqliteDataConn.h"
#include "grid/ElementEdit.h"
#include "grid/RegisterChoiceBox.h"
#include "hosts/AdvHostInStorageElement.h"
#include "hosts/FmHostToCust.h"
#include "hosts/HostElement.h"
#include "hosts/HostToCustManager.h"
#include "product/TavVoucherKinds.h"
#include "shell/FmSelect.h"
#include "support/Screenshot.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/WindowSteps.h"
#include "hosts/HostPlace.h"
#include "hosts/HostWindowFixture.h"

namespace {

class HostToCustWindowTest : public HostWindowFixture {
protected:
    void SetUp() override
    {
        HostWindowFixture::SetUp();
        RegisterSelectWindow();
    }
    // This month's delivery notes, from the navigator's node of the kind.
    static Ref<IInterface> ThisMonthsNotes(TFmMain& window)
    {
        return ListOfKind<THostToCustManager>(window, TavKinds::HostToCust, QStringLiteral("本月主机交车单"));
    }
};

} // namespace

TEST_F(HostToCustWindowTest, AReceivedHostIsDeliveredThroughTheNewDocumentPageAndFreedByVoiding)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));
    auto book = std::dynamic_pointer_cast<TTavAccountBookElement>(window.AccountBook());
    ASSERT_TRUE(book);

    // A host received into "一号库" and a customer of the register.
    const QString serial = QStringLiteral("SD16-'%_9");
    const QUuid host = ReceiveIn(window, serial);
    ASSERT_FALSE(host.isNull());
    ASSERT_TRUE(StoreCustomer(*book, QStringLiteral("赵<b>六</b>"), QStringLiteral("0001")));
    auto stock = [&] { return conn->QueryValue(QStringLiteral("select ifnull(sum(StorageCnt),0) from R_Chart_HostStorage_ByOrgan")).toInt(); };
    EXPECT_EQ(stock(), 1);

    // "制单": the delivery note's button is offered.
    QTabWidget* tabs = window.TaskTabs();
    ASSERT_TRUE(tabs && tabs->count() > 2);
    tabs->setCurrentIndex(2);
    QApplication::processEvents();
    auto* button = tabs->widget(2)->findChild<QToolButton*>(QStringLiteral("acHostToCust"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), QStringLiteral("主机交车单"));
    ASSERT_TRUE(button->isEnabled()) << U(button->toolTip());

    bool seen = false;
    WhenDialogShown<TFmHostToCust>([&](TFmHostToCust* form) {
        seen = true;
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        form->SalePlaceBox()->setCurrentIndex(form->SalePlaceBox()->findData(salePlace));
        form->CustomerBox()->setFocus();
        TypeText(form->CustomerBox(), QStringLiteral("赵<b>六</b>"));
        QTest::keyClick(form->CustomerBox(), Qt::Key_Return);
        EXPECT_TRUE(form->CustomerBox()->HasElement());
        TypeText(form->PhoneBox(0), QStringLiteral("138<i>0</i>"));
        TypeText(form->AddressBox(0), QStringLiteral("济南'市"));
        form->SaleStyleBox()->setCurrentIndex(form->SaleStyleBox()->findText(QStringLiteral("融资租赁.全首付")));
        form->TradeBox()->setCurrentIndex(form->TradeBox()->findText(QStringLiteral("城市建设")));
        TypeText(form->EmployeeBox()->lineEdit(), QStringLiteral("钱'七"));
        form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
        TypeText(form->SerialBox(), serial);
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("host-to-cust-form.png")));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckTitle() + form->LastCheckText());
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(seen);
    ASSERT_EQ(conn->QueryValue(QStringLiteral("select count(*) from V_HostToCust where Status=0")).toInt(), 1)
        << U(messages.join('\n'));

    // The saved note opens on its card, what was typed escaped.
    auto note = query<IHostToCustElement>(Current(window));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->GetHostIID(), host);
    EXPECT_EQ(note->GetSaleStyle(), QStringLiteral("融资租赁.全首付"));
    QTextBrowser* browser = Browser(window);
    ASSERT_TRUE(browser);
    QApplication::processEvents();
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("138<i>0</i>"))) << U(browser->toPlainText());
    EXPECT_TRUE(browser->toPlainText().contains(serial));
    EXPECT_FALSE(browser->toHtml().contains(QStringLiteral("<i>0</i>")));
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-to-cust-card.png")));

    // The quick search by number and the task panel's documents of the shown host find it.
    auto voucher = query<IVoucherElement>(note);
    auto byNumber = book->SmartSearch(voucher->GetSN(), nullptr);
    ASSERT_TRUE(byNumber);
    bool numbered = false;
    for (int i = 0; i < byNumber->Count(); ++i)
        numbered = numbered || query<IUniqueObject>(byNumber->Get(i))->GetIID() == voucher->GetIID();
    EXPECT_TRUE(numbered);
    auto documents = DocumentsOfShownHost(window);
    ASSERT_TRUE(documents);
    QStringList kinds;
    for (int i = 0; i < documents->GetItems()->Count(); ++i)
        kinds << query<IPriorityListItem>(documents->GetItems()->Get(i))->GetValue(9).toString();
    kinds.sort();
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("主机交车单"), QStringLiteral("主机入库单")}));
    window.Action(QStringLiteral("acprior"))->trigger();
    QApplication::processEvents();

    // The host is delivered: its card says so, it left the stock chart, and it stands where it stood.
    auto found = std::dynamic_pointer_cast<THostElement>(book->GetHost(host));
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->HasHostToCust());
    QString html;
    ASSERT_EQ(found->GetHtml(nullptr, html), S_OK);
    EXPECT_TRUE(html.contains(QStringLiteral("融资租赁.全首付"))) << U(html);
    EXPECT_EQ(stock(), 0);
    EXPECT_EQ(HostPlaceOf(*conn, host).organ, salePlace);

    // This month's list holds it.
    auto list = ThisMonthsNotes(window);
    ASSERT_TRUE(list);
    ASSERT_EQ(window.OpenElement(list), S_OK);
    QApplication::processEvents();
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->Model()->rowCount(), 1);
    EXPECT_GE(RowShowing(*grid, 3, serial), 0);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-to-cust-list.png")));

    // Voided from its card, the note frees the host.
    OpenRow(*grid, 0);
    ASSERT_TRUE(query<IHostToCustElement>(Current(window)));
    const QStringList menu = RightClickAndChoose(Browser(window)->viewport(), QPoint(30, 30), QStringLiteral("作废(&D)"));
    EXPECT_TRUE(menu.contains(QStringLiteral("作废(&D)"))) << U(menu.join(' '));
    QApplication::processEvents();
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Status from V_HostToCust")).toInt(), -5) << U(messages.join('\n'));
    EXPECT_FALSE(found->HasHostToCust());
    EXPECT_EQ(stock(), 1);
    window.CloseAccountBook();
}

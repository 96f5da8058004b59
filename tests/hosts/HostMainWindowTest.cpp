// The receipt into storage in the real main window, driven as a user would:
// log in through the dialog, open this month's receipts, make a receipt from
// the list's menu through the form, find it in the list and on its card, and
// void it from the card's menu. Screenshots of the form and of the card.
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

#include "basic/RegisterBookFixture.h"
#include "core/DateRanges.h"
#include "core/Guid.h"
#include "data/HostDbVoucherCollection.h"
#include "grid/CellSetRegistration.h"
#include "grid/CellView.h"
#include "hosts/DateRangeHostInStorage.h"
#include "hosts/FmHostInStorage.h"
#include "hosts/HostInStorageConvert.h"
#include "hosts/HostInStorageElement.h"
#include "hosts/HostsRegistration.h"
#include "product/ProductShell.h"
#include "product/TavBookCreator.h"
#include "shell/FmMain.h"
#include "shell/FrmViewPage_CellView.h"
#include "shell/FrmViewPage_Html.h"
#include "shell/ProgressDialog.h"
#include "support/AnswerLogin.h"
#include "support/ProductProgram.h"
#include "support/Screenshot.h"
#include "support/TestHome.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/WindowSteps.h"
#include "hosts/HostWindowFixture.h"

namespace {

class HostMainWindowTest : public HostWindowFixture {};

} // namespace

TEST_F(HostMainWindowTest, AHostIsReceivedFoundOnItsCardAndVoided)
{
    TFmMain window;
    auto conn = OpenBook(window);
    ASSERT_TRUE(conn) << U(messages.join('\n'));

    // This month's receipts, empty.
    auto book = query<IOrvikAccountBookElement>(window.AccountBook());
    auto list = std::make_shared<TDateRangeHostInStorage>(MonthRangeOf(QDateTime(book->GetOpNow(), QTime(12, 0))),
                                                          QStringLiteral("本月"));
    list->SetAccountBook(window.AccountBook());
    EXPECT_EQ(list->GetCaption(), QStringLiteral("本月主机入库单"));
    ASSERT_EQ(window.OpenElement(list), S_OK);
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    QApplication::processEvents();
    EXPECT_EQ(grid->Model()->rowCount(), 0);

    // A receipt through the list's menu and the form.
    const QString serial = QStringLiteral("SD16-'%<i>7</i>");
    bool formSeen = false;
    WhenDialogShown<TFmHostInStorage>([&](TFmHostInStorage* form) {
        formSeen = true;
        QTest::mouseClick(form->NumberButton(), Qt::LeftButton);
        EXPECT_TRUE(form->NumberBox()->text().startsWith(book->GetOpNow().toString(QStringLiteral("yyyy-MM-dd-"))))
            << U(form->NumberBox()->text());
        form->ProviderBox()->setCurrentIndex(form->ProviderBox()->findData(provider));
        form->ModelBox()->setCurrentIndex(form->ModelBox()->findData(model));
        form->SalePlaceBox()->setCurrentIndex(form->SalePlaceBox()->findData(salePlace));
        TypeText(form->SerialBox(), serial);
        TypeText(form->EngineSerialBox(), QStringLiteral("E-88"));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("host-in-storage-form.png")));
        QTest::mouseClick(form->OkButton(), Qt::LeftButton);
        EXPECT_TRUE(form->LastCheckText().isEmpty()) << U(form->LastCheckText());
    });
    const QStringList menu = RightClickAndChoose(grid->viewport(), QPoint(20, grid->viewport()->height() - 10),
                                                  QStringLiteral("新建 主机入库单 (&N)"));
    EXPECT_TRUE(menu.contains(QStringLiteral("新建 主机入库单 (&N)"))) << U(menu.join(' '));
    QApplication::processEvents();
    ASSERT_TRUE(formSeen);
    ASSERT_EQ(conn->QueryValue(QStringLiteral("select count(*) from V_HostInStorage")).toInt(), 1);
    ASSERT_EQ(conn->QueryValue(QStringLiteral("select count(*) from CHostObject")).toInt(), 1);
    const QUuid host(conn->QueryValue(QStringLiteral("select Host_IID from V_HostInStorage")).toString());
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Host_serial_number from CHostObject")).toString(), serial);

    // The saved receipt opens on its card, the typed text escaped.
    auto receipt = query<IHostInStorageElement>(Current(window));
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->GetHostIID(), host);
    QTextBrowser* browser = Browser(window);
    ASSERT_TRUE(browser);
    QApplication::processEvents();
    EXPECT_TRUE(browser->toPlainText().contains(serial)) << U(browser->toPlainText());
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("山推厂")));
    EXPECT_FALSE(browser->toHtml().contains(QStringLiteral("<i>7</i>")));
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-in-storage-card.png")));

    // Back in the list: one row with the host's serial number.
    window.Action(QStringLiteral("acprior"))->trigger();
    QApplication::processEvents();
    grid = Grid(window);
    ASSERT_EQ(grid->Model()->rowCount(), 1);
    EXPECT_GE(RowShowing(*grid, 3, serial), 0);
    // The host's own list of receipts has it too.
    auto hostList = std::make_shared<THostDbVoucherCollection>(std::make_shared<THostInStorageConvert>(window.AccountBook()));
    hostList->SetAccountBook(window.AccountBook());
    hostList->SetHost(query<ITavAccountBookElement>(window.AccountBook())->GetHost(host));
    ASSERT_EQ(window.OpenElement(hostList), S_OK);
    QApplication::processEvents();
    ASSERT_EQ(Grid(window)->Model()->rowCount(), 1);
    window.Action(QStringLiteral("acprior"))->trigger();
    QApplication::processEvents();

    // Open the row, then "作废" from the card's menu.
    grid = Grid(window);
    OpenRow(*grid, 0);
    ASSERT_TRUE(query<IHostInStorageElement>(Current(window)));
    browser = Browser(window);
    const QStringList cardMenu = RightClickAndChoose(browser->viewport(), QPoint(30, 30), QStringLiteral("作废(&D)"));
    EXPECT_TRUE(cardMenu.contains(QStringLiteral("作废(&D)"))) << U(cardMenu.join(' '));
    QApplication::processEvents();
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Status from V_HostInStorage")).toInt(), -5) << U(messages.join('\n'));
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from CHostObject")).toInt(), 0);
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(*) from LInvalidLog")).toInt(), 1);
    window.CloseAccountBook();
}

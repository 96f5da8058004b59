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
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "basic/RegisterBookFixture.h"
#include "core/DateRanges.h"
#include "core/Guid.h"
#include "data/HostDbVoucherCollection.h"
#include "data/RvElementFactory.h"
#include "data/RvFlowElementFactory.h"
#include "grid/CellSetRegistration.h"
#include "grid/CellView.h"
#include "hosts/DateRangeHostInStorage.h"
#include "hosts/FmHostInStorage.h"
#include "hosts/HostInStorageConvert.h"
#include "hosts/HostInStorageElement.h"
#include "hosts/HostInStorageManager.h"
#include "hosts/HostsRegistration.h"
#include "product/ProductShell.h"
#include "product/TavBookCreator.h"
#include "shell/FmMain.h"
#include "shell/FolderView.h"
#include "shell/FrmViewPage_CellView.h"
#include "shell/FrmViewPage_Html.h"
#include "shell/ProgressDialog.h"
#include "support/AnswerLogin.h"
#include "support/ProductProgram.h"
#include "support/Screenshot.h"
#include "support/TestHome.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/WaitFor.h"
#include "support/WindowSteps.h"

namespace {

class HostMainWindowTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::shared_ptr<TTav11Program> program;
    QStringList messages;
    QString bookFile;
    QByteArray savedDataHome;
    QUuid provider = NewGUID(), model = NewGUID(), salePlace = NewGUID();

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedDataHome = UseTestHome(dir);
        program = StartProductProgram(messages, MsgBox::IdYes);
        RegisterShellProgressSinks();
        RegisterProductShellParts();
        RegisterCellSetOperations();
        RegisterBasicRegisters();
        RegisterHosts();
        RegisterApprovalFlow();
        bookFile = dir.filePath(QStringLiteral("hosts.tav"));
        QString error;
        auto conn = TTavBookCreator::Create(bookFile, QStringLiteral("secret"), QStringLiteral("主机帐套"), &error);
        ASSERT_TRUE(conn) << error.toStdString();
        const struct {
            const char* table;
            const char* nameColumn;
            QUuid id;
            QString name;
        } rows[] = {{"EProvider", "ProviderName", provider, QStringLiteral("山推厂")},
                    {"EModel", "ModelName", model, QStringLiteral("SD16")},
                    {"ESalePlace", "SalePlaceName", salePlace, QStringLiteral("一号库")}};
        for (const auto& r : rows)
            ASSERT_EQ(conn->ExecuteNoRecords(conn->InsertSql(QLatin1String(r.table),
                                                             {QStringLiteral("IID"), QLatin1String(r.nameColumn)},
                                                             {conn->GuidToSql(r.id), conn->QuotedStr(r.name)})),
                      S_OK);
        conn->Disconnect();
    }
    void TearDown() override
    {
        RegisterRvElementFactory(nullptr);
        SetProgram(nullptr);
        program.reset();
        RestoreDataHome(savedDataHome);
    }
    static TCellView* Grid(TFmMain& window)
    {
        auto* page = dynamic_cast<TFrmViewPage_CellView*>(window.FindOrCreateViewPage(ViewKindCellView).get());
        return page ? page->View() : nullptr;
    }
    static QTextBrowser* Browser(TFmMain& window)
    {
        auto* page = dynamic_cast<TFrmViewPage_Html*>(window.FindOrCreateViewPage(ViewKindHtml).get());
        return page ? page->Browser() : nullptr;
    }
    static Ref<IInterface> Current(TFmMain& window)
    {
        return window.History() ? window.History()->GetCurrent() : nullptr;
    }
    static TFolderView* Navigator(TFmMain& window)
    {
        QTabWidget* tabs = window.TaskTabs();
        if (!tabs || tabs->count() == 0)
            return nullptr;
        return tabs->widget(0)->findChild<TFolderView*>(QStringLiteral("TViewByNavigator"));
    }
    static QTreeWidgetItem* ChildNamed(QTreeWidgetItem* parent, const QString& text)
    {
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == text)
                return parent->child(i);
        return nullptr;
    }
    static QStringList ChildTexts(QTreeWidgetItem* parent)
    {
        QStringList texts;
        for (int i = 0; parent && i < parent->childCount(); ++i)
            texts << parent->child(i)->text(0);
        return texts;
    }
};

} // namespace

TEST_F(HostMainWindowTest, AHostIsReceivedFoundOnItsCardAndVoided)
{
    TFmMain window;
    window.resize(1100, 700);
    window.show();
    AnswerLogin(QStringLiteral("Administrator"), QStringLiteral("secret"));
    window.OpenAccountBookLink(QStringLiteral("LITE:") + bookFile);
    ASSERT_TRUE(window.AccountBook()) << U(messages.join('\n'));
    auto conn = std::dynamic_pointer_cast<ISqlAccountBookElement>(window.AccountBook())->GetDataConn();
    ASSERT_TRUE(conn);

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

TEST_F(HostMainWindowTest, TheReceiptsNodeOpensFromTheNavigatorWithItsLists)
{
    TFmMain window;
    window.resize(1100, 700);
    window.show();
    AnswerLogin(QStringLiteral("Administrator"), QStringLiteral("secret"));
    window.OpenAccountBookLink(QStringLiteral("LITE:") + bookFile);
    ASSERT_TRUE(window.AccountBook()) << U(messages.join('\n'));
    window.activateWindow();

    // One receipt of today, through the document operations.
    auto receipt = std::make_shared<TAdvHostInStorageElement>();
    receipt->SetAccountBook(window.AccountBook());
    receipt->InitNew();
    receipt->SetSN(QStringLiteral("NAV-1"));
    receipt->Record().Provider_IID = provider;
    receipt->Record().Host_model_IID = model;
    receipt->Record().Host_serial_number = QStringLiteral("N-1");
    receipt->Record().SalePlace_IID = salePlace;
    receipt->Record().Location = QStringLiteral("一号库");
    ASSERT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK);

    TFolderView* tree = Navigator(window);
    ASSERT_TRUE(tree);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* cargo = ChildNamed(tree->topLevelItem(0), QStringLiteral("物流管理"));
    ASSERT_TRUE(cargo) << U(ChildTexts(tree->topLevelItem(0)).join(' '));
    cargo->setExpanded(true);
    QTreeWidgetItem* node = ChildNamed(cargo, QStringLiteral("主机入库单"));
    ASSERT_TRUE(node) << U(ChildTexts(cargo).join(' '));
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    ASSERT_TRUE(WaitFor(
        [&] {
            auto current = query<IUniqueObject>(Current(window));
            return current && current->GetIID() == THostInStorageElement::TypeIID;
        },
        2000));
    node->setExpanded(true);
    EXPECT_EQ(ChildTexts(node).mid(0, 4), (QStringList{QStringLiteral("本周主机入库单"), QStringLiteral("本月主机入库单"),
                                                     QStringLiteral("上月主机入库单"), QStringLiteral("本年主机入库单")}))
        << U(ChildTexts(node).join(' '));
    QTextBrowser* browser = Browser(window);
    ASSERT_TRUE(browser);
    QApplication::processEvents();
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("本月主机入库单"))) << U(browser->toPlainText());
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("host-in-storage-manager.png")));

    // This month's list of the node shows the receipt.
    QTreeWidgetItem* month = ChildNamed(node, QStringLiteral("本月主机入库单"));
    ASSERT_TRUE(month);
    tree->scrollToItem(month);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(month).center());
    ASSERT_TRUE(WaitFor(
        [&] {
            auto current = query<IUniqueObject>(Current(window));
            return current && current->GetIID() == THostInStorageManager::ThisMonthIID;
        },
        2000));
    QApplication::processEvents();
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Model()->rowCount(), 1);
    EXPECT_GE(RowShowing(*grid, 0, QStringLiteral("NAV-1")), 0);
    window.CloseAccountBook();
}

// The product program with its main window parts, the registers and the
// hosts registered, and a book file with one provider, one model and one
// sale place ("一号库"); the window's grid and card pages and its current element.
#pragma once

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "basic/RegisterBookFixture.h"
#include "core/DateRanges.h"
#include "core/IdleQueue.h"
#include "core/Guid.h"
#include "data/SQLVoucherOP.h"
#include "data/RvElementFactory.h"
#include "data/RvFlowElementFactory.h"
#include "data/SqliteDataConn.h"
#include "grid/CellSetRegistration.h"
#include "grid/CellView.h"
#include "hosts/AdvHostFactorExtPriceElement.h"
#include "hosts/AdvHostInStorageElement.h"
#include "hosts/AdvHostProviderAgreementElement.h"
#include "hosts/AdvHostToCustElement.h"
#include "hosts/DateRangeHostInStorage.h"
#include "hosts/HostToCustConvert.h"
#include "hosts/HostsRegistration.h"
#include "product/ProductShell.h"
#include "shell/FmMain.h"
#include "shell/FolderView.h"
#include "shell/FrmViewPage_CellView.h"
#include "shell/FrmViewPage_Html.h"
#include "shell/ProgressDialog.h"
#include "support/AnswerLogin.h"
#include "support/ProductProgram.h"
#include "support/ProductWindowFixture.h"
#include "support/TestBook.h"
#include "support/TestHome.h"
#include "support/WaitFor.h"
#include "support/FixtureWrites.h"
#include "support/PopupDriver.h"

class HostWindowFixture : public ProductWindowFixture {
protected:
    QUuid provider = NewGUID(), model = NewGUID(), salePlace = NewGUID();

    void SetUp() override
    {
        StartProgram(MsgBox::IdYes);
        RegisterCellSetOperations();
        RegisterBasicRegisters();
        RegisterHosts();
        RegisterApprovalFlow();
        bookFile = dir.filePath(QStringLiteral("hosts.tav"));
        QString error;
        auto conn = NewTestBook(bookFile, QStringLiteral("secret"), QStringLiteral("主机帐套"), &error);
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
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QLatin1String(r.table),
                                                             {QStringLiteral("IID"), QLatin1String(r.nameColumn)},
                                                             {conn->GuidToSql(r.id), conn->QuotedStr(r.name)})),
                      S_OK);
        conn->Disconnect();
    }
    void TearDown() override
    {
        RegisterRvElementFactory(nullptr);
        ProductWindowFixture::TearDown();
    }
    // Shows the window and opens the book through the login dialog as the
    // administrator (or the user given); the book's connection, none when it
    // did not open.
    Ref<ISqlDataConn> OpenBook(TFmMain& window, const QString& user = QStringLiteral("Administrator"),
                               const QString& password = QStringLiteral("secret"))
    {
        window.resize(1100, 700);
        window.show();
        AnswerLogin(user, password);
        window.OpenAccountBookLink(QStringLiteral("LITE:") + bookFile);
        auto book = std::dynamic_pointer_cast<ISqlAccountBookElement>(window.AccountBook());
        return book ? book->GetDataConn() : nullptr;
    }
    // A host received into "一号库" by a saved receipt numbered `sn`; `fill`
    // sets more of the receipt before it is saved.
    std::shared_ptr<TAdvHostInStorageElement> Receive(TFmMain& window, const QString& sn, const QString& serial,
                                                      const std::function<void(TAdvHostInStorageElement&)>& fill = {})
    {
        auto receipt = std::make_shared<TAdvHostInStorageElement>();
        receipt->SetAccountBook(window.AccountBook());
        receipt->InitNew();
        receipt->SetSN(sn);
        receipt->Record().Provider_IID = provider;
        receipt->Record().Host_model_IID = model;
        receipt->Record().Host_serial_number = serial;
        receipt->Record().SalePlace_IID = salePlace;
        receipt->Record().Location = QStringLiteral("一号库");
        if (fill)
            fill(*receipt);
        EXPECT_EQ(receipt->GetSQLVoucherOP().Save(), S_OK) << serial.toStdString();
        return receipt;
    }
    // The last failure of the book's connection, for a test's message.
    static std::string LastErrorOf(TFmMain& window)
    {
        auto book = std::dynamic_pointer_cast<ISqlAccountBookElement>(window.AccountBook());
        auto conn = book ? book->GetDataConn() : nullptr;
        return conn ? conn->GetLastError().toStdString() : std::string();
    }
    // The fixture provider's agreement of the host numbered `sn` at a host
    // price of `price`, saved; `fill` sets more of it first.
    std::shared_ptr<TAdvHostProviderAgreementElement> SaveAgreement(
        TFmMain& window, const QUuid& host, const QString& sn, Currency price,
        const std::function<void(TAdvHostProviderAgreementElement&)>& fill = {})
    {
        auto agreement = std::make_shared<TAdvHostProviderAgreementElement>();
        agreement->SetAccountBook(window.AccountBook());
        agreement->InitNew();
        agreement->SetSN(sn);
        agreement->Record().Host_IID = host;
        agreement->Record().Provider_IID = provider;
        agreement->Record().HostPrice = price;
        if (fill)
            fill(*agreement);
        EXPECT_EQ(agreement->GetSQLVoucherOP().Save(), S_OK) << sn.toStdString() << ": " << LastErrorOf(window);
        return agreement;
    }
    // A cut of the host price by `amount` under the (lowering) price heading,
    // numbered `sn`, saved.
    std::shared_ptr<TAdvHostFactorExtPriceElement> SavePriceCut(TFmMain& window, const QUuid& host, const QString& sn,
                                                                Currency amount, const QUuid& heading)
    {
        auto adjustment = std::make_shared<TAdvHostFactorExtPriceElement>();
        adjustment->SetAccountBook(window.AccountBook());
        adjustment->InitNew();
        adjustment->SetSN(sn);
        adjustment->Record().Host_IID = host;
        adjustment->Record().Amount = amount;
        adjustment->Record().PriceHeadingIID = heading;
        adjustment->Record().Direction = false;
        adjustment->Record().PriceType = 0;
        EXPECT_EQ(adjustment->GetSQLVoucherOP().Save(), S_OK) << sn.toStdString() << ": " << LastErrorOf(window);
        return adjustment;
    }
    // The host delivered from "一号库" to the customer by a saved delivery note.
    void Deliver(TFmMain& window, const QUuid& host, const QUuid& cust, const QString& name, const QString& sn)
    {
        THostToCustConvert convert(window.AccountBook());
        auto note = std::dynamic_pointer_cast<TAdvHostToCustElement>(convert.CreateNew());
        ASSERT_TRUE(note);
        note->SetSN(sn);
        auto& r = note->Record();
        r.Host_IID = host;
        r.SalePlace_IID = salePlace;
        r.Cust_IID = cust;
        r.Cust_Name = name;
        r.SaleStyle = QStringLiteral("一次性付款");
        r.EmployeeName = QStringLiteral("王经理");
        ASSERT_EQ(note->GetSQLVoucherOP().Save(), S_OK) << sn.toStdString() << ": " << LastErrorOf(window);
    }
    // Works on the book file before a window opens it: the rows a test
    // needs beside the fixture's.
    void OnBookFile(const std::function<void(ISqlDataConn&)>& work)
    {
        auto own = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(bookFile));
        ASSERT_TRUE(own);
        TFixtureWrites seeding(*own);
        work(*own);
        own->Disconnect();
    }
    // A host received into "一号库" by a saved receipt numbered "R-" and its serial; its IID.
    QUuid ReceiveIn(TFmMain& window, const QString& serial)
    {
        return Receive(window, QStringLiteral("R-") + serial, serial)->Record().Host_IID;
    }
    // This month's receipts shown in the window; false when they are not.
    static bool ShowThisMonthsReceipts(TFmMain& window)
    {
        auto book = query<IOrvikAccountBookElement>(window.AccountBook());
        if (!book)
            return false;
        auto list = std::make_shared<TDateRangeHostInStorage>(MonthRangeOf(QDateTime(book->GetOpNow(), QTime(12, 0))),
                                                              QStringLiteral("本月"));
        list->SetAccountBook(window.AccountBook());
        const bool shown = window.OpenElement(list) == S_OK;
        QApplication::processEvents();
        return shown;
    }
    // The task panel's host search page, shown: its number box and its button.
    static std::pair<QLineEdit*, QPushButton*> HostSearchOfTaskPanel(TFmMain& window)
    {
        QTabWidget* tabs = window.TaskTabs();
        tabs->setCurrentIndex(1);
        QApplication::processEvents();
        return {tabs->widget(1)->findChild<QLineEdit*>(QStringLiteral("EHost_serial_number")),
                tabs->widget(1)->findChild<QPushButton*>(QStringLiteral("btBeginSearch"))};
    }
    static TCellView* Grid(TFmMain& window)
    {
        auto* page = dynamic_cast<TFrmViewPage_CellView*>(window.FindOrCreateViewPage(ViewKindCellView).get());
        return page ? page->View() : nullptr;
    }
    // The visible column of this caption in the grid; -1 without one.
    static int ColumnOf(TCellView& grid, const QString& caption)
    {
        for (int column = 0; column < grid.Model()->columnCount(); ++column)
            if (grid.Model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() == caption)
                return column;
        return -1;
    }
    // Clicks the header of the column, as a user sorts; twice, the second a
    // double-click, with `twice`.
    static void ClickHeader(TCellView& grid, int column, bool twice = false)
    {
        QHeaderView* header = grid.horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    // The text of the shown list's cell in the row, under the column of this caption.
    static QString Cell(TFmMain& window, int row, const QString& caption)
    {
        TCellView* grid = Grid(window);
        const int column = grid ? ColumnOf(*grid, caption) : -1;
        if (column < 0)
            return QStringLiteral("<no column %1>").arg(caption);
        return grid->Model()->data(grid->Model()->index(row, column), Qt::DisplayRole).toString();
    }
    // A list of a kind's navigator node (its manager of class TManager, found
    // by the kind) by its caption; the node holds its six lists.
    template <class TManager>
    static Ref<IInterface> ListOfKind(TFmMain& window, const QUuid& kind, const QString& caption)
    {
        Ref<IInterface> found;
        query<IOrvikAccountBookElement>(window.AccountBook())->GetSyntax(GUIDToString(kind), found);
        auto manager = std::dynamic_pointer_cast<TManager>(found);
        EXPECT_TRUE(manager) << "the navigator finds the kind's node by the kind";
        if (!manager)
            return nullptr;
        manager->EnsureLoaded();
        auto items = manager->GetItems();
        EXPECT_EQ(items ? items->Count() : 0, 6);
        for (int i = 0; items && i < items->Count(); ++i)
            if (auto list = query<IElement>(items->Get(i)); list && list->GetCaption() == caption)
                return items->Get(i);
        return nullptr;
    }
    // The item of the "上下文命令" menu chosen as a user does; false when
    // the menu offers it not, or greyed.
    static bool ChooseContextCommand(TFmMain& window, const QString& text)
    {
        auto* button = window.findChild<QToolButton*>(QStringLiteral("btnContext"));
        if (!button)
            return false;
        bool chosen = false;
        WhenMenuShows([&](QMenu* menu) {
            QAction* item = MenuAction(menu, text);
            chosen = item && item->isEnabled();
            if (!chosen) {
                menu->close();
                return;
            }
            menu->setActiveAction(item);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        return chosen;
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
    // The search tab of the task panel takes the host of the shown document
    // and gathers its documents; the list it opens, none when a part is missing.
    static Ref<ICollection> DocumentsOfShownHost(TFmMain& window)
    {
        QTabWidget* tabs = window.TaskTabs();
        if (!tabs || tabs->count() < 2)
            return nullptr;
        tabs->setCurrentIndex(1);
        QApplication::processEvents();
        auto* take = tabs->widget(1)->findChild<QToolButton*>(QStringLiteral("acSearchGetHostInfo"));
        auto* begin = tabs->widget(1)->findChild<QPushButton*>(QStringLiteral("btBeginSearch"));
        if (!take || !begin)
            return nullptr;
        QTest::mouseClick(take, Qt::LeftButton);
        QTest::mouseClick(begin, Qt::LeftButton);
        QApplication::processEvents();
        return query<ICollection>(Current(window));
    }
    // The navigator tree of the task panel's first tab, and its nodes by text.
    static TFolderView* Navigator(TFmMain& window)
    {
        QTabWidget* tabs = window.TaskTabs();
        if (!tabs || tabs->count() == 0)
            return nullptr;
        return tabs->widget(0)->findChild<TFolderView*>(QStringLiteral("TViewByNavigator"));
    }
    // The node of a kind's list ("所有主机入库单") under its folder of the
    // tree, the folder and the kind's node expanded.
    static QTreeWidgetItem* ListNode(TFolderView& tree, const QString& folder, const QString& kind, const QString& list)
    {
        QTreeWidgetItem* folderNode = ChildNamed(tree.topLevelItem(0), folder);
        QTreeWidgetItem* kindNode = ChildNamed(folderNode, kind);
        if (!kindNode)
            return nullptr;
        folderNode->setExpanded(true);
        kindNode->setExpanded(true);
        return ChildNamed(kindNode, list);
    }
    // Clicks the node as a user does; true once the window shows an element
    // of the node's caption (a dead click shows none while the wait lasts).
    static bool ClickNode(TFmMain& window, TFolderView& tree, QTreeWidgetItem* node)
    {
        tree.scrollToItem(node);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
        return WaitFor([&] {
            auto shown = query<IElement>(Current(window));
            return shown && shown->GetCaption() == node->text(0);
        });
    }
    // Waits for the user's last input to be over, then lets the idle queue
    // take its next step, as its timer does at the next idle moment.
    void NextIdleMoment()
    {
        QApplication::processEvents();
        ASSERT_TRUE(WaitFor([] { return !InputMessageWaiting(); }));
        program->IdleQueue()->Tick();
        QApplication::processEvents();
    }
    // The tool bar's button of the window's action.
    static QWidget* ToolBarButton(TFmMain& window, const QString& action)
    {
        QAction* found = window.Action(action);
        for (auto* bar : window.findChildren<QToolBar*>())
            if (QWidget* button = found ? bar->widgetForAction(found) : nullptr)
                return button;
        return nullptr;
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


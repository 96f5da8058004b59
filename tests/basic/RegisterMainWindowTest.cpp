// The account headings in the real main window, driven as a user would: log
// in through the dialog, open the register from the home page, make a folder
// and a heading through the menus and the dialog, find the heading in the
// list, disable it from its card, and keep screenshots of the register page
// and of the dialog; banks deleted from their cards, by this program and by
// another one.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QHash>
#include <QInputDialog>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

#include "basic/BasicRegisters.h"
#include "basic/FmAccountHeading.h"
#include "basic/FmBank.h"
#include "basic/FmBaseElement.h"
#include "core/BalloonHint.h"
#include "basic/RegisterBookFixture.h"
#include "basic/RegisterTestSteps.h"
#include "basic/TavDBPathFolder.h"
#include "core/Guid.h"
#include "core/History.h"
#include "core/IdleQueue.h"
#include "core/Syntax.h"
#include "data/SqlPathFolderChildDocumentOP.h"
#include "data/SqlPathFolderChildFolderOP.h"
#include "data/SqlPathFolderOp.h"
#include "grid/CellView.h"
#include "grid/CellsetDataObject.h"
#include "grid/EmbeddedWB.h"
#include "grid/SelectedRange.h"
#include "product/ProductShell.h"
#include "product/RegisterElementInterfaces.h"
#include "product/Tav11Program.h"
#include "product/TavBookCreator.h"
#include "data/SqliteDataConn.h"
#include "product/TavRegisterFolders.h"
#include "shell/FmMain.h"
#include "shell/FrmViewPage_CellView.h"
#include "shell/FrmViewPage_Html.h"
#include "shell/ProgressDialog.h"
#include "support/AnswerLogin.h"
#include "support/BookWait.h"
#include "support/ClerkClicks.h"
#include "support/FileSizeLimit.h"
#include "support/DrawnTexts.h"
#include "support/FixtureWrites.h"
#include "support/HeldBookWaits.h"
#include "support/OtherProgram.h"
#include "support/ProductProgram.h"
#include "support/ProductWindowFixture.h"
#include "support/Retype.h"
#include "support/Screenshot.h"
#include "support/TestHome.h"
#include "support/TestText.h"
#include "support/TypeText.h"
#include "support/WaitFor.h"
#include "support/WhenModal.h"
#include "support/WindowSteps.h"

namespace {

class RegisterMainWindowTest : public ProductWindowFixture {
protected:
    void SetUp() override
    {
        StartProgram();
        RegisterCellSetOperations();
        RegisterBasicRegisters();
        bookFile = NewBook(QStringLiteral("demo.tav"), QStringLiteral("演示帐套"));
    }
    // One step of the queued idle task of the caption, as the queue takes
    // it when its turn comes; false when no such task is queued.
    bool StepIdleTask(const QString& caption)
    {
        TIdleQueue& queue = *program->IdleQueue();
        for (int i = 0; i < queue.Count(); ++i)
            if (auto task = query<IIdleAdviseSink>(queue.Item(i)); task && task->GetCaption() == caption) {
                task->RunIdle();
                QApplication::processEvents();
                return true;
            }
        return false;
    }
    // Stores a bank of each case's short name (its full name the short name
    // and 银行, "原来的备注" its comment, changed long ago), as another
    // program leaves it before the window logs in; their IIDs by short name,
    // none when one could not be stored.
    template <class TCases>
    QHash<QString, QUuid> StoreBanks(const TCases& cases)
    {
        QStringList names;
        for (const auto& c : cases)
            names << QString::fromUtf8(c.shortName);
        QHash<QString, QUuid> banks;
        auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(bookFile));
        if (!conn) {
            ADD_FAILURE() << "the book does not open";
            return {};
        }
        for (const QString& name : names) {
            banks.insert(name, NewGUID());
            const HResult stored = Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                QStringLiteral("EBank"),
                {QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("ShortName"), QStringLiteral("FullName"),
                 QStringLiteral("Comments"), QStringLiteral("ModifiedTime")},
                {conn->GuidToSql(banks[name]), conn->GuidToSql(TavRegisters::Banks), conn->QuotedStr(name),
                 conn->QuotedStr(name + QStringLiteral("银行")), conn->QuotedStr(QStringLiteral("原来的备注")),
                 QStringLiteral("'2024-01-01 08:00:00.000'")}));
            if (stored != S_OK) {
                ADD_FAILURE() << "bank " << U(name) << " not stored";
                banks.clear();
                break;
            }
        }
        conn->Disconnect();
        return banks;
    }
    // Stores the cases' banks (StoreBanks), logs in (LogInToBanks, the
    // questions' captions into `askedCaptions`) and finds the banks'
    // register; null when either failed.
    template <class TCases>
    Ref<IInterface> LogInToStoredBanks(TFmMain& window, const TCases& cases, QHash<QString, QUuid>& banks)
    {
        banks = StoreBanks(cases);
        return banks.isEmpty() ? nullptr : LogInToBanks(window, askedCaptions);
    }
    QStringList askedCaptions;
    // Another program saves `comment` as the bank's comment; false when it
    // could not.
    bool CommentElsewhere(const QUuid& bank, const QString& comment)
    {
        auto other = TOtherProgram::Open(bookFile);
        auto theirs = other && other->book
                          ? std::dynamic_pointer_cast<TTavBaseElement>(query<IInterface>(other->book->GetBank(bank)))
                          : nullptr;
        if (!theirs)
            return false;
        theirs->Prem().Comments = comment;
        return theirs->Save() == S_OK;
    }
    // Opens the register and, by a double-click on its row, the card of the
    // bank of the short name; the card's browser, null when it is not shown.
    QTextBrowser* OpenBankCard(TFmMain& window, const Ref<IInterface>& registerFolder, const QString& name)
    {
        if (window.OpenElement(registerFolder) != S_OK)
            return nullptr;
        QApplication::processEvents();
        TCellView* grid = Grid(window);
        const int row = grid ? RowShowing(*grid, 0, name) : -1;
        if (row < 0)
            return nullptr;
        OpenRow(*grid, row);
        QTextBrowser* card = Browser(window);
        return card && card->isVisible() ? card : nullptr;
    }
    // Shows the window and logs in through the dialog as the administrator.
    void LogIn(TFmMain& window)
    {
        window.resize(1000, 640);
        window.show();
        LogInAsAdministrator(window);
    }
    // Logs in as the administrator, answers every question yes (its text
    // into `messages`, its caption into `captions`) and finds the banks.
    Ref<IInterface> LogInToBanks(TFmMain& window, QStringList& captions)
    {
        LogIn(window);
        EXPECT_TRUE(window.AccountBook()) << messages.join('\n').toStdString();
        if (!window.AccountBook())
            return nullptr;
        program->SetMessageBoxAnswerer([&](const QString& text, const QString& caption, int) {
            messages << text;
            captions << caption;
            return MsgBox::IdYes;
        });
        Ref<IInterface> banks;
        window.AccountBook()->GetSyntax(GUIDToString(TavRegisters::Banks), banks);
        return banks;
    }
    static Ref<IInterface> Current(TFmMain& window)
    {
        return window.History() ? window.History()->GetCurrent() : nullptr;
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
};

}  // namespace

TEST_F(RegisterMainWindowTest, AHeadingIsMadeFoundAndDisabledThroughTheWindow)
{
    TFmMain window;
    LogIn(window);
    ASSERT_TRUE(window.AccountBook()) << messages.join('\n').toStdString();

    // The home page's navigator links the register.
    QTextBrowser* browser = Browser(window);
    ASSERT_TRUE(browser);
    const QString link = QStringLiteral("zuride:") + GUIDToString(TavRegisters::AccountHeadings);
    ASSERT_TRUE(browser->toHtml().contains(link)) << browser->toPlainText().toStdString();
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("价格科目")));
    dynamic_cast<TFrmViewPage_Html*>(window.FindOrCreateViewPage(ViewKindHtml).get())->DispatchLink(link);
    auto unique = query<IUniqueObject>(Current(window));
    ASSERT_TRUE(unique);
    EXPECT_EQ(unique->GetIID(), TavRegisters::AccountHeadings);

    // The register's page: its two trees; the income tree opens by a double click.
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    QApplication::processEvents();
    ASSERT_EQ(grid->Model()->rowCount(), 2);
    const int incomeRow = RowShowing(*grid, 0, QStringLiteral("收入科目"));
    ASSERT_GE(incomeRow, 0);
    OpenRow(*grid, incomeRow);
    ASSERT_EQ(query<IUniqueObject>(Current(window))->GetIID(), TavRegisters::IncomeHeadings);
    QApplication::processEvents();
    EXPECT_EQ(grid->Model()->rowCount(), 2);  // the two built-in income headings

    // A folder through the grid's menu and the name box.
    WhenDialogShown<QInputDialog>([](QInputDialog* box) {
        EXPECT_EQ(box->textValue(), QStringLiteral("新建文件夹"));
        box->setTextValue(QStringLiteral("华东收入"));
        box->accept();
    });
    const QPoint empty(20, grid->viewport()->height() - 10);
    const QStringList menu = RightClickAndChoose(grid->viewport(), empty, QStringLiteral("新建 文件夹 (&F)"));
    EXPECT_TRUE(menu.contains(QStringLiteral("新建 资金科目 (&N)"))) << U(menu.join(' '));
    EXPECT_TRUE(menu.contains(QStringLiteral("保存当前目录顺序(&Q)")));
    QApplication::processEvents();
    const int folderRow = RowShowing(*grid, 0, QStringLiteral("华东收入"));
    ASSERT_GE(folderRow, 0) << grid->Model()->rowCount();

    // Into the folder, and a heading through the dialog.
    OpenRow(*grid, folderRow);
    auto folder = query<IElement>(Current(window));
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->GetCaption(), QStringLiteral("华东收入"));
    WhenDialogShown<TFmAccountHeading>([&](TFmAccountHeading* form) {
        QTest::mouseClick(form->LCustSN, Qt::LeftButton);
        EXPECT_EQ(form->ESerialCode->text(), QStringLiteral("00003"));
        TypeText(form->EHeadingName, QStringLiteral("利息收入"));
        TypeText(form->EComments, QStringLiteral("银行存款利息"));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("account-heading-dialog.png")));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    RightClickAndChoose(grid->viewport(), QPoint(20, grid->viewport()->height() - 10), QStringLiteral("新建 资金科目 (&N)"));
    QApplication::processEvents();

    // The heading is in the list, with its number and direction.
    const int nameColumn = 1;
    const int headingRow = RowShowing(*grid, nameColumn, QStringLiteral("利息收入"));
    ASSERT_GE(headingRow, 0);
    EXPECT_EQ(grid->Model()->data(grid->Model()->index(headingRow, 0), Qt::DisplayRole).toString(), QStringLiteral("00003"));
    EXPECT_EQ(grid->Model()->data(grid->Model()->index(headingRow, 2), Qt::DisplayRole).toString(), QStringLiteral("收入"));
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("account-heading-register.png")));

    // Its card, then "禁用" from the card's menu.
    OpenRow(*grid, headingRow);
    auto heading = query<IAccountHeadingElement>(Current(window));
    ASSERT_TRUE(heading);
    browser = Browser(window);
    QApplication::processEvents();
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("银行存款利息")));
    const QStringList cardMenu =
        RightClickAndChoose(browser->viewport(), QPoint(30, 30), QStringLiteral("禁用(&S)"));
    EXPECT_TRUE(cardMenu.contains(QStringLiteral("编辑(&E)"))) << U(cardMenu.join(' '));
    QApplication::processEvents();
    auto conn = std::dynamic_pointer_cast<ISqlAccountBookElement>(window.AccountBook())->GetDataConn();
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select Status from EAccountHeading where HeadingName='利息收入'")).toInt(), -1);
    EXPECT_EQ(std::dynamic_pointer_cast<TBaseElement>(RefOf(heading.get()))->GetStatus(), -1);

    // Back in the folder the row shows disabled.
    window.Action(QStringLiteral("acprior"))->trigger();
    QApplication::processEvents();
    const int shown = RowShowing(*grid, nameColumn, QStringLiteral("利息收入"));
    ASSERT_GE(shown, 0);
    EXPECT_TRUE(grid->GetCellSet()->GetCellFlags(nameColumn, shown) & CellBit::Grey);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("account-heading-disabled.png")));
    window.CloseAccountBook();
}

TEST_F(RegisterMainWindowTest, RowsDroppedOnAFolderRowMoveIntoIt)
{
    TFmMain window;
    LogIn(window);
    ASSERT_TRUE(window.AccountBook());
    auto book = query<IOrvikAccountBookElement>(window.AccountBook());
    Ref<IInterface> income;
    ASSERT_EQ(book->GetSyntax(GUIDToString(TavRegisters::IncomeHeadings), income), S_OK);
    auto manager = std::dynamic_pointer_cast<TTavDBPathFolder>(income);
    ASSERT_TRUE(manager);
    ASSERT_TRUE(manager->GetPathFolderOP().ChildFolders().CreateFolder(QStringLiteral("归档")));
    window.OpenElement(income);
    TCellView* grid = Grid(window);
    QApplication::processEvents();
    const int folderRow = RowShowing(*grid, 0, QStringLiteral("归档"));
    const int headingRow = RowShowing(*grid, 1, QStringLiteral("厂家返利"));
    ASSERT_GE(folderRow, 0);
    ASSERT_GE(headingRow, 0);

    // The drag data of the heading row, dropped on the folder row.
    auto picked = std::make_shared<TInterfaceList>();
    picked->Add(grid->GetRowAt(headingRow));
    TCellsetDataObject data(query<ICellSet>(CreateSelectedRange(picked.get(), grid->GetCellSet())));
    const QPoint at = grid->visualRect(grid->Model()->index(folderRow, 0)).center();
    QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::MoveAction);
    QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    QApplication::processEvents();
    EXPECT_LT(RowShowing(*grid, 1, QStringLiteral("厂家返利")), 0);
    auto conn = std::dynamic_pointer_cast<ISqlAccountBookElement>(window.AccountBook())->GetDataConn();
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select FolderName from E_Folder f join EAccountHeading h on h.PathIID=f.IID "
                                              "where h.HeadingName='厂家返利'")).toString(),
              QStringLiteral("归档"));
    window.CloseAccountBook();
}

TEST_F(RegisterMainWindowTest, TheNavigatorTreeFollowsFoldersMadeAndDeletedInTheWindow)
{
    TFmMain window;
    LogIn(window);
    ASSERT_TRUE(window.AccountBook()) << messages.join('\n').toStdString();
    QTabWidget* tabs = window.TaskTabs();
    ASSERT_TRUE(tabs && tabs->count() > 0);
    auto* tree = tabs->widget(0)->findChild<TFolderView*>(QStringLiteral("TViewByNavigator"));
    ASSERT_TRUE(tree);
    auto nodeNamed = [](QTreeWidgetItem* parent, const QString& text) -> QTreeWidgetItem* {
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == text)
                return parent->child(i);
        return nullptr;
    };
    QTreeWidgetItem* base = nodeNamed(tree->topLevelItem(0), QStringLiteral("基本信息"));
    ASSERT_TRUE(base);
    base->setExpanded(true);
    QTreeWidgetItem* headings = nodeNamed(base, QStringLiteral("资金科目"));
    ASSERT_TRUE(headings);
    headings->setExpanded(true);
    QTreeWidgetItem* income = nodeNamed(headings, QStringLiteral("收入科目"));
    ASSERT_TRUE(income);
    // Opening the income tree from the navigator reads its (no) sub-folders.
    tree->scrollToItem(income);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(income).center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(income).center());
    QApplication::processEvents();
    income->setExpanded(true);
    ASSERT_EQ(income->childCount(), 0);

    // A folder made from the window's grid shows in the navigator at once.
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    ASSERT_EQ(query<IUniqueObject>(Current(window))->GetIID(), TavRegisters::IncomeHeadings);
    WhenDialogShown<QInputDialog>([](QInputDialog* box) {
        box->setTextValue(QStringLiteral("华东<收入>"));
        box->accept();
    });
    RightClickAndChoose(grid->viewport(), QPoint(20, grid->viewport()->height() - 10), QStringLiteral("新建 文件夹 (&F)"));
    QApplication::processEvents();
    ASSERT_GE(RowShowing(*grid, 0, QStringLiteral("华东<收入>")), 0);
    QTreeWidgetItem* made = nodeNamed(income, QStringLiteral("华东<收入>"));
    ASSERT_TRUE(made) << U(QStringList{income->text(0), QString::number(income->childCount())}.join(' '));

    // Deleted from the navigator's menu: the node and the grid's row go, the
    // row of E_Folder too.
    program->SetMessageBoxAnswerer([this](const QString& text, const QString&, int) {
        messages << text;
        return MsgBox::IdYes;
    });
    ASSERT_TRUE(ChooseInTreeMenu(*tree, made, QStringLiteral("删除(&D)")));
    QApplication::processEvents();
    EXPECT_FALSE(nodeNamed(income, QStringLiteral("华东<收入>")));
    EXPECT_LT(RowShowing(*grid, 0, QStringLiteral("华东<收入>")), 0);
    auto conn = std::dynamic_pointer_cast<ISqlAccountBookElement>(window.AccountBook())->GetDataConn();
    EXPECT_EQ(conn->QueryValue(QStringLiteral("select count(1) from E_Folder where FolderName=") +
                               conn->QuotedStr(QStringLiteral("华东<收入>"))).toInt(),
              0);
    window.CloseAccountBook();
}

namespace {

// Opens the register of that GUID in the window and its "new" dialog from
// the list's menu; `act` answers the dialog. The menu's texts.
QStringList NewInRegister(TFmMain& window, const QUuid& reg, const QString& item,
                          std::function<void(TFmBaseElement*)> act)
{
    Ref<IInterface> found;
    window.AccountBook()->GetSyntax(GUIDToString(reg), found);
    EXPECT_EQ(window.OpenElement(found), S_OK);
    QApplication::processEvents();
    auto* page = dynamic_cast<TFrmViewPage_CellView*>(window.FindOrCreateViewPage(ViewKindCellView).get());
    TCellView* grid = page ? page->View() : nullptr;
    if (!grid)
        return {};
    WhenDialogShown<TFmBaseElement>(std::move(act));
    return RightClickAndChoose(grid->viewport(), QPoint(20, grid->viewport()->height() - 10), item);
}

}  // namespace

// A register's dialog takes what is typed at once into its first box; a
// required-field balloon goes as soon as the user types into that box.
TEST_F(RegisterMainWindowTest, RegisterDialogsTakeTypingAtOnceAndTheirBalloonsGoWhenTheUserTypes)
{
    TFmMain window;
    LogIn(window);
    ASSERT_TRUE(window.AccountBook()) << messages.join('\n').toStdString();
    const struct Case {
        QUuid reg;
        const char* item;
    } cases[] = {{TavRegisters::Providers, "新建 供货商 (&N)"}, {TavRegisters::IncomeHeadings, "新建 资金科目 (&N)"}};
    for (const Case& c : cases) {
        QString typed, balloonOver;
        bool balloonGone = false;
        const QStringList menu = NewInRegister(window, c.reg, QString::fromUtf8(c.item), [&](TFmBaseElement* form) {
            // The user types at once, without clicking a box first.
            QWidget* first = form->focusWidget();
            EXPECT_TRUE(qobject_cast<QLineEdit*>(first)) << c.item << " " << (first ? first->objectName().toStdString() + " " + first->metaObject()->className() : "no focus");
            if (first)
                QTest::keyClicks(first, QStringLiteral("ABC"));
            typed = qobject_cast<QLineEdit*>(first) ? qobject_cast<QLineEdit*>(first)->text() : QString();
            // OK with a required box left empty: a balloon at it, which goes
            // once the user types into that box.
            if (auto* line = qobject_cast<QLineEdit*>(first))
                line->clear();
            QTest::mouseClick(form->BtOK, Qt::LeftButton);
            EXPECT_TRUE(program->Balloon()->IsShown());
            QWidget* at = form->focusWidget();
            balloonOver = at ? at->objectName() : QString();
            if (at)
                QTest::keyClick(at, Qt::Key_X);
            balloonGone = !program->Balloon()->IsShown();
            form->reject();
        });
        EXPECT_TRUE(menu.contains(QString::fromUtf8(c.item))) << U(menu.join(' '));
        EXPECT_EQ(typed, QStringLiteral("ABC")) << c.item;
        EXPECT_FALSE(balloonOver.isEmpty()) << c.item;
        EXPECT_TRUE(balloonGone) << c.item;
    }
    window.CloseAccountBook();
}

// The bank's required channel tells what to enter in a new book whose
// channel list is empty, and the bank list shows no untitled columns; a link
// man without a role shows an empty role box, not "[]".
TEST_F(RegisterMainWindowTest, TheBankChannelHasAHintAndListsAndRolesShowNoEmptyMarks)
{
    TFmMain window;
    LogIn(window);
    ASSERT_TRUE(window.AccountBook()) << messages.join('\n').toStdString();
    QString hint;
    int channels = -1;
    NewInRegister(window, TavRegisters::Banks, QStringLiteral("新建 金融机构 (&N)"), [&](TFmBaseElement* form) {
        auto* channel = form->findChild<QComboBox*>(QStringLiteral("CbChannel"));
        ASSERT_TRUE(channel);
        channels = channel->count();
        hint = channel->lineEdit()->placeholderText();
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("bank-dialog-channel.png")));
        TypeText(form->findChild<QLineEdit*>(QStringLiteral("EShortName")), QStringLiteral("工行"));
        TypeText(form->findChild<QLineEdit*>(QStringLiteral("EFullName")), QStringLiteral("中国工商银行"));
        TypeText(channel->lineEdit(), QStringLiteral("银行按揭"));
        QTest::mouseClick(form->BtOK, Qt::LeftButton);
    });
    EXPECT_EQ(channels, 0);
    EXPECT_TRUE(hint.contains(QStringLiteral("渠道"))) << U(hint);
    QApplication::processEvents();
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    auto* model = grid->Model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (!grid->isColumnHidden(c)) {
            EXPECT_FALSE(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().trimmed().isEmpty()) << c;
        }
    EXPECT_GE(RowShowing(*grid, 0, QStringLiteral("工行")), 0);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("bank-list-columns.png")));

    QString roles = QStringLiteral("?");
    NewInRegister(window, TavRegisters::LinkMen, QStringLiteral("新建 联系人 (&N)"), [&](TFmBaseElement* form) {
        if (auto* box = form->findChild<QLineEdit*>(QStringLiteral("ECatalogKey")))
            roles = box->text();
        form->reject();
    });
    EXPECT_EQ(roles, QString());
    window.CloseAccountBook();
}

TEST_F(RegisterMainWindowTest, TheModelListShowsEveryValueWhole)
{
    {
        auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(bookFile));
        ASSERT_TRUE(conn);
        for (const auto& [name, product, factory] :
             {std::tuple{"XZ500F2026A", "轮式装载机(加长臂)", "徐州工程机械集团有限公司第二分厂(江苏省徐州市经济技术开发区)"},
              std::tuple{"SD16", "推土机", "山推工程机械股份有限公司"}})
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                          QStringLiteral("EModel"),
                          {QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("ModelName"), QStringLiteral("ProductName"),
                           QStringLiteral("Factory_Name")},
                          {conn->GuidToSql(NewGUID()), conn->GuidToSql(TavRegisters::Models), conn->QuotedStr(QString::fromUtf8(name)),
                           conn->QuotedStr(QString::fromUtf8(product)), conn->QuotedStr(QString::fromUtf8(factory))})),
                      S_OK);
        conn->Disconnect();
    }
    TFmMain window;
    LogIn(window);
    ASSERT_TRUE(window.AccountBook()) << messages.join('\n').toStdString();
    Ref<IInterface> models;
    window.AccountBook()->GetSyntax(GUIDToString(TavRegisters::Models), models);
    ASSERT_TRUE(models);
    ASSERT_EQ(window.OpenElement(models), S_OK);
    QApplication::processEvents();
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    auto* model = grid->Model();
    int rows = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->data(model->index(row, 0), Qt::DisplayRole).toString().isEmpty())
            continue;
        ++rows;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString text = model->data(model->index(row, column), Qt::DisplayRole).toString();
            const int need = grid->fontMetrics().horizontalAdvance(text) + (column == 0 ? grid->iconSize().width() : 0);
            EXPECT_LE(need, grid->columnWidth(column)) << "cut: " << text.toStdString();
        }
    }
    EXPECT_GE(rows, 2);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("model-list-whole.png")));
    window.CloseAccountBook();
}

// A bank that a live mortgage or customer agreement, or a fund voucher as
// its counterpart, names is not deleted by "删除" of its card, opened from
// the bank list: the user is told why and the bank stays in the list. A bank
// that only a draft names, one whose IID a voucher holds for another kind of
// counterpart, and one used by nothing are deleted, and the card of each
// closes, the bank list shown in its place.
TEST_F(RegisterMainWindowTest, ABankThatDocumentsNameIsNotDeleted)
{
    const struct Case {
        const char* shortName;
        const char* view;  // the document naming the bank; null: none
        int organType;     // it names the bank as Organ_IID of this type; 0: as Bank_IID
        int status;
        bool deleted;
    } cases[] = {
        {"押行", "V_HostMortgageAgreement", 0, 0, false},
        {"合行", "V_HostCustAgreement", 0, 1, false},
        {"主凭行", "V_HostJournalAccount", 104, 0, false},
        {"般凭行", "V_CommJournalAccount", 104, 1, false},
        {"稿行", "V_HostMortgageAgreement", 0, -1, true},
        {"他行", "V_CommJournalAccount", 102, 0, true},
        {"空行", nullptr, 0, 0, true},
    };
    {
        auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(bookFile));
        ASSERT_TRUE(conn);
        for (const Case& c : cases) {
            const QUuid bank = NewGUID();
            const QString shortName = QString::fromUtf8(c.shortName);
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                          QStringLiteral("EBank"),
                          {QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("ShortName"), QStringLiteral("FullName"),
                           QStringLiteral("Financing_Channe")},
                          {conn->GuidToSql(bank), conn->GuidToSql(TavRegisters::Banks), conn->QuotedStr(shortName),
                           conn->QuotedStr(shortName + QStringLiteral("银行")), conn->QuotedStr(QStringLiteral("银行按揭"))})),
                      S_OK);
            if (!c.view)
                continue;
            QStringList columns{QStringLiteral("IID"), QStringLiteral("Status"), QStringLiteral("SN")};
            QStringList values{conn->GuidToSql(NewGUID()), conn->IntToSql(c.status), conn->QuotedStr(shortName)};
            if (c.organType != 0) {
                columns << QStringLiteral("Organ_IID") << QStringLiteral("OrganType");
                values << conn->GuidToSql(bank) << conn->IntToSql(c.organType);
            } else {
                columns << QStringLiteral("Bank_IID");
                values << conn->GuidToSql(bank);
            }
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(QString::fromLatin1(c.view), columns, values)), S_OK)
                << U(conn->GetLastError());
        }
        conn->Disconnect();
    }
    TFmMain window;
    QStringList captions;
    const Ref<IInterface> banks = LogInToBanks(window, captions);
    ASSERT_TRUE(banks);
    auto conn = std::dynamic_pointer_cast<ISqlAccountBookElement>(window.AccountBook())->GetDataConn();
    bool shot = false;
    for (const Case& c : cases) {
        const QString shortName = QString::fromUtf8(c.shortName);
        SCOPED_TRACE(U(shortName));
        // The bank list, the bank's row opened to its card, "删除" from the card's menu.
        ASSERT_EQ(window.OpenElement(banks), S_OK);
        QApplication::processEvents();
        TCellView* grid = Grid(window);
        ASSERT_TRUE(grid);
        const int row = RowShowing(*grid, 0, shortName);
        ASSERT_GE(row, 0);
        OpenRow(*grid, row);
        QTextBrowser* card = Browser(window);
        ASSERT_TRUE(card);
        ASSERT_TRUE(card->toPlainText().contains(shortName + QStringLiteral("银行"))) << U(card->toPlainText());
        messages.clear();
        captions.clear();
        const QStringList menu = RightClickAndChoose(card->viewport(), QPoint(30, 30), QStringLiteral("删除(&D)"));
        EXPECT_TRUE(menu.contains(QStringLiteral("删除(&D)"))) << U(menu.join(' '));
        QApplication::processEvents();
        ASSERT_GE(messages.size(), 1) << U(messages.join('\n'));
        const int stored =
            conn->QueryValue(QStringLiteral("select count(1) from EBank where ShortName=") + conn->QuotedStr(shortName)).toInt();
        if (c.deleted) {
            EXPECT_EQ(U(messages[0]), U(QStringLiteral("确认要删除%1银行\r\n警告:该操作不可恢复!").arg(shortName)));
            EXPECT_EQ(stored, 0);
            // The deleted bank's card closes: the bank list it was opened
            // from is shown in its place, without the bank, and the window's
            // title no longer names it; going back and forth never shows it.
            EXPECT_TRUE(SameUniqueObject(Current(window).get(), banks.get()));
            TCellView* shownList = Grid(window);
            ASSERT_TRUE(shownList && shownList->isVisible());
            EXPECT_LT(RowShowing(*shownList, 0, shortName), 0);
            EXPECT_FALSE(window.windowTitle().contains(shortName)) << U(window.windowTitle());
            auto history = std::dynamic_pointer_cast<THistory>(window.History());
            ASSERT_TRUE(history);
            for (int i = 0; i < history->Items()->Count(); ++i)
                if (auto entry = query<IElement>(history->Items()->Get(i))) {
                    EXPECT_FALSE(entry->GetCaption().contains(shortName)) << i;
                }
        } else {
            ASSERT_EQ(messages.size(), 1) << U(messages.join('\n'));
            EXPECT_EQ(U(messages[0]),
                      U(QStringLiteral("无法删除%1银行:被系统引用，建议使用禁用\r\n\r\n请检查是否可删除").arg(shortName)));
            EXPECT_EQ(U(captions[0]), U(QStringLiteral("删除金融机构提示")));
            EXPECT_EQ(stored, 1);
            // The bank kept: its card stays.
            EXPECT_TRUE(Browser(window)->isVisible());
            EXPECT_TRUE(Browser(window)->toPlainText().contains(shortName + QStringLiteral("银行")));
        }
        if (!c.deleted && !shot) {
            shot = true;
            EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("bank-card-kept.png")));
        }
    }
    // The list shows the banks kept and none of those deleted.
    ASSERT_EQ(window.OpenElement(banks), S_OK);
    QApplication::processEvents();
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    for (const Case& c : cases)
        EXPECT_EQ(RowShowing(*grid, 0, QString::fromUtf8(c.shortName)) >= 0, !c.deleted) << c.shortName;
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("bank-list-after-deletes.png")));
    window.CloseAccountBook();
}

// A bank another program edited after this program's list read it is
// neither disabled nor deleted from the list's row menu: the user is told
// the row changed, the row stays as the other program left it, and the
// record, read again by the refusal, is deleted at the next try.
TEST_F(RegisterMainWindowTest, ABankAnotherProgramEditedIsNeitherDisabledNorDeletedFromTheListReadBefore)
{
    const QUuid bank = NewGUID();
    {
        auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(bookFile));
        ASSERT_TRUE(conn);
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(
                      QStringLiteral("EBank"),
                      {QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("ShortName"), QStringLiteral("FullName"),
                       QStringLiteral("ModifiedTime")},
                      {conn->GuidToSql(bank), conn->GuidToSql(TavRegisters::Banks), conn->QuotedStr(QStringLiteral("改行")),
                       conn->QuotedStr(QStringLiteral("改行银行")), QStringLiteral("'2024-01-01 08:00:00.000'")})),
                  S_OK);
        conn->Disconnect();
    }
    TFmMain window;
    QStringList captions;
    const Ref<IInterface> banks = LogInToBanks(window, captions);
    ASSERT_EQ(window.OpenElement(banks), S_OK);
    QApplication::processEvents();
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    auto rowPoint = [&] {
        const int row = RowShowing(*grid, 0, QStringLiteral("改行"));
        const QRect cell = grid->visualRect(grid->Model()->index(row, 0));
        return row < 0 ? QPoint() : QPoint(cell.left() + 8, cell.center().y());
    };
    ASSERT_FALSE(rowPoint().isNull());

    auto conn = std::dynamic_pointer_cast<ISqlAccountBookElement>(window.AccountBook())->GetDataConn();
    auto stored = [&](const QString& where) {
        return conn->QueryValue(QStringLiteral("select count(*) from EBank where IID=%1 and %2").arg(conn->GuidToSql(bank), where)).toInt();
    };
    const QString changed = QStringLiteral("该基本信息改行银行已被其它操作员更改\r\n操作已被中止!");
    int edits = 0;
    for (const QString& item : {QStringLiteral("禁用(&S)"), QStringLiteral("删除(&D)")}) {
        SCOPED_TRACE(U(item));
        // The other program edits the bank after the list (or the last refusal) read it.
        const QString theirComment = QStringLiteral("他改的%1").arg(++edits);
        {
            auto other = TOtherProgram::Open(bookFile);
            ASSERT_TRUE(other && other->book);
            auto theirs = std::dynamic_pointer_cast<TTavBaseElement>(query<IInterface>(other->book->GetBank(bank)));
            ASSERT_TRUE(theirs);
            theirs->Prem().Comments = theirComment;
            ASSERT_EQ(theirs->Save(), S_OK);
            // A change time of its own, whatever the clock's resolution.
            ASSERT_EQ(Fixture(other->conn)->ExecuteNoRecords(QStringLiteral("update EBank set ModifiedTime='2024-01-0%1 09:00:00.000' where IID=%2")
                                                                 .arg(edits + 1)
                                                                 .arg(other->conn->GuidToSql(bank))),
                      S_OK);
        }
        messages.clear();
        const QStringList menu = RightClickAndChoose(grid->viewport(), rowPoint(), item);
        EXPECT_TRUE(menu.contains(item)) << U(menu.join(' '));
        QApplication::processEvents();
        EXPECT_TRUE(messages.contains(changed)) << U(messages.join('\n'));
        EXPECT_EQ(stored(QStringLiteral("Status=0 and Comments='%1'").arg(theirComment)), 1);
    }
    // Read again by the refusal: now it goes.
    messages.clear();
    RightClickAndChoose(grid->viewport(), rowPoint(), QStringLiteral("删除(&D)"));
    QApplication::processEvents();
    EXPECT_EQ(stored(QStringLiteral("1=1")), 0) << U(messages.join('\n'));
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("bank-list-stale-copy.png")));
    window.CloseAccountBook();
}

// 客户目录 of 718 customers read while no file may grow (its signal held
// back, as on a full disk: SQLite's temporary files cannot be written) is
// not shown as an empty list: the page, the status bar and the message say
// that it was not read and the system's reason, never "该处内容为空" or
// "共 0 条". Read again once files may grow ("刷新"), it shows its rows.
TEST_F(RegisterMainWindowTest, AListWhoseReadFailsSaysWhyInsteadOfShowingNothing)
{
    {
        auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(bookFile));
        ASSERT_TRUE(conn);
        QStringList batch;
        for (int i = 0; i < 718; ++i)
            batch << conn->InsertSql(QStringLiteral("ECust"),
                                     {QStringLiteral("PathIID"), QStringLiteral("SerialCode"), QStringLiteral("CustomerName"),
                                      QStringLiteral("Comments")},
                                     {conn->GuidToSql(TavRegisters::Customers), conn->QuotedStr(QStringLiteral("C%1").arg(i)),
                                      conn->QuotedStr(QStringLiteral("客户%1").arg(i)),
                                      conn->QuotedStr(QString(1500, QChar(0x5907)))});
        ASSERT_EQ(Fixture(conn)->ExecuteBatch(batch.join(QStringLiteral(";\n"))), S_OK) << U(conn->GetLastError());
        conn->Disconnect();
    }
    TFmMain window;
    LogIn(window);
    ASSERT_TRUE(window.AccountBook()) << messages.join('\n').toStdString();
    Ref<IInterface> customers;
    window.AccountBook()->GetSyntax(GUIDToString(TavRegisters::Customers), customers);
    ASSERT_TRUE(customers);
    {
        TFileSizeLimit limit(1, EFileSizeSignal::Held);
        ASSERT_EQ(window.OpenElement(customers), S_OK);
        QApplication::processEvents();
    }
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid && grid->isVisible());
    EXPECT_EQ(grid->Model()->rowCount(), 0);
    const QString why = grid->ReadFailure();
    EXPECT_TRUE(why.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << U(why);
    EXPECT_EQ(U(window.StatusText()), U(QStringLiteral("读取失败")));
    EXPECT_EQ(U(window.MessageText()), U(QStringLiteral("该列表没有读出:") + why));
    // The page itself says it, with the reason.
    const QString page = DrawnTexts(*grid->viewport()).join(QString()).remove(QLatin1Char(' '));
    EXPECT_TRUE(page.startsWith(QStringLiteral("该列表没有读出:"))) << U(page);
    EXPECT_TRUE(page.contains(QString(why).remove(QLatin1Char(' ')))) << U(page);
    EXPECT_FALSE(page.contains(QStringLiteral("该处内容为空"))) << U(page);
    EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("customer-list-read-failed.png")));

    window.Action(QStringLiteral("acRefresh"))->trigger();
    QApplication::processEvents();
    grid = Grid(window);
    ASSERT_TRUE(grid);
    EXPECT_TRUE(WaitFor([&] { return grid->Model()->rowCount() == 718; }));
    EXPECT_TRUE(grid->ReadFailure().isEmpty());
    EXPECT_FALSE(DrawnTexts(*grid->viewport()).join(QString()).contains(QStringLiteral("该列表没有读出")));
    EXPECT_EQ(U(window.StatusText()), U(QStringLiteral("共 718 条")));
    window.CloseAccountBook();
}

namespace {

// The texts of the enabled items of the context menu a right click at
// `point` opens (the menu closed again, nothing chosen).
QStringList EnabledMenuItems(QWidget* target, const QPoint& point)
{
    QStringList enabled;
    QTimer::singleShot(50, [&enabled] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isEnabled())
                enabled << action->text();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, target->mapToGlobal(point));
    QApplication::sendEvent(target, &event);
    QApplication::processEvents();
    return enabled;
}

}  // namespace

// The card of a bank another program deleted stays open and says that the
// bank is gone, and its menu and the window's 编辑 act on it no more: once
// the window notices the other program's write, whichever of its idle tasks
// (the shown element's, the row in focus's) reads the bank first, and at
// once after 刷新.
TEST_F(RegisterMainWindowTest, TheCardOfABankAnotherProgramDeletedSaysItIsGoneAndActsOnItNoMore)
{
    enum class Noticed { ByItself, FocusTaskFirst, Refresh };
    const struct Case {
        const char* shortName;
        Noticed noticed;
    } cases[] = {{"删行", Noticed::ByItself}, {"焦行", Noticed::FocusTaskFirst}, {"刷行", Noticed::Refresh}};
    QHash<QString, QUuid> banks;
    TFmMain window;
    const Ref<IInterface> registerFolder = LogInToStoredBanks(window, cases, banks);
    ASSERT_TRUE(registerFolder);
    const QPoint inCard(30, 30);
    const QStringList acting{QStringLiteral("编辑(&E)"), QStringLiteral("禁用(&S)"), QStringLiteral("删除(&D)")};
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.shortName);
        SCOPED_TRACE(U(name));
        QTextBrowser* card = OpenBankCard(window, registerFolder, name);
        ASSERT_TRUE(card);
        auto shown = query<IBaseElement>(Current(window));
        ASSERT_TRUE(shown);
        for (const QString& item : acting)
            EXPECT_TRUE(EnabledMenuItems(card->viewport(), inCard).contains(item)) << U(item);
        EXPECT_TRUE(window.Action(QStringLiteral("acEditByself"))->isEnabled());

        {
            auto other = TOtherProgram::Open(bookFile);
            ASSERT_TRUE(other && other->book);
            auto theirs = query<IDelAble>(other->book->GetBank(banks[name]));
            ASSERT_TRUE(theirs);
            ASSERT_EQ(theirs->Delete(true), S_OK);
        }
        const QString gone = QStringLiteral("该基本信息%1银行已被其它操作员删除。").arg(name);
        switch (c.noticed) {
        case Noticed::Refresh:
            window.Action(QStringLiteral("acRefresh"))->trigger();
            EXPECT_TRUE(card->toPlainText().contains(gone)) << U(card->toPlainText());
            break;
        case Noticed::FocusTaskFirst:
            // The row in focus is the bank shown: its task's step reads it
            // before the shown element's task has its turn.
            ASSERT_TRUE(StepIdleTask(QStringLiteral("正在刷新FocuseELement")));
            EXPECT_TRUE(card->toPlainText().contains(gone)) << U(card->toPlainText());
            break;
        case Noticed::ByItself:
            EXPECT_TRUE(WaitFor([&] { return card->toPlainText().contains(gone); })) << U(card->toPlainText());
            break;
        }
        // Still the bank's card, with what was read, and nothing acts on it.
        EXPECT_TRUE(SameUniqueObject(Current(window).get(), shown.get()));
        EXPECT_TRUE(card->isVisible());
        EXPECT_TRUE(card->toPlainText().contains(name + QStringLiteral("银行")));
        EXPECT_TRUE(shown->IsGone());
        const QStringList enabled = EnabledMenuItems(card->viewport(), inCard);
        for (const QString& item : acting)
            EXPECT_FALSE(enabled.contains(item)) << U(item) << " " << U(enabled.join(' '));
        EXPECT_FALSE(window.Action(QStringLiteral("acEditByself"))->isEnabled());
        // 刷新 again keeps it so.
        window.Action(QStringLiteral("acRefresh"))->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(Browser(window)->toPlainText().contains(gone));
        EXPECT_FALSE(window.Action(QStringLiteral("acEditByself"))->isEnabled());
        if (c.noticed == Noticed::ByItself) {
            EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("bank-card-deleted-elsewhere.png")));
        }
    }
    window.CloseAccountBook();
}

// The card of a bank another program edited shows what it stores now once
// the window notices the write, whichever of its idle tasks (the shown
// element's, the row in focus's) reads the bank first.
TEST_F(RegisterMainWindowTest, TheCardOfABankAnotherProgramEditedShowsItAsStoredOnceTheWindowNotices)
{
    const struct Case {
        const char* shortName;
        bool focusTaskFirst;  // else the window's tasks take their turns as they come
    } cases[] = {{"焦改", true}, {"自改", false}};
    QHash<QString, QUuid> banks;
    TFmMain window;
    const Ref<IInterface> registerFolder = LogInToStoredBanks(window, cases, banks);
    ASSERT_TRUE(registerFolder);
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.shortName);
        SCOPED_TRACE(U(name));
        QTextBrowser* card = OpenBankCard(window, registerFolder, name);
        ASSERT_TRUE(card);
        EXPECT_TRUE(card->toPlainText().contains(QStringLiteral("原来的备注"))) << U(card->toPlainText());

        const QString theirs = QStringLiteral("他改的备注%1").arg(name);
        ASSERT_TRUE(CommentElsewhere(banks[name], theirs));
        if (c.focusTaskFirst) {
            ASSERT_TRUE(StepIdleTask(QStringLiteral("正在刷新FocuseELement")));
            EXPECT_TRUE(card->toPlainText().contains(theirs)) << U(card->toPlainText());
        } else {
            EXPECT_TRUE(WaitFor([&] { return card->toPlainText().contains(theirs); })) << U(card->toPlainText());
        }
        EXPECT_FALSE(card->toPlainText().contains(QStringLiteral("原来的备注")));
        EXPECT_TRUE(card->toPlainText().contains(name + QStringLiteral("银行")));
        if (c.focusTaskFirst) {
            EXPECT_TRUE(SaveScreenshot(window, QStringLiteral("bank-card-edited-elsewhere.png")));
        }
    }
    window.CloseAccountBook();
}

// A bank another program edited while its row was in focus in the shown
// list is read again by the row in focus's task, and the list stays as the
// clerk keeps it: scrolled where he left it, the same row current, the same
// list shown.
TEST_F(RegisterMainWindowTest, ARowInFocusReadAgainLeavesItsShownListWhereTheClerkKeptIt)
{
    struct Bank {
        const char* shortName;
    };
    std::vector<QByteArray> names;
    for (int i = 0; i < 80; ++i)
        names.push_back(QStringLiteral("滚行%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8());
    std::vector<Bank> stored;
    for (const QByteArray& name : names)
        stored.push_back({name.constData()});
    QHash<QString, QUuid> banks;
    TFmMain window;
    const Ref<IInterface> registerFolder = LogInToStoredBanks(window, stored, banks);
    ASSERT_TRUE(registerFolder);
    ASSERT_EQ(window.OpenElement(registerFolder), S_OK);
    QApplication::processEvents();
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    const QString chosen = QStringLiteral("滚行70");
    const int row = RowShowing(*grid, 0, chosen);
    ASSERT_GE(row, 0);
    grid->scrollTo(grid->Model()->index(row, 0));
    QApplication::processEvents();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->Model()->index(row, 0)).center());
    ASSERT_EQ(grid->currentIndex().row(), row);
    const int scrolled = grid->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    auto focused = std::dynamic_pointer_cast<TTavBaseElement>(grid->GetRowAt(row));
    ASSERT_TRUE(focused);

    const QString theirs = QStringLiteral("他改的备注");
    ASSERT_TRUE(CommentElsewhere(banks[chosen], theirs));
    ASSERT_TRUE(StepIdleTask(QStringLiteral("正在刷新FocuseELement")));
    EXPECT_EQ(focused->Prem().Comments, theirs);
    EXPECT_TRUE(SameUniqueObject(Current(window).get(), registerFolder.get()));
    EXPECT_EQ(Grid(window), grid);
    EXPECT_EQ(grid->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(grid->currentIndex().row(), row);
    window.CloseAccountBook();
}

namespace {

class RegisterHeldBookTest : public RegisterMainWindowTest, public ::testing::WithParamInterface<THeldBookWait> {
protected:
    struct TBank {
        const char* shortName;
    };
    // The bank "锁行" stored, the window logged in and the bank's card open.
    QTextBrowser* OpenCard(TFmMain& window, Ref<IInterface>& banks)
    {
        const TBank cases[] = {{"锁行"}};
        QHash<QString, QUuid> ids;
        banks = LogInToStoredBanks(window, cases, ids);
        return banks ? OpenBankCard(window, banks, QStringLiteral("锁行")) : nullptr;
    }
    // The connection's time-out made short for a case that waits past it:
    // long enough for the wait to show.
    void ShortenTheWait(TFmMain& window, const THeldBookWait& c)
    {
        auto book = std::dynamic_pointer_cast<ISqlAccountBookElement>(window.AccountBook());
        auto* conn = book ? dynamic_cast<TSqliteDataConn*>(book->GetDataConn().get()) : nullptr;
        ASSERT_TRUE(conn);
        conn->SetBusyTimeout(c.BusyTimeoutMs());
    }
    // The bank's full name as another program reads it.
    QString StoredFullName()
    {
        auto other = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(bookFile));
        const QString name =
            other ? other->QueryValue(QStringLiteral("select FullName from EBank where ShortName='锁行'")).toString() : QString();
        if (other)
            other->Disconnect();
        return name;
    }
};

}  // namespace

// With another program holding the book, "确定" of a bank's form shows the
// wait above the modal form; its 中止, clicked there, gives the wait up at
// once, and past the time-out the wait ends by itself: the clerk is told the
// save was not done and why, the form stays open with what he typed, and the
// bank stays as stored.
TEST_P(RegisterHeldBookTest, ABankFormSavedIntoAHeldBookTellsTheSaveNotDoneAndKeepsTheTyping)
{
    const THeldBookWait& c = GetParam();
    TFmMain window;
    Ref<IInterface> banks;
    QTextBrowser* card = OpenCard(window, banks);
    ASSERT_TRUE(card) << U(messages.join('\n'));
    ShortenTheWait(window, c);
    TRealMessageBoxes boxes(program);
    QString waitText, kept;
    bool driven = false, keptOpen = false;
    WhenModal<TFmBank>([&](TFmBank* form) {
        driven = true;
        Retype(form->EFullName, QStringLiteral("锁行新名"));
        form->CbChannel->setEditText(QStringLiteral("银行按揭"));
        {
            TOtherProgramsLock lock(bookFile);
            TWhenWaitShows wait([&](TFmProgress* shown) {
                if (c.givenUp)
                    ClerkClicks(shown->Estop);
            });
            ClerkClicks(form->BtOK);
            waitText = wait.text;
        }
        keptOpen = form->isVisible();
        kept = form->EFullName->text();
        form->done(QDialog::Rejected);
    });
    RightClickAndChoose(card->viewport(), QPoint(30, 30), QStringLiteral("编辑(&E)"));
    ASSERT_TRUE(driven);
    EXPECT_TRUE(waitText.contains(QStringLiteral("帐套正被其它程序占用"))) << "the wait shows: " << U(waitText);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(U(boxes.shown[0].text), U(QStringLiteral("金融机构锁行新名没有保存。")));
    EXPECT_EQ(U(boxes.shown[0].detail), U(c.reason));
    EXPECT_TRUE(boxes.untaken.isEmpty()) << "the message takes the clerk's click";
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(U(kept), U(QStringLiteral("锁行新名")));
    EXPECT_EQ(U(StoredFullName()), U(QStringLiteral("锁行银行")));
    window.CloseAccountBook();
}

// A bank deleted from the bank list (上下文命令 → 当前行 → 删除, "是") while
// another program holds the book: the wait shows, and whether the clerk gives
// it up or it ends past the time-out, he is told the bank was not deleted and
// why; the bank stays in the book and in the list.
TEST_P(RegisterHeldBookTest, ABankDeletedFromTheListInAHeldBookTellsTheDeleteNotDone)
{
    const THeldBookWait& c = GetParam();
    TFmMain window;
    Ref<IInterface> banks;
    ASSERT_TRUE(OpenCard(window, banks)) << U(messages.join('\n'));
    ShortenTheWait(window, c);
    ASSERT_EQ(window.OpenElement(banks), S_OK);
    QApplication::processEvents();
    TCellView* grid = Grid(window);
    ASSERT_TRUE(grid);
    const int row = RowShowing(*grid, 0, QStringLiteral("锁行"));
    ASSERT_GE(row, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->Model()->index(row, 0)).center());
    auto* button = window.findChild<QToolButton*>(QStringLiteral("btnContext"));
    ASSERT_TRUE(button);
    TRealMessageBoxes boxes(program, [](const TShownBox&) { return QStringLiteral("是(&Y)"); });
    QString waitText;
    bool chosen = false;
    {
        TOtherProgramsLock lock(bookFile);
        TWhenWaitShows wait([&](TFmProgress* shown) {
            if (c.givenUp)
                ClerkClicks(shown->Estop);
        });
        ChooseInRowMenu(button, QStringLiteral("删除(&D)"), &chosen);
        waitText = wait.text;
    }
    ASSERT_TRUE(chosen) << "当前行 offers 删除";
    EXPECT_TRUE(waitText.contains(QStringLiteral("帐套正被其它程序占用"))) << "the wait shows: " << U(waitText);
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(U(boxes.shown[0].text), U(QStringLiteral("确认要删除锁行银行\n警告:该操作不可恢复!")));
    EXPECT_EQ(U(boxes.shown[1].text), U(QStringLiteral("金融机构锁行银行没有删除。")));
    EXPECT_EQ(U(boxes.shown[1].detail), U(c.reason));
    EXPECT_TRUE(boxes.untaken.isEmpty()) << "the messages take the clerk's clicks";
    EXPECT_EQ(U(StoredFullName()), U(QStringLiteral("锁行银行")));
    ASSERT_EQ(window.OpenElement(banks), S_OK);
    QApplication::processEvents();
    EXPECT_GE(RowShowing(*Grid(window), 0, QStringLiteral("锁行")), 0);
    window.CloseAccountBook();
}

INSTANTIATE_TEST_SUITE_P(Waits, RegisterHeldBookTest, ::testing::ValuesIn(kHeldBookWaits),
                         [](const ::testing::TestParamInfo<THeldBookWait>& info) { return std::string(info.param.name); });

// A bank's form closed while its save waits for another program's lock: the
// clerk's own Escape does not reach it while the wait's window is up; closed all the
// same (by the program), it asks whether to throw the input away, and the
// question's "是" takes the clerk's click. Thrown away, the wait is given up:
// the form closes and nothing is stored, even though the other program lets
// go the moment the question is answered.
TEST_F(RegisterMainWindowTest, ABankFormClosedWhileItsSaveWaitsStoresNothing)
{
    const struct {
        const char* shortName;
    } cases[] = {{"锁行"}};
    QHash<QString, QUuid> ids;
    TFmMain window;
    const Ref<IInterface> banks = LogInToStoredBanks(window, cases, ids);
    ASSERT_TRUE(banks);
    QTextBrowser* card = OpenBankCard(window, banks, QStringLiteral("锁行"));
    ASSERT_TRUE(card);
    std::unique_ptr<TOtherProgramsLock> lock;
    TRealMessageBoxes boxes(program, [&lock](const TShownBox& box) {
        // The other program lets go as the clerk throws the input away.
        if (lock && box.text == QStringLiteral("录入的内容尚未保存,确认放弃?"))
            lock->LetGo();
        return QStringLiteral("是(&Y)");
    });
    bool driven = false, refusedClose = false, closed = false;
    WhenModal<TFmBank>([&](TFmBank* form) {
        driven = true;
        Retype(form->EFullName, QStringLiteral("锁行新名"));
        form->CbChannel->setEditText(QStringLiteral("银行按揭"));
        lock = std::make_unique<TOtherProgramsLock>(bookFile);
        TWhenWaitShows wait([&](TFmProgress*) {
            QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
            refusedClose = form->isVisible();
            form->close();
        });
        ClerkClicks(form->BtOK);
        closed = !form->isVisible();
        if (!closed)
            form->done(QDialog::Rejected);
    });
    RightClickAndChoose(card->viewport(), QPoint(30, 30), QStringLiteral("编辑(&E)"));
    lock.reset();
    ASSERT_TRUE(driven);
    EXPECT_TRUE(refusedClose) << "the clerk's close waits for the wait";
    EXPECT_TRUE(closed) << "thrown away, the form closes";
    EXPECT_TRUE(boxes.untaken.isEmpty()) << "the question takes the clerk's click";
    ASSERT_GE(boxes.shown.size(), 1);
    EXPECT_EQ(U(boxes.shown[0].text), U(QStringLiteral("录入的内容尚未保存,确认放弃?")));
    QStringList told;
    for (const TShownBox& box : boxes.shown)
        told << box.text + QLatin1Char('|') + box.detail;
    EXPECT_EQ(U(told.join(QLatin1Char('\n'))),
              U(QStringLiteral("录入的内容尚未保存,确认放弃?|\n金融机构锁行新名没有保存。|帐套正被其它程序占用,已停止等待,操作没有执行（database is locked）")));
    auto other = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(bookFile));
    ASSERT_TRUE(other);
    EXPECT_EQ(U(other->QueryValue(QStringLiteral("select FullName from EBank where ShortName='锁行'")).toString()),
              U(QStringLiteral("锁行银行")))
        << "nothing of the thrown-away form is stored";
    other->Disconnect();
    window.CloseAccountBook();
}

// The main window's commands on a real product book: the menu tree on the
// tool bar (with a picture of an opened menu), the about box, the command
// bar's six buttons greyed as the shown element changes and while a list is
// still loading, the edit commands in the search box, the quick search, the
// help commands' addresses and captions with markup or great length.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "core/AboutBox.h"
#include "core/BalloonHint.h"
#include "core/CellSetInterfaces.h"
#include "core/Guid.h"
#include "core/NoPowerOp.h"
#include "core/ViewElement.h"
#include "grid/BtnPart_SpeedBtn.h"
#include "grid/CellSetRegistration.h"
#include "product/ProductShell.h"
#include "product/Tav11Program.h"
#include "product/TavAuthority.h"
#include "product/TavBookCreator.h"
#include "product/TavLoginLog.h"
#include "shell/CommandBar.h"
#include "shell/FmMain.h"
#include "shell/MainCommands.h"
#include "shell/ProgressDialog.h"
#include "support/AnswerLogin.h"
#include "support/CommandBarSteps.h"
#include "support/PopupDriver.h"
#include "support/ProductProgram.h"
#include "support/ProductWindowFixture.h"
#include "support/Screenshot.h"
#include "support/TestHome.h"
#include "support/WhenModal.h"
#include "support/WaitFor.h"

namespace {

// A list that reads its rows when first shown, reporting to the window's
// progress; `during` runs while the read is under way. It can be copied and
// rechecked once read.
class TLoadingList : public TInterfacedObject,
                     public virtual IElement,
                     public virtual IViewElement,
                     public virtual ISynchronizationAble,
                     public virtual ICopyToClipboardAAble,
                     public virtual IRecheckAble {
public:
    explicit TLoadingList(QString caption) : caption_(std::move(caption)) {}
    // May be left empty. When set, it runs after the progress has begun and before the state turns
    // to done, so a test can act in the middle of the read.
    std::function<void()> during;
    int rechecks = 0;
    int copies = 0;

    QString GetCaption() override { return caption_; }
    int GetViewKind() override { return ViewKindNone; }
    void GetViewData(QVariant& data) override { data = caption_; }
    // Works with or without a progress callback in the parameter. The state becomes SyncStateDone
    // only after `during` has returned, so whatever runs there still finds the list unread.
    HResult Synchronize(int, const Ref<IInterface>& parameter) override
    {
        auto progress = query<IProgressTaskCallback>(parameter);
        if (progress) {
            progress->BeginTask(QStringLiteral("读取列表"));
            progress->SetProgress(1, 3, caption_);
        }
        if (during)
            during();
        if (progress)
            progress->EndTask();
        state_ = SyncStateDone;
        return S_OK;
    }
    int GetSyncState() override { return state_; }
    void SetSyncState(int state) override { state_ = state; }
    bool IsChanged() override { return false; }
    bool PrepareClipboardData(const Ref<IProgressTaskCallback>&) override { return false; }
    HResult CopyToClipboard() override
    {
        // Nothing is put on the clipboard; the count alone tells a test whether the command
        // reached the list.
        ++copies;
        return S_OK;
    }
    bool CanRecheck(QString&) override { return true; }
    int Recheck(bool) override
    {
        ++rechecks;
        return 1;
    }

private:
    QString caption_;
    // A new list starts as unread, which is what makes the window read it when it is first shown.
    int state_ = SyncStateNone;
};

// Gives each test a fresh book and puts a recorder in place of the shell opener, so commands that
// would start a browser, mail program or calculator only add their target to `opened`. Tests call
// Login first and then show elements by adding them to the window's history, which the command bar
// follows.
class MainCommandsTest : public ProductWindowFixture {
protected:
    QStringList opened;

    void SetUp() override
    {
        StartProgram();
        RegisterCellSetOperations();
        // The opener is kept on the class and captures this fixture, so TearDown has to clear it
        // before the fixture is gone. Returning true reports the target as opened.
        TMainCommands::SetShellOpener([this](const QString& target) {
            opened << target;
            return true;
        });
        bookFile = NewBook(QStringLiteral("demo.tav"), QStringLiteral("演示帐套"));
    }
    void TearDown() override
    {
        TMainCommands::SetShellOpener({});
        ProductWindowFixture::TearDown();
    }
    // Shows and activates the window before signing in, since later checks of visibility and focus
    // need a window on the screen. A failed ASSERT here leaves only this method; the test that
    // called it goes on.
    void Login(TFmMain& window)
    {
        window.resize(1000, 640);
        window.show();
        QApplication::setActiveWindow(&window);
        LogInAsAdministrator(window);
        ASSERT_TRUE(window.AccountBook()) << messages.join('\n').toStdString();
    }
    // The list of all logins, a list of the book that can be copied.
    static Ref<IInterface> LoginList(TFmMain& window)
    {
        // Asks the book for the object by a path made of two GUIDs, the login log and its folder
        // of all logins. The result code is not looked at, so a failed lookup shows itself as a
        // null list.
        Ref<IInterface> list;
        window.AccountBook()->GetSyntax(
            QStringLiteral("%1.folders[%2]").arg(GUIDToString(TavRights::LoginLog), GUIDToString(TTavLoginManager::AllIID)), list);
        return list;
    }
    static std::vector<Ref<TBtnPart_SpeedBtn>> Buttons(TFmMain& window) { return CommandBarButtons(window); }
    static QStringList EnabledButtons(TFmMain& window) { return EnabledCommandBarButtons(window); }
    static void ClickButton(TFmMain& window, const QString& caption) { ClickCommandBarButton(window, caption); }
    // Writes separators as "-", so one comparison covers the texts, their order and the grouping.
    // The "&" of the shortcut keys stays in.
    static QStringList MenuTexts(QMenu* menu)
    {
        QStringList texts;
        for (QAction* a : menu->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    }
};

}  // namespace

// Compares the menus text by text, looks up commands and areas by the names other code finds them
// by, and then opens the help menu with a real click to reach the about box.
TEST_F(MainCommandsTest, TheMenusOfTheToolBarHoldTheWholeTreeAndHelpOpensTheAboutBox)
{
    TFmMain window;
    Login(window);
    const std::vector<QMenu*>& menus = window.Commands().Menus();
    // Must be an ASSERT: the loop below runs over the menus and uses the same index for the five
    // cases.
    ASSERT_EQ(menus.size(), 5u);
    const struct Case {
        QString title;
        QStringList items;
    } cases[] = {
        {QStringLiteral("文件(&F)"),
         {QStringLiteral("连接帐套(&O)..."), QStringLiteral("断开帐套连接(&C)"), QStringLiteral("注销重新登陆"), QStringLiteral("-"),
          QStringLiteral("页面设置(&U)"), QStringLiteral("打印预览(&V)"), QStringLiteral("打印(&P)"), QStringLiteral("批量打印(&B)"),
          QStringLiteral("批量处理(&D)"), QStringLiteral("-"), QStringLiteral("退出(&X)")}},
        {QStringLiteral("编辑(&E)"),
         {QStringLiteral("剪切(&T)"), QStringLiteral("复制(&C)"), QStringLiteral("粘贴(&P)"), QStringLiteral("-"),
          QStringLiteral("全选(&A)"), QStringLiteral("查找(&F)")}},
        {QStringLiteral("查看(&V)"),
         {QStringLiteral("工具栏(&I)"), QStringLiteral("智能导航"), QStringLiteral("状态栏(&B)"), QStringLiteral("-"),
          QStringLiteral("将当前页设置为主页"), QStringLiteral("-"), QStringLiteral("全屏显示(&F)"), QStringLiteral("转到(&O)")}},
        {QStringLiteral("工具(&T)"),
         {QStringLiteral("修改登录者密码(&P)"), QStringLiteral("修改本公司信息(&M)"), QStringLiteral("-"),
          QStringLiteral("调整系统业务日期(&D)"), QStringLiteral("-"), QStringLiteral("计算器(&L)"), QStringLiteral("-"),
          QStringLiteral("帐套实用工具(&D)"), QStringLiteral("-"), QStringLiteral("选项(&O)")}},
        {QStringLiteral("帮助(&H)"),
         {QStringLiteral("网上 Tindarel(&N)"), QStringLiteral("易用说明"), QStringLiteral("升级记录"), QStringLiteral("-"),
          QStringLiteral("在线升级(&U)..."), QStringLiteral("-"), QStringLiteral("发送反馈意见"), QStringLiteral("关于(&A)")}},
    };
    for (size_t i = 0; i < menus.size(); ++i) {
        EXPECT_EQ(menus[i]->title(), cases[i].title);
        EXPECT_EQ(MenuTexts(menus[i]), cases[i].items) << cases[i].title.toStdString();
    }
    // The commands and the window's menus and areas go by their names.
    for (const char* name :
         {"acOpenAccountBook", "acDisConnectCurrentAccountBook", "acLoginAsOther", "acCut", "acPaste", "AcSelectAll",
          "acFind", "acEditByself", "acRecheck", "acprior", "AcNext", "acFullScreen", "acStatusbar", "acSmartbar",
          "AcChangeLoginPass", "AcAboutMyCompany", "AcCalc", "acOption", "acHomepage", "AcBBS", "AcUpgradeLog",
          "acUpdateOnline", "acFreeback", "acHelp"})
        EXPECT_TRUE(window.Action(QLatin1String(name))) << name;
    EXPECT_EQ(window.Action(QStringLiteral("AcSelectAll"))->text(), QStringLiteral("全选(&A)"));
    // Back and forward each carry a drop-down menu of their own, which is not part of the five
    // menus above.
    EXPECT_EQ(window.Action(QStringLiteral("acprior"))->menu()->objectName(), QStringLiteral("pmPrior"));
    EXPECT_EQ(window.Action(QStringLiteral("AcNext"))->menu()->objectName(), QStringLiteral("pmNext"));
    for (const char* name : {"ppmCmd", "ppmSearch"})
        EXPECT_TRUE(window.findChild<QMenu*>(QLatin1String(name))) << name;
    for (const char* name : {"PlTaskPanel", "plShortCutBar", "CommBar", "SmartBar"})
        EXPECT_TRUE(window.findChild<QWidget*>(QLatin1String(name))) << name;
    // The nested search proves that the command bar lies inside the shortcut bar, which two
    // separate searches from the window would not.
    EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("plShortCutBar"))->findChild<QWidget*>(QStringLiteral("CommBar")));

    // The 查看 menu above lists just the title 转到(&O); the entries under it are checked here.
    auto* goTo = window.findChild<QMenu*>(QStringLiteral("MenuGoTo"));
    ASSERT_TRUE(goTo);
    EXPECT_EQ(MenuTexts(goTo), (QStringList{QStringLiteral("后退"), QStringLiteral("前进"), QStringLiteral("-"), QStringLiteral("主页")}));

    // A user opens 帮助 from its tool-bar button and picks 关于(&A): the about box.
    bool aboutShown = false;
    // Set up before the click, because the click may not return while the menu is open.
    WhenMenuShows([&](QMenu* menu) {
        // A menu is a window of its own and is missing from a picture of the main window, so it is
        // drawn on top at the place where it stands on the screen.
        QImage picture = window.grab().toImage();
        {
            // The inner block ends the painter before the picture is saved; an image should not be
            // saved while a painter is still active on it.
            QPainter painter(&picture);
            painter.drawPixmap(window.mapFromGlobal(menu->mapToGlobal(QPoint(0, 0))), menu->grab());
        }
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        picture.save(folder + QStringLiteral("/main-window-help-menu.png"));
        // Prepared before 关于 is triggered, since the about box is modal and holds up the trigger
        // until it is closed. Rejecting it lets the handler go on and close the menu.
        WhenModal<TFmAbout>([&](TFmAbout* about) {
            aboutShown = true;
            about->reject();
        });
        MenuAction(menu, QStringLiteral("关于(&A)"))->trigger();
        menu->close();
    });
    QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("BtnMenuHelp")), Qt::LeftButton);
    // Waits for the flag because the menu handler may run after the click has returned; if the box
    // never shows, the wait ends and the check fails.
    EXPECT_TRUE(WaitFor([&] { return aboutShown; }));
}

// Shows one element after another, from the home page to a list that can be exported, one that can
// be rechecked and back, and compares the enabled buttons each time. Counting rechecks proves that
// a click on a grey button has no effect.
TEST_F(MainCommandsTest, TheCommandBarsButtonsFollowTheShownElementAndAGreyButtonDoesNothing)
{
    TFmMain window;
    Login(window);
    const auto buttons = Buttons(window);
    ASSERT_EQ(buttons.size(), 6u);
    QStringList captions;
    // A missing button gives an empty caption, so the comparison below fails with a readable
    // difference instead of crashing.
    for (const auto& button : buttons)
        captions << (button ? button->ShownText() : QString());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("关闭"), QStringLiteral("打印预览"), QStringLiteral("打印"),
                                     QStringLiteral("页面设置"), QStringLiteral("导出至Excel"), QStringLiteral("复核")}));
    // The home page: a view element that can be printed, not copied or rechecked.
    EXPECT_EQ(EnabledButtons(window),
              (QStringList{QStringLiteral("关闭"), QStringLiteral("打印预览"), QStringLiteral("打印"), QStringLiteral("页面设置")}));
    EXPECT_FALSE(window.Action(QStringLiteral("AcExportExcel"))->isEnabled());

    // A list of the book can be exported too.
    auto list = LoginList(window);
    ASSERT_TRUE(query<ICopyToClipboardAAble>(list));
    // Adding an element to the history also makes it the shown one, which is what the buttons go
    // by.
    window.History()->Add(list);
    EXPECT_TRUE(EnabledButtons(window).contains(QStringLiteral("导出至Excel")));
    EXPECT_TRUE(window.Action(QStringLiteral("AcExportExcel"))->isEnabled());

    // "关闭" folds the task panel and brings it back.
    ClickButton(window, QStringLiteral("关闭"));
    // The same button works both ways: the first click folds the panel and the second unfolds it,
    // so its caption stays 关闭 throughout.
    EXPECT_TRUE(window.IsTaskPanelCollapsed());
    ClickButton(window, QStringLiteral("关闭"));
    EXPECT_FALSE(window.IsTaskPanelCollapsed());
    SaveScreenshot(window, QStringLiteral("main-window-command-bar.png"));

    // An element that can be rechecked: "复核" turns on, runs, and turns grey
    // again with the next element; clicked grey it does nothing.
    auto recheck = std::make_shared<TLoadingList>(QStringLiteral("复核单"));
    window.History()->Add(recheck);
    EXPECT_TRUE(EnabledButtons(window).contains(QStringLiteral("复核")));
    ClickButton(window, QStringLiteral("复核"));
    EXPECT_EQ(recheck->rechecks, 1);
    // The login list cannot be rechecked, so showing it again must turn 复核 off. The count of 1
    // from the earlier click has to stay as it is after the next one.
    window.History()->Add(list);
    EXPECT_FALSE(EnabledButtons(window).contains(QStringLiteral("复核")));
    ClickButton(window, QStringLiteral("复核"));
    EXPECT_EQ(recheck->rechecks, 1);

    window.CloseAccountBook();
    // With no book open there is nothing to print, export or recheck, while folding the task panel
    // still works.
    EXPECT_EQ(EnabledButtons(window), QStringList{QStringLiteral("关闭")});
}

// Looks at the commands from inside the list's own read, through its `during` hook, and again once
// the read is over. The element is the same both times, so only its state can explain the
// difference.
TEST_F(MainCommandsTest, CommandsOnAListWaitWhileItIsStillLoading)
{
    TFmMain window;
    Login(window);
    auto list = std::make_shared<TLoadingList>(QStringLiteral("加载中的列表"));
    QStringList whileLoading;
    // Both start as true, so the checks fail if the hook never ran and not just if a command was
    // enabled.
    bool printWhileLoading = true, exportWhileLoading = true;
    list->during = [&]() {
        printWhileLoading = window.Action(QStringLiteral("acPrint"))->isEnabled();
        exportWhileLoading = window.Action(QStringLiteral("AcExportExcel"))->isEnabled();
        whileLoading = EnabledButtons(window);
        // The user clicks while the rows are read: nothing runs on the half-read list.
        ClickButton(window, QStringLiteral("导出至Excel"));
        // Each command is tried by its button and by its action, because either way could reach
        // the list on its own.
        ClickButton(window, QStringLiteral("复核"));
        window.Action(QStringLiteral("AcExportExcel"))->trigger();
        window.Action(QStringLiteral("acRecheck"))->trigger();
    };
    // Showing the list starts the read, and with it the hook, before this call returns. The hook
    // captures local variables by reference, which is fine because they outlive the call.
    window.History()->Add(list);
    EXPECT_FALSE(printWhileLoading);
    EXPECT_FALSE(exportWhileLoading);
    EXPECT_EQ(whileLoading, QStringList{QStringLiteral("关闭")});
    EXPECT_EQ(list->copies, 0);
    EXPECT_EQ(list->rechecks, 0);

    // Read: everything that works on it is there again.
    EXPECT_EQ(EnabledButtons(window),
              (QStringList{QStringLiteral("关闭"), QStringLiteral("打印预览"), QStringLiteral("打印"), QStringLiteral("页面设置"),
                           QStringLiteral("导出至Excel"), QStringLiteral("复核")}));
    EXPECT_TRUE(window.Action(QStringLiteral("acRecheck"))->isEnabled());
    ClickButton(window, QStringLiteral("复核"));
    EXPECT_EQ(list->rechecks, 1);
}

// The page behind is a list that can itself be copied, so the edit commands have a second possible
// target. The test checks that the box gets them while it has the focus, by key and by menu.
TEST_F(MainCommandsTest, InTheSearchBoxSelectAllAndPasteWorkOnItsTextWhateverPageIsShown)
{
    TFmMain window;
    Login(window);
    window.History()->Add(LoginList(window));
    QLineEdit* box = window.SearchBox();
    window.activateWindow();
    // Keyboard focus is given only in an active window, and activation can take a while, so the
    // test waits for it and stops if it does not come.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kAnswerWaitMs));
    box->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("abc"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box->selectedText(), QStringLiteral("abc"));
    QApplication::clipboard()->setText(QStringLiteral("粘贴的字"));
    // The text "abc" is still selected, so pasting replaces it; the box must hold the pasted text
    // alone and not both.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("粘贴的字"));

    // The menu's commands go to the box as well.
    EXPECT_TRUE(window.Action(QStringLiteral("acPaste"))->isEnabled());
    // The selection is cleared first, so the one found afterwards comes from the menu command.
    box->deselect();
    window.Action(QStringLiteral("AcSelectAll"))->trigger();
    EXPECT_EQ(box->selectedText(), QStringLiteral("粘贴的字"));
    // Cuts the selection that AcSelectAll has just made, so the box ends up empty.
    window.Action(QStringLiteral("acCut"))->trigger();
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("粘贴的字"));
    // Searching within a page is not offered here, although cut, paste and select all are served
    // by the box.
    EXPECT_FALSE(window.Action(QStringLiteral("acFind"))->isEnabled());
}

// Tries a blank text, which brings up a balloon, and then a real one, which finds nothing and must
// not bring one up. The shown element has to stay the same in both cases.
TEST_F(MainCommandsTest, EnterInTheSearchBoxSearchesOrSaysWhatIsMissing)
{
    TFmMain window;
    Login(window);
    const Ref<IInterface> before = window.History()->GetCurrent();
    QLineEdit* box = window.SearchBox();
    EXPECT_LE(box->width(), 210);

    // Text made of spaces alone counts as missing, just like an empty box.
    box->setText(QStringLiteral("   "));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(program->Balloon()->Title(), QStringLiteral("必录项"));
    EXPECT_EQ(program->Balloon()->Prompt().join(QString()), QStringLiteral("请输入搜索索引文字"));
    EXPECT_EQ(window.History()->GetCurrent(), before);
    // The product book searches customers first; without the customer
    // register in the program it finds nothing and the window stays.
    program->Balloon()->SetTitle(QStringLiteral("-"));
    box->setText(QStringLiteral("SN-001"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(program->Balloon()->Title(), QStringLiteral("-")) << "no balloon: nothing is missing";
    EXPECT_EQ(window.History()->GetCurrent(), before);
    EXPECT_EQ(box->placeholderText(), QStringLiteral("快速搜索: 客户"));
    EXPECT_TRUE(box->toolTip().contains(QStringLiteral("快速搜索: 客户")));
}

// Triggers each command and compares the one target that the recording opener received, so nothing
// is opened for real.
TEST_F(MainCommandsTest, HelpAndToolCommandsOpenTheirAddressesOutside)
{
    TFmMain window;
    Login(window);
    const QString braced = GUIDToString(program->GetIID());
    const struct Case {
        const char* action;
        QString target;
    } cases[] = {
        {"acHomepage", QStringLiteral("http://www.tindarel.com/redir.asp?productIID=") + braced},
        {"AcBBS", QStringLiteral("http://www.tindarel.com/ravelto/index.html")},
        {"acHelp", QStringLiteral("http://www.tindarel.com")},
        {"AcCalc", QStringLiteral("calc")},
        {"acReadMe", QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("readme.txt"))},
    };
    for (const Case& c : cases) {
        // Cleared before each command, so the comparison also fails when a command opens two
        // targets or none.
        opened.clear();
        window.Action(QLatin1String(c.action))->trigger();
        EXPECT_EQ(opened, QStringList{c.target}) << c.action;
    }
    opened.clear();
    window.Action(QStringLiteral("acFreeback"))->trigger();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].startsWith(QStringLiteral("mailto:") + TFmAbout::SupportMail + QStringLiteral("?subject=")));
    // The subject is percent-encoded in the link. Everything after the first "=" is taken and
    // decoded before it is compared, since the title and the Chinese words would not be readable
    // in the link itself.
    EXPECT_EQ(QUrl::fromPercentEncoding(opened[0].section(QLatin1Char('='), 1).toUtf8()),
              program->GetTitle() + QStringLiteral("软件信息反馈"));
}

// Both commands are checkable and start out checked, and triggering one flips its check and its
// bar together. A widget counts as visible only while its window is shown, which Login has seen
// to.
TEST_F(MainCommandsTest, StatusBarAndSmartBarFollowTheirChecks)
{
    TFmMain window;
    Login(window);
    auto* status = window.Action(QStringLiteral("acStatusbar"));
    auto* smart = window.Action(QStringLiteral("acSmartbar"));
    EXPECT_TRUE(status->isChecked());
    EXPECT_TRUE(smart->isChecked());
    status->trigger();
    EXPECT_FALSE(window.statusBar()->isVisible());
    status->trigger();
    EXPECT_TRUE(window.statusBar()->isVisible());
    auto* smartBar = window.findChild<TWorkFlowImage*>(QStringLiteral("SmartBar"));
    ASSERT_TRUE(smartBar);
    smart->trigger();
    EXPECT_FALSE(smartBar->isVisible());
}

// Uses one awkward caption in three places with different rules: tool tips may be read as rich
// text, status tips are plain, and menus treat "&" as a shortcut mark. Each has to show the
// caption literally, and the status tip and menu text must be cut short.
TEST_F(MainCommandsTest, CaptionsWithMarkupOrGreatLengthStayPlainAndShortInHintsAndMenus)
{
    TFmMain window;
    Login(window);
    // Measured before any long text is set, to compare with at the end.
    const int barHeight = window.findChild<QWidget*>(QStringLiteral("pnlMainBar"))->height();
    // The markup part has 18 characters and is followed by 400 more, so the caption of 418 is well
    // over the limit of 200 checked below.
    const QString caption = QStringLiteral("<b>粗体</b>&<i>x</i>") + QString(400, QChar(0x957F));
    window.History()->Add(std::make_shared<TLoadingList>(caption));
    // A second element pushes the long caption into the past, where the back command takes it as
    // its target.
    window.History()->Add(std::make_shared<TLoadingList>(QStringLiteral("下一个")));

    QAction* back = window.Action(QStringLiteral("acprior"));
    // Qt would show a tool tip with such tags as formatted text, so "<", ">" and "&" must arrive
    // escaped.
    EXPECT_TRUE(back->toolTip().contains(QStringLiteral("&lt;b&gt;粗体&lt;/b&gt;&amp;"))) << back->toolTip().toStdString();
    EXPECT_FALSE(back->toolTip().contains(QStringLiteral("<b>")));
    EXPECT_LT(back->statusTip().size(), 200);
    // The closing character is the ellipsis, the sign that the caption was cut and not merely
    // short.
    EXPECT_TRUE(back->statusTip().endsWith(QChar(0x2026)));

    QMenu* backMenu = back->menu();
    ASSERT_TRUE(backMenu);
    // The entries are filled in when the menu is about to show. Sending the signal by hand fills
    // them without opening a popup that would wait for a user.
    Q_EMIT backMenu->aboutToShow();
    ASSERT_FALSE(backMenu->actions().isEmpty());
    const QString item = backMenu->actions().first()->text();
    // A single "&" in a menu text marks a shortcut key and would vanish, so it is doubled. The
    // tags stay as they are, because menu texts are not read as markup.
    EXPECT_TRUE(item.startsWith(QStringLiteral("<b>粗体</b>&&<i>"))) << item.toStdString();
    EXPECT_LT(item.size(), 200);

    // A very long search text scrolls inside the box; the bar keeps its shape.
    QLineEdit* box = window.SearchBox();
    box->setText(QString(2000, QLatin1Char('x')));
    // Gives the layout a chance to react to the new text, so that the sizes measured next are the
    // settled ones.
    QApplication::processEvents();
    EXPECT_LE(box->width(), 210);
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("pnlMainBar"))->height(), barHeight);
    SaveScreenshot(window, QStringLiteral("main-window-long-caption.png"));
}

/*
 * Runs the main window: it builds the bars, task panel, view area and print preview, binds one
 * account book at a time and shows the element that is current in the history. SetAccountBook logs
 * in and calls BindAccountBook; after that OpenElement and OpenHomePage add to history_, whose
 * change callback leads to ShowCurrentElement, which picks a cached page by view kind and fills
 * it. CloseAccountBook undoes the binding, also on closing and destruction. Reading can let user
 * input in, so ShowCurrentElement checks again and again that its element is still current.
 */
#include "shell/FmMain.h"
#include "shell/FrmViewPage_CellView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/CellSetInterfaces.h"
#include "core/ChineseUi.h"
#include "core/FocusRoute.h"
#include "core/FormatRoutines.h"
#include "core/ListItemCollection.h"
#include "core/ListItemInterfaces.h"
#include "core/ActionEvent.h"
#include "core/Option.h"
#include "core/OrvikAccountBookElement.h"
#include "core/Program.h"
#include "core/SynchronizeRoutines.h"
#include "core/ViewElement.h"
#include "core/WidgetRoutines.h"
#include "data/SqlAccountBookElement.h"
#include "data/SqlAccountElementOp.h"
#include "data/ViewRight.h"
#include "shell/FmMainIntf.h"
#include "shell/FrmPrintPreview.h"
#include "shell/FrmViewPage_CellView.h"
#include "shell/FrmViewPage_Html.h"
#include "shell/MainCommands.h"
#include "shell/MainPrinting.h"
#include "shell/MainStatusBar.h"
#include "shell/OverflowBar.h"
#include "shell/ShellLog.h"
#include "shell/ViewPageFactory.h"

namespace {
// Null without a program or without options, so callers test the result before using it.
Ref<IProgramOption> ProgramOption()
{
    auto program = GetProgram();
    return program ? program->GetOption() : nullptr;
}

QString ProgramCaption()
{
    auto program = GetProgram();
    return program ? program->GetCaption() : QString();
}

// The user options: the process's, or one made on the program's key.
std::unique_ptr<TOption> UserOption()
{
    QString key;
    if (GlobalOption())
        key = GlobalOption()->RegistryKey();
    else if (auto program = GetProgram())
        key = program->GetRegistryKey();
    // A new object on each call, even when a global option exists; the caller owns it.
    return std::make_unique<TOption>(key);
}

const QColor WindowColour = ColorFromBgr(0xFAEFE6);
}  // namespace

// ---- Creation ----------------------------------------------------------------

TFmMain::TFmMain(QWidget* parent) : QMainWindow(parent), progress_(ProgressEvents())
{
    setObjectName(QStringLiteral("FmMain"));
    TChineseUi::UseChineseFont();
    setFont(QApplication::font());
    // Made before the commands and the widgets, since the print preview, the pages and the program
    // are all handed this interface.
    intf_ = std::make_shared<TFmMainIntf>(this);
    ElementRefreshTask = intf_->ElementTask();
    FocusRefreshTask = intf_->FocusTask();
    commands_ = std::make_unique<TMainCommands>(*this);
    // The actions and commands_ must exist before BuildUi, which asks commands_ for the tool bar,
    // the search box and the command bar.
    commands_->BuildActions();
    BuildUi();
    setWindowTitle(QStringLiteral("未登录-%1").arg(ProgramCaption()));
    if (auto program = GetProgram())
        program->SetMainWindow(intf_);
    progress_.MarkStopped();
    resize(887, 462 + 80);
    UpdateActions();
}

TFmMain::~TFmMain()
{
    GuardedRun(lcShell(), [&] {
        // Closing works on the tabs, pages and menus, so it has to run here, while those widgets
        // still exist.
        if (accountBook_)
            CloseAccountBook();
        // The program lets go of the window only if it still points to this one; a window
        // registered since then stays.
        if (auto program = GetProgram())
            if (program->GetMainWindow() == std::static_pointer_cast<IInterface>(intf_))
                program->SetMainWindow(nullptr);
        // The window's references to its pages go before QMainWindow destroys the notebook widgets
        // they were placed on.
        pageCache_.clear();
    });
}

Ref<IAccountBookWindow> TFmMain::Intf() const
{
    return intf_;
}

// Finds an action by its object name, or gives null. Callers such as OpenHomePage use the result
// at once, so the names they pass must match an action built under this window.
QAction* TFmMain::Action(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

void TFmMain::BuildUi()
{
    NbGlob = new QStackedWidget(this);
    NbGlob->setObjectName(QStringLiteral("NbGlob"));
    setCentralWidget(NbGlob);

    auto* mainPage = new QWidget(NbGlob);
    mainPage->setObjectName(QStringLiteral("Main"));
    auto* mainLayout = new QVBoxLayout(mainPage);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->addWidget(BuildToolBar(mainPage));

    // Task panel | view.
    Splitetleft = new QSplitter(Qt::Horizontal, mainPage);
    Splitetleft->setObjectName(QStringLiteral("Splitetleft"));
    Splitetleft->addWidget(BuildTaskTabs(Splitetleft));
    Splitetleft->addWidget(BuildViewArea(Splitetleft));
    // Extra width goes to the view at index 1; the task panel keeps its own.
    Splitetleft->setStretchFactor(1, 1);
    // 260 + 627 makes 887, the width the constructor gives the window.
    Splitetleft->setSizes({260, 627});
    mainLayout->addWidget(Splitetleft, 1);
    // Added first, so it is index 0 of NbGlob and the preview is index 1. The printing callbacks
    // below and closeEvent count on this order.
    NbGlob->addWidget(mainPage);

    auto* preview = new TFrmPrintPreview(NbGlob);
    NbGlob->addWidget(preview);
    // Printing switches pages, sets the title and runs page commands through these callbacks. They
    // hold `this`, so they must not be called once the window is gone.
    TPrintingHost host;
    host.ShownPage = [this] { return GetCurrentPage(); };
    host.ShowPreviewPage = [this](bool shown) { NbGlob->setCurrentIndex(shown ? 1 : 0); };
    host.IsPreviewShown = [this] { return NbGlob->currentIndex() == 1; };
    host.SetCaption = [this](const QString& caption) { setWindowTitle(caption); };
    host.RestoreCaption = [this] { UpdateCaption(); };
    host.RunPageCommand = [this](const QUuid& command) { RunPageCommand(command); };
    printing_ = new TMainPrinting(preview, intf_, std::move(host));
    NbGlob->setCurrentIndex(0);

    BuildStatusBar();
}

// Tool bar: back, forward, refresh, stop, the menus and the quick search.
QWidget* TFmMain::BuildToolBar(QWidget* parent)
{
    auto* pnlMainBar = new QWidget(parent);
    pnlMainBar->setObjectName(QStringLiteral("pnlMainBar"));
    pnlMainBar->setAutoFillBackground(true);
    QPalette pal = pnlMainBar->palette();
    pal.setColor(QPalette::Window, WindowColour);
    pnlMainBar->setPalette(pal);
    auto* barLayout = new QHBoxLayout(pnlMainBar);
    barLayout->setContentsMargins(2, 2, 6, 2);
    Tbarmenu = new QToolBar(pnlMainBar);
    Tbarmenu->setObjectName(QStringLiteral("Tbarmenu"));
    Tbarmenu->setToolButtonStyle(Qt::ToolButtonTextOnly);
    commands_->BuildToolBar(Tbarmenu);
    barLayout->addWidget(Tbarmenu);
    barLayout->addStretch(1);
    ESearchWord = commands_->BuildSearchBox(pnlMainBar, Tbarmenu);
    return pnlMainBar;
}

// The task panel: one tab per task bar, and the button that shrinks the
// panel to its tabs and brings it back.
QWidget* TFmMain::BuildTaskTabs(QWidget* parent)
{
    ETabs = new QTabWidget(parent);
    ETabs->setObjectName(QStringLiteral("ETabs"));
    // The same 56 is the least width that CollapseTaskPanel remembers.
    ETabs->setMinimumWidth(56);
    // The notebook of the tabs: one page per task bar.
    if (auto* PlTaskPanel = ETabs->findChild<QStackedWidget*>())
        PlTaskPanel->setObjectName(QStringLiteral("PlTaskPanel"));
    // Skips the tab that is already active. Changes made by SetActiveIndex itself do not arrive
    // here, because it blocks the signals of ETabs.
    connect(ETabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && index != ActiveTaskBar)
            SetActiveIndex(index);
    });
    // A click on the tab that is already current does not emit currentChanged, so a folded panel
    // has to be opened from the click itself.
    connect(ETabs, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (collapsed_ && index >= 0) {
            ExpandTaskPanel();
            SetActiveIndex(index);
        }
    });
    tabsClose_ = new QToolButton(ETabs);
    tabsClose_->setObjectName(QStringLiteral("ETabsClose"));
    tabsClose_->setText(QStringLiteral("关闭"));
    tabsClose_->setAutoRaise(true);
    connect(tabsClose_, &QToolButton::clicked, this, [this]() {
        if (collapsed_)
            ExpandTaskPanel();
        else
            CollapseTaskPanel();
    });
    ETabs->setCornerWidget(tabsClose_, Qt::TopRightCorner);
    return ETabs;
}

// The view area: the bar with the context commands of the shown element,
// and the notebook of view pages (page 0 stays empty).
QWidget* TFmMain::BuildViewArea(QWidget* parent)
{
    auto* viewArea = new QWidget(parent);
    auto* viewLayout = new QVBoxLayout(viewArea);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    viewLayout->setSpacing(0);
    pnlViewBar = new QWidget(viewArea);
    pnlViewBar->setObjectName(QStringLiteral("pnlViewBar"));
    pnlViewBar->setFixedHeight(32);
    pnlViewBar->setAutoFillBackground(true);
    QPalette pal = pnlViewBar->palette();
    pal.setColor(QPalette::Window, WindowColour);
    pnlViewBar->setPalette(pal);
    auto* viewBarLayout = new QHBoxLayout(pnlViewBar);
    viewBarLayout->setContentsMargins(4, 0, 4, 0);
    // The command bar and the smart bar side by side. They give way to a
    // narrow window (what does not fit is in the bar's overflow menu): the
    // task panel keeps its width whatever page shows.
    viewBar_ = new TOverflowBar(pnlViewBar);
    viewBar_->setObjectName(QStringLiteral("ViewBarStrip"));
    auto* plShortCutBar = new QWidget(viewBar_);
    plShortCutBar->setObjectName(QStringLiteral("plShortCutBar"));
    auto* shortCutLayout = new QHBoxLayout(plShortCutBar);
    shortCutLayout->setContentsMargins(0, 0, 0, 0);
    shortCutLayout->addWidget(commands_->BuildCommandBar(plShortCutBar));
    smartBar_ = std::make_unique<TSmartBar>(
        new TWorkFlowImage(plShortCutBar), 24, [this](const Ref<IInterface>& target) { OpenBarTarget(target); },
        [this](const Ref<IInterface>& element) { ShowClueView(element); },
        [this](const QString& caption) { SetMessageText(QStringLiteral("“%1”没有可显示的内容").arg(caption)); });
    shortCutLayout->addWidget(smartBar_->Image());
    viewBar_->SetContent(plShortCutBar);
    viewBarLayout->addWidget(viewBar_, 1);
    btnContext = new QToolButton(pnlViewBar);
    btnContext->setObjectName(QStringLiteral("btnContext"));
    btnContext->setText(QStringLiteral("上下文命令"));
    btnContext->setPopupMode(QToolButton::InstantPopup);
    auto* contextMenu = new QMenu(btnContext);
    contextMenu->setObjectName(QStringLiteral("ppmCmd"));
    // Filled anew each time it opens, because the commands depend on the element shown at that
    // moment.
    connect(contextMenu, &QMenu::aboutToShow, this, [this, contextMenu]() { FillContextCommands(*contextMenu); });
    btnContext->setMenu(contextMenu);
    viewBarLayout->addWidget(btnContext);
    btnContext->hide();
    // The bar and its context button stay hidden until BindAccountBook shows them;
    // CloseAccountBook hides them again.
    pnlViewBar->hide();
    viewLayout->addWidget(pnlViewBar);
    NbView = new QStackedWidget(viewArea);
    NbView->setObjectName(QStringLiteral("NbView"));
    auto* first = new QWidget(NbView);
    first->setObjectName(QStringLiteral("0"));
    NbView->addWidget(first);
    viewLayout->addWidget(NbView, 1);
    return viewArea;
}

void TFmMain::FillContextCommands(QMenu& menu)
{
    menu.clear();
    // The submenus of the last time go with their items.
    for (QMenu* old : menu.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        old->deleteLater();
    // The shown page's kind chooses what the element offers: HTML pages
    // the commands of its card, list pages those of its rows.
    auto current = history_ ? history_->GetCurrent() : nullptr;
    auto view = query<IViewElement>(current);
    auto able = query<IContextMenuAble>(current);
    if (!view || !able)
        return;
    const int kind = view->GetViewKind();
    if (kind != ViewKindHtml && kind != ViewKindCellView)
        return;
    // The id tells the element which of its command sets to add. Only the two kinds let through
    // above get this far.
    const InterfaceId& context = kind == ViewKindHtml ? InterfaceId::Of<IHtmlAble>() : InterfaceId::Of<ICellView>();
    // A result other than S_OK empties the menu again, so items added before a refusal are not
    // offered.
    if (able->AddMenuItems(menu, context, 0, 0) != S_OK) {
        menu.clear();
        return;
    }
    // A card's command (反核, 作废 …) is followed by the card read again
    // from its stored row, as the card's own menu does.
    if (kind == ViewKindHtml)
        TFrmViewPage_Html::RefreshAfterEachCommand(menu, [this] { TFrmViewPage_Html::AfterCardCommand(*intf_); });
    else
        AddRowCommands(menu);
    AddViewStyles(menu, current);
}

void TFmMain::AddRowCommands(QMenu& menu)
{
    // Only a page with IViewPage2 has rows; for any other page nothing is added.
    auto list = query<IViewPage2>(GetCurrentPage());
    if (!list)
        return;
    // A list read again chooses again the rows the user chose as it reads
    // on: the command acts on them, read on to them now.
    if (auto* page = dynamic_cast<TFrmViewPage_CellView*>(list.get()); page && page->View())
        page->View()->FinishRestoring();
    // The row the list shows selected, or the focused one when none is:
    // several rows take the list's commands only.
    auto selected = list->GetSelectedItems();
    const int count = selected ? selected->Count() : 0;
    if (count > 1)
        return;
    // One selected row wins over the focused one, and the focused one counts only when none is
    // selected. The item may be null, and then there is no row menu.
    auto own = query<IContextMenuAble>(count == 1 ? selected->Get(0) : list->GetFocusedItem());
    if (!own)
        return;
    // A child of the menu but not yet shown in it, so it can be deleted unseen when the row offers
    // nothing. As a direct child it is also cleared away the next time FillContextCommands runs.
    auto* rowMenu = new QMenu(QStringLiteral("当前行"), &menu);
    rowMenu->setObjectName(QStringLiteral("ppmRowCmd"));
    if (own->AddMenuItems(*rowMenu, InterfaceId::Of<IPriorityListItem>(), 0, 0) != S_OK || rowMenu->isEmpty()) {
        delete rowMenu;
        return;
    }
    menu.addSeparator();
    menu.addMenu(rowMenu);
}

// The ways a list can be shown ("列表模式", "单据模式" …), the one in use
// checked; choosing another shows the list that way.
void TFmMain::AddViewStyles(QMenu& menu, const Ref<IInterface>& current)
{
    auto styles = query<IViewStyles>(current);
    // The names come as one string parted by CR LF, and a name's position is its style number:
    // "列表模式\r\n单据模式" gives styles 0 and 1.
    const QStringList names =
        styles ? styles->GetStyleNames().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts) : QStringList();
    // With fewer than two styles there is nothing to choose between.
    if (names.size() < 2)
        return;
    menu.addSeparator();
    // Held weakly, so an item left in the menu does not keep the element alive; its action does
    // nothing once the element is gone.
    const std::weak_ptr<IViewStyles> weak = styles;
    for (int style = 0; style < names.size(); ++style) {
        QAction* item = menu.addAction(names[style]);
        item->setCheckable(true);
        item->setChecked(style == styles->GetStyle());
        connect(item, &QAction::triggered, this, [this, weak, style] {
            auto shown = weak.lock();
            // Choosing the style already in use changes nothing and spares showing the list again.
            if (!shown || shown->GetStyle() == style)
                return;
            shown->SetStyle(style);
            ShowCurrentElement();
        });
    }
}

// Status bar: task progress, user, page text, best fit, business date.
void TFmMain::BuildStatusBar()
{
    statusBar_ = new TMainStatusBar(*this, [this](int panel) { StatusDoubleClicked(panel); });
    setStatusBar(statusBar_);
}

void TFmMain::UpdateActions()
{
    commands_->Update();
}

QMenu* TFmMain::ToolsMenu() const
{
    return commands_->ToolsMenu();
}

TCommandBar* TFmMain::CommandBar() const
{
    return commands_->CommandBar();
}

void TFmMain::QuickSearch()
{
    commands_->QuickSearch();
}

// ---- Placement and start-up ---------------------------------------------------

QRect TFmMain::FitIntoScreen(const QRect& placement, const QRect& screen)
{
    // Without a valid screen there is nothing to fit into, so the placement comes back as it was.
    if (!screen.isValid() || !placement.isValid())
        return placement;
    // The size is cut first, so the moves below can bring all edges inside. A placement at
    // 1800,100 of 800 x 600 on a 1920 x 1080 screen at 0,0 has its right edge at 2599; moved to
    // 1919, it starts at 1120,100.
    QRect fitted(placement.topLeft(),
                 QSize(std::min(placement.width(), screen.width()), std::min(placement.height(), screen.height())));
    if (fitted.right() > screen.right())
        fitted.moveRight(screen.right());
    if (fitted.bottom() > screen.bottom())
        fitted.moveBottom(screen.bottom());
    if (fitted.left() < screen.left())
        fitted.moveLeft(screen.left());
    if (fitted.top() < screen.top())
        fitted.moveTop(screen.top());
    return fitted;
}

void TFmMain::RestoreWindowState()
{
    // Centring comes first and stands when no placement was saved.
    if (auto* screen = QGuiApplication::primaryScreen()) {
        const QRect desk = screen->availableGeometry();
        move(desk.center() - rect().center());
    }
    auto option = ProgramOption();
    if (!option)
        return;
    bool maximised = false;
    QRect saved;
    if (option->ReadMainFormPosition(maximised, saved)) {
        // The saved right and bottom lie one past the last pixel, as closeEvent writes them, so
        // the size is a plain difference: 100 to 900 is 800 wide, where QRect::width() would say
        // 801.
        const QRect placement(saved.left(), saved.top(), saved.right() - saved.left(), saved.bottom() - saved.top());
        // A placement saved on a larger screen, or by a window that grew
        // past its screen, comes back inside the screen it is on.
        QScreen* screen = QGuiApplication::screenAt(placement.center());
        // The centre may lie on a screen that is no longer connected.
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        setGeometry(FitIntoScreen(placement, screen ? screen->availableGeometry() : QRect()));
        // Comes after setGeometry, so that leaving the maximised state returns to the saved
        // placement.
        if (maximised)
            setWindowState(windowState() | Qt::WindowMaximized);
    }
    int width = 0;
    bool hidden = false;
    if (option->ReadTaskBar(width, hidden) && !hidden && width > 1) {
        // A saved width of 1 or less, or a hidden panel, keeps the design width.
        TaskPanelWidth = width;
        // The view gets what is left, but asks for at least 100: 260 of a window 887 wide leaves
        // 627.
        Splitetleft->setSizes({width, std::max(100, this->width() - width)});
    }
}

void TFmMain::PostStartUp(const QStringList& arguments)
{
    QPointer<TFmMain> self(this);
    // A zero timer waits until the event loop runs, so the caller can finish showing the window
    // first. With `this` as its context, the call is dropped if the window goes before that.
    QTimer::singleShot(0, this, [self, arguments]() {
        if (self)
            self->HandleStartUp(arguments);
    });
}

QString TFmMain::StartUpLocator(const QStringList& arguments) const
{
    auto option = ProgramOption();
    // The first argument is the program itself, so fewer than two means that nothing was typed and
    // the default locator is used.
    if (arguments.size() < 2)
        return option ? option->GetDefaultUNC() : QString();
    // The arguments after the program, as the user typed them.
    QString text = arguments.mid(1).join(QLatin1Char(' '));
    while (!text.isEmpty() && text.front().isSpace())
        text.remove(0, 1);
    // A text that already begins with one of these kinds, in upper or lower case, is used as it
    // stands; any other goes through FormatUNC, or stays unchanged without a program.
    for (const char* kind : {"LITE:", "SRV:", "JET4:"})
        if (text.startsWith(QLatin1String(kind), Qt::CaseInsensitive))
            return text;
    auto program = GetProgram();
    return program ? program->FormatUNC(text, 1) : text;
}

void TFmMain::HandleStartUp(const QStringList& arguments)
{
    GuardedRun(lcShell(), [&] {
        OpenAccountBookLink(StartUpLocator(arguments));
    });
}

void TFmMain::OpenAccountBookLink(const QString& locator)
{
    GuardedRun(lcShell(), [&] {
        auto program = GetProgram();
        if (!program)
            return;
        Ref<IAccountBookInfoElement> book;
        // A blank locator leaves the book null, and so does a book that is not supported.
        // SetAccountBook is called all the same, and its login then starts with no book given.
        if (!locator.trimmed().isEmpty()) {
            auto progress = program->NewProgressCallback();
            book = program->OpenAccountBook(locator, progress);
            if (book && !program->IsAccountBookSupported(book))
                book.reset();
        }
        // The title falls back only when no book is bound; if one is already open, the call is
        // refused and its title stays.
        if (SetAccountBook(book) != S_OK && !accountBook_)
            setWindowTitle(QStringLiteral("未登录-%1").arg(ProgramCaption()));
    });
}

// ---- Binding ------------------------------------------------------------------

HResult TFmMain::SetAccountBook(const Ref<IInterface>& book)
{
    return Guarded(lcShell(), E_FAIL, [&]() -> HResult {
        auto program = GetProgram();
        // One book at a time: while one is bound nothing happens here, and CloseAccountBook has to
        // come first.
        if (!program || accountBook_)
            return S_FALSE;
        auto option = program->GetOption();
        QString userName = option ? option->GetLoginUserName() : QString();
        auto info = query<IAccountBookInfoElement>(book);
        Ref<IInterface> logged, accountRef;
        // The login is given the remembered user name. The name is stored again only after the
        // login has succeeded and both the account and the book have the interfaces needed.
        if (program->Login(info, logged, accountRef, userName) != S_OK || !accountRef)
            return S_FALSE;
        auto account = query<IAccountElement>(accountRef);
        auto orvik = query<IOrvikAccountBookElement>(logged);
        if (!account || !orvik)
            return S_FALSE;
        if (option)
            option->SetLoginUserName(userName);

        // Ends a login that may not go on: it offers the upgrade, unloads the book, which is not
        // bound to the window yet, and gives S_FALSE as the caller's result.
        auto refuse = [&](const QString& message) {
            if (program->MessageBox(message, QStringLiteral("在线升级提示"),
                                    MsgBox::OKCancel | MsgBox::IconInformation) == MsgBox::IdOK)
                program->ShowUpgradeWizard();
            if (auto book = std::dynamic_pointer_cast<TOrvikAccountBookElement>(orvik))
                book->UnLoad();
            return S_FALSE;
        };
        if (program->IsUpgradeAvailable() || orvik->MustUpgradeProgram())
            return refuse(QStringLiteral("系统有重大更新，请在线升级到新版本以继续使用系统\r\n现在就在线升级!"));
        // A book without this interface has no version to compare and passes.
        auto sql = query<ISqlAccountBookElement>(orvik);
        if (sql && !sql->IsVersionMatched())
            return refuse(
                QStringLiteral("帐套文件版本与系统版本不匹配，请在线升级到新版本继续使用系统\r\n现在就在线升级!"));

        // On false the book already stands in accountBook_ and the idle tasks are advised, so it
        // takes the full CloseAccountBook to undo it.
        if (!BindAccountBook(*program, orvik, account)) {
            // The account went (another program deleted or disabled it)
            // between the check of its password and its login.
            CloseAccountBook();
            program->MessageBox(QStringLiteral("无效的用户名密码"), QStringLiteral("登陆"), MsgBox::IconWarning);
            return S_FALSE;
        }
        return S_OK;
    });
}

// The logged-in book becomes the window's: idle tasks, the connection's
// sink, task bars, history, tools menu and the home page.
bool TFmMain::BindAccountBook(IProgram& program, const Ref<IOrvikAccountBookElement>& orvik,
                              const Ref<IAccountElement>& account)
{
    // Set first, because SetActiveIndex and OpenHomePage do nothing without it and
    // CloseAccountBook needs it to undo a failed login.
    accountBook_ = orvik;
    program.AdviseIdleSink(ElementRefreshTask);
    program.AdviseIdleSink(FocusRefreshTask);
    orvik->Login(account, intf_);
    // No account after Login means that it failed; the caller then cleans up.
    if (!orvik->GetAccount())
        return false;
    auto sql = query<ISqlAccountBookElement>(orvik);
    // Paired with RemoveSink in CloseAccountBook.
    if (sql && sql->GetDataConn())
        sql->GetDataConn()->AddSink(intf_);
    auto bars = query<IBarList>(orvik->GetTaskBars());
    if (bars) {
        // The tabs must exist before the state is loaded, since SetActiveIndex checks the saved
        // index against their number.
        SetTaskBars(bars);
        LoadTaskPanelState();
    }
    pnlViewBar->show();
    btnContext->show();
    auto history = std::make_shared<THistory>();
    // From here each change of the current element is shown by this callback; OpenHomePage below
    // relies on it and only adds to the history.
    history->SetOnChange([this](IRoute*) { AcCurrentChanged(); });
    // Every way to a page goes through the history: an element the user may
    // not see shows as the no-rights page.
    std::weak_ptr<IOrvikAccountBookElement> book = orvik;
    // The weak reference keeps the history from holding the book alive after it is closed.
    history->SetAdmit([book](const Ref<IInterface>& element) { return TViewRight::RefusalPage(book.lock(), element); });
    history_ = history;
    focusElements_ = std::make_shared<TFocusRoute>();
    ESearchWord->setPlaceholderText(QStringLiteral("快速搜索: ") + orvik->GetSearchCaption());
    commands_->ToolsMenu()->clear();
    commands_->ToolsMenuAction()->setVisible(false);
    // The menu's action shows only if the book's tools add at least one item.
    if (auto tools = orvik->GetToolsElement()) {
        if (tools->AddMenuItems(*commands_->ToolsMenu(), InterfaceId::Of<IAccountBookWindow>(), 0, 0) == S_OK
            && !commands_->ToolsMenu()->isEmpty())
            commands_->ToolsMenuAction()->setVisible(true);
    }
    OpenHomePage();
    setWindowIconText(QStringLiteral("%1-%2").arg(orvik->GetCaption(), program.GetTitle()));
    // A home page that opened has set the title on its way through ShowCurrentElement; without one
    // it is set here.
    if (accountBook_ && !history_->GetCurrent())
        UpdateCaption();
    RepaintStatusBar();
    UpdateActions();
    return true;
}

// Undoes BindAccountBook step by step and leaves the window ready for another login. Without a
// book it does nothing, so closeEvent and the destructor may both call it.
void TFmMain::CloseAccountBook()
{
    if (!accountBook_)
        return;
    try {
        // Saved first, while the task bars and the active index are still there.
        SaveTaskPanelState();
        if (auto program = GetProgram()) {
            program->UnadviseIdleSink(ElementRefreshTask);
            program->UnadviseIdleSink(FocusRefreshTask);
        }
        // The pages stay in the cache for the next book, so each has to let go of what it shows.
        // An entry may be without a page.
        for (auto& entry : pageCache_)
            if (entry.Page)
                entry.Page->Clear();
        pnlViewBar->hide();
        btnContext->hide();
        if (auto sql = query<ISqlAccountBookElement>(accountBook_))
            if (auto conn = sql->GetDataConn())
                conn->RemoveSink(intf_);
        if (history_) {
            // The callback is removed before the clearing, so that emptying the history does not
            // show anything of a book that is closing.
            history_->SetOnChange({});
            history_->Clear();
        }
        // A second reference keeps the book alive until the end of this block, past the reset of
        // accountBook_ below.
        auto book = accountBook_;
        book->Logout();
        // The elements linked to the book let it go, so that it can be freed.
        if (auto orvik = std::dynamic_pointer_cast<TOrvikAccountBookElement>(book))
            orvik->UnLoad();
        // The bars let go of their tab pages before those pages are deleted below.
        if (TaskBars)
            for (int i = 0; i < TaskBars->GetCount(); ++i)
                if (auto bar = TaskBars->GetBar(i))
                    bar->SetParentControl(nullptr);
        // The book's own list is left to the book; only a list that differs from it is cleared
        // here.
        if (TaskBars && TaskBars != query<IBarList>(book->GetTaskBars()))
            TaskBars->ClearAll();
        TaskBars.reset();
        // QTabWidget::removeTab does not delete the page, so that is done by hand. ETabs is not
        // blocked here, but the handler does nothing when no tab is left.
        while (ETabs->count() > 0) {
            QWidget* page = ETabs->widget(0);
            ETabs->removeTab(0);
            delete page;
        }
        ActiveTaskBar = 0;
        if (focusElements_)
            focusElements_->Clear();
        commands_->ToolsMenu()->clear();
        commands_->ToolsMenuAction()->setVisible(false);
        NbView->setCurrentIndex(0);
        // Nothing the last user typed or was told stays for the next one.
        ESearchWord->clear();
        ESearchWord->setPlaceholderText(QStringLiteral("快速搜索"));
        SetMessageText(QString());
        SetStatusText(QString());
        accountBook_.reset();
        history_.reset();
        focusElements_.reset();
        keptRows_.Clear();
        ConnectionLost = false;
        RepaintStatusBar();
        setWindowTitle(QStringLiteral("未登录-%1").arg(ProgramCaption()));
        UpdateActions();
    } catch (...) {
        LogCaughtException(lcShell());
        // Even after an error the window must count as having no book, or SetAccountBook would
        // refuse the next one.
        accountBook_.reset();
    }
}

void TFmMain::closeEvent(QCloseEvent* event)
{
    // While the print preview is shown, closing closes the preview only.
    const bool previewClosed = Guarded(lcShell(), false, [&] {
        if (NbGlob->currentIndex() == 1) {
            printing_->ClosePreview();
            event->ignore();
            return true;
        }
        if (auto option = ProgramOption()) {
            const bool maximised = isMaximized();
            // A maximised window saves the size it would return to, since geometry() would then
            // give the maximised one.
            const QRect g = maximised ? normalGeometry() : geometry();
            // Right and bottom are written one past the last pixel, the form RestoreWindowState
            // reads back.
            option->WriteMainFormPosition(maximised,
                                          QRect(QPoint(g.left(), g.top()), QPoint(g.left() + g.width(), g.top() + g.height())));
            // A folded panel saves its remembered width, not the narrow strip, and counts as
            // hidden; RestoreWindowState then keeps the design width.
            option->WriteTaskBar(collapsed_ ? TaskPanelWidth : ETabs->width(), collapsed_ || !ETabs->isVisible());
        }
        CloseAccountBook();
        return false;
    });
    // False is also the fallback handed to Guarded, so an error while saving does not keep the
    // window open.
    if (!previewClosed)
        event->accept();
}

void TFmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
}

// ---- Showing and navigation ---------------------------------------------------

void TFmMain::AcCurrentChanged()
{
    ShowCurrentElement();
    RefreshActiveTaskBar();
}

void TFmMain::UpdateCaption()
{
    auto current = history_ ? history_->GetCurrent() : nullptr;
    auto element = query<IElement>(current);
    QString company;
    if (accountBook_)
        if (auto my = accountBook_->GetMyCompany())
            company = my->GetCaption();
    // An element gives "element - company", and a book without one gives "book-program". With
    // neither, the title is left to the caller.
    if (element)
        setWindowTitle(QStringLiteral("%1 - %2").arg(element->GetCaption(), company));
    else if (accountBook_)
        setWindowTitle(QStringLiteral("%1-%2").arg(accountBook_->GetCaption(), ProgramCaption()));
}

// Shows the history's current element from start to end: read it if needed, set the title, choose
// the page, fetch the data and fill the page. After the steps that can let input in it compares
// the current element with its own and gives way to a newer one.
void TFmMain::ShowCurrentElement()
{
    // Set when a newer element became current while the page was being filled. The second round
    // starts only after the guarded block has ended.
    bool showAgain = false;
    GuardedRun(lcShell(), [&] {
        auto current = history_ ? history_->GetCurrent() : nullptr;
        // A read lets the user's input in: what he opened meanwhile was shown
        // by its own call, and this one leaves the page and title to it.
        const auto superseded = [&] { return (history_ ? history_->GetCurrent() : nullptr) != current; };
        if (auto view = query<IViewElement>(current)) {
            // The last element's texts go before the read starts, so they do not stand beside the
            // new one.
            SetMessageText(QString());
            SetStatusText(QString());
            SynchronizeIfNeeded(current.get(), intf_->GetProgressCallback());
            if (superseded())
                return;
            UpdateCaption();
            // A list's 合计 is not waited for: it follows as the list reads on.
            if (const QString sum = TFrmViewPage_CellView::SumText(current); !sum.isEmpty())
                SetStatusText(sum);
            const int kind = view->GetViewKind();
            // No page for the kind leads to the message below, except for ViewKindNone, which
            // shows nothing and says nothing.
            if (auto page = FindOrCreateViewPage(kind)) {
                // The page of another kind shown until now lets its element
                // go: a list left is not read on behind the new page.
                if (auto left = GetCurrentPage(); left && left != page)
                    left->Clear();
                // Emptied and brought forward before the data is fetched, so the old content is
                // not seen under the new title during a long read.
                page->Clear();
                ShowPage(page);
                QVariant data;
                view->GetViewData(data);
                if (superseded())
                    return;
                page->SetData(data);
                // The newer element was shown while this page read its
                // rows, and the page took this one's after it: show it again.
                if (superseded()) {
                    showAgain = true;
                    return;
                }
                // Reached only when the page holds this element's data and the element is still
                // current.
                keptRows_.Shown(current);
            } else if (kind != ViewKindNone) {
                SetMessageText(QStringLiteral("该类页面(%1)尚未提供，无法显示").arg(kind));
            }
        }
        // The smart bar shows while "智能导航" is checked and the element
        // has navigation items.
        const bool smart = commands_->SmartBarWanted() && query<IViewElement2>(current) != nullptr;
        // The early returns above skip this and the context button, leaving both as the newer
        // element's call set them.
        smartBar_->ShowItemsOf(smart ? current : nullptr);
        smartBar_->Image()->setVisible(smart);
        const bool bound = accountBook_ != nullptr;
        btnContext->setEnabled(bound && query<IContextMenuAble>(current) != nullptr);
    });
    if (showAgain) {
        // The nested call reads the current element anew and also does the closing steps below,
        // hence the return.
        ShowCurrentElement();
        return;
    }
    progress_.MarkStopped();
    UpdateActions();
}

// Gives the one page for a view kind, made on first use and kept for later elements of that kind.
// Null means that the factory has no page for it.
Ref<IViewPage> TFmMain::FindOrCreateViewPage(int kind)
{
    for (const auto& entry : pageCache_)
        if (entry.Kind == kind)
            return entry.Page;
    // A factory that was set beforehand is kept.
    if (!PageFactory)
        PageFactory = std::make_shared<TViewPageFactory>();
    Ref<IViewPage> page;
    PageFactory->CreateViewPage(this, intf_, page, kind);
    // A kind without a page keeps no entry: nothing may call a missing page.
    if (!page)
        return nullptr;
    pageCache_.push_back({kind, page});
    // Notebook widget i belongs to cache entry i, and ShowPage and GetCurrentPage rely on that. A
    // widget is added only when the notebook has fewer than the cache has entries; the page then
    // goes on the widget numbered like its own entry.
    if (NbView->count() < static_cast<int>(pageCache_.size())) {
        auto* notebookPage = new QWidget(NbView);
        notebookPage->setObjectName(QString::number(kind));
        NbView->addWidget(notebookPage);
    }
    page->SetParentControl(NbView->widget(static_cast<int>(pageCache_.size()) - 1));
    return page;
}

void TFmMain::ShowPage(const Ref<IViewPage>& page)
{
    // A page that is not in the cache leaves the notebook as it is.
    for (size_t i = 0; i < pageCache_.size(); ++i)
        if (pageCache_[i].Page == page) {
            NbView->setCurrentIndex(static_cast<int>(i));
            return;
        }
}

Ref<IViewPage> TFmMain::GetCurrentPage() const
{
    const int index = NbView ? NbView->currentIndex() : -1;
    // The notebook can show a widget that has no cache entry, as before a first page is made; that
    // counts as no page.
    if (index < 0 || index >= static_cast<int>(pageCache_.size()))
        return nullptr;
    return pageCache_[index].Page;
}

Ref<IInterface> TFmMain::SelectedElement() const
{
    // A list page answers with its focused row, even when that is null; only other pages fall back
    // to the shown element.
    if (auto list = query<IViewPage2>(GetCurrentPage()))
        return list->GetFocusedItem();
    return history_ ? history_->GetCurrent() : nullptr;
}

// Opens whatever it is given by what it can do: a short-cut is followed, a parameter element is
// run for its result, an action is executed and a view element is shown. S_FALSE means that
// nothing was opened.
HResult TFmMain::OpenElement(const Ref<IInterface>& start)
{
    return Guarded(lcShell(), E_FAIL, [&]() -> HResult {
        Ref<IInterface> element = start;
        // Follow short-cuts to the element they stand for (a loop ends the walk).
        for (int guard = 0; guard < 64; ++guard) {
            auto shortcut = query<IShortCutElement>(element);
            if (!shortcut)
                break;
            element = shortcut->GetTarget();
        }
        // Still a short-cut after 64 steps: taken for a loop and not opened.
        if (query<IShortCutElement>(element))
            return S_FALSE;
        // The order counts for an element with several of these interfaces: parameters come before
        // an action, and an action before a view.
        if (auto param = query<IUIParamElement>(element)) {
            if (param->Execute() != S_OK)
                return S_FALSE;
            auto result = param->GetResult();
            if (!query<IViewElement>(result) || !history_)
                return S_FALSE;
            // The result goes into the history, not the parameter element. Adding it is also what
            // shows it, through AcCurrentChanged.
            history_->Add(result);
            return S_OK;
        }
        if (auto action = query<IActionEvent>(element)) {
            const HResult result = action->Execute(intf_);
            // An action that succeeded may have changed what is shown, so the view is read again.
            if (result == S_OK)
                RefreshView();
            return result;
        }
        if (query<IViewElement>(element) && history_) {
            history_->Add(element);
            return S_OK;
        }
        return S_FALSE;
    });
}

HResult TFmMain::OpenBarTarget(const Ref<IInterface>& start)
{
    return Guarded(lcShell(), E_FAIL, [&]() -> HResult {
        Ref<IInterface> element = start;
        for (int guard = 0; guard < 64 && query<IShortCutElement>(element); ++guard)
            element = query<IShortCutElement>(element)->GetTarget();
        // Executed here and not through OpenElement, which would refresh the view after S_OK.
        if (auto action = query<IActionEvent>(element))
            return action->Execute(intf_);
        if (query<IUIParamElement>(element) || query<IViewElement>(element))
            return OpenElement(element);
        return S_FALSE;
    });
}

void TFmMain::RefreshView()
{
    GuardedRun(lcShell(), [&] {
        auto current = history_ ? history_->GetCurrent() : nullptr;
        if (auto sync = query<ISynchronizationAble>(current)) {
            // An element that is being read is not synchronised a second time; the page's own
            // refresh command below is tried instead.
            if (sync->GetSyncState() != SyncStateReading) {
                sync->Synchronize(0, intf_->GetProgressCallback());
                ShowCurrentElement();
                return;
            }
        }
        if (auto target = query<ICmdTarget>(GetCurrentPage())) {
            if (target->IsCommandSupported(ViewCmd::CmdRefresh))
                target->ExecuteCommand(ViewCmd::CmdRefresh);
            // Runs even when the page does not support the refresh command.
            ShowCurrentElement();
        }
    });
}

void TFmMain::OpenHomePage()
{
    GuardedRun(lcShell(), [&] {
        if (!accountBook_ || !history_)
            return;
        // The default goes in, and GetHomePage may replace it with the user's choice.
        QString path = DefaultHomePath;
        UserOption()->GetHomePage(path);
        Ref<IInterface> home;
        accountBook_->GetSyntax(path, home);
        // A path that leads to nothing showable leaves the window without a home page, and
        // BindAccountBook then sets the title itself.
        if (!query<IViewElement>(home))
            return;
        SynchronizeWindowElement(home.get(), intf_);
        history_->Add(home);
        if (auto element = query<IElement>(home))
            Action(QStringLiteral("acCurrOpen"))->setToolTip(TMainCommands::PlainTip(font(), element->GetCaption()));
    });
}

void TFmMain::SetHomePage(const QString& path)
{
    UserOption()->SetHomePage(path);
}

void TFmMain::ShowClueView(const Ref<IInterface>& element)
{
    auto book = query<ISqlAccountBookElement>(accountBook_);
    // Without a SQL book or a history nothing happens. The view goes through the history, so the
    // rights check there applies to it too.
    if (auto view = book && history_ ? book->GetClueView(element) : nullptr)
        history_->Add(view);
}

void TFmMain::RunPageCommand(const QUuid& command)
{
    if (auto target = query<ICmdTarget>(GetCurrentPage()))
        if (target->IsCommandSupported(command))
            target->ExecuteCommand(command);
}

QPoint TFmMain::HintPoint() const
{
    const QRect client = rect();
    // QRect::right() is one less than the width: a client 887 wide gives 886 - 160 = 726, or 746
    // while notebook index 1 shows.
    const int left = NbView->currentIndex() == 1 ? 140 : 160;
    const QPoint local(client.right() - left, client.bottom() - statusBar()->height() - 1);
    return mapToGlobal(local);
}

void TFmMain::ShowHint(const QString& title, const QString& text, int iconKind)
{
    if (auto program = GetProgram()) {
        const QPoint p = HintPoint();
        program->ShowBalloonAt(p.x(), p.y(), iconKind, text, title);
    }
}

// ---- Task panel ---------------------------------------------------------------

void TFmMain::CollapseTaskPanel()
{
    if (collapsed_)
        return;
    // Remembered before the fold, since ExpandTaskPanel restores this width and closeEvent saves
    // it.
    TaskPanelWidth = std::max(ETabs->width(), 56);
    collapsed_ = true;
    ETabs->setTabPosition(QTabWidget::West);
    for (int i = 0; i < ETabs->count(); ++i)
        if (QWidget* page = ETabs->widget(i))
            page->setMaximumWidth(0);
    tabsClose_->setText(QStringLiteral("展开"));
    // Measured after the tabs have moved to the side, because their size hint depends on the
    // position. A hint of 26 gives a strip of 30, and a splitter 887 wide leaves 857 to the view.
    const int narrow = ETabs->tabBar()->sizeHint().width() + 4;
    Splitetleft->setSizes({narrow, std::max(100, Splitetleft->width() - narrow)});
    // Locked while folded, so that dragging cannot widen a panel whose pages have no width.
    if (auto* handle = Splitetleft->handle(1))
        handle->setEnabled(false);
}

void TFmMain::ExpandTaskPanel()
{
    if (!collapsed_)
        return;
    collapsed_ = false;
    ETabs->setTabPosition(QTabWidget::North);
    // Lifts the zero width limit set by the fold; without this the pages would stay invisible in
    // the wider panel.
    for (int i = 0; i < ETabs->count(); ++i)
        if (QWidget* page = ETabs->widget(i))
            page->setMaximumWidth(QWIDGETSIZE_MAX);
    tabsClose_->setText(QStringLiteral("关闭"));
    Splitetleft->setSizes({TaskPanelWidth, std::max(100, Splitetleft->width() - TaskPanelWidth)});
    if (auto* handle = Splitetleft->handle(1))
        handle->setEnabled(true);
}

void TFmMain::RefreshActiveTaskBar()
{
    if (TaskBars)
        if (auto bar = TaskBars->GetBar(ActiveTaskBar))
            bar->Refresh();
}

void TFmMain::SaveTaskPanelState()
{
    if (!TaskBars)
        return;
    UserOption()->SetCurrentPageIndex(ActiveTaskBar);
    for (int i = 0; i < TaskBars->GetCount(); ++i)
        if (auto bar = TaskBars->GetBar(i))
            bar->SaveState();
}

void TFmMain::LoadTaskPanelState()
{
    // SetActiveIndex corrects a saved index that no longer fits and gives the active bar its tab
    // page before the bars load their state.
    SetActiveIndex(UserOption()->GetCurrentPageIndex());
    if (!TaskBars)
        return;
    for (int i = 0; i < TaskBars->GetCount(); ++i)
        if (auto bar = TaskBars->GetBar(i))
            bar->LoadState();
}

void TFmMain::SetTaskBars(const Ref<IBarList>& bars)
{
    // Removing and adding tabs moves the current index; blocked, so that SetActiveIndex is not
    // called halfway through the exchange.
    const QSignalBlocker block(ETabs);
    while (ETabs->count() > 0) {
        QWidget* page = ETabs->widget(0);
        ETabs->removeTab(0);
        delete page;
    }
    TaskBars = bars;
    if (!bars)
        return;
    for (int i = 0; i < bars->GetCount(); ++i) {
        // A missing bar still gets a page and an empty tab, so that tab index and bar index agree.
        auto* page = new QWidget(ETabs);
        page->setObjectName(QString::number(i));
        auto bar = bars->GetBar(i);
        ETabs->addTab(page, bar ? bar->GetCaption() : QString());
    }
}

void TFmMain::SetActiveIndex(int index)
{
    if (!accountBook_)
        return;
    // An index out of range falls back to 0: with three tabs, both -1 and 5 give 0.
    ActiveTaskBar = index >= 0 && index < ETabs->count() ? index : 0;
    {
        const QSignalBlocker block(ETabs);
        ETabs->setCurrentIndex(ActiveTaskBar);
    }
    // Only the bar made active is given its page here, so a bar gets a parent control when its tab
    // is first opened.
    if (TaskBars)
        if (auto bar = TaskBars->GetBar(ActiveTaskBar))
            bar->SetParentControl(ETabs->widget(ActiveTaskBar));
}

// ---- Status bar ---------------------------------------------------------------

void TFmMain::SetMessageText(const QString& text)
{
    // Kept even when there is no status bar yet, so the bar can draw it later.
    messageText_ = text;
    if (statusBar_)
        statusBar_->RepaintMessage();
}

void TFmMain::SetStatusText(const QString& text)
{
    statusText_ = text;
    if (statusBar_)
        statusBar_->RepaintStatus();
}

QString TFmMain::UserPanelText() const
{
    auto account = accountBook_ ? accountBook_->GetAccount() : nullptr;
    if (!account)
        return QStringLiteral("未登录");
    return ConnectionLost ? QStringLiteral("失去服务器连接") : account->GetUserName();
}

void TFmMain::ConnectionChanged(bool lost)
{
    if (lost == ConnectionLost)
        return;
    ConnectionLost = lost;
    RepaintStatusBar();
}

void TFmMain::ConnectionStatusChanged(std::uint8_t status)
{
    // The status value decides only when there is no connection to ask; otherwise the connection's
    // own error flag does.
    bool lost = status == 1;
    if (auto book = query<ISqlAccountBookElement>(accountBook_))
        if (auto conn = book->GetDataConn()) {
            lost = conn->GetErrorFlag();
            // This program wrote: the shown element is brought up to date
            // at the next idle moment, not when its task's turn comes round.
            if (const std::uint64_t writes = conn->GetWriteCount(); writes != writesSeen_) {
                // Remembered so that one write hastens the refresh once, not on each later status
                // call.
                writesSeen_ = writes;
                if (auto program = GetProgram())
                    program->HastenIdleSink(ElementRefreshTask);
            }
        }
    ConnectionChanged(lost);
}

void TFmMain::RepaintStatusBar()
{
    if (statusBar_)
        statusBar_->RepaintAll();
}

void TFmMain::ChangeBusinessDate()
{
    if (!accountBook_)
        return;
    // Compared after the call, so an unchanged date does not build the page again.
    const QDate before = accountBook_->GetOpNow();
    accountBook_->ChangeOpNow();
    RepaintStatusBar();
    // The shown page (the home page, a list of the day or the month) is
    // built again on the new date.
    if (accountBook_ && accountBook_->GetOpNow() != before)
        ShowCurrentElement();
}

void TFmMain::StatusDoubleClicked(int panel)
{
    if (accountBook_) {
        // Panels count from 0 in the order named at BuildStatusBar: 1 is the user, 3 the best fit
        // and 4 the business date. Without a book only the user panel answers, by starting to open
        // one.
        if (panel == 1) {
            accountBook_->Reconnect();
        } else if (panel == 3) {
            RunPageCommand(ViewCmd::CmdBestFit);
        } else if (panel == 4) {
            ChangeBusinessDate();
        }
    } else if (panel == 1) {
        Action(QStringLiteral("acOpenAccountBook"))->trigger();
    }
}

// ---- Progress -----------------------------------------------------------------

TMainProgress::TEvents TFmMain::ProgressEvents()
{
    // Called from the constructor's initialiser list, so it may only store lambdas. The actions
    // they look up must exist before the first task begins.
    TMainProgress::TEvents events;
    events.Begun = [this](const QString& caption, bool first) {
        // True for the outermost task only; a nested one changes just the caption and the marquee.
        if (first) {
            // Commands on the list being read wait until it is read.
            UpdateActions();
            // Comes after UpdateActions, so that this setting is the one that stands.
            Action(QStringLiteral("acStop"))->setEnabled(true);
        }
        if (statusBar_)
            statusBar_->ResetMarquee();
        // Stored without a repaint of its own; the next report draws it through
        // RepaintMessagePanel.
        messageText_ = caption;
        Action(QStringLiteral("acRefresh"))->setEnabled(true);
    };
    events.Reported = [this]() { RepaintMessagePanel(); };
    events.AllEnded = [this]() {
        messageText_.clear();
        RepaintStatusBar();
        if (statusBar_)
            statusBar_->ResetMarquee();
        Action(QStringLiteral("acStop"))->setEnabled(false);
        UpdateActions();
    };
    return events;
}

void TFmMain::RepaintMessagePanel()
{
    if (!statusBar_)
        return;
    statusBar_->RepaintMessage();
    // Handles waiting events for up to 20 milliseconds, so the window is painted during a long
    // read. User input gets in as well, and another element may be opened inside this call, which
    // is why ShowCurrentElement tests whether it was superseded.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

#include "moc_FmMain.cpp"

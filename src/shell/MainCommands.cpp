/*
 * Makes the main window's actions and offers them in the menus, the tool bar and the command bar,
 * beside a quick search box. Actions are looked up by name through A(), so BuildActions has to run
 * before the menus, the bars and Update use them. Update reads the book, the history and the
 * current page into state_, then sets the enabled states; the edit actions and the command bar's
 * tests read that same state. Edit commands go to a text field that has or last had the focus, and
 * otherwise to the current page.
 */
#include "shell/MainCommands.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "core/AboutBox.h"
#include "core/CellSetInterfaces.h"
#include "core/EditFormRun.h"
#include "core/Guid.h"
#include "core/NoPowerOp.h"
#include "core/Program.h"
#include "core/ViewElement.h"
#include "data/DataConn.h"
#include "data/SqlAccountBookElement.h"
#include "data/SqlAccountElementOp.h"
#include "grid/CellsetOp.h"
#include "platform/CaughtException.h"
#include "platform/PasteGuard.h"
#include "platform/Registrations.h"
#include "shell/BatchOperation.h"
#include "shell/CommandBar.h"
#include "shell/FmCalculator.h"
#include "shell/FmMain.h"
#include "shell/FmMainIntf.h"
#include "shell/MainPrinting.h"
#include "shell/ShellLog.h"

namespace {
// Widest hint or menu text an element's caption may make, in pixels.
constexpr int LongestCaptionWidth = 420;

// One opener serves the whole process. It is empty until SetShellOpener fills it, and callers then
// fall back to OpenOutside.
TMainCommands::TShellOpener& ShellOpenerHook()
{
    static TMainCommands::TShellOpener opener;
    return opener;
}

bool OpenOutside(const QString& target)
{
    if (target == QLatin1String("calc")) {
        // Calculators that speak the user's language; xcalc is left out (it
        // speaks English only): the program's own calculator stands in.
        for (const char* program : {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "mate-calc"}) {
            // The first calculator found on the search path wins, in the order of the list. It
            // runs detached, so it outlives this program; false tells the caller that none was
            // found.
            const QString path = QStandardPaths::findExecutable(QLatin1String(program));
            if (!path.isEmpty())
                return QProcess::startDetached(path, {});
        }
        return false;
    }
    const QUrl url = target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:"))
                         ? QUrl(target)
                         : QUrl::fromLocalFile(target);
    return QDesktopServices::openUrl(url);
}

// A caption as a menu item shows it: '&' stays an ampersand.
QString MenuText(const QFont& font, const QString& caption)
{
    // Shortening comes before the doubling, so the width is measured on what the user sees and the
    // cut cannot split a doubled ampersand. "A&B" becomes "A&&B", which a menu draws as "A&B".
    return QFontMetrics(font).elidedText(caption, Qt::ElideRight, LongestCaptionWidth).replace(
        QLatin1Char('&'), QLatin1String("&&"));
}
}  // namespace

// What the commands' enabled tests read, worked out once per change.
struct TMainCommands::TState {
    // With these defaults the command bar's printing, export and recheck tests fail until the
    // first Update has run.
    bool Bound = false;
    bool Busy = false;
    bool IsView = false;
    bool Editable = false;
    // False also when the element offers a recheck that IsNoPowerOp recognises.
    bool Recheckable = false;
    bool Copyable = false;
    bool ListPage = false;
    // Set only while a book is bound. The reference is held until the next Update replaces it.
    Ref<ICmdTarget> Page;
};

TMainCommands::TMainCommands(TFmMain& window) : w_(window), state_(std::make_unique<TState>())
{
    // Opening a menu moves the focus away from the field being edited. The last focused widget of
    // this window is therefore kept, leaving out menus and a null focus, so that an edit command
    // picked from a menu still reaches the field.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && !qobject_cast<QMenu*>(now) && w_.isAncestorOf(now))
            lastFocus_ = now;
        UpdateEditActions();
    });
}

// Defined here because the unique_ptr needs the complete TState to delete it, and the header has
// only its declaration.
TMainCommands::~TMainCommands() = default;

void TMainCommands::SetShellOpener(TShellOpener opener)
{
    // Keep has to see the hook while it still holds the earlier opener, so it comes before the
    // assignment.
    TRegistrations::Keep(ShellOpenerHook());
    ShellOpenerHook() = std::move(opener);
}

QString TMainCommands::PlainTip(const QFont& font, const QString& text)
{
    if (text.isEmpty())
        return QString();
    // The text is shortened before it is escaped, so the cut cannot fall inside an entity such as
    // "&lt;".
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, LongestCaptionWidth);
    // A hint that looks like markup would be drawn as rich text: escaped, it
    // shows as typed.
    return Qt::mightBeRichText(shown) ? Qt::convertFromPlainText(shown, Qt::WhiteSpaceNormal) : shown;
}

QAction* TMainCommands::A(const char* name) const
{
    return w_.Action(QLatin1String(name));
}

bool TMainCommands::Busy() const
{
    return w_.progress_.Depth() > 0;
}

bool TMainCommands::SmartBarWanted() const
{
    auto* action = A("acSmartbar");
    // Before the action is made the smart bar counts as wanted, which matches the checked state it
    // starts with.
    return !action || action->isChecked();
}

QAction* TMainCommands::Make(const char* name, const QString& caption, std::function<void()> run)
{
    // The window owns the action. The handler keeps the raw `name` pointer for its log text, so
    // callers must pass a string that lives as long as the action, such as a literal.
    auto* action = new QAction(caption, &w_);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, [run, name]() {
        GuardedRun(lcShell(), [&] { return QStringLiteral("TFmMain action %1").arg(QLatin1String(name)); }, [&] {
            run();
        });
    });
    // Adding the action to the window makes its shortcut work even when no menu holds it, as with
    // "acEditByself" and Ctrl+E.
    w_.addAction(action);
    return action;
}

// ---- Actions ------------------------------------------------------------------

void TMainCommands::BuildActions()
{
    BuildFileActions();
    BuildEditActions();
    BuildViewActions();
    BuildToolActions();
    BuildHelpActions();
}

void TMainCommands::BuildFileActions()
{
    Make("acOpenAccountBook", QStringLiteral("连接帐套(&O)..."), [this]() {
        auto program = GetProgram();
        auto option = program ? program->GetOption() : nullptr;
        w_.OpenAccountBookLink(option ? option->GetDefaultUNC() : QString());
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Make("acDisConnectCurrentAccountBook", QStringLiteral("断开帐套连接(&C)"), [this]() { w_.CloseAccountBook(); });
    Make("acLoginAsOther", QStringLiteral("注销重新登陆"), [this]() {
        if (!w_.accountBook_)
            return;
        // The info element is taken while the book is still bound, because it is needed after the
        // close to bind the same book again.
        auto info = w_.accountBook_->GetInfoElement();
        w_.CloseAccountBook();
        w_.SetAccountBook(info);
    });
    Make("acExit", QStringLiteral("退出(&X)"), [this]() { w_.close(); });
    Make("acPageSetup", QStringLiteral("页面设置(&U)"), [this]() { w_.printing_->PageSetup(); });
    Make("acPrintPreview", QStringLiteral("打印预览(&V)"), [this]() { w_.printing_->PrintPreview(); });
    Make("acPrint", QStringLiteral("打印(&P)"), [this]() { w_.printing_->Print(); });
    Make("AcBatchPrint", QStringLiteral("批量打印(&B)"), [this]() { w_.printing_->BatchPrint(); });
    Make("AcBatchRun", QStringLiteral("批量处理(&D)"), [this]() { RunBatch(); });
}

void TMainCommands::RunBatch()
{
    GuardedRun(lcShell(), [&] {
        auto list = query<IViewPage2>(w_.GetCurrentPage());
        auto selected = list ? list->GetSelectedItems() : nullptr;
        // The rows are gathered before the first one runs, so a selection that changes meanwhile
        // does not alter the batch. Selected items that are no ID_D are left out and do not count
        // in the totals.
        QList<Ref<ID_D>> rows;
        for (int i = 0; selected && i < selected->Count(); ++i)
            if (auto row = query<ID_D>(selected->Get(i)))
                rows << row;
        if (rows.isEmpty()) {
            ProgramMessageBox(QStringLiteral("所选的行没有可批量处理的内容。"), QStringLiteral("批量处理"), MsgBox::IconInformation);
            return;
        }
        int done = 0, refused = 0;
        for (const auto& row : rows) {
            // Three outcomes are told apart: S_OK counts as done, E_FAIL ends the batch, and any
            // other result counts as refused while the next row still runs.
            const HResult r = row->RunBatch();
            if (r == S_OK) {
                ++done;
                continue;
            }
            if (r != E_FAIL) {
                ++refused;
                continue;
            }
            // The book failed the row's write (another program's lock waited
            // for in vain or given up, a full disk …): the rows after it
            // would fail the same way, each after a wait of its own.
            const QString text = QStringLiteral("批量处理已中止: %1 行成功, %2 行失败, %3 行没有处理。")
                                     .arg(done)
                                     .arg(refused + 1)
                                     .arg(rows.size() - done - refused - 1);
            // With 10 rows, 4 done, 1 refused and the sixth failing, the text gives 4 succeeded, 2
            // failed and 10 - 4 - 1 - 1 = 4 not processed.
            w_.SetMessageText(text);
            auto book = query<ISqlAccountBookElement>(w_.accountBook_);
            auto conn = book ? book->GetDataConn() : nullptr;
            TellNotDone(text, QStringLiteral("批量处理"), conn ? conn->GetLastError() : QString());
            return;
        }
        const QString text = QStringLiteral("批量处理完成: %1 行成功, %2 行失败").arg(done).arg(refused);
        w_.SetMessageText(text);
        // A batch without refusals is reported in the message text alone; the box appears only
        // when a row was refused.
        if (refused > 0)
            ProgramMessageBox(text, QStringLiteral("批量处理"), MsgBox::IconWarning);
    });
}

void TMainCommands::BuildEditActions()
{
    Make("acCut", QStringLiteral("剪切(&T)"), [this]() { RunEdit(ViewCmd::CmdCut); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    Make("acCopy", QStringLiteral("复制(&C)"), [this]() { RunEdit(ViewCmd::CmdCopy); });
    Make("acPaste", QStringLiteral("粘贴(&P)"), [this]() { RunEdit(ViewCmd::CmdPaste); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    Make("AcSelectAll", QStringLiteral("全选(&A)"), [this]() { RunEdit(ViewCmd::CmdSelectAll); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    auto* find = Make("acFind", QStringLiteral("查找(&F)"), []() {});
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    find->setEnabled(false);
    Make("acEditByself", QStringLiteral("编辑"), [this]() {
        auto current = w_.history_ ? w_.history_->GetCurrent() : nullptr;
        // Busy() is asked again here, since the enabled state dates from the last Update. The view
        // is redrawn only when Edit returns 0.
        if (auto editable = query<IEditable>(current); editable && !Busy() && editable->Edit() == 0)
            w_.ShowCurrentElement();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    Make("acRecheck", QStringLiteral("复核"), [this]() {
        auto current = w_.history_ ? w_.history_->GetCurrent() : nullptr;
        if (auto recheck = query<IRecheckAble>(current); recheck && !Busy() && recheck->Recheck(false) == 0)
            w_.ShowCurrentElement();
    });
    Make("AcExportExcel", QStringLiteral("导出至Excel"), [this]() {
        auto current = w_.history_ ? w_.history_->GetCurrent() : nullptr;
        auto copy = query<ICopyToClipboardAAble>(current);
        if (!copy || Busy())
            return;
        auto progress = w_.intf_->GetProgressCallback();
        // A true result ends the export before the clipboard is touched.
        if (copy->PrepareClipboardData(progress))
            return;
        copy->CopyToClipboard();
        auto element = query<IElement>(current);
        OpenInExcel(query<ICellSet>(current), element ? element->GetCaption() : QString(), progress);
    });
}

void TMainCommands::BuildViewActions()
{
    auto* back = Make("acprior", QStringLiteral("后退"), [this]() {
        // A running operation is told to stop before the history moves to another element.
        A("acStop")->trigger();
        if (w_.history_)
            w_.history_->GoBack(1, true);
    });
    back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    auto* forward = Make("AcNext", QStringLiteral("前进"), [this]() {
        A("acStop")->trigger();
        if (w_.history_)
            w_.history_->GoForward(1, true);
    });
    forward->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    Make("acRefresh", QStringLiteral("刷新"), [this]() {
        // While something runs, this action stops it and does not refresh. Update keeps it enabled
        // in that state for this reason.
        if (Busy()) {
            w_.progress_.Stop();
            return;
        }
        // The book reconnects before the view is refreshed, so the view is read after the new
        // connection attempt.
        if (w_.accountBook_)
            w_.accountBook_->Reconnect();
        w_.RepaintStatusBar();
        w_.RefreshView();
    })->setShortcut(QKeySequence(Qt::Key_F5));
    Make("acStop", QStringLiteral("停止"), [this]() { w_.progress_.Stop(); });
    Make("acCurrOpen", QStringLiteral("主页"), [this]() { w_.OpenHomePage(); });
    Make("acSetHomePage", QStringLiteral("将当前页设置为主页"), [this]() {
        auto current = w_.history_ ? w_.history_->GetCurrent() : nullptr;
        // Only an element with an address of its own can become the home page; for others nothing
        // is stored.
        if (auto href = query<IHrefElement>(current))
            w_.SetHomePage(href->GetHref());
    });
    // The window is maximised and keeps its frame, unlike a true full screen window.
    Make("acFullScreen", QStringLiteral("全屏显示(&F)"), [this]() { w_.showMaximized(); })
        ->setShortcut(QKeySequence(Qt::Key_F11));
    auto* statusBar = Make("acStatusbar", QStringLiteral("状态栏(&B)"), [this]() {
        // A checkable action has already changed its state when triggered is sent, so isChecked
        // gives the new state.
        w_.statusBar()->setVisible(A("acStatusbar")->isChecked());
    });
    statusBar->setCheckable(true);
    // setChecked does not send triggered, so setting the starting state here does not run the
    // handler.
    statusBar->setChecked(true);
    // The handler only shows the current element again; the checked state itself is read through
    // SmartBarWanted.
    auto* smartBar = Make("acSmartbar", QStringLiteral("智能导航"), [this]() { w_.ShowCurrentElement(); });
    smartBar->setCheckable(true);
    smartBar->setChecked(true);
    // The bars of the window that can be put away and brought back.
    auto* commandBar = Make("acCommandBar", QStringLiteral("命令栏(&C)"), [this]() {
        // The action exists before BuildCommandBar has run, so the bar may still be missing.
        if (commandBar_ && commandBar_->Image())
            commandBar_->Image()->setVisible(A("acCommandBar")->isChecked());
    });
    commandBar->setCheckable(true);
    commandBar->setChecked(true);
    auto* taskPanel = Make("acTaskPanel", QStringLiteral("任务面板(&T)"), [this]() {
        if (A("acTaskPanel")->isChecked())
            w_.ExpandTaskPanel();
        else
            w_.CollapseTaskPanel();
    });
    taskPanel->setCheckable(true);
    taskPanel->setChecked(true);
}

void TMainCommands::BuildToolActions()
{
    Make("acChangeOpNow", QStringLiteral("调整系统业务日期(&D)"), [this]() { w_.ChangeBusinessDate(); });
    Make("AcChangeLoginPass", QStringLiteral("修改登录者密码(&P)"), [this]() {
        auto account = w_.accountBook_ ? w_.accountBook_->GetAccount() : nullptr;
        if (auto pass = query<IChangePassAble>(account))
            pass->ChangePassword();
    });
    Make("AcAboutMyCompany", QStringLiteral("修改本公司信息(&M)"), [this]() {
        auto company = w_.accountBook_ ? w_.accountBook_->GetMyCompany() : nullptr;
        auto editable = query<IEditable>(company);
        // The window's texts are renewed only when the edit returns 0, as the company's caption
        // may then be different.
        if (!editable || editable->Edit() != 0)
            return;
        auto program = GetProgram();
        // Both texts go into one arg call, which replaces the places in a single pass; a "%2"
        // inside the company's name stays as it is.
        w_.setWindowIconText(
            QStringLiteral("%1-%2").arg(company->GetCaption(), program ? program->GetTitle() : QString()));
        w_.UpdateCaption();
    });
    Make("AcCalc", QStringLiteral("计算器(&L)"), [this]() {
        const QString calc = QStringLiteral("calc");
        // A set opener decides alone, and the list of desktop calculators is then not tried. The
        // program's own calculator appears when the chosen way returns false.
        if (!(ShellOpenerHook() ? ShellOpenerHook()(calc) : OpenOutside(calc)))
            TFmCalculator::ShowFor(&w_);
    });
    Make("acOption", QStringLiteral("选项(&O)"), []() {
        if (auto program = GetProgram())
            program->ShowOptions();
    });
}

void TMainCommands::BuildHelpActions()
{
    // The lambdas below capture this text by value, because the actions run long after this
    // function has returned.
    const QString web = QStringLiteral("http://%1").arg(TFmAbout::WebHost);
    Make("acHomepage", QStringLiteral("网上 Tindarel(&N)"), [this, web]() {
        auto program = GetProgram();
        ShellOpen(QStringLiteral("%1/redir.asp?productIID=%2").arg(web, GUIDToString(program ? program->GetIID() : QUuid())));
    });
    Make("AcBBS", QStringLiteral("易用说明"), [this, web]() { ShellOpen(web + QStringLiteral("/ravelto/index.html")); });
    Make("AcUpgradeLog", QStringLiteral("升级记录"), []() {
        if (auto program = GetProgram())
            program->ShowUpgradeLog();
    });
    Make("acUpdateOnline", QStringLiteral("在线升级(&U)..."), []() {
        if (auto program = GetProgram())
            program->ShowUpgradeWizard();
    });
    Make("acFreeback", QStringLiteral("发送反馈意见"), [this]() {
        auto program = GetProgram();
        const QString subject = (program ? program->GetTitle() : QString()) + QStringLiteral("软件信息反馈");
        // The subject is percent-encoded as UTF-8, so its Chinese characters survive in the
        // address. Passing both texts in one arg call matters here: a "%" followed by digits in
        // the encoded subject is not taken as another place to fill.
        ShellOpen(QStringLiteral("mailto:%1?subject=%2")
                      .arg(TFmAbout::SupportMail, QString::fromLatin1(QUrl::toPercentEncoding(subject))));
    });
    Make("acHelp", QStringLiteral("目录和索引(&C)"), [this, web]() { ShellOpen(web); });
    Make("acReadMe", QStringLiteral("自述文件"), [this]() {
        ShellOpen(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("readme.txt")));
    });
    Make("acAbout", QStringLiteral("关于(&A)"), []() {
        if (auto program = GetProgram())
            program->ShowAbout();
    });
}

void TMainCommands::ShellOpen(const QString& target)
{
    // A set opener replaces OpenOutside completely; its false is reported to the user just like a
    // failure of the desktop.
    const bool opened = ShellOpenerHook() ? ShellOpenerHook()(target) : OpenOutside(target);
    if (opened)
        return;
    qCWarning(lcShell()) << "Nothing could open" << target;
    if (auto program = GetProgram())
        program->MessageBox(QStringLiteral("无法打开 %1").arg(target), program->GetTitle(), MsgBox::IconWarning);
}

// ---- Menus and tool bar -------------------------------------------------------

QMenu* TMainCommands::AddMenu(const QString& caption, const char* name, const QList<QAction*>& actions)
{
    auto* menu = new QMenu(caption, &w_);
    menu->setObjectName(QLatin1String(name));
    // A null entry in the list stands for a separator. A() must therefore find every named action,
    // or a separator would take its place.
    for (auto* a : actions) {
        if (a)
            menu->addAction(a);
        else
            menu->addSeparator();
    }
    return menu;
}

void TMainCommands::BuildMenus()
{
    // The order in which menus are pushed here is the order of their buttons on the tool bar.
    menus_.push_back(AddMenu(QStringLiteral("文件(&F)"), "MenuFile",
                             {A("acOpenAccountBook"), A("acDisConnectCurrentAccountBook"), A("acLoginAsOther"), nullptr, A("acPageSetup"),
                              A("acPrintPreview"), A("acPrint"), A("AcBatchPrint"), A("AcBatchRun"), nullptr, A("acExit")}));
    menus_.push_back(AddMenu(QStringLiteral("编辑(&E)"), "MenuEdit",
                             {A("acCut"), A("acCopy"), A("acPaste"), nullptr, A("AcSelectAll"), A("acFind")}));
    auto* view = AddMenu(QStringLiteral("查看(&V)"), "MenuView", {});
    auto* bars = AddMenu(QStringLiteral("工具栏(&I)"), "MenuToolBars", {A("acCommandBar"), A("acTaskPanel")});
    connect(bars, &QMenu::aboutToShow, this, [this]() {
        // The task panel may have been shrunk with its own button.
        const QSignalBlocker block(A("acTaskPanel"));
        A("acTaskPanel")->setChecked(!w_.IsTaskPanelCollapsed());
    });
    view->addMenu(bars);
    view->addAction(A("acSmartbar"));
    view->addAction(A("acStatusbar"));
    view->addSeparator();
    view->addAction(A("acSetHomePage"));
    view->addSeparator();
    view->addAction(A("acFullScreen"));
    view->addMenu(AddMenu(QStringLiteral("转到(&O)"), "MenuGoTo", {A("acprior"), A("AcNext"), nullptr, A("acCurrOpen")}));
    menus_.push_back(view);
    auto* tools = AddMenu(QStringLiteral("工具(&T)"), "MenuTools",
                          {A("AcChangeLoginPass"), A("AcAboutMyCompany"), nullptr, A("acChangeOpNow"), nullptr,
                           A("AcCalc"), nullptr});
    // The submenu starts empty and hidden. Its action is kept in toolsMenuAction_, because
    // visibility in the parent menu is set on the action and not on the submenu.
    toolsMenu_ = new QMenu(QStringLiteral("帐套实用工具(&D)"), &w_);
    toolsMenu_->setObjectName(QStringLiteral("ToolsMenu"));
    toolsMenuAction_ = tools->addMenu(toolsMenu_);
    toolsMenuAction_->setVisible(false);
    tools->addSeparator();
    tools->addAction(A("acOption"));
    menus_.push_back(tools);
    menus_.push_back(AddMenu(QStringLiteral("帮助(&H)"), "MenuHelp",
                             {A("acHomepage"), A("AcBBS"), A("AcUpgradeLog"), nullptr, A("acUpdateOnline"), nullptr,
                              A("acFreeback"), A("acAbout")}));
}

void TMainCommands::BuildToolBar(QToolBar* bar)
{
    toolBar_ = bar;
    for (const char* name : {"acprior", "AcNext"}) {
        auto* action = A(name);
        auto* menu = new QMenu(&w_);
        const bool isBack = QLatin1String(name) == QLatin1String("acprior");
        menu->setObjectName(isBack ? QStringLiteral("pmPrior") : QStringLiteral("pmNext"));
        // The history changes between openings, so the list is made anew each time the menu is
        // about to show.
        connect(menu, &QMenu::aboutToShow, this, [this, menu, isBack]() { FillHistoryMenu(menu, isBack); });
        action->setMenu(menu);
        bar->addAction(action);
        // The button itself goes one step, and only its arrow opens the list of steps.
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    bar->addAction(A("acRefresh"));
    bar->addAction(A("acStop"));
    bar->addSeparator();
    // The loop below reads menus_, so the menus must be built first. They in turn need the actions
    // to exist.
    BuildMenus();
    for (QMenu* menu : menus_) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QStringLiteral("Btn") + menu->objectName());
        button->setText(menu->title());
        button->setMenu(menu);
        // These buttons have no action of their own: a press opens the menu at once.
        button->setPopupMode(QToolButton::InstantPopup);
        bar->addWidget(button);
    }
}

void TMainCommands::FillHistoryMenu(QMenu* menu, bool back)
{
    // The back and forward menus share historyItems_, so filling one drops the other's entries.
    // That does no harm to the display, because each menu is filled again before it shows.
    menu->clear();
    historyItems_.clear();
    if (!w_.history_)
        return;
    TRouteMenuItems items;
    if (back)
        w_.history_->GetBackMenuItems(items);
    else
        w_.history_->GetForwardMenuItems(items);
    for (auto& item : items) {
        item->setText(MenuText(menu->font(), item->text()));
        // addAction does not take ownership; historyItems_ keeps the action alive while the menu
        // shows it. The pointer is read before the move, which may leave `item` empty.
        menu->addAction(item.get());
        historyItems_.push_back(std::move(item));
    }
}

// ---- Command bar --------------------------------------------------------------

QWidget* TMainCommands::BuildCommandBar(QWidget* parent)
{
    commandBar_ = std::make_unique<TCommandBar>(
        new TWorkFlowImage(parent), [this](const Ref<IInterface>& target) { w_.OpenBarTarget(target); },
        [this](const Ref<IInterface>& element) { w_.ShowClueView(element); });
    // The tests below keep a reference to this object, so they see the values of the latest Update
    // without asking the page again. state_ must go on pointing to the same object while the bar
    // exists.
    const TState& s = *state_;
    // The parts trigger the named actions, so the bar and the menus run the same code.
    auto trigger = [this](const char* name) { return [this, name]() { A(name)->trigger(); }; };
    auto printable = [&s]() { return s.Bound && s.IsView && !s.Busy; };
    // Each row ends with the call to run and the test that enables it. The first row has an empty
    // test, as the task panel can be folded whatever the page is.
    commandBar_->Init_CommBarDivs({
        {QStringLiteral("关闭"), 0, true, false, true,
         [this]() {
             if (w_.IsTaskPanelCollapsed())
                 w_.ExpandTaskPanel();
             else
                 w_.CollapseTaskPanel();
         },
         {}},
        {QStringLiteral("打印预览"), 2, true, false, true, trigger("acPrintPreview"), printable},
        {QStringLiteral("打印"), 3, false, false, true, trigger("acPrint"), printable},
        {QStringLiteral("页面设置"), 3, false, true, true, trigger("acPageSetup"), printable},
        {QStringLiteral("导出至Excel"), 4, false, false, true, trigger("AcExportExcel"),
         [&s]() { return s.Copyable && !s.Busy; }},
        {QStringLiteral("复核"), 5, false, false, false, trigger("acRecheck"),
         [&s]() { return s.Bound && s.Recheckable && !s.Busy; }},
    });
    return commandBar_->Image();
}

// ---- Enabled states -----------------------------------------------------------

void TMainCommands::Update()
{
    // The state is filled first, because UpdateEditActions and the command bar's tests, both
    // called further down, read it and not the window.
    TState& s = *state_;
    auto current = w_.history_ ? w_.history_->GetCurrent() : nullptr;
    auto page = w_.GetCurrentPage();
    s.Bound = w_.accountBook_ != nullptr;
    s.Busy = Busy();
    s.IsView = query<IViewElement>(current) != nullptr;
    s.Editable = query<IEditable>(current) != nullptr;
    const auto recheck = query<IRecheckAble>(current);
    // An element may offer a recheck object that merely stands for a missing right; the command is
    // then off.
    s.Recheckable = recheck && !IsNoPowerOp(recheck.get());
    s.Copyable = query<ICopyToClipboardAAble>(current) != nullptr;
    s.ListPage = query<IViewPage2>(page) != nullptr;
    // Without a book there is no command target, so the edit commands then work only in a text
    // field.
    s.Page = s.Bound ? query<ICmdTarget>(page) : nullptr;

    const auto& history = w_.history_;
    A("acprior")->setEnabled(s.Bound && history && !history->IsFirst());
    A("AcNext")->setEnabled(s.Bound && history && !history->IsLast());
    // Stays on during a running operation, when a click stops it.
    A("acRefresh")->setEnabled(s.Busy || (s.Bound && s.IsView));
    A("acStop")->setEnabled(s.Busy);
    A("acCurrOpen")->setEnabled(s.Bound);
    A("acSetHomePage")->setEnabled(s.Bound && s.IsView);
    // A book can be opened only when none is bound, so the user has to disconnect first.
    A("acOpenAccountBook")->setEnabled(!s.Bound);
    for (const char* name : {"acDisConnectCurrentAccountBook", "acLoginAsOther", "acChangeOpNow", "AcAboutMyCompany"})
        A(name)->setEnabled(s.Bound);
    // The test of s.Bound comes first because it stands for a non-null accountBook_, which the
    // second half dereferences.
    A("AcChangeLoginPass")->setEnabled(s.Bound && query<IChangePassAble>(w_.accountBook_->GetAccount()) != nullptr);
    A("acPrint")->setEnabled(s.Bound && s.IsView && !s.Busy);
    A("acPrintPreview")->setEnabled(s.Bound && s.IsView && !s.Busy);
    A("AcBatchPrint")->setEnabled(s.ListPage && !s.Busy);
    A("AcBatchRun")->setEnabled(s.ListPage && !s.Busy);
    A("acEditByself")->setEnabled(s.Bound && s.Editable && !s.Busy);
    A("acRecheck")->setEnabled(s.Bound && s.Recheckable && !s.Busy);
    A("AcExportExcel")->setEnabled(s.Copyable && !s.Busy);
    UpdateEditActions();
    UpdateHints();
    // Update may run before the command bar is built. The call comes last, when state_ holds the
    // new values.
    if (commandBar_)
        commandBar_->RefreshChangedParts();
}

QWidget* TMainCommands::FocusedEdit() const
{
    // The remembered widget goes before the current focus, which may be on a menu at this moment.
    QWidget* focus = lastFocus_ ? lastFocus_.data() : QApplication::focusWidget();
    // A field that has been hidden, for instance on a page no longer in front, must not receive
    // the command.
    if (!focus || !w_.isAncestorOf(focus) || !focus->isVisible())
        return nullptr;
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus))
        return focus;
    // QTextBrowser derives from QTextEdit but serves for reading, so it is left out and its
    // commands go to the page.
    if (qobject_cast<QTextEdit*>(focus) && !qobject_cast<QTextBrowser*>(focus))
        return focus;
    return nullptr;
}

void TMainCommands::UpdateEditActions()
{
    const bool edit = FocusedEdit() != nullptr;
    const TState& s = *state_;
    auto supports = [&](const QUuid& command) {
        // A text field enables all four commands, whatever it holds and even while the program is
        // busy; a page must be idle and support the command.
        return edit || (s.Page && !s.Busy && s.Page->IsCommandSupported(command));
    };
    A("acCut")->setEnabled(supports(ViewCmd::CmdCut));
    A("acCopy")->setEnabled(supports(ViewCmd::CmdCopy));
    A("acPaste")->setEnabled(supports(ViewCmd::CmdPaste));
    A("AcSelectAll")->setEnabled(supports(ViewCmd::CmdSelectAll));
}

void TMainCommands::RunEdit(const QUuid& command)
{
    if (QWidget* edit = FocusedEdit()) {
        // A paste goes through the guard: nothing on the clipboard pastes nothing.
        if (command == ViewCmd::CmdPaste) {
            TPasteGuard::Paste(edit);
            return;
        }
        // The three kinds of field have slots of the same names, so one call by name serves them
        // all. Any command other than cut and copy ends as "selectAll"; a further command would
        // need a branch of its own.
        const char* slot = command == ViewCmd::CmdCut    ? "cut"
                           : command == ViewCmd::CmdCopy ? "copy"
                                                         : "selectAll";
        QMetaObject::invokeMethod(edit, slot);
        return;
    }
    // Only page commands wait for a running operation; typing fields were served above.
    if (!Busy())
        w_.RunPageCommand(command);
}

// Hints of back and forward: the element one step away, as plain text.
void TMainCommands::UpdateHints()
{
    auto hint = [this](QAction* action, bool back) {
        QString text;
        if (w_.history_) {
            // The false asks for the neighbouring element without going there, unlike the true
            // that the back and forward actions pass.
            auto item = back ? w_.history_->GoBack(1, false) : w_.history_->GoForward(1, false);
            if (auto element = query<IElement>(item))
                text = QString(back ? QStringLiteral("返回 %1") : QStringLiteral("向前 %1")).arg(element->GetCaption());
        }
        // With no element on that side the hint falls back to the action's own caption. The status
        // tip is then empty, since it is made from `text` alone.
        action->setToolTip(text.isEmpty() ? action->text() : PlainTip(w_.font(), text));
        action->setStatusTip(QFontMetrics(w_.font()).elidedText(text, Qt::ElideRight, LongestCaptionWidth));
    };
    hint(A("acprior"), true);
    hint(A("AcNext"), false);
}

// ---- Quick search -------------------------------------------------------------

QLineEdit* TMainCommands::BuildSearchBox(QWidget* bar, QToolBar* toolBar)
{
    searchBar_ = bar;
    toolBar_ = toolBar;
    searchBox_ = new QLineEdit(bar);
    searchBox_->setObjectName(QStringLiteral("ESearchWord"));
    searchBox_->setPlaceholderText(QStringLiteral("快速搜索"));
    connect(searchBox_, &QLineEdit::returnPressed, this, [this]() { QuickSearch(); });
    searchMenu_ = new QMenu(searchBox_);
    searchMenu_->setObjectName(QStringLiteral("ppmSearch"));
    connect(searchMenu_, &QMenu::aboutToShow, this, [this]() {
        // The entries come from the bound book and are made anew at each opening; without a book
        // the menu stays empty. Picking an entry may call QuickSearch at once.
        searchMenu_->clear();
        GuardedRun(lcShell(), [&] {
            if (w_.accountBook_)
                w_.accountBook_->BuildSearchMenu(*searchMenu_, [this]() { QuickSearch(); });
        });
    });
    auto* drop = searchBox_->addAction(searchBox_->style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("SearchMenuButton"));
    connect(drop, &QAction::triggered, this, [this]() {
        // The menu opens at the lower left corner of the box, like the list of a combo box.
        searchMenu_->popup(searchBox_->mapToGlobal(QPoint(0, searchBox_->height())));
    });
    // Both widgets are watched because the box's width depends on the bar's size and on where the
    // tool bar ends.
    bar->installEventFilter(this);
    toolBar->installEventFilter(this);
    return searchBox_;
}

bool TMainCommands::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == searchBar_ || watched == toolBar_)
        && (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show))
        PlaceSearchBox();
    // The event is only observed here and goes on to its widget.
    return QObject::eventFilter(watched, event);
}

// Top: centred on the bar, at least 1; width: at most 210 and 8 less than
// the room right of the tool bar; 6 pixels from the bar's right edge.
void TMainCommands::PlaceSearchBox()
{
    if (!searchBox_ || !searchBar_ || !toolBar_)
        return;
    const int barHeight = searchBar_->height();
    const int boxHeight = searchBox_->sizeHint().height();
    // For a bar 40 high and a box 24 high this gives (40 - 24 - 2) / 2 = 7; in a bar lower than
    // the box the 1 holds.
    const int top = std::max((barHeight - boxHeight - 2) / 2, 1);
    // QRect::right() is the last pixel inside, hence the 1. With a bar 800 wide and a tool bar
    // ending at pixel 599, the room is 200, the width 192 and the left edge 800 - 192 - 6 = 602.
    const int room = searchBar_->width() - (toolBar_->geometry().right() + 1);
    const int width = std::min(210, room - 8);
    // Below 40 pixels the box is hidden. The next resize or move works the width out again and
    // brings it back when there is room.
    searchBox_->setVisible(width >= 40);
    if (width < 40)
        return;
    searchBox_->setGeometry(searchBar_->width() - width - 6, top, width, boxHeight);
    searchBox_->raise();
}

void TMainCommands::QuickSearch()
{
    GuardedRun(lcShell(), [&] {
        // A reference of its own keeps the book alive for the whole search, even if the window
        // lets go of it meanwhile.
        auto book = w_.accountBook_;
        auto program = GetProgram();
        if (!book || !searchBox_ || !program)
            return;
        // The search caption can differ from one search to the next, so hint and placeholder are
        // renewed each time, before the text is tested. They are thus right even when the box is
        // empty.
        const QString hint = QStringLiteral("快速搜索: ") + book->GetSearchCaption();
        searchBox_->setToolTip(PlainTip(searchBox_->font(), hint));
        searchBox_->setPlaceholderText(hint);
        const QString text = searchBox_->text();
        // Trimming serves the test only; the book gets the text as typed.
        if (text.trimmed().isEmpty()) {
            program->ShowControlBalloon(searchBox_, QStringLiteral("必录项"), QStringLiteral("请输入搜索索引文字"));
            return;
        }
        if (IsSearchWordTooLong(text)) {
            program->ShowControlBalloon(searchBox_, QStringLiteral("搜索文字太长"), SearchWordTooLongText());
            return;
        }
        Ref<IInterface> result;
        const HResult found = book->SearchElements(text, w_.intf_->GetProgressCallback(), result);
        // Only E_NOTIMPL gets a message of its own here. After any other code the result object
        // decides: one that is a view element is shown through the history, and anything else
        // changes nothing.
        if (found == E_NOTIMPL) {
            program->ShowControlBalloon(searchBox_, QStringLiteral("快速搜索"), QStringLiteral("本帐套尚不支持快速搜索"));
            return;
        }
        if (query<IViewElement>(result) && w_.history_)
            w_.history_->Add(result);
    });
}

#include "moc_MainCommands.cpp"

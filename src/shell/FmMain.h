// The one application window: opens an account book at start-up, logs the
// user in through the program object, binds the book (idle tasks, task
// bars, history, tools menu, home page) and shows every element the user
// opens on a page of its view notebook. It is the progress sink of the
// program while it is the main window: the status bar shows running tasks
// (shell/MainProgress.h, shell/MainStatusBar.h), which the "停止" action
// stops. Elements and pages reach it through its interfaces
// (shell/FmMainIntf.h).
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/AccountBookElement.h"
#include "core/BarList.h"
#include "core/History.h"
#include "core/KeptRows.h"
#include "core/ViewWindow.h"
#include "data/DataConn.h"
#include "shell/MainProgress.h"
#include "shell/SmartBar.h"
#include "shell/ViewPage.h"

class QAction;
class QLineEdit;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class QToolButton;
class TCommandBar;
class TOverflowBar;
class TFmMainIntf;
class TMainCommands;
class TMainPrinting;
class TMainStatusBar;

// The task panel at the left of the main window.
class ITaskPanel : public virtual IInterface {
public:
    virtual void RefreshActiveTaskBar() = 0;
    virtual void SaveState() = 0;
    virtual void LoadState() = 0;
    virtual void SetTaskBars(const Ref<IBarList>& bars) = 0;
    virtual int GetActiveIndex() = 0;
    virtual void SetActiveIndex(int index) = 0;
};

// The element path opened as the home page while the user has chosen none:
// the navigator root of the book.
inline const QString DefaultHomePath = QStringLiteral("{A9591F87-BA0C-4079-8BF7-F3AA60981B84}");

struct TPageCacheEntry {
    int Kind = 0;
    Ref<IViewPage> Page;
};

class TFmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFmMain(QWidget* parent = nullptr);
    ~TFmMain() override;

    // The window's interfaces (IAccountBookWindow, IViewWindow,
    // IProgressTaskCallback, ITaskPanel, IDataConnSink); they answer for the
    // window as long as it exists.
    Ref<IAccountBookWindow> Intf() const;

    // Placement saved by the last close, kept inside the screen.
    void RestoreWindowState();
    // `placement` made no larger than `screen` and moved inside it.
    static QRect FitIntoScreen(const QRect& placement, const QRect& screen);
    // Start-up: queues the opening of the book that the command line names
    // (the arguments after the program), or else the last one.
    void PostStartUp(const QStringList& arguments);
    void HandleStartUp(const QStringList& arguments);
    // The locator of the start-up: the first argument (a locator, or a file
    // that is opened as a book), or the default locator of the options.
    QString StartUpLocator(const QStringList& arguments) const;
    void OpenAccountBookLink(const QString& locator);

    // Binding: 0 bound, 1 not bound.
    HResult SetAccountBook(const Ref<IInterface>& book);
    void CloseAccountBook();
    Ref<IOrvikAccountBookElement> AccountBook() const { return accountBook_; }

    // Showing and navigation.
    Ref<IRoute> History() const { return history_; }
    // The row in focus in the window's lists (TFocusRoute), kept up to date
    // by the window's idle task.
    Ref<IRoute> FocusElements() const { return focusElements_; }
    void ShowCurrentElement();
    // 0 when something was opened or run, 1 otherwise.
    HResult OpenElement(const Ref<IInterface>& element);
    HResult OpenBarTarget(const Ref<IInterface>& element);
    void RefreshView();
    void OpenHomePage();
    Ref<IViewPage> FindOrCreateViewPage(int kind);
    void ShowPage(const Ref<IViewPage>& page);
    Ref<IViewPage> GetCurrentPage() const;
    const std::vector<TPageCacheEntry>& PageCache() const { return pageCache_; }
    QStackedWidget* ViewNotebook() const { return NbView; }

    // The element the window's commands work on: the focused row of a list
    // page, else the shown element.
    Ref<IInterface> SelectedElement() const;

    // Status bar.
    void SetMessageText(const QString& text);
    void SetStatusText(const QString& text);
    QString MessageText() const { return messageText_; }
    QString StatusText() const { return statusText_; }
    // What panel 1 shows: the user (or "未登录") and "失去服务器连接".
    QString UserPanelText() const;
    void ConnectionChanged(bool lost);
    // A data connection's report: 1 reports errors of a command; the link is
    // lost when the book's connection raised its error flag. After a write
    // the element refresh task steps at the next idle moment.
    void ConnectionStatusChanged(std::uint8_t status);
    bool IsConnectionLost() const { return ConnectionLost; }
    void RepaintStatusBar();

    // Progress: the tasks the window's sink reports, shown on panel 0.
    TMainProgress& Progress() { return progress_; }
    const TMainProgress& Progress() const { return progress_; }
    bool IsBusy() const { return progress_.IsBusy(); }
    int TaskDepth() const { return progress_.Depth(); }
    QString ProgressPanelText(int* thousandths = nullptr) const { return progress_.PanelText(thousandths); }

    // Task panel.
    void RefreshActiveTaskBar();
    void SaveTaskPanelState();
    void LoadTaskPanelState();
    void SetTaskBars(const Ref<IBarList>& bars);
    int GetActiveIndex() const { return ActiveTaskBar; }
    void SetActiveIndex(int index);
    QTabWidget* TaskTabs() const { return ETabs; }
    // The task panel shrinks to its tabs (turned upright) and comes back at
    // the width it had.
    void CollapseTaskPanel();
    void ExpandTaskPanel();
    bool IsTaskPanelCollapsed() const { return collapsed_; }

    QAction* Action(const QString& objectName) const;
    QMenu* ToolsMenu() const;
    // The commands: actions, menus, command bar and quick search
    // (shell/MainCommands.h).
    TMainCommands& Commands() const { return *commands_; }
    TCommandBar* CommandBar() const;
    TOverflowBar* ViewBar() const { return viewBar_; }
    QLineEdit* SearchBox() const { return ESearchWord; }
    // Searches the text of the search box through the book.
    void QuickSearch();
    // The path becomes the user's home page.
    void SetHomePage(const QString& path);
    // The book's relation diagram of the element is opened.
    void ShowClueView(const Ref<IInterface>& element);
    // The print commands and the page "Preview" (shell/MainPrinting.h).
    TMainPrinting* Printing() const { return printing_; }
    // The balloon position of ShowHint, in screen coordinates.
    QPoint HintPoint() const;
    void ShowHint(const QString& title, const QString& text, int iconKind);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The window is built area by area: the tool bar with its menus and the
    // quick search, the task panel's tabs, the view area, the status bar.
    friend class TMainCommands;
    void BuildUi();
    QWidget* BuildToolBar(QWidget* parent);
    QWidget* BuildTaskTabs(QWidget* parent);
    QWidget* BuildViewArea(QWidget* parent);
    void BuildStatusBar();
    TMainProgress::TEvents ProgressEvents();
    // False when the account was not logged in (it went since its password
    // was checked); the book is then half bound, for CloseAccountBook.
    bool BindAccountBook(IProgram& program, const Ref<IOrvikAccountBookElement>& orvik,
                         const Ref<IAccountElement>& account);
    void UpdateActions();
    void AcCurrentChanged();
    void RepaintMessagePanel();
    void StatusDoubleClicked(int panel);
    // The business-date dialog; a new date shows the shown page again.
    void ChangeBusinessDate();
    void RunPageCommand(const QUuid& command);
    // The menu of "上下文命令": the shown element's commands for its page, then its view styles.
    // "上下文命令": the shown card's commands, or the shown list's and then,
    // in "当前行", those of its selected row (AddRowCommands).
    void FillContextCommands(QMenu& menu);
    // The own menu of the row the list page shows selected (or focused,
    // when none is), as a right click on its picture opens it; nothing for
    // several rows or a row without a menu.
    void AddRowCommands(QMenu& menu);
    void AddViewStyles(QMenu& menu, const Ref<IInterface>& current);
    void UpdateCaption();

    Ref<TFmMainIntf> intf_;
    Ref<IOrvikAccountBookElement> accountBook_;
    Ref<IRoute> history_;
    Ref<IRoute> focusElements_;
    // The lists of the pages shown last keep their rows; those left further
    // back let them go.
    TKeptRows keptRows_;
    std::vector<TPageCacheEntry> pageCache_;
    Ref<IViewPageFactory> PageFactory;
    Ref<IBarList> TaskBars;
    int ActiveTaskBar = 0;
    int TaskPanelWidth = 260;
    bool ConnectionLost = false;
    // The book connection's write count at its last report.
    std::uint64_t writesSeen_ = 0;
    bool collapsed_ = false;
    QToolButton* tabsClose_ = nullptr;
    Ref<IInterface> ElementRefreshTask;
    Ref<IInterface> FocusRefreshTask;

    TMainProgress progress_;
    QString messageText_;
    QString statusText_;

    // Layout.
    QStackedWidget* NbGlob = nullptr;
    QToolBar* Tbarmenu = nullptr;
    QLineEdit* ESearchWord = nullptr;
    QTabWidget* ETabs = nullptr;
    QSplitter* Splitetleft = nullptr;
    QWidget* pnlViewBar = nullptr;
    // The command bar and the smart bar, giving way to a narrow window.
    TOverflowBar* viewBar_ = nullptr;
    QToolButton* btnContext = nullptr;
    // The navigation items of the shown element, beside the context commands.
    std::unique_ptr<TSmartBar> smartBar_;
    QStackedWidget* NbView = nullptr;
    TMainStatusBar* statusBar_ = nullptr;
    TMainPrinting* printing_ = nullptr;
    std::unique_ptr<TMainCommands> commands_;
};

// The one application window: opens an account book at start-up, logs the
// user in through the program object, binds the book (idle tasks, task
// bars, history, tools menu, home page) and shows every element the user
// opens on a page of its view notebook. It is the progress sink of the
// program while it is the main window: the status bar shows running tasks,
// which the "停止" action stops.
#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

#include "core/AccountBookElement.h"
#include "core/BarList.h"
#include "core/History.h"
#include "core/ViewWindow.h"
#include "data/DataConn.h"
#include "shell/ViewPage.h"

class QAction;
class QLineEdit;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class QToolButton;
class TStatusPanel;
class TFmMainIntf;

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

// Makes the task bars for a window and a logged-in book, when the book
// itself offers none.
using TTaskBarListFactory =
    std::function<Ref<IBarList>(const Ref<IAccountBookWindow>& window, const Ref<IOrvikAccountBookElement>& book)>;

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

    // The application's font becomes a font with Chinese glyphs ("WenQuanYi
    // Micro Hei" when it is installed) unless it has them already.
    static void UseChineseFont();

    // Placement saved by the last close.
    void RestoreWindowState();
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

    // Status bar.
    void SetMessageText(const QString& text);
    void SetStatusText(const QString& text);
    QString MessageText() const { return messageText_; }
    QString StatusText() const { return statusText_; }
    // What panel 1 shows: the user (or "未登录") and "失去服务器连接".
    QString UserPanelText() const;
    void ConnectionChanged(bool lost);
    bool IsConnectionLost() const { return connectionLost_; }
    void RepaintStatusBar();

    // Progress.
    int BeginTask(const QString& caption);
    int SetProgress(unsigned position, unsigned total, const QString& text);
    int StepProgress(int index, const QString& text);
    int SetCaption(const QString& text);
    bool IsStopped() const { return stopRequested_; }
    void EndTask();
    void Stop();
    bool IsBusy() const { return busy_; }
    int TaskDepth() const { return taskDepth_; }
    QString TaskPath() const { return taskCaptions_.join(QLatin1Char('|')); }
    QString TaskText() const { return taskText_; }
    // The text drawn on panel 0 while a task runs, and the bar's fill in
    // thousandths (-1 for the moving block).
    QString ProgressPanelText(int* thousandths = nullptr) const;

    // Task panel.
    void RefreshActiveTaskBar();
    void SaveTaskPanelState();
    void LoadTaskPanelState();
    void SetTaskBars(const Ref<IBarList>& bars);
    int GetActiveIndex() const { return activeTaskBar_; }
    void SetActiveIndex(int index);
    QTabWidget* TaskTabs() const { return ETabs; }
    // The task panel shrinks to its tabs (turned upright) and comes back at
    // the width it had.
    void CollapseTaskPanel();
    void ExpandTaskPanel();
    bool IsTaskPanelCollapsed() const { return collapsed_; }

    static void SetTaskBarListFactory(TTaskBarListFactory factory);

    QAction* Action(const QString& objectName) const;
    QMenu* ToolsMenu() const { return toolsMenu_; }
    // The balloon position of ShowHint, in screen coordinates.
    QPoint HintPoint() const;
    void ShowHint(const QString& title, const QString& text, int iconKind);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildUi();
    void BuildActions();
    void UpdateActions();
    void CurrentChanged();
    void PaintMessagePanel(QPainter& painter, const QRect& rect);
    void PaintUserPanel(QPainter& painter, const QRect& rect);
    void PaintFitPanel(QPainter& painter, const QRect& rect);
    void PaintDatePanel(QPainter& painter, const QRect& rect);
    void DrawProgressBar(const QRect& rect, int thousandths, const QString& text);
    void DrawMarquee(const QRect& rect, const QString& text);
    void RepaintMessagePanel();
    void StatusDoubleClicked(int panel);
    void RunPageCommand(const QUuid& command);
    void FillHistoryMenu(QMenu* menu, bool back);
    void UpdateCaption();

    Ref<TFmMainIntf> intf_;
    Ref<IOrvikAccountBookElement> accountBook_;
    Ref<IRoute> history_;
    Ref<IRoute> focusElements_;
    std::vector<TPageCacheEntry> pageCache_;
    Ref<IViewPageFactory> pageFactory_;
    Ref<IBarList> taskBars_;
    int activeTaskBar_ = 0;
    int taskPanelWidth_ = 260;
    bool connectionLost_ = false;
    bool collapsed_ = false;
    QToolButton* tabsClose_ = nullptr;
    Ref<IInterface> elementRefreshTask_;
    Ref<IInterface> focusRefreshTask_;

    // Progress state.
    std::atomic<int> taskDepth_{0};
    QStringList taskCaptions_;
    bool busy_ = false;
    bool stopRequested_ = true;
    int position_ = 0;
    int total_ = -2;
    QString taskText_;
    int marqueePhase_ = 0;
    quint32 marqueeTick_ = 0;
    QPixmap panelBitmap_;
    QString messageText_;
    QString statusText_;

    // Layout.
    QStackedWidget* NbGlob = nullptr;
    QToolBar* Tbarmenu = nullptr;
    QLineEdit* ESearchWord = nullptr;
    QTabWidget* ETabs = nullptr;
    QSplitter* Splitetleft = nullptr;
    QWidget* pnlViewBar = nullptr;
    QToolButton* btnContext = nullptr;
    QStackedWidget* NbView = nullptr;
    TStatusPanel* panels_[5] = {};
    QMenu* toolsMenu_ = nullptr;
    QAction* toolsMenuAction_ = nullptr;
    std::vector<std::unique_ptr<QAction>> historyItems_;
};

// The commands of the main window: its actions (with their shortcuts), the
// menu tree whose top entries drop down from the tool bar, the command bar
// above the view, the routing of the edit commands to the focused edit box
// or the shown page, and the quick search box with its menu of search ways.
// Whether a command may run is worked out in one pass whenever the shown
// element, the focus or the running tasks change; commands that work on the
// shown list stay grey while a task (a list still loading) runs.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QToolBar>
#include <QPointer>
#include <QUuid>
#include <functional>
#include <memory>
#include <vector>

#include "core/CoreInterfaces.h"

class QAction;
class QFont;
class QMenu;
class QWidget;
class TCommandBar;
class TFmMain;
class ICmdTarget;

class TMainCommands : public QObject {
    Q_OBJECT
public:
    explicit TMainCommands(TFmMain& window);
    ~TMainCommands() override;

    // Opens what the help and tool commands name outside the program: web
    // addresses, mail links, local files, and "calc" for the calculator.
    // False when nothing could open it.
    using TShellOpener = std::function<bool(const QString& target)>;
    static void SetShellOpener(TShellOpener opener);
    // An element's text as a hint: plain (markup shows as typed) and cut
    // short with "…" when it would be wider than a hint should be.
    static QString PlainTip(const QFont& font, const QString& text);

    // The actions, children of the window (their shortcuts work wherever
    // the focus is in the window).
    void BuildActions();
    // Back, forward, refresh, stop, then one drop-down button per menu.
    void BuildToolBar(QToolBar* bar);
    // The quick search box on the tool bar's panel, kept at its right edge.
    QLineEdit* BuildSearchBox(QWidget* bar, QToolBar* toolBar);
    // The command bar's picture in `parent`.
    QWidget* BuildCommandBar(QWidget* parent);
    // The book's tools ("帐套实用工具(&D)").
    QMenu* ToolsMenu() const { return toolsMenu_; }
    QAction* ToolsMenuAction() const { return toolsMenuAction_; }
    // The top entries of the menu tree, in order.
    const std::vector<QMenu*>& Menus() const { return menus_; }
    TCommandBar* CommandBar() const { return commandBar_.get(); }
    QLineEdit* SearchBox() const { return searchBox_; }
    QMenu* SearchMenu() const { return searchMenu_; }

    // Enabled states from the bound book, the shown element and page, the
    // focus and the running tasks; the command bar repaints what changed.
    void Update();
    // Searches the text of the box through the book (Enter in the box and
    // every item of its menu).
    void QuickSearch();
    // The smart bar is wanted ("智能导航" checked).
    bool SmartBarWanted() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TState;
    QAction* Make(const char* name, const QString& caption, std::function<void()> run);
    void BuildFileActions();
    void BuildEditActions();
    void BuildViewActions();
    void BuildToolActions();
    void BuildHelpActions();
    void BuildMenus();
    QMenu* AddMenu(const QString& caption, const char* name, const QList<QAction*>& actions);
    void FillHistoryMenu(QMenu* menu, bool back);
    void UpdateEditActions();
    void UpdateHints();
    void PlaceSearchBox();
    // The focused edit box, when the focus is in one.
    QWidget* FocusedEdit() const;
    void RunEdit(const QUuid& command);
    // AcBatchRun: the batch operation of every selected row of the shown list that offers one.
    void RunBatch();
    void ShellOpen(const QString& target);
    // The shown list is still loading: commands on it wait.
    bool Busy() const;
    QAction* A(const char* name) const;

    TFmMain& w_;
    std::unique_ptr<TState> state_;
    std::vector<QMenu*> menus_;
    QMenu* toolsMenu_ = nullptr;
    QAction* toolsMenuAction_ = nullptr;
    std::unique_ptr<TCommandBar> commandBar_;
    QPointer<QLineEdit> searchBox_;
    QMenu* searchMenu_ = nullptr;
    QPointer<QWidget> searchBar_;
    QPointer<QToolBar> toolBar_;
    QPointer<QWidget> lastFocus_;
    std::vector<std::unique_ptr<QAction>> historyItems_;
};

// The select window: the user picks one or several elements of a source (a
// collection or a folder) shown in the cell view, with quick search, filter,
// stepping into sub-collections and back, and looking at linked lists. It is
// a view window (pages and elements can navigate in it) and a progress sink
// (reads, sorts and filters report into its status bar and can be stopped).
#pragma once

#include <QDialog>
#include <QPointer>

#include "core/History.h"
#include "core/ImageListManager.h"
#include "core/Program.h"
#include "core/ViewWindow.h"
#include "grid/CellView.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class QToolButton;

class TFmSelect : public QDialog {
    Q_OBJECT
public:
    explicit TFmSelect(QWidget* parent = nullptr);
    ~TFmSelect() override;

    // Keeps the program and binds the list to the window.
    void SetProgram(const Ref<IProgram>& program);
    Ref<IProgram> Program() const { return program_; }
    void SetMultiSelect(bool multi);
    // The manager that registers folder pictures; taken from the program
    // when it answers one.
    void SetImageListManager(const Ref<IImageListManager>& manager);
    // Registers the pictures of the source and of every folder below it and
    // keeps the source as the first shown one (for "过滤").
    void ShowCollection(const Ref<IInterface>& source, const Ref<IProgressTaskCallback>& progress);
    // Adds an element to the current history, which shows it.
    void AddToCurrent(const Ref<IInterface>& element);
    // An element a page opens: a list joins the current history; anything
    // else is not shown here.
    void OpenElement(const Ref<IInterface>& element);
    // Reads the shown element again and shows it.
    void RefreshView();
    // Puts the word into the search box without searching.
    void SetSearchWord(const QString& word);
    // The elements of all selected rows, in list order; null when none.
    Ref<IInterfaceList> GetSelectedElements();
    Ref<IInterface> GetFocusedElement();
    // Shows a list of found elements as a filter result.
    void ApplyFilter(const Ref<IInterfaceList>& list);
    // "选择": step into a sub-collection, refuse disabled elements, or accept.
    void Choose();
    // The drop-down menus of "向前" and "向后": the earlier or later entries
    // of the current history.
    QMenu* PriorMenu() const { return priorMenu_; }
    QMenu* NextMenu() const { return nextMenu_; }
    void FillHistoryMenu(bool back);
    // "图释": shows the focused element's legend picture behind the list.
    void ViewLegend();
    QAction* LegendAction() const { return AcViewImg; }
    // "向前", "向后", "返回 ".
    void Prior();
    void Next();
    void BackToSelectMode();
    // Searches the search box's text: selects the first matching row.
    void SearchRows(const QString& text);
    // Filters the current select-mode element by the search text.
    void FilterBySearchText();
    // Opens a linked list (view mode).
    void ViewLinked(const Ref<IInterface>& element);

    Ref<IRoute> CurrentRoute();
    Ref<IInterface> CurrentElement();
    void ShowCurrentElement();
    int Mode() const { return mode_; }
    bool IsFiltering() const { return filtering_; }
    TCellView* List() const { return LView; }
    QLineEdit* SearchBox() const { return ESearchWord; }
    QString StatusPanelText() const;
    // The position of the running task (steps and captions count it up).
    int ProgressPosition() const;
    Ref<IViewWindow> Window();
    Ref<IProgressTaskCallback> Progress();

    // Progress state (the window's progress sink).
    void BeginTask(const QString& caption);
    void SetProgress(int position, int maximum, const QString& text);
    // A new step without a known total: one position further.
    void SetCaption(const QString& text);
    void EndTask();
    bool IsStopped() const { return stopped_; }
    void SetMessageText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window is built area by area: tool bar, list, status bar; then
    // the commands are connected.
    QWidget* BuildToolBar();
    QWidget* BuildList();
    QWidget* BuildStatusBar();
    void ConnectCommands();
    void FilterFirstSource();
    void FillOperationMenu();
    void ClickCell(int column, int row);
    void UpdateActions();
    bool IsDisabled(const Ref<IInterface>& element);

    TCellView* LView;
    QToolBar* Tbarmenu;
    QLineEdit* ESearchWord;
    QLabel* panel0_;
    QAction* acSelect;
    QAction* acCancel;
    QAction* acPrior;
    QAction* acNext;
    QAction* acStop;
    QAction* acSelectAll;
    QAction* acFilter;
    QAction* acOperate;
    QAction* AcToSelectModel;
    QAction* AcViewImg;
    QMenu* priorMenu_;
    QMenu* nextMenu_;
    QMenu* operateMenu_;
    QToolButton* firstButton_;
    TRouteMenuItems historyItems_;
    Ref<IImageListManager> images_;

    Ref<IProgram> program_;
    Ref<IInterface> intf_;
    Ref<THistory> selectRoute_, viewRoute_, filterRoute_, forwardRoute_;
    Ref<IInterface> firstSource_;
    int mode_ = 0;
    bool filtering_ = false;
    bool stopped_ = false;
    QStringList captions_;
    QString statusText_;
};

// The window of the program object's pickers over a source the program has
// already searched and brought up to date: the word in the search box, the
// elements found by it shown as the filter result. 0 chosen, 1 cancelled.
HResult RunSelectWindow(const Ref<IProgram>& program, const Ref<IInterface>& source, const QString& word,
                        const Ref<IInterfaceList>& found, bool multi, Ref<IInterfaceList>& elements);
// Registers the select window as the program object's picker, with the
// rule that a user picks only from what he may see (TViewRight), and the
// year dialog as the one the lists' year queries ask with.
void RegisterSelectWindow();

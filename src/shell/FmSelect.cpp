/*
 * Lets the user pick rows from a list in a modal dialog and hands them back through
 * RunSelectWindow. Three routes hold what can be shown: the lists to select from, linked lists
 * being viewed, and filter results; mode_ and filtering_ decide which one is current. A change in
 * a route leads to ShowCurrentElement, which puts the current cell set into the list, so both
 * flags have to be right before a route is touched. The window is also the progress sink for the
 * work it starts, with nested tasks kept in captions_ and painted on the status panel.
 */
#include "shell/FmSelect.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/ActionEvent.h"
#include "core/BaseElement.h"
#include "core/FocusRoute.h"
#include "core/FormAdapter.h"
#include "core/InterfaceList.h"
#include "core/ListItemCollection.h"
#include "data/ViewRight.h"
#include "shell/LegendAble.h"
#include "shell/ProgressPump.h"
#include "shell/SelectYearWithViewType.h"
#include "shell/ShellLog.h"

namespace {

// Status panel 0: while a task runs it paints the progress under its text,
// a bar of the done share when the total is known, else a moving block.
class TFmSelectProgressPanel : public QLabel {
public:
    using QLabel::QLabel;
    bool running = false;
    int position = 0;
    // Zero or less means the total is unknown; BarExtent then shows the moving block instead of a
    // share.
    int maximum = 0;
    QElapsedTimer started;

    // The filled part of the panel: [left, left + width).
    QPair<int, int> BarExtent() const
    {
        // With a known total the position is clamped first, so a count beyond the maximum cannot
        // paint outside the panel. The product is taken in 64 bits. Width 300 at 25 of 200 gives
        // 300 * 25 / 200 = 37 pixels.
        const int w = width();
        if (maximum > 0)
            return {0, int(qint64(w) * qBound(0, position, maximum) / maximum)};
        // The block is a third of the panel, at most 120 pixels, and crosses it once in 4 seconds
        // (1000 steps of 4 ms), then starts again at the left. With width 600 after 2000 ms the
        // fraction is 0.5 and the block begins at (600 - 120) * 0.5 = 240.
        const int block = qMin(w / 3, 120);
        const qint64 elapsed = started.isValid() ? started.elapsed() : 0;
        const double fraction = double((elapsed / 4) % 1000) / 1000.0;
        return {int((w - block) * fraction), block};
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!running) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        const auto [left, barWidth] = BarExtent();
        if (barWidth > 0) {
            QLinearGradient fill(0, 0, 0, height());
            fill.setColorAt(0, QColor(221, 238, 255));
            fill.setColorAt(1, QColor(94, 174, 255));
            painter.fillRect(QRect(left, 1, barWidth, height() - 2), fill);
        }
        painter.setPen(palette().windowText().color());
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
};

// The window as elements and pages see it.
class TFmSelectIntf : public TFormAdapter<TFmSelect>,
                      public virtual IViewWindow,
                      public virtual IProgressTaskCallback {
public:
    using TFormAdapter<TFmSelect>::TFormAdapter;

    Ref<IRoute> GetCurrent() override { return Forward(&TFmSelect::CurrentRoute); }
    // The adapter holds this route itself. It is not one of the window's three routes, so "向前" and
    // "向后" do not move it.
    Ref<IRoute> GetForward() override { return forward_; }
    void RefreshView() override { Forward(&TFmSelect::RefreshView); }
    void ShowCurrentElement() override { Forward(&TFmSelect::ShowCurrentElement); }
    void OpenElement(const Ref<IInterface>& element) override { Forward(&TFmSelect::OpenElement, element); }
    Ref<IProgram> GetProgram() override { return Forward(&TFmSelect::Program); }
    Ref<IProgressTaskCallback> GetProgressCallback() override { return Forward(&TFmSelect::Progress); }
    void SetMessageText(const QString& text) override { Forward(&TFmSelect::SetMessageText, text); }
    // There is a single status panel and it belongs to messages and progress, so a status text is
    // dropped.
    void SetStatusText(const QString&) override {}
    QWidget* GetForm() override { return Form(); }

    int BeginTask(const QString& text) override
    {
        Forward(&TFmSelect::BeginTask, text);
        return 0;
    }
    int SetProgress(unsigned position, unsigned max, const QString& text) override
    {
        Forward(&TFmSelect::SetProgress, int(position), int(max), text);
        return 0;
    }
    // The total of -1 tells TFmSelect::SetProgress that only a running count is known: it prints
    // the index after the text, without a percentage.
    int StepProgress(int index, const QString& text) override
    {
        Forward(&TFmSelect::SetProgress, index, -1, text);
        return 0;
    }
    int SetCaption(const QString& text) override
    {
        Forward(&TFmSelect::SetCaption, text);
        return 0;
    }
    bool IsStopped() override { return Forward(&TFmSelect::IsStopped); }
    void EndTask() override { Forward(&TFmSelect::EndTask); }

private:
    Ref<IRoute> forward_ = std::make_shared<TFocusRoute>();
};

}  // namespace

TFmSelect::TFmSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FmSelect"));
    setWindowTitle(QStringLiteral("选择"));
    resize(620, 460);
    intf_ = std::make_shared<TFmSelectIntf>(this);
    selectRoute_ = std::make_shared<THistory>();
    viewRoute_ = std::make_shared<THistory>();
    filterRoute_ = std::make_shared<THistory>();
    // The handlers capture the window, so the destructor has to take them out again. Navigation
    // code needs no explicit redraw after adding to a route or stepping in it.
    for (const auto& route : {selectRoute_, viewRoute_, filterRoute_})
        route->SetOnChange([this](IRoute*) { ShowCurrentElement(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BuildToolBar());
    layout->addWidget(BuildList(), 1);
    layout->addWidget(BuildStatusBar());
    ConnectCommands();
    // Letters and digits typed anywhere in the window go to the search box.
    installEventFilter(this);
    // Only widgets that exist now are found, so this has to follow the three Build calls. A child
    // widget created later would not pass its typing on to the search box.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    UpdateActions();
}

// The tool bar: "选择" (or "返回 "), "取消", "向前"/"向后" with their
// history menus, "停止", "操作" with "过滤" and the shown list's commands,
// and the quick search box. "全选" and "图释" are commands without a button.
QWidget* TFmSelect::BuildToolBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PlBar"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(2, 1, 6, 1);
    Tbarmenu = new QToolBar(bar);
    Tbarmenu->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The first button is "选择", or "返回 " while a linked list is viewed.
    acSelect = new QAction(QStringLiteral("选择"), this);
    // Shares the first button with acSelect; UpdateActions swaps the button's default action when
    // mode_ changes, so both actions live as long as the window.
    AcToSelectModel = new QAction(QStringLiteral("返回 "), this);
    firstButton_ = new QToolButton(Tbarmenu);
    firstButton_->setDefaultAction(acSelect);
    Tbarmenu->addWidget(firstButton_);
    acCancel = Tbarmenu->addAction(QStringLiteral("取消"));
    // As a shortcut, Escape goes through this action and closes with result 2, instead of the
    // plain reject of QDialog, which gives 0. RunSelectWindow treats both as no choice.
    acCancel->setShortcut(Qt::Key_Escape);
    Tbarmenu->addSeparator();
    acPrior = Tbarmenu->addAction(QStringLiteral("向前"));
    acPrior->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    acNext = Tbarmenu->addAction(QStringLiteral("向后"));
    acNext->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    acStop = Tbarmenu->addAction(QStringLiteral("停止"));
    Tbarmenu->addSeparator();
    acOperate = Tbarmenu->addAction(QStringLiteral("操作"));
    acSelectAll = new QAction(QStringLiteral("全选"), this);
    acSelectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    // The action has no button, and a shortcut works only for an action that was added to a
    // widget, so it is added to the window itself.
    addAction(acSelectAll);
    acFilter = new QAction(QStringLiteral("过滤"), this);
    AcViewImg = new QAction(QStringLiteral("图释"), this);
    addAction(AcViewImg);
    priorMenu_ = new QMenu(this);
    nextMenu_ = new QMenu(this);
    operateMenu_ = new QMenu(this);
    acPrior->setMenu(priorMenu_);
    acNext->setMenu(nextMenu_);
    acOperate->setMenu(operateMenu_);
    if (auto* button = qobject_cast<QToolButton*>(Tbarmenu->widgetForAction(acOperate)))
        button->setPopupMode(QToolButton::InstantPopup);
    // A click on the button steps once, while its arrow opens the history menu. "操作" above has no
    // step of its own, so the whole button opens its menu.
    for (QAction* a : {acPrior, acNext})
        if (auto* button = qobject_cast<QToolButton*>(Tbarmenu->widgetForAction(a)))
            button->setPopupMode(QToolButton::MenuButtonPopup);
    barLayout->addWidget(Tbarmenu);
    barLayout->addStretch();
    ESearchWord = new QLineEdit(bar);
    ESearchWord->setPlaceholderText(QStringLiteral("快速搜索"));
    ESearchWord->setMaximumWidth(210);
    barLayout->addWidget(ESearchWord);
    return bar;
}

QWidget* TFmSelect::BuildList()
{
    LView = new TCellView(this);
    LView->setObjectName(QStringLiteral("LView"));
    LView->setShowGrid(false);
    return LView;
}

// Panel 0 shows messages, and the progress while a task runs.
QWidget* TFmSelect::BuildStatusBar()
{
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    // Other methods reach the progress fields by a static_cast of panel0_ to this class, without a
    // check at run time. Whatever is created here must stay of that type.
    panel0_ = new TFmSelectProgressPanel(status);
    status->addWidget(panel0_, 1);
    return status;
}

// Runs after the builders, since it uses the actions, menus and views they create. The two
// selection signals are tied to the selection model LView has now; giving the view another model
// would replace that object and UpdateActions would no longer follow the selection.
void TFmSelect::ConnectCommands()
{
    connect(priorMenu_, &QMenu::aboutToShow, this, [this] { FillHistoryMenu(true); });
    connect(nextMenu_, &QMenu::aboutToShow, this, [this] { FillHistoryMenu(false); });
    connect(acSelect, &QAction::triggered, this, [this] { Choose(); });
    connect(acCancel, &QAction::triggered, this, [this] { done(2); });
    connect(acPrior, &QAction::triggered, this, [this] { Prior(); });
    connect(acNext, &QAction::triggered, this, [this] { Next(); });
    connect(acStop, &QAction::triggered, this, [this] { stopped_ = true; });
    connect(acSelectAll, &QAction::triggered, this, [this] { LView->SelectAllRows(Progress()); });
    connect(AcToSelectModel, &QAction::triggered, this, [this] { BackToSelectMode(); });
    connect(AcViewImg, &QAction::triggered, this, [this] { ViewLegend(); });
    connect(LView->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { UpdateActions(); });
    connect(acFilter, &QAction::triggered, this, [this] { FilterFirstSource(); });
    connect(operateMenu_, &QMenu::aboutToShow, this, [this] { FillOperationMenu(); });
    connect(LView, &TCellView::RowActivated, this, [this](int) { Choose(); });
    connect(LView, &TCellView::LinkClicked, this, [this](int column, int row) { ClickCell(column, row); });
    connect(LView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateActions(); });
    // textEdited reports typing only, so a word set by SetSearchWord does not move the selection.
    // The textChanged connection below covers both cases, because "过滤" depends on the word however
    // it got there.
    connect(ESearchWord, &QLineEdit::textEdited, this, [this](const QString& text) { SearchRows(text); });
    connect(ESearchWord, &QLineEdit::textChanged, this, [this] { UpdateActions(); });
}

// "过滤": the first shown source filtered by the search text.
void TFmSelect::FilterFirstSource()
{
    GuardedRun(lcShell(), [&] {
        Ref<IInterfaceList> list;
        if (auto filter = query<IFilterAble>(firstSource_))
            if (filter->FilterByText(ESearchWord->text(), Progress(), list) == S_OK && list)
                ApplyFilter(list);
    });
}

// "操作", as it opens: "过滤", then the shown element's own commands.
void TFmSelect::FillOperationMenu()
{
    GuardedRun(lcShell(), [&] {
        // The menu is built anew at each opening because the commands depend on the shown element.
        // clear() deletes only actions the menu owns; acFilter belongs to the window and survives
        // to be added again.
        operateMenu_->clear();
        operateMenu_->addAction(acFilter);
        operateMenu_->addSeparator();
        if (auto own = query<IContextMenuAble>(CurrentElement()))
            own->AddMenuItems(*operateMenu_, InterfaceId::Of<ICellView>(), 0, 0);
    });
}

// A click over a cell's link: a linked list opens in view mode, a button
// cell runs its action.
void TFmSelect::ClickCell(int column, int row)
{
    GuardedRun(lcShell(), [&] {
        auto cellSet = LView->GetCellSet();
        // The row is checked against the present count, since the cell set may have changed since
        // the cell was painted.
        if (!cellSet || row < 0 || row >= LView->GetRowCount())
            return;
        const quint32 flags = cellSet->GetCellFlags(column, row);
        auto second = VariantToInterface(cellSet->GetCellDisplay(column, row));
        // TextLink is looked at first: a cell with both flags opens its linked list and its action
        // is not run.
        if (flags & CellBit::TextLink) {
            if (query<ICellSet>(second))
                ViewLinked(second);
        } else if (flags & CellBit::CellLink) {
            if (auto action = query<IActionEvent>(second))
                action->Execute(nullptr);
        }
    });
}

// The routes are shared objects and could outlive the window, so their handlers are emptied before
// this pointer goes stale. The list lets go of its cell set here too: as a child widget it is
// destroyed only after the members of this class.
TFmSelect::~TFmSelect()
{
    for (const auto& route : {selectRoute_, viewRoute_, filterRoute_})
        route->SetOnChange({});
    LView->SetCellSet(nullptr);
}

Ref<IViewWindow> TFmSelect::Window()
{
    return query<IViewWindow>(intf_);
}

Ref<IProgressTaskCallback> TFmSelect::Progress()
{
    return query<IProgressTaskCallback>(intf_);
}

void TFmSelect::SetProgram(const Ref<IProgram>& program)
{
    program_ = program;
    // Pictures are replaced only when the program supplies a manager; one given earlier through
    // SetImageListManager stays in use otherwise.
    if (auto images = program ? program->GetImageListManagerFor(nullptr) : nullptr)
        images_ = images;
    LView->SetImageProvider(images_);
    LView->SetViewWindow(Window());
}

void TFmSelect::SetMultiSelect(bool multi)
{
    LView->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    acSelectAll->setVisible(multi);
    acSelectAll->setEnabled(multi);
}

namespace {

// Registers the pictures of an element and of every folder below it.
void RegisterFolderImages(IImageListManager& images, const Ref<IInterface>& element, int depth)
{
    // The depth limit ends the recursion when a folder contains itself through its children. The
    // start element has depth 0, so elements down to depth 32 are registered.
    if (!element || depth > 32)
        return;
    images.RegisterImages(element);
    auto folder = query<ISimpleFolder>(element);
    auto children = folder ? folder->GetChildList() : nullptr;
    for (int i = 0, n = children ? children->Count() : 0; i < n; ++i)
        if (query<ISimpleFolder>(children->Get(i)))
            RegisterFolderImages(images, children->Get(i), depth + 1);
}

}  // namespace

// Only remembers the source, for "过滤" and its enabling, and registers its pictures. The list
// itself appears when the source is put on a route by AddToCurrent.
void TFmSelect::ShowCollection(const Ref<IInterface>& source, const Ref<IProgressTaskCallback>&)
{
    GuardedRun(lcShell(), [&] {
        firstSource_ = source;
        if (images_)
            RegisterFolderImages(*images_, source, 0);
    });
}

void TFmSelect::SetImageListManager(const Ref<IImageListManager>& manager)
{
    images_ = manager;
    LView->SetImageProvider(manager);
}

void TFmSelect::FillHistoryMenu(bool back)
{
    GuardedRun(lcShell(), [&] {
        QMenu* menu = back ? priorMenu_ : nextMenu_;
        // The menu is emptied before historyItems_ is cleared, as that list holds the actions the
        // menu shows. Both history menus share the list, so filling one drops the entries made for
        // the other; each is filled again when it opens.
        menu->clear();
        historyItems_.clear();
        auto route = CurrentRoute();
        if (!route)
            return;
        if (back)
            route->GetBackMenuItems(historyItems_);
        else
            route->GetForwardMenuItems(historyItems_);
        for (auto& item : historyItems_)
            menu->addAction(item.get());
    });
}

void TFmSelect::ViewLegend()
{
    GuardedRun(lcShell(), [&] {
        if (auto legend = query<ILegendAble>(LView->GetFocusedRow()))
            LView->SetBKImgURL(legend->GetLegendImgURL());
    });
}

void TFmSelect::SetSearchWord(const QString& word)
{
    ESearchWord->setText(word);
}

Ref<IRoute> TFmSelect::CurrentRoute()
{
    // A filter result takes precedence over either mode. mode_ 0 is selecting and 1 is viewing a
    // linked list.
    if (filtering_)
        return filterRoute_;
    return mode_ == 0 ? selectRoute_ : viewRoute_;
}

Ref<IInterface> TFmSelect::CurrentElement()
{
    auto route = CurrentRoute();
    return route ? route->GetCurrent() : nullptr;
}

void TFmSelect::AddToCurrent(const Ref<IInterface>& element)
{
    CurrentRoute()->Add(element);
}

// Elements that are not cell sets cannot be listed here and are ignored. The others join the route
// in use, which is the filter route while a filter is on.
void TFmSelect::OpenElement(const Ref<IInterface>& element)
{
    if (query<ICellSet>(element))
        AddToCurrent(element);
}

void TFmSelect::RefreshView()
{
    // Reads the data again without asking whether it changed; ShowCurrentElement by itself
    // synchronizes only a changed element.
    if (auto sync = query<ISynchronizationAble>(CurrentElement()))
        sync->Synchronize(0, Progress());
    ShowCurrentElement();
}

void TFmSelect::ShowCurrentElement()
{
    GuardedRun(lcShell(), [&] {
        auto current = CurrentElement();
        auto cellSet = query<ICellSet>(current);
        if (cellSet) {
            // Done before the list receives the cell set, so that the rows it shows are the
            // refreshed ones.
            if (auto sync = cellSet->GetSynchronizationAble())
                SynchronizeIfChanged(sync.get(), Progress());
            LView->SetCellSet(cellSet);
            setWindowTitle((mode_ == 0 ? QStringLiteral("选择 - ") : QStringLiteral("查看 - ")) + cellSet->GetCaption());
        }
    });
    // Stands outside the guarded part, so the actions are brought up to date even when there was
    // no cell set to show.
    UpdateActions();
}

bool TFmSelect::IsDisabled(const Ref<IInterface>& element)
{
    auto base = query<IBaseElement>(element);
    // An element without IBaseElement has no status and counts as selectable.
    return base && base->GetStatus() == BaseStatus::Disabled;
}

Ref<IInterfaceList> TFmSelect::GetSelectedElements()
{
    // Every selected row, in list order (not only those from the focused row down).
    auto rows = LView->GetSelectedRows();
    return rows && rows->Count() > 0 ? rows : nullptr;
}

Ref<IInterface> TFmSelect::GetFocusedElement()
{
    return LView->GetFocusedRow();
}

void TFmSelect::Choose()
{
    GuardedRun(lcShell(), [&] {
        // While a linked list is viewed, activating a row picks nothing and leads back to the
        // selection, as the first button does.
        if (mode_ == 1) {
            BackToSelectMode();
            return;
        }
        auto focused = GetFocusedElement();
        // A focused row that is itself a list is entered instead of chosen, so its rows can be
        // picked. This comes before the check for disabled rows, so a disabled folder can still be
        // opened.
        if (focused && query<ICellSet>(focused) && (query<ICollection>(focused) || query<IFolder>(focused))) {
            AddToCurrent(focused);
            return;
        }
        bool disabled = IsDisabled(focused);
        auto selected = LView->GetSelectedRows();
        // One disabled row among the selected ones refuses the whole choice; the dialog stays open
        // and the selection is left as it was.
        for (int i = 0; !disabled && i < selected->Count(); ++i)
            disabled = IsDisabled(selected->Get(i));
        if (disabled) {
            if (program_)
                program_->MessageBox(QStringLiteral("不能选择已禁用的数据"), QStringLiteral("选择提醒"),
                                     MsgBox::IconInformation);
            return;
        }
        if (!focused && selected->Count() == 0)
            return;
        done(1);
    });
}

void TFmSelect::ApplyFilter(const Ref<IInterfaceList>& list)
{
    filtering_ = true;
    // The result takes its view from the unfiltered list below it, not from CurrentRoute(), which
    // already means the filter route at this point. That list must therefore be on its route
    // before a filter is applied.
    auto result = TFilterCollection::CreateFromView(list.get(), (mode_ == 0 ? selectRoute_ : viewRoute_)->GetCurrent().get());
    filterRoute_->Add(result);
}

void TFmSelect::Prior()
{
    // The first step back only lifts the filter and shows the list below it; the filter route is
    // not walked. After that the steps go through the mode's own route, and from the first linked
    // list back to the selection.
    if (filtering_) {
        filtering_ = false;
        ShowCurrentElement();
        return;
    }
    auto route = CurrentRoute();
    if (!route->IsFirst()) {
        route->GoBack(1, true);
        return;
    }
    if (mode_ == 1)
        BackToSelectMode();
}

void TFmSelect::Next()
{
    auto route = CurrentRoute();
    if (!route->IsLast()) {
        route->GoForward(1, true);
        return;
    }
    // At the end of the selection route the step crosses into the linked lists viewed before. So
    // after Prior left the first linked list for the selection, Next shows that list again. A
    // filter has to be lifted first.
    if (mode_ == 0 && !filtering_ && viewRoute_->GetCurrent()) {
        mode_ = 1;
        ShowCurrentElement();
    }
}

void TFmSelect::BackToSelectMode()
{
    mode_ = 0;
    filtering_ = false;
    ShowCurrentElement();
}

void TFmSelect::ViewLinked(const Ref<IInterface>& element)
{
    // Both flags are set before the Add, so that the change handler finds the view route current
    // and titles the window "查看 - ".
    filtering_ = false;
    mode_ = 1;
    viewRoute_->Add(element);
}

void TFmSelect::SearchRows(const QString& text)
{
    GuardedRun(lcShell(), [&] {
        auto cellSet = LView->GetCellSet();
        auto rows = cellSet ? cellSet->GetRows() : nullptr;
        if (!rows || text.isEmpty())
            return;
        QElapsedTimer clock;
        clock.start();
        // Gives up after 50 ms to keep typing fluent in long lists; a match further down is then
        // not selected. The time is checked before each row, so a single slow MatchText can exceed
        // it. Without a match the selection stays.
        for (int i = 0, n = rows->Count(); i < n && clock.elapsed() <= 50; ++i)
            if (auto f = query<IFilterObject>(rows->Get(i)); f && f->MatchText(text)) {
                LView->selectionModel()->setCurrentIndex(LView->Model()->index(i, 0),
                                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                LView->scrollTo(LView->Model()->index(i, 0));
                return;
            }
    });
}

void TFmSelect::FilterBySearchText()
{
    GuardedRun(lcShell(), [&] {
        const QString text = ESearchWord->text();
        if (text.isEmpty()) {
            filtering_ = false;
            ShowCurrentElement();
            return;
        }
        // Filters the list below, not the result on screen, so the word may also get shorter:
        // going from "ab" back to "a" brings rows back. An empty word lifts the filter. When the
        // source cannot filter, the list on screen stays.
        auto source = mode_ == 0 ? selectRoute_->GetCurrent() : viewRoute_->GetCurrent();
        Ref<IInterfaceList> list;
        if (auto filter = query<IFilterAble>(source))
            if (filter->FilterByText(text, Progress(), list) == S_OK && list)
                ApplyFilter(list);
    });
}

QString TFmSelect::StatusPanelText() const
{
    return panel0_->text();
}

int TFmSelect::ProgressPosition() const
{
    return static_cast<const TFmSelectProgressPanel*>(panel0_)->position;
}

void TFmSelect::SetMessageText(const QString& text)
{
    panel0_->setText(text);
}

void TFmSelect::BeginTask(const QString& caption)
{
    acStop->setEnabled(true);
    stopped_ = false;
    // Tasks nest: each one adds its caption, and EndTask takes the last one off. The bar starts
    // from zero for the inner task too.
    captions_ << caption;
    auto* panel = static_cast<TFmSelectProgressPanel*>(panel0_);
    panel->running = true;
    panel->position = 0;
    panel->maximum = 0;
    panel->started.restart();
    panel0_->setText(caption);
}

void TFmSelect::SetProgress(int position, int maximum, const QString& text)
{
    statusText_ = captions_.join(QStringLiteral("\\")) + QStringLiteral("\\ ") + text;
    auto* panel = static_cast<TFmSelectProgressPanel*>(panel0_);
    panel->position = position;
    panel->maximum = maximum;
    if (maximum > 0)
        panel0_->setText(statusText_ + QString::asprintf("%d(%2.0f%%)", position, double(position) * 100.0 / maximum));
    else if (maximum == -1)
        panel0_->setText(QStringLiteral("%1 %2").arg(statusText_).arg(position));
    else
        panel0_->setText(statusText_);
    // Paints at once, because the running task does not return to the event loop where an ordinary
    // update would be handled.
    panel0_->repaint();
    // Waiting events are handled; of the user's input only "停止" gets through.
    TProgressPump::Pump({Tbarmenu->widgetForAction(acStop)});
}

void TFmSelect::SetCaption(const QString& text)
{
    // Counts the position on by one. The total of -2 selects the text without a number, and the
    // panel shows the moving block.
    SetProgress(static_cast<TFmSelectProgressPanel*>(panel0_)->position + 1, -2, text);
}

void TFmSelect::EndTask()
{
    // An EndTask without a matching BeginTask does no harm. The panel is cleared only when the
    // outermost task ends.
    if (!captions_.isEmpty())
        captions_.removeLast();
    if (captions_.isEmpty()) {
        acStop->setEnabled(false);
        auto* panel = static_cast<TFmSelectProgressPanel*>(panel0_);
        panel->running = false;
        panel->started.invalidate();
        panel0_->clear();
    }
}

// Derives the enabled state of the commands from the mode, routes, selection and search word, so
// it can be called after any change. It needs the finished widgets, which is why the constructor
// calls it last.
void TFmSelect::UpdateActions()
{
    firstButton_->setDefaultAction(mode_ == 1 ? AcToSelectModel : acSelect);
    const bool selected = LView->selectionModel() && LView->selectionModel()->hasSelection();
    acSelect->setEnabled(mode_ == 0 && selected);
    // Matches the cases in Prior: with a filter on or a linked list shown there is somewhere to go
    // back to, even at the first entry of the route.
    acPrior->setEnabled(filtering_ || mode_ == 1 || !CurrentRoute()->IsFirst());
    acNext->setEnabled(mode_ == 0 ? (!CurrentRoute()->IsLast() || viewRoute_->GetCurrent() != nullptr)
                                  : !CurrentRoute()->IsLast());
    AcToSelectModel->setEnabled(mode_ == 1);
    acStop->setEnabled(!captions_.isEmpty());
    auto first = query<ICellSet>(firstSource_);
    const QString word = ESearchWord->text();
    // A word equal to the source's own caption does not count as a search text.
    acFilter->setEnabled(first && !word.isEmpty() && word != first->GetCaption());
    auto legend = LView->selectionModel() ? query<ILegendAble>(LView->GetFocusedRow()) : nullptr;
    AcViewImg->setEnabled(legend && !legend->GetLegendImgURL().isEmpty());
}

bool TFmSelect::eventFilter(QObject* watched, QEvent* event)
{
    const bool taken = Guarded(lcShell(), false, [&] {
        // The window() check leaves out the menus, which are windows of their own, so letters
        // typed in an open menu still work there.
        if (watched != ESearchWord && event->type() == QEvent::KeyPress && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == this) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString text = key->text();
            // Takes single ASCII letters and digits without Ctrl or Alt, so shortcuts such as
            // Ctrl+A keep working.
            if (text.size() == 1 && text[0].isLetterOrNumber() && text[0].unicode() < 128
                && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                ESearchWord->setFocus();
                ESearchWord->insert(text);
                SearchRows(ESearchWord->text());
                return true;
            }
        }
        // Typing selects a match on the press and filters on the release. A letter typed in the
        // list moves the focus on its press, so its release arrives here and filters as well.
        // Enter and Down are left out because they move on to the list.
        if (watched == ESearchWord && event->type() == QEvent::KeyRelease) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter && key->key() != Qt::Key_Down)
                FilterBySearchText();
        }
        if (watched == ESearchWord && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Down) {
                LView->setFocus();
                // A row becomes current only when there was none, so a match found by SearchRows
                // keeps its place.
                if (!LView->currentIndex().isValid() && LView->GetRowCount() > 0) {
                    LView->setCurrentIndex(LView->Model()->index(0, 0));
                    LView->scrollTo(LView->Model()->index(0, 0));
                }
                // Taking the key keeps Enter from the dialog, so it moves to the list without
                // choosing anything.
                return true;
            }
        }
        return false;
    });
    return taken || QDialog::eventFilter(watched, event);
}

// ---- The pickers ------------------------------------------------------------------

HResult RunSelectWindow(const Ref<IProgram>& program, const Ref<IInterface>& source, const QString& word,
                        const Ref<IInterfaceList>& found, bool multi, Ref<IInterfaceList>& elements)
{
    elements.reset();
    const HResult hr = Guarded(lcShell(), E_FAIL, [&]() -> HResult {
        TFmSelect form(QApplication::activeWindow());
        // The order matters: the program brings the picture manager that ShowCollection registers
        // with, and the source must be on the route before ApplyFilter takes its view from it.
        form.SetProgram(program);
        form.SetMultiSelect(multi);
        form.ShowCollection(source, nullptr);
        form.SetSearchWord(word);
        form.AddToCurrent(source);
        if (found && found->Count() > 0)
            form.ApplyFilter(found);
        // Only Choose ends the dialog with 1; cancelling or closing it gives S_FALSE and leaves
        // elements empty.
        if (form.exec() != 1)
            return S_FALSE;
        if (multi) {
            elements = form.GetSelectedElements();
        } else if (form.List()->selectionModel()->hasSelection()) {
            // The focused row counts only together with a selection, as a row can hold the focus
            // without being selected.
            if (auto focused = form.GetFocusedElement()) {
                elements = std::make_shared<TInterfaceList>();
                elements->Add(focused);
            }
        }
        return elements && elements->Count() > 0 ? S_OK : S_FALSE;
    });
    if (hr == E_FAIL)
        elements.reset();
    return hr;
}

void RegisterSelectWindow()
{
    // The hooks are set on the classes, not on one program object, so a single call at start-up is
    // enough.
    TTindarelProgam::SetElementPicker(&RunSelectWindow);
    TTindarelProgam::SetPickGuard(&TViewRight::MayPickFrom);
    TFmSelectYearwithViewType::RegisterYearViewAsker();
}

#include "moc_FmSelect.cpp"

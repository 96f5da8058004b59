/*
 * Shows the open account book's navigator as a tree that can be lent to another widget. Moving the
 * tree onto a host rebuilds it from the window's book, registers it for drops and selects the
 * element the window shows. The window must therefore be set before the tree is shown. The list of
 * expanded paths is the state that ties these steps together: it is taken from the tree before its
 * root goes, applied to the next tree, and written to or read from the user's options.
 */
#include "shell/FrmTaskPanel_Navagator.h"

#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/AccountBookElement.h"
#include "core/BaseElement.h"
#include "core/Guid.h"
#include "core/Program.h"
#include "core/SettingsStore.h"
#include "core/SynchronizeRoutines.h"
#include "shell/FmMain.h"
#include "shell/FolderView.h"
#include "grid/ImageList.h"
#include "shell/ShellLog.h"
#include "shell/TreeViewControlDropTarget.h"

namespace {

// Where the expanded nodes are kept: the user's desktop options.
TSettingsKey NavigatorOptions()
{
    auto program = GetProgram();
    const QString key = program ? program->GetRegistryKey() : QString();
    return TSettingsKey(TSettingsRoot::CurrentUser, key + QStringLiteral("\\Desktop"));
}

const QString kExpandedValue = QStringLiteral("NavigatorExpanded");

}  // namespace

TFrmTaskPanel_Navagator::TFrmTaskPanel_Navagator(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmTaskPanel_Navagator"));
    resize(255, 471);
    BuildNavigatorPage();
}

TFrmTaskPanel_Navagator::~TFrmTaskPanel_Navagator()
{
    RevokeDropTarget();
}

void TFrmTaskPanel_Navagator::BuildNavigatorPage()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1);
    TabSheet1 = new QWidget(PageControl1);
    auto* sheet = new QVBoxLayout(TabSheet1);
    sheet->setContentsMargins(0, 0, 0, 0);
    PageControl1->addTab(TabSheet1, QStringLiteral("导航"));
    TViewByNavigator = new TFolderView(TabSheet1);
    TViewByNavigator->setObjectName(QStringLiteral("TViewByNavigator"));
    ImageblankLView = std::make_shared<TImageList>(QSize(16, 16), QList<QPixmap>());
    TViewByNavigator->setIconSize(QSize(ImageblankLView->Width(), ImageblankLView->Height()));
    sheet->addWidget(TViewByNavigator);
    ppmblank = new QMenu(this);
    ppmblank->setObjectName(QStringLiteral("ppmblank"));
    TViewByNavigator->SetContextMenu(ppmblank);
    // The tree asks the frame through these three callbacks at the time of use, so a change of
    // window needs no new wiring.
    TViewByNavigator->SetOpenHandler([this](const Ref<IInterface>& element) { Open(element); });
    TViewByNavigator->SetShownSource([this]() { return ShownElement(); });
    TViewByNavigator->SetBusyTest([this]() { return WindowBusy(); });
}

// Only the progress callback is passed on here. The tree keeps its old content until LoadNavigator
// runs.
void TFrmTaskPanel_Navagator::SetWindow(const Ref<IAccountBookWindow>& window)
{
    window_ = window;
    TViewByNavigator->SetProgress(window ? window->GetProgressCallback() : nullptr);
}

// Applies expanded_ but does not update it from the old tree; a caller that wants to keep the
// current expansion must read it first, as ShowIn does. The root is taken only if the book
// delivers it and it is a folder, else the tree stays empty.
void TFrmTaskPanel_Navagator::LoadNavigator()
{
    try {
        if (auto program = GetProgram())
            TViewByNavigator->SetImageManager(program->GetImageListManagerFor(nullptr));
        // Painting is off while the tree is emptied and filled. Both ways out turn it on again,
        // otherwise the tree would stay frozen after an exception.
        TViewByNavigator->setUpdatesEnabled(false);
        TViewByNavigator->SetRoot(nullptr);
        root_.reset();
        auto book = window_ ? window_->GetAccountBook() : nullptr;
        Ref<IInterface> root;
        if (book && book->GetSyntax(GUIDToString(NavigatorRootIID), root) == S_OK && query<ISimpleFolder>(root)) {
            root_ = root;
            // Brought up to date before the tree gets the root, so the nodes are built from
            // current content.
            if (auto sync = query<ISynchronizationAble>(root))
                SynchronizeIfChanged(sync.get(), window_->GetProgressCallback());
            TViewByNavigator->SetRoot(root);
            TViewByNavigator->ExpandPaths(expanded_);
        }
        TViewByNavigator->setUpdatesEnabled(true);
    } catch (...) {
        TViewByNavigator->setUpdatesEnabled(true);
        LogCaughtException(lcShell());
    }
}

// Taking the tree back with null moves the widget only: root and nodes stay. With a new host
// everything is built again, while the present host returns at once without a reload.
void TFrmTaskPanel_Navagator::ShowIn(QWidget* host)
{
    if (!host) {
        if (TViewByNavigator->parentWidget() != TabSheet1) {
            TViewByNavigator->setParent(TabSheet1);
            TabSheet1->layout()->addWidget(TViewByNavigator);
            // setParent hides a widget, so it has to be shown again.
            TViewByNavigator->show();
        }
        return;
    }
    if (TViewByNavigator->parentWidget() == host)
        return;
    // The expansion of the tree being left is kept for the new one.
    if (TViewByNavigator->Root())
        expanded_ = TViewByNavigator->ExpandedPaths();
    // A layout the host already has is used as it is.
    if (!host->layout()) {
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    TViewByNavigator->setParent(host);
    host->layout()->addWidget(TViewByNavigator);
    TViewByNavigator->show();
    // Loading comes first because FollowWindow can only select a node that exists.
    LoadNavigator();
    RegisterDropTarget();
    FollowWindow();
}

QWidget* TFrmTaskPanel_Navagator::DropHandle() const
{
    return dropTarget_ ? dropTarget_->View() : nullptr;
}

void TFrmTaskPanel_Navagator::RegisterDropTarget()
{
    if (DropHandle() == TViewByNavigator)
        return;
    RevokeDropTarget();
    dropTarget_ = new TTreeViewControlDropTarget(TViewByNavigator);
}

void TFrmTaskPanel_Navagator::RevokeDropTarget()
{
    // Deleting clears the guarded pointer, and deleting null does nothing, so this may be called
    // repeatedly.
    delete dropTarget_.data();
}

Ref<IInterface> TFrmTaskPanel_Navagator::ShownElement() const
{
    auto history = window_ ? window_->GetCurrent() : nullptr;
    return history ? history->GetCurrent() : nullptr;
}

void TFrmTaskPanel_Navagator::FollowWindow()
{
    GuardedRun(lcShell(), [&] {
        if (auto shown = ShownElement())
            TViewByNavigator->SelectElement(shown);
    });
}

void TFrmTaskPanel_Navagator::Open(const Ref<IInterface>& element)
{
    GuardedRun(lcShell(), [&] {
        // A node that asks for its parameters (the year of "X 年…") goes
        // through the window, which asks and then shows the result.
        if (window_ && query<IUIParamElement>(element))
            window_->OpenElement(element);
        else if (auto history = window_ ? window_->GetCurrent() : nullptr)
            history->Add(element);
    });
}

// A window whose form is not a TFmMain counts as not busy.
bool TFrmTaskPanel_Navagator::WindowBusy() const
{
    auto* main = window_ ? qobject_cast<TFmMain*>(window_->GetForm()) : nullptr;
    return main && main->IsBusy();
}

// The expansion is read before the root goes, as an empty tree has none to give. The window goes
// last. Call SaveExpansion before this: without the window, the value name no longer holds the
// user's id.
void TFrmTaskPanel_Navagator::Clear()
{
    GuardedRun(lcShell(), [&] {
        RevokeDropTarget();
        if (TViewByNavigator->Root())
            expanded_ = TViewByNavigator->ExpandedPaths();
        TViewByNavigator->SetRoot(nullptr);
        root_.reset();
        ShowIn(nullptr);
        SetWindow(nullptr);
    });
}

QString TFrmTaskPanel_Navagator::ExpansionValueName() const
{
    // Each user has his own: the next login does not open the nodes the
    // last user opened.
    auto book = query<IOrvikAccountBookElement>(window_ ? window_->GetAccountBook() : nullptr);
    auto account = book ? book->GetAccount() : nullptr;
    if (!account)
        return kExpandedValue;
    // Id128 writes the id as 32 hex digits without braces or dashes, giving "NavigatorExpanded_"
    // plus those digits. Without an account the plain name is used.
    return kExpandedValue + QLatin1Char('_') + account->GetIID().toString(QUuid::Id128);
}

// Without a tree, the paths kept last are written. They are joined by line breaks, so "a" and "b"
// become two lines.
void TFrmTaskPanel_Navagator::SaveExpansion()
{
    if (TViewByNavigator->Root())
        expanded_ = TViewByNavigator->ExpandedPaths();
    NavigatorOptions().WriteString(ExpansionValueName(), expanded_.join(QLatin1Char('\n')));
}

void TFrmTaskPanel_Navagator::LoadExpansion()
{
    const QString text = NavigatorOptions().ReadString(ExpansionValueName());
    // Splitting an empty text would give a list with one empty path, hence the separate case.
    expanded_ = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    // A tree already built is expanded at once; otherwise LoadNavigator applies the paths later.
    if (TViewByNavigator->Root())
        TViewByNavigator->ExpandPaths(expanded_);
}

#include "moc_FrmTaskPanel_Navagator.cpp"

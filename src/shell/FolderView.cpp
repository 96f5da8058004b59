#include "shell/FolderView.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "core/BaseElement.h"
#include "core/CellSetInterfaces.h"
#include "core/FormAdapter.h"
#include "core/ListItemInterfaces.h"
#include "core/SynchronizeRoutines.h"
#include "core/Syntax.h"
#include "core/UIConnectionPoint.h"
#include "core/ViewElement.h"
#include "shell/ShellLog.h"

namespace {

constexpr int kElementRole = Qt::UserRole + 1;
// Set on the node of a stored folder once its sub-folders were read.
constexpr int kFoldersReadRole = Qt::UserRole + 2;
// Set on the node of a stored folder: its sub-folders are read on demand.
constexpr int kLazyFolderRole = Qt::UserRole + 3;
const QChar kPathSeparator(0x1F);

// A caption fit for one line of the tree: line breaks and tabs become spaces.
QString FolderViewLine(const QString& text)
{
    QString line = text;
    for (QChar& c : line)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c.unicode() < 0x20)
            c = QLatin1Char(' ');
    return line.simplified();
}

// A folder whose children are held in memory (the navigator's own folders,
// the groups of a register's trees): shown at once, below its parent.
bool IsMemoryFolder(const Ref<IInterface>& element)
{
    return query<ISimpleFolder>(element) && dynamic_cast<TVisualSimpleFolder*>(element.get()) != nullptr;
}

// A stored folder: its sub-folders are read from the book when its node opens.
bool IsStoredFolder(const Ref<IInterface>& element)
{
    return !IsMemoryFolder(element) && (query<IFolder>(element) || query<ISimpleFolder>(element));
}

class TFolderViewIntf : public TFormAdapter<TFolderView>, public virtual IFolderView {
public:
    using TFormAdapter::TFormAdapter;
    bool FindNode(const Ref<IInterface>& element) override
    {
        return ForwardOr(false, [&](TFolderView& view) { return view.FindNode(element) != nullptr; });
    }
    Ref<IImageListManager> GetImageManager() override { return Forward(&TFolderView::ImageManager); }
    bool AddChildNode(const Ref<IInterface>& parent, const Ref<IInterface>& child) override
    {
        return ForwardOr(false, [&](TFolderView& view) { return view.AddChildNode(parent, child) != nullptr; });
    }
    void SetNodeText(const Ref<IInterface>& element, const QString& text) override
    {
        ForwardOr(false, [&](TFolderView& view) {
            view.SetNodeText(element, text);
            return true;
        });
    }
    void DeleteNode(const Ref<IInterface>& element) override
    {
        ForwardOr(false, [&](TFolderView& view) {
            view.DeleteNode(element);
            return true;
        });
    }
};

// Paints the drop target of a drag as selected, and the selection plain
// while there is one.
class TDropTargetDelegate : public QStyledItemDelegate {
public:
    TDropTargetDelegate(const QPersistentModelIndex& target, QObject* parent)
        : QStyledItemDelegate(parent), target_(target)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!target_.isValid())
            return QStyledItemDelegate::paint(painter, option, index);
        QStyleOptionViewItem shown(option);
        shown.state.setFlag(QStyle::State_Selected, index == target_);
        QStyledItemDelegate::paint(painter, shown, index);
    }

private:
    const QPersistentModelIndex& target_;
};

}  // namespace

TFolderView::TFolderView(QWidget* parent) : QTreeWidget(parent)
{
    intf_ = std::make_shared<TFolderViewIntf>(this);
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setIndentation(19);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTextElideMode(Qt::ElideRight);
    setUniformRowHeights(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header()->setStretchLastSection(true);
    setIconSize(QSize(16, 16));
    setItemDelegate(new TDropTargetDelegate(dropTarget_, this));
    changeDelay_.setSingleShot(true);
    changeDelay_.setInterval(ChangeDelayMs);
    connect(&changeDelay_, &QTimer::timeout, this, [this]() { DelayedOpen(); });
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this]() { SelectionChanged(); });
    // A click opens its node whatever the view is doing: a click is never
    // the program's own change of the selection, even when it comes in
    // while the view reads a folder (a read lets the user's input in).
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        GuardedRun(lcShell(), [&] {
            if (!item)
                return;
            changeDelay_.stop();
            OpenNode(item, true);
        });
    });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        GuardedRun(lcShell(), [&] {
            ReadChildFolders(item);
        });
    });
}

TFolderView::~TFolderView()
{
    UnsubscribeAll();
}

Ref<IFolderView> TFolderView::Intf() const
{
    return intf_;
}

Ref<IInterface> TFolderView::ElementOf(const QTreeWidgetItem* item)
{
    return item ? VariantToInterface(item->data(0, kElementRole)) : nullptr;
}

void TFolderView::SetRoot(const Ref<IInterface>& root)
{
    changeDelay_.stop();
    pending_.reset();
    UnsubscribeAll();
    root_ = root;
    const bool wasChanging = changing_;
    changing_ = true;
    clear();
    if (root) {
        QTreeWidgetItem* top = AddNode(nullptr, root);
        AddChildren(root, top);
        top->setExpanded(true);
    }
    changing_ = wasChanging;
}

QTreeWidgetItem* TFolderView::AddNode(QTreeWidgetItem* parent, const Ref<IInterface>& element)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    QString caption;
    QString hint;
    if (auto shown = query<IElement>(element)) {
        caption = shown->GetCaption();
        hint = shown->GetHint();
    }
    item->setText(0, FolderViewLine(caption));
    // The whole caption (and hint) as plain text, for a caption cut short.
    const QString tip = hint.trimmed().isEmpty() || FolderViewLine(hint) == FolderViewLine(caption)
                            ? caption
                            : caption + QLatin1Char('\n') + hint;
    item->setToolTip(0, QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(tip.toHtmlEscaped()));
    item->setData(0, kElementRole, InterfaceToVariant(element));
    if (images_ && query<ITypedElement>(element)) {
        const int index = images_->GetImageIndex(element);
        const QIcon icon = images_->GetImage(index);
        if (!icon.isNull())
            item->setIcon(0, icon);
    }
    if (IsStoredFolder(element)) {
        item->setData(0, kLazyFolderRole, true);
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    Subscribe(element);
    return item;
}

void TFolderView::AddChildren(const Ref<IInterface>& folder, QTreeWidgetItem* node)
{
    auto simple = query<ISimpleFolder>(folder);
    if (!simple)
        return;
    SynchronizeIfNeeded(folder.get(), progress_);
    auto children = simple->GetChildList();
    for (int i = 0, n = children ? children->Count() : 0; i < n; ++i) {
        auto child = children->Get(i);
        if (IsMemoryFolder(child)) {
            AddChildren(child, AddNode(node, child));
        } else if (query<ISimpleFolder>(child) || query<IHrefElement>(child)) {
            AddNode(node, child);
        }
    }
}

void TFolderView::ReadChildFolders(QTreeWidgetItem* item)
{
    if (!item || !item->data(0, kLazyFolderRole).toBool() || item->data(0, kFoldersReadRole).toBool())
        return;
    item->setData(0, kFoldersReadRole, true);
    auto element = ElementOf(item);
    Ref<IInterfaceList> folders;
    if (auto folder = query<IFolder>(element)) {
        if (auto sync = folder->GetFolderSynchronizationAble())
            SynchronizeIfNeeded(sync.get(), progress_);
        if (auto list = folder->GetChildFolders()) {
            SynchronizeIfNeeded(list.get(), progress_);
            folders = list->GetItems();
        }
    } else if (auto simple = query<ISimpleFolder>(element)) {
        SynchronizeIfNeeded(element.get(), progress_);
        folders = simple->GetChildList();
    }
    const bool wasChanging = changing_;
    changing_ = true;
    for (int i = 0, n = folders ? folders->Count() : 0; i < n; ++i) {
        auto child = folders->Get(i);
        if (!query<IFolder>(child) && !query<ISimpleFolder>(child))
            continue;
        QTreeWidgetItem* node = AddNode(item, child);
        node->setIcon(0, item->icon(0));
    }
    if (item->childCount() == 0)
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    changing_ = wasChanging;
}

void TFolderView::Subscribe(const Ref<IInterface>& element)
{
    auto point = query<IUIConnectionPoint>(element);
    if (!point || !point->SupportsSink(IID_IFolderView))
        return;
    point->Advise(intf_);
    advised_.append(point);
}

void TFolderView::UnsubscribeAll()
{
    const auto points = advised_;
    advised_.clear();
    for (const auto& point : points) {
        GuardedRun(lcShell(), [&] {
            point->UnAdvise(intf_);
        });
    }
}

QTreeWidgetItem* TFolderView::FindNode(const Ref<IInterface>& element) const
{
    if (!element)
        return nullptr;
    for (QTreeWidgetItemIterator it(const_cast<TFolderView*>(this)); *it; ++it)
        if (SameUniqueObject(ElementOf(*it).get(), element.get()))
            return *it;
    return nullptr;
}

QTreeWidgetItem* TFolderView::AddChildNode(const Ref<IInterface>& parent, const Ref<IInterface>& child)
{
    QTreeWidgetItem* node = FindNode(parent);
    if (!node || !child)
        return nullptr;
    // A stored folder not opened yet reads its sub-folders, the new one among them, when it opens.
    if (node->data(0, kLazyFolderRole).toBool() && !node->data(0, kFoldersReadRole).toBool())
        return nullptr;
    for (int i = 0; i < node->childCount(); ++i)
        if (SameUniqueObject(ElementOf(node->child(i)).get(), child.get()))
            return nullptr;
    const bool wasChanging = changing_;
    changing_ = true;
    QTreeWidgetItem* added = AddNode(node, child);
    if (added->icon(0).isNull())
        added->setIcon(0, node->icon(0));
    node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    changing_ = wasChanging;
    return added;
}

void TFolderView::SetNodeText(const Ref<IInterface>& element, const QString& text)
{
    if (QTreeWidgetItem* node = FindNode(element))
        node->setText(0, FolderViewLine(text));
}

void TFolderView::DeleteNode(const Ref<IInterface>& element)
{
    QTreeWidgetItem* node = FindNode(element);
    if (!node)
        return;
    const bool wasChanging = changing_;
    changing_ = true;
    if (auto point = query<IUIConnectionPoint>(element)) {
        advised_.removeAll(point);
        point->UnAdvise(intf_);
    }
    delete node;
    changing_ = wasChanging;
}

bool TFolderView::SelectElement(const Ref<IInterface>& element)
{
    if (SameUniqueObject(ElementOf(currentItem()).get(), element.get()))
        return true;
    QTreeWidgetItem* node = FindNode(element);
    if (!node)
        return false;
    const bool wasChanging = changing_;
    changing_ = true;
    setCurrentItem(node);
    scrollToItem(node);
    changing_ = wasChanging;
    return true;
}

void TFolderView::SetDropTarget(QTreeWidgetItem* node)
{
    const QPersistentModelIndex index(node ? indexFromItem(node) : QModelIndex());
    if (index == dropTarget_)
        return;
    dropTarget_ = index;
    viewport()->update();
}

QTreeWidgetItem* TFolderView::DropTarget() const
{
    return dropTarget_.isValid() ? itemFromIndex(dropTarget_) : nullptr;
}

void TFolderView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    // While a drag shows its drop node, the selected row is shown plain.
    if (dropTarget_.isValid() && index != dropTarget_ && selectionModel()->isSelected(index))
        painter->fillRect(rect, palette().brush(QPalette::Base));
    QTreeWidget::drawBranches(painter, rect, index);
}

void TFolderView::SelectionChanged()
{
    if (changing_ || !hasFocus())
        return;
    // The selection moved by the keyboard: its node opens after the delay.
    pending_.reset();
    changeDelay_.start();
}

void TFolderView::DelayedOpen()
{
    GuardedRun(lcShell(), [&] {
        // A page that is still being read is left to finish first.
        if (busy_ && busy_()) {
            changeDelay_.start();
            return;
        }
        // A node the user opened while the window was busy opens now, even
        // when the window has selected its own node since.
        if (pending_) {
            const TPendingOpen pending = *pending_;
            pending_.reset();
            if (QTreeWidgetItem* node = FindNode(pending.Element))
                OpenNode(node, pending.Clicked);
            return;
        }
        OpenNode(currentItem());
    });
}

void TFolderView::OpenNode(QTreeWidgetItem* item, bool clicked)
{
    auto element = ElementOf(item);
    if (!element)
        return;
    if (busy_ && busy_()) {
        pending_ = TPendingOpen{element, clicked};
        changeDelay_.start();
        return;
    }
    const Ref<IInterface> shown = shown_ ? shown_() : nullptr;
    if (SameUniqueObject(element.get(), shown.get()))
        return;
    if (item->data(0, kLazyFolderRole).toBool() && item->childCount() == 0)
        ReadChildFolders(item);
    // A node that asks for its parameters first (the year of "X 年…") asks
    // when it is clicked, not while the selection moves over it.
    const bool asks = clicked && query<IUIParamElement>(element);
    if ((query<IViewElement>(element) || asks) && open_)
        open_(element);
}

void TFolderView::mousePressEvent(QMouseEvent* event)
{
    // A page that holds the keyboard gives it up to the tree.
    setFocus(Qt::MouseFocusReason);
    QTreeWidget::mousePressEvent(event);
}

void TFolderView::contextMenuEvent(QContextMenuEvent* event)
{
    GuardedRun(lcShell(), [&] {
        QTreeWidgetItem* item = itemAt(event->pos());
        if (!item)
            return;
        // A right click selects the node without opening it.
        const bool wasChanging = changing_;
        changing_ = true;
        setCurrentItem(item);
        changing_ = wasChanging;
        ShowContextMenu(item, event->globalPos());
    });
}

void TFolderView::ShowContextMenu(QTreeWidgetItem* item, const QPoint& globalPos)
{
    auto menuAble = query<IContextMenuAble>(ElementOf(item));
    if (!menuAble || !menu_)
        return;
    menu_->clear();
    if (menuAble->AddMenuItems(*menu_, InterfaceId::Of<IFolderView>(), 0, 0) != S_OK || menu_->isEmpty())
        return;
    menu_->popup(globalPos);
}

QString TFolderView::PathOf(const QTreeWidgetItem* item) const
{
    QStringList parts;
    for (; item; item = item->parent())
        parts.prepend(item->text(0));
    return parts.join(kPathSeparator);
}

QStringList TFolderView::ExpandedPaths() const
{
    QStringList paths;
    for (QTreeWidgetItemIterator it(const_cast<TFolderView*>(this)); *it; ++it)
        if ((*it)->isExpanded())
            paths << PathOf(*it);
    return paths;
}

void TFolderView::ExpandPaths(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    const bool wasChanging = changing_;
    changing_ = true;
    // Parents come before their children in node order, so a stored folder
    // read on expanding shows its sub-folders in time for their own paths.
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if (paths.contains(PathOf(*it)))
            (*it)->setExpanded(true);
    changing_ = wasChanging;
}

#include "moc_FolderView.cpp"

// A tree view that mirrors a tree of folder elements: the root folder on top
// (expanded), the folders held in memory below it with their linked
// elements, and stored folders whose sub-folders are read only when the node
// is first opened or expanded. Each node carries its element. Selecting a
// node (by keyboard, after a short delay, or by a click) asks the view's
// owner to open the element; selecting from the program does not.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <optional>

#include "core/FolderViewInterfaces.h"
#include "core/ProgressTaskCallback.h"

class QMenu;
class IUIConnectionPoint;

class TFolderView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TFolderView(QWidget* parent = nullptr);
    ~TFolderView() override;

    // The view as its folders see it.
    Ref<IFolderView> Intf() const;

    // Shows the folder (an ISimpleFolder) as the tree's root; null empties the
    // tree. Subscriptions to the old folders end.
    void SetRoot(const Ref<IInterface>& root);
    Ref<IInterface> Root() const { return root_; }
    void SetImageManager(const Ref<IImageListManager>& images) { images_ = images; }
    Ref<IImageListManager> ImageManager() const { return images_; }
    // The sink of the long reads (stored folders).
    void SetProgress(const Ref<IProgressTaskCallback>& progress) { progress_ = progress; }
    // Called with the element of a node to open; the view does not open
    // anything itself.
    void SetOpenHandler(std::function<void(const Ref<IInterface>&)> handler) { open_ = std::move(handler); }
    // Asked before a node opens: while it answers true (the window is still
    // reading), the opening waits.
    void SetBusyTest(std::function<bool()> busy) { busy_ = std::move(busy); }
    // The menu the elements' own items go into.
    void SetContextMenu(QMenu* menu) { menu_ = menu; }

    // The first node, in node order, whose element is the same object or
    // names the same element (SameUniqueObject: another kind's list of the
    // same IID is not it); null when none.
    QTreeWidgetItem* FindNode(const Ref<IInterface>& element) const;
    static Ref<IInterface> ElementOf(const QTreeWidgetItem* item);
    // What the folders tell their tree views (IFolderView): a new
    // sub-folder's node (null when none was added), a new caption, a
    // deleted folder's node.
    QTreeWidgetItem* AddChildNode(const Ref<IInterface>& parent, const Ref<IInterface>& child);
    void SetNodeText(const Ref<IInterface>& element, const QString& text);
    void DeleteNode(const Ref<IInterface>& element);
    // Selects the node of the element without opening it; false when no node shows it.
    bool SelectElement(const Ref<IInterface>& element);
    // True while the view changes its own selection.
    bool IsChanging() const { return changing_; }
    // The node a drag in progress would drop on: shown highlighted, and the
    // selection shown plain meanwhile; null clears it. Selecting nothing.
    void SetDropTarget(QTreeWidgetItem* node);
    QTreeWidgetItem* DropTarget() const;

    // The element the owner shows now (a node of it is not opened again).
    void SetShownSource(std::function<Ref<IInterface>()> shown) { shown_ = std::move(shown); }
    // Opens the node: its element goes to the owner unless the owner shows
    // it already; a stored folder gets its sub-folders the first time. A node
    // that asks for parameters (IUIParamElement) opens only when `clicked`.
    void OpenNode(QTreeWidgetItem* item, bool clicked = false);
    // Reads a stored folder's sub-folders under its node once.
    void ReadChildFolders(QTreeWidgetItem* item);

    // The expanded nodes as caption paths, and expanding them again.
    QStringList ExpandedPaths() const;
    void ExpandPaths(const QStringList& paths);

    // The delay between a keyboard selection and the opening.
    static constexpr int ChangeDelayMs = 50;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const Ref<IInterface>& element);
    void AddChildren(const Ref<IInterface>& folder, QTreeWidgetItem* node);
    void Subscribe(const Ref<IInterface>& element);
    void UnsubscribeAll();
    void SelectionChanged();
    void DelayedOpen();
    void ShowContextMenu(QTreeWidgetItem* item, const QPoint& globalPos);
    QString PathOf(const QTreeWidgetItem* item) const;

    Ref<IFolderView> intf_;
    Ref<IInterface> root_;
    Ref<IImageListManager> images_;
    Ref<IProgressTaskCallback> progress_;
    std::function<void(const Ref<IInterface>&)> open_;
    std::function<bool()> busy_;
    std::function<Ref<IInterface>()> shown_;
    QPointer<QMenu> menu_;
    QList<Ref<IUIConnectionPoint>> advised_;
    QTimer changeDelay_;
    bool changing_ = false;
    QPersistentModelIndex dropTarget_;
    // The node opened while the window was busy, opened once it is free.
    struct TPendingOpen {
        Ref<IInterface> Element;
        bool Clicked = false;
    };
    std::optional<TPendingOpen> pending_;
};

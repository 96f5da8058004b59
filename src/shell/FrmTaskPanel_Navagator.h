// The navigator frame of the main window's task panel: one sheet "导航" with
// the navigator tree of the open account book. Selecting a node opens its
// element in the window; the tree follows the element the window shows; the
// nodes expanded are kept while the tree is built again and, for each user,
// between his logins.
#pragma once

#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <memory>

#include "core/ViewWindow.h"

class QMenu;
class QTabWidget;
class TFolderView;
class TImageList;
class TTreeViewControlDropTarget;

// The IID under which an account book holds the navigator's root.
inline const QUuid NavigatorRootIID{QStringLiteral("{A9591F87-BA0C-4079-8BF7-F3AA60981B84}")};

class TFrmTaskPanel_Navagator : public QWidget {
    Q_OBJECT
public:
    explicit TFrmTaskPanel_Navagator(QWidget* parent = nullptr);
    ~TFrmTaskPanel_Navagator() override;

    // The window whose book the tree shows and where nodes open (null unbinds).
    void SetWindow(const Ref<IAccountBookWindow>& window);
    Ref<IAccountBookWindow> Window() const { return window_; }

    // Builds the tree from the window's book: empty without a book or
    // without a navigator root.
    void LoadNavigator();
    // Moves the tree onto `host` and builds it again there (nothing when it
    // is there already); null takes it back onto its own sheet.
    void ShowIn(QWidget* host);
    // Selects the node of the element the window shows, opening nothing.
    void FollowWindow();
    // Empties the tree, takes it back and lets the window go.
    void Clear();

    // The nodes expanded, kept in the options for each logged-in user.
    void SaveExpansion();
    void LoadExpansion();

    TFolderView* TViewByNavigator = nullptr;
    // The tree's image list: empty, it gives the nodes their picture size.
    std::shared_ptr<TImageList> ImageblankLView;
    QMenu* ppmblank = nullptr;
    // The tree as it is registered for drops (null while not registered).
    QWidget* DropHandle() const;

private:
    void BuildNavigatorPage();
    // The option value that keeps the logged-in user's expanded nodes.
    QString ExpansionValueName() const;
    Ref<IInterface> ShownElement() const;
    void Open(const Ref<IInterface>& element);
    bool WindowBusy() const;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    // Registers the tree for drops unless it is registered already.
    void RegisterDropTarget();
    void RevokeDropTarget();

    QPointer<TTreeViewControlDropTarget> dropTarget_;
    Ref<IAccountBookWindow> window_;
    Ref<IInterface> root_;
    QStringList expanded_;
};

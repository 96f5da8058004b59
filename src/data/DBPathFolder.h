// A folder of a folder tree kept in a table: the folder's row, its page (a
// table of its child folders and filed records), its commands (refresh, new
// record, new folder, rename, delete) and the menus that offer them. The
// statements and the factories of children are the folder class's
// (ISqlPathFolder); the operation objects do the work.
#pragma once

#include <QDateTime>
#include <memory>

#include "core/AggregateParentUniqueElement.h"
#include "core/BaseElement.h"
#include "core/CellSetInterfaces.h"
#include "core/RowColumns.h"
#include "core/UIConnectionPoint.h"
#include "data/PathFolderInterfaces.h"

class TInnerElementOp;
class TPathFolderOp;
class TSQLPathFolderOP;

class TDBPathFolder : public TAggregateParentUniqueElement,
                      public virtual ISqlPathFolder,
                      public virtual IViewElement,
                      public virtual ISimpleFolder,
                      public virtual IDelAble,
                      public virtual IAccountBookSyntax,
                      public virtual IContextMenuAble,
                      public virtual ITypedElement,
                      public virtual ISynchronizationAble {
public:
    static QUuid FolderTypeIID() { return QUuid(QStringLiteral("{97B353D6-EB72-4B9D-9D7C-7A9D54D16FEC}")); }

    TDBPathFolder();
    ~TDBPathFolder() override;

    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    // IElement
    QString GetCaption() override { return folderName_; }
    QString GetHint() override { return folderName_; }
    QString GetTypeName() override { return QStringLiteral("文件夹"); }
    // ITypedElement: the folder kind of the pictures.
    QUuid GetTypeIID() override { return FolderTypeIID(); }
    int GetState() override { return 0; }
    // IViewElement: the table of the folder's children.
    int GetViewKind() override { return ViewKindCellView; }
    // Hooks of subclasses: the kind and element a new record starts from
    // (none here).
    virtual int GetDefaultKind() { return 0; }
    virtual Ref<IInterface> GetDefaultElement() { return nullptr; }
    void GetViewData(QVariant& data) override;
    // ISimpleFolder: the child folders.
    Ref<IInterfaceList> GetChildList() override;
    bool HasChildren() override { return true; }
    // IDelAble: the folder with everything in it.
    bool CanDelete(QString& message) override;
    int Delete(bool quiet) override { return DeleteAndNotify(quiet); }
    // IAccountBookSyntax: the book is held without keeping it alive.
    Ref<IInterface> GetAccountBook() override { return book_.lock(); }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }
    // IContextMenuAble: the folder's menu by the asking view (see the .cpp).
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;
    // ISynchronizationAble: reads the folder's row; the children are read
    // again at once when the folder's table was read before, else when it
    // is next shown.
    HResult Synchronize(int kind, const Ref<IInterface>& parameter) override;
    int GetSyncState() override;
    void SetSyncState(int state) override;
    bool IsChanged() override { return false; }

    // ISqlPathFolder (the folder's own part)
    void SetElementIID(const QUuid& id) override { SetIID(id); }
    Ref<IAccountBookSyntax> GetAccountBookSyntax() override;
    void LoadFromRow(const TRowValues& row) override;
    QString GetFolderName() override { return folderName_; }
    void SetFolderName(const QString& name) override { folderName_ = name; }
    bool IsStoredAsHeld(const TRowValues& row) override;

    // The columns of the folder row (IID, PathIID, FolderName, Comments,
    // EstablishTime, ModifiedTime); LoadFromRow reads a row by them, and a
    // Null value changes nothing.
    static const TRowColumns<TDBPathFolder>& Columns();
    // "确实要删除文件夹%s吗!"; true when confirmed.
    virtual bool ConfirmDelete();
    // A folder without a row of its own (the root of a register) reads
    // only its children.
    virtual bool HasOwnRow() { return true; }

    QUuid GetPathIID() const { return pathIID_; }
    void SetPathIID(const QUuid& id) { pathIID_ = id; }
    QString GetComments() const { return comments_; }
    QDateTime GetEstablishTime() const { return establishTime_; }
    QDateTime GetModifiedTime() const { return modifiedTime_; }

    // The commands of the menus; each tells the views that show the folder.
    // Refresh reads the row and the children.
    HResult RefreshAndNotify();
    // The new-record loop; the records entered join the table.
    HResult NewRecord();
    HResult NewFolderAndNotify();
    HResult RenameAndNotify();
    int DeleteAndNotify(bool quiet);

    TSQLPathFolderOP& GetPathFolderOP();
    Ref<IFolder> GetFolder();
    // The folder as an element of its parent folder (made on first use).
    Ref<IInterface> GetInnerElement();
    Ref<ICellSet> GetCellSet();
    Ref<ISqlDataConn> GetDataConn();
    Ref<IUIConnectionPoint> GetUIConnectionPoint() { return connection_; }
    // Each grid and tree that shows the folder re-reads its table.
    void NotifyViews(bool refreshItems = false);
    void SetClickHandler(TMenuCallback handler) { clickHandler_ = std::move(handler); }

protected:
    // Menu items of the register after the grid menu's own.
    virtual void AddGridMenuItems(QMenu& menu) {}
    // The folder shown as a table (the grid layer's folder operation).
    IInterface* FolderOp();
    IInterface* ExportOp();
    // Appends elements to the folder's table (first child: column options read).
    void AppendRows(const QList<Ref<IInterface>>& elements, bool first);

private:
    void AddListItemMenu(QMenu& menu);
    void AddGridMenu(QMenu& menu);
    void AddPrintMenu(QMenu& menu, const InterfaceId& view);
    // Runs a command from a menu; the click handler follows.
    void RunCommand(QMenu& menu, QAction* item, const std::function<void()>& command);

    QUuid pathIID_;
    QString folderName_;
    QString comments_;
    QDateTime establishTime_;
    QDateTime modifiedTime_;
    Ref<TUIConnectionPoint> connection_;
    TMenuCallback clickHandler_;
    std::weak_ptr<IInterface> book_;
    std::unique_ptr<TSQLPathFolderOP> sqlOp_;
    std::unique_ptr<IInterface> folderOp_;
    std::unique_ptr<TPathFolderOp> pathOp_;
    std::unique_ptr<IInterface> exportOp_;
    std::unique_ptr<TInnerElementOp> innerOp_;
};

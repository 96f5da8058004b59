// The operation object of a data-base folder: its own row (read, renamed,
// deleted with everything in it), its two child lists (child folders and
// filed records) and the folder seen as a row of its parent's table. The
// folder class supplies every statement (ISqlPathFolder).
#pragma once

#include <functional>
#include <memory>

#include "core/AggregatedUniqueElement.h"
#include "core/CellSetInterfaces.h"
#include "data/PathFolderInterfaces.h"

class TSqlPathFolderChildOp;
class TSqlPathFolderChildFolderOP;
class TSqlPathFolderChildDocumentOP;

class TSQLPathFolderOP : public TAggregatedUniqueElement,
                         public virtual ISynchronizationAble,
                         public virtual IDelAble,
                         public virtual IFolder {
public:
    // `folder` answers ISqlPathFolder.
    explicit TSQLPathFolderOP(IInterface* folder);
    ~TSQLPathFolderOP() override;

    // ISynchronizationAble: kind 0 reads the folder's row (0 read, 1 no such
    // row, E_FAIL failed); the state is 1 after a successful read.
    HResult Synchronize(int kind, const Ref<IInterface>& parameter) override;
    int GetSyncState() override { return state_; }
    void SetSyncState(int state) override { state_ = state; }
    bool IsChanged() override { return false; }

    // IDelAble: the folder may go when every record and child folder may.
    bool CanDelete(QString& message) override;
    // Deletes the records, the child folders and then the folder, asking
    // first unless quiet; 0 when the folder is gone.
    int Delete(bool quiet) override;

    // IFolder
    Ref<ICollection> GetChildFolders() override;
    Ref<ICollection> GetChildDocuments() override;
    int GetColumnCount() override { return 5; }
    QString GetColumnText(int column) override;
    QVariant GetColumnValue(int column) override;
    int GetColumnInt(int column) override;
    // The folder's own row; none for a folder that has no row (a root).
    Ref<ISynchronizationAble> GetFolderSynchronizationAble() override;

    // Runs `write` as the folder's checked write: in one write transaction
    // of the gate, the logged-in user's operation `operation` of the
    // register's right (1 新建, 2 编辑(禁启用); refused with the rights
    // message naming `caption`), then the folder's stored row as the folder
    // holds it (a folder with a row of its own: gone or changed since it was
    // read, refused with the change message and the folder read again),
    // then `write`, whose S_FALSE is a refusal its caller tells. Nothing is
    // told when quiet. 0 written, 1 refused, E_FAIL failed.
    HResult RunChecked(int operation, const QString& caption, bool quiet,
                       const std::function<HResult(ISqlDataConn&)>& write);
    // Whether the logged-in user holds `operation` of the register's right
    // (true for a register no right guards); unless quiet the rights
    // message names `caption` when not.
    bool UserHolds(int operation, const QString& caption, bool quiet);

    // Stores the new name; the name in memory changes only when it was
    // stored, and the folder's row is read again.
    HResult Rename(const QString& name);
    // Asks the new name; 1 when the user cancelled.
    HResult RenameAsk();
    // Deletes the folder's row when it is empty, asking first unless quiet;
    // the children are counted in the delete's write transaction. The folder
    // leaves the lists and tables of its containers. 0 when done.
    HResult DeleteSelf(bool quiet);
    // The folder's parent as IFolder; none for a folder without IPathFolder.
    Ref<IFolder> GetParentFolder();

    TSqlPathFolderChildFolderOP& ChildFolders();
    TSqlPathFolderChildDocumentOP& ChildDocuments();
    // Whether the folder has a row of its own to read (roots have none).
    void SetHasOwnRow(bool has) { hasOwnRow_ = has; }

private:
    Ref<ISqlPathFolder> Hooks();
    HResult Read();
    // Deletes the folder's row when it holds nothing, asking first when
    // `ask`, telling a refusal when `tell`.
    HResult DeleteEmpty(bool ask, bool tell);
    // Reads both child lists again and answers how many children they hold.
    int CountChildrenNow();
    // The first refusal of the list's children, as "<caption>-><reason>".
    bool CanDeleteChildren(TSqlPathFolderChildOp& list, QString& message);

    std::shared_ptr<TSqlPathFolderChildFolderOP> folders_;
    std::shared_ptr<TSqlPathFolderChildDocumentOP> documents_;
    int state_ = SyncStateNone;
    bool hasOwnRow_ = true;
};

// What the two child lists of a data-base folder share: a list contained in
// the folder (it counts references on the folder) that reads its children
// through an inner read object from the statements of the folder
// (ISqlPathFolder), and shows them as a table of their own.
#pragma once

#include <memory>

#include "core/AggregatedUniqueElement.h"
#include "core/CellSetOpHolder.h"
#include "data/PathFolderInterfaces.h"

class TCollectoinOp;
class TCollectionCellsetOP;
class TSqlCollectionOP;

class TSqlPathFolderChildOp : public TContainedUniqueElement,
                              public virtual IFolderChildCollection,
                              public virtual ISqlCollection {
public:
    // `folder` answers ISqlPathFolder.
    explicit TSqlPathFolderChildOp(IInterface* folder);
    ~TSqlPathFolderChildOp() override;

    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    // ICollection: the children read so far.
    Ref<IInterfaceList> GetItems() override;

    // IFolderChildCollection
    bool HasChildren() override { return true; }
    Ref<ISynchronizationAble> GetSynchronizationAble() override;
    Ref<IFilterAble> GetFilterAble() override;
    HResult DeleteAll(QString& reason) override;
    void RemoveItems(const QList<Ref<IInterface>>& elements) override;
    void AddItems(const QList<Ref<IInterface>>& elements) override;

    // ISqlElement (the folder's caption and book)
    QString GetCaption() override;
    void SetElementIID(const QUuid&) override {}
    Ref<IAccountBookSyntax> GetAccountBookSyntax() override;

    // The table of the list (null without the grid layer).
    Ref<ICellSet> GetCellSet();
    // Marks the list unread, so that the next view reads it again.
    void MarkUnread();

protected:
    Ref<ISqlPathFolder> Folder();
    // The row-item object of the list's table (list items or folders).
    virtual std::unique_ptr<TCollectionCellsetOP> NewRowItemOp() = 0;
    TSqlCollectionOP& ReadOp();

private:
    std::unique_ptr<TSqlCollectionOP> read_;
    std::unique_ptr<TCollectoinOp> collection_;
    std::unique_ptr<TCollectionCellsetOP> rowItems_;
    TCellSetOpHolder tables_;
};

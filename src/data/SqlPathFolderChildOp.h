// What the two child lists of a data-base folder share: a list owned by the
// folder that reads its children through an inner read object from the
// statements of the folder (ISqlPathFolder), and shows them as a table of
// its own. It counts its own references and names its folder without
// keeping it alive (the folder keeps the list, and tables of the folder keep
// the list's columns); interfaces it does not serve are the folder's.
#pragma once

#include <memory>

#include "core/CoreInterfaces.h"
#include "core/CellSetOpHolder.h"
#include "data/PathFolderInterfaces.h"

class TCollectoinOp;
class TCollectionCellsetOP;
class TSqlCollectionOP;

class TSqlPathFolderChildOp : public TInterfacedObject,
                              public virtual IParentUniqueElement,
                              public virtual IFolderChildCollection,
                              public virtual ISqlCollection {
public:
    // `folder` answers ISqlPathFolder.
    explicit TSqlPathFolderChildOp(const Ref<IInterface>& folder);

    // The folder's IID; the class names the list's stored column layout.
    QUuid GetIID() override;
    const std::type_info& GetClassType() override { return typeid(*this); }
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
    std::weak_ptr<IInterface> folder_;
    std::unique_ptr<TSqlCollectionOP> read_;
    std::unique_ptr<TCollectoinOp> collection_;
    std::unique_ptr<TCollectionCellsetOP> rowItems_;
    TCellSetOpHolder tables_;
};

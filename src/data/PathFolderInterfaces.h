// The interfaces of the folder trees in which basic-data registers file their
// records: a folder of a stored tree (IPathFolder), an element that lives in
// one (IInFolderElement), the two child lists of a folder
// (IFolderChildCollection) and the statements and factories a folder class
// hands its operation objects (ISqlPathFolder).
#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include "core/CellSetInterfaces.h"
#include "data/SqlCollectionOp.h"

// A folder of a folder tree kept in a table.
class IPathFolder : public virtual IElement, public virtual IUniqueObject {
public:
    // The folder named by the parent path; null for a top folder.
    virtual Ref<IPathFolder> GetParentFolder() = 0;
    // True for a folder at the top of its tree.
    virtual bool IsRoot() = 0;
};

// An element filed in a folder.
class IInFolderElement : public virtual IInterface {
public:
    virtual QString GetFolderCaption() = 0;
    // The captions from the top of the tree down to the element, joined with "\".
    virtual QString GetPathText() = 0;
};

// One of the two child lists of a folder: its child folders or the records
// filed in it.
class IFolderChildCollection : public virtual ICollection {
public:
    // Always true, so that a tree shows every folder as expandable unread.
    virtual bool HasChildren() = 0;
    virtual Ref<ISynchronizationAble> GetSynchronizationAble() = 0;
    virtual Ref<IFilterAble> GetFilterAble() = 0;
    // Deletes the children, the last first, quietly; stops at the first one
    // that is not deleted, whose refusal becomes `reason`. 0 when all went.
    virtual HResult DeleteAll(QString& reason) = 0;
    virtual void RemoveItems(const QList<Ref<IInterface>>& elements) = 0;
    virtual void AddItems(const QList<Ref<IInterface>>& elements) = 0;
    // The "new" command of the list: new child folders or new records (the
    // records entered, as an interface list); null when nothing was made.
    virtual Ref<IInterface> New() = 0;
    virtual QString GetItemTypeName() = 0;
};

// What a folder class tells the operation objects that read, change and
// fill it. The statements are complete texts with their literals.
class ISqlPathFolder : public virtual ISqlElement {
public:
    // The folder's own row: IID, PathIID, FolderName, Comments,
    // EstablishTime, ModifiedTime.
    virtual QString GetSelectSql() = 0;
    virtual QString GetDeleteSql() = 0;
    virtual QString GetRenameSql(const QString& name) = 0;
    virtual QString GetNewFolderSql(const QUuid& id, const QString& name) = 0;
    virtual void LoadFromRow(const TRowValues& row) = 0;
    virtual QString GetFolderName() = 0;
    virtual void SetFolderName(const QString& name) = 0;
    // Whether a row read by GetSelectSql is the folder's row as the folder
    // holds it: the same parent, name and change time.
    virtual bool IsStoredAsHeld(const TRowValues& row) = 0;
    // One filed record from a row of GetRecordSelectSql.
    virtual HResult CreateRecordFromRow(const TRowValues& row, Ref<IInterface>& element) = 0;
    // A filed record read by IID; null when it cannot be read.
    virtual HResult GetRecordByIID(const QUuid& id, Ref<IInterface>& element) = 0;
    // GetRecordByIID of many IIDs (those a list's first rows name) in one
    // statement: the records found, by IID. None when the read fails, and
    // from a folder that reads its records one at a time.
    virtual std::optional<QHash<QUuid, Ref<IInterface>>> GetRecordsByIIDs(const QList<QUuid>&) { return std::nullopt; }
    // A blank record of the register for "new", filed in this folder.
    virtual Ref<IInterface> CreateNewRecord() = 0;
    virtual QString GetRecordCountSql() = 0;
    virtual QString GetRecordSelectSql() = 0;
    // The name of one record of the register ("新建 %0:s (&N)").
    virtual QString GetRecordTypeName() = 0;
    // One child folder from a row of GetChildFolderSelectSql.
    virtual HResult CreateFolderFromRow(const TRowValues& row, Ref<IInterface>& element) = 0;
    // A child folder read by IID; null when it cannot be read.
    virtual HResult GetFolderByIID(const QUuid& id, Ref<IInterface>& element) = 0;
    virtual QString GetChildFolderSelectSql() = 0;
    // The count of the child folders (no such statement in the base: empty).
    virtual QString GetChildFolderCountSql() { return QString(); }
};

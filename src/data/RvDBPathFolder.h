// The folder of one basic-data register: from the register's kind GUID it
// learns, through the account book's register table list, the register's
// table, field list, caption and folder table, and builds every statement of
// the folder from them. It also resolves the path segments "items[...]" and
// "folders[...]" below it, and names the right that guards the register.
#pragma once

#include <cstdint>

#include "data/DBCollection.h"
#include "data/DBPathFolder.h"
#include "data/SqlAccountBookElement.h"

class TRVDBPathFolder : public TDBPathFolder,
                        public virtual IPathFolder,
                        public virtual ISyntax,
                        public virtual IAuthorityAble {
public:
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    // The register's kind GUID (the folder kind of its register table row).
    virtual QUuid GetKindIID() = 0;
    // The right that guards the register.
    virtual QUuid GetRightIID() { return GetKindIID(); }
    virtual QString GetFieldList();
    virtual QString GetTableName();
    virtual QString GetFolderTableName();
    // Operation index of an operation code of the folder commands: 1 -> 0,
    // 2 -> 1, 9 -> 2, 15 -> 3, others -1.
    int MapOperation(int code) override;
    // IAuthorityAble, answered only when the register serves it.
    QUuid GetRights() override { return GetRightIID(); }
    virtual bool ServesRights() { return false; }
    QString GetFolderTypeName() { return QStringLiteral("文件夹"); }

    // IPathFolder
    Ref<IPathFolder> GetParentFolder() override;
    bool IsRoot() override { return GetPathIID().isNull(); }

    // ISyntax: "items[<IID>]" gives a record, "folders[<IID>]" a folder.
    Ref<IInterface> GetChild(const QString& segment) override { return ResolvePath(segment); }
    std::int64_t GetLastAccess() override { return GetLastResolveTick(); }
    // When a path was last resolved through the folder.
    std::int64_t GetLastResolveTick() const { return lastResolve_; }
    Ref<IInterface> ResolvePath(const QString& segment);

    // ISqlPathFolder: the statements of the register's tables.
    QString GetSelectSql() override { return FormatReadFolderSql(); }
    QString GetDeleteSql() override { return FormatDeleteFolderSql(); }
    QString GetRenameSql(const QString& name) override { return FormatRenameFolderSql(name); }
    QString GetNewFolderSql(const QUuid& id, const QString& name) override { return FormatNewChildFolderSql(id, name); }
    QString GetRecordCountSql() override;
    QString GetRecordSelectSql() override;
    QString GetRecordTypeName() override;
    QString GetChildFolderSelectSql() override;

    QString FormatReadFolderSql();
    QString FormatRenameFolderSql(const QString& name);
    QString FormatDeleteFolderSql();
    QString FormatInsertFolderSql();
    QString FormatNewChildFolderSql(const QUuid& id, const QString& name);
    // Files the elements (their IIDs, in the order given) under the folder `target`.
    QString FormatMoveToFolderSql(const QUuid& target, const QList<Ref<IInterface>>& elements);

    // The folder whose IID is the parent path keeps this folder as its child
    // only as long as something else holds it: the parent is remembered
    // without being kept alive.
    void SetParentFolder(const Ref<IPathFolder>& parent) { parent_ = parent; }

protected:
    // The insert of a folder row of the register's kind.
    QString InsertFolderSql(const QUuid& id, const QUuid& parent, const QString& name, const QString& comments);
    // A literal of the folder's connection; empty without one.
    QString GuidLiteral(const QUuid& id);
    QString TextLiteral(const QString& text);
    // The register table list's texts for the kind.
    QString BTableText(void (ISqlAccountBookElement::*lookup)(const QUuid&, QString&));

private:
    std::weak_ptr<IPathFolder> parent_;
    std::int64_t lastResolve_ = 0;
};

// The IID between the first "[" and the first "]" of a path segment; null
// when there is none or it is no GUID.
QUuid BracketedIID(const QString& segment);

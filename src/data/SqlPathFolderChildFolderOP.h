// The child folders of a data-base folder: read from the folder table with
// the folder's statement, shown with the folders' own columns, and made new
// under the folder by name.
#pragma once

#include "data/SqlPathFolderChildOp.h"

class TSqlPathFolderChildFolderOP : public TSqlPathFolderChildOp {
public:
    using TSqlPathFolderChildOp::TSqlPathFolderChildOp;

    QString GetHint() override { return QStringLiteral("文件夹"); }
    QString GetTypeName() override { return QStringLiteral("文件夹"); }
    QString GetItemTypeName() override { return QStringLiteral("文件夹"); }

    // ISqlCollection over the folder's hooks.
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    HResult GetElementByIID(const QUuid& id, Ref<IInterface>& element) override;
    Ref<IInterface> CreateNewElement() override { return nullptr; }
    QString GetSelectSql() override;
    QString GetCountSql() override;

    // IFolderChildCollection: asks the name of a new child folder, proposing
    // "新建文件夹" or the first "新建文件夹(n)" not taken; the folder made, or null.
    Ref<IInterface> New() override { return NewFolderAsk(); }
    // Asks for the name of a new folder (a free one proposed) and makes it;
    // none when the user cancels.
    Ref<IInterface> NewFolderAsk();
    // Stores a child folder of that name and adds it to the list; null when
    // it could not be stored or read back.
    Ref<IFolder> CreateFolder(const QString& name);
    // The name proposed for a new child folder.
    QString ProposedName();

protected:
    std::unique_ptr<TCollectionCellsetOP> NewRowItemOp() override;
};

// The records filed in a data-base folder: read with the folder's statements
// and made new through the register's editor, guarded by the register's
// "new" right.
#pragma once

#include "data/SqlPathFolderChildOp.h"

class TSqlPathFolderChildDocumentOP : public TSqlPathFolderChildOp {
public:
    using TSqlPathFolderChildOp::TSqlPathFolderChildOp;

    QString GetHint() override { return QStringLiteral("内容"); }
    QString GetTypeName() override { return QStringLiteral("内容"); }
    QString GetItemTypeName() override;

    // ISqlCollection over the folder's hooks.
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    HResult GetElementByIID(const QUuid& id, Ref<IInterface>& element) override;
    Ref<IInterface> CreateNewElement() override;
    QString GetSelectSql() override;
    QString GetCountSql() override;

    // IFolderChildCollection: the entry loop of new records (a user without
    // the register's "new" right gets the rights message instead); the
    // records entered as an interface list, null when none was saved.
    Ref<IInterface> New() override;

protected:
    std::unique_ptr<TCollectionCellsetOP> NewRowItemOp() override;
};

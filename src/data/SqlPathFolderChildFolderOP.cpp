/*
 * Serves the child folders of a folder as a list and makes new ones in it. A new folder takes its
 * name from ProposedName and the user's answer, then CreateFolder stores it, reads it back by its
 * id and adds it to the list. The order matters: the list receives the folder as stored, and
 * nothing is added when a step fails.
 */
#include "data/SqlPathFolderChildFolderOP.h"

#include "core/CollectionOp.h"
#include "core/Guid.h"
#include "core/InputQuery.h"
#include "data/DataLog.h"
#include "data/WriteGate.h"

std::unique_ptr<TCollectionCellsetOP> TSqlPathFolderChildFolderOP::NewRowItemOp()
{
    return std::make_unique<TChildFolderCollectionOP>(static_cast<IFolderChildCollection*>(this));
}

HResult TSqlPathFolderChildFolderOP::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    auto folder = Folder();
    return folder ? folder->CreateFolderFromRow(row, element) : E_FAIL;
}

HResult TSqlPathFolderChildFolderOP::GetElementByIID(const QUuid& id, Ref<IInterface>& element)
{
    auto folder = Folder();
    return folder ? folder->GetFolderByIID(id, element) : E_FAIL;
}

QString TSqlPathFolderChildFolderOP::GetSelectSql()
{
    auto folder = Folder();
    return folder ? folder->GetChildFolderSelectSql() : QString();
}

QString TSqlPathFolderChildFolderOP::GetCountSql()
{
    auto folder = Folder();
    return folder ? folder->GetChildFolderCountSql() : QString();
}

QString TSqlPathFolderChildFolderOP::ProposedName()
{
    // The plain name counts as the first, so numbering starts at 2: with "新建文件夹" and "新建文件夹(2)" in
    // the list, the loop stops at "新建文件夹(3)". Only the captions of items that are folders are
    // compared.
    const QString base = QStringLiteral("新建文件夹");
    QStringList taken;
    auto items = GetItems();
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
        if (query<IFolder>(items->Get(i)))
            if (auto element = query<IElement>(items->Get(i)))
                taken << element->GetCaption();
    QString name = base;
    for (int n = 2; taken.contains(name); ++n)
        name = QStringLiteral("%1(%2)").arg(base).arg(n);
    return name;
}

Ref<IInterface> TSqlPathFolderChildFolderOP::NewFolderAsk()
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&]() -> Ref<IInterface> {
        QString name = ProposedName();
        // The variable carries the proposal in and the user's text out.
        if (!InputQuery(QStringLiteral("文件夹名称"), QStringLiteral("请输入新的文件夹名称"), name))
            return nullptr;
        return CreateFolder(name);
    });
}

Ref<IFolder> TSqlPathFolderChildFolderOP::CreateFolder(const QString& name)
{
    return Guarded<Ref<IFolder>>(lcData(), nullptr, [&]() -> Ref<IFolder> {
        auto folder = Folder();
        auto conn = folder ? ListDataConn(folder.get()) : nullptr;
        if (!conn)
            return nullptr;
        // The id is chosen here, before the insert, so that the new row can be found again without
        // relying on its name.
        const QUuid id = NewGUID();
        const QString sql = folder->GetNewFolderSql(id, name);
        if (TWriteGate::Run(*conn, [&] { return conn->ExecuteBatch(sql); }) != S_OK)
            return nullptr;
        // The row is stored by now; null from here on means only that it could not be read back.
        Ref<IInterface> made;
        if (folder->GetFolderByIID(id, made) != S_OK || !made)
            return nullptr;
        AddItems({made});
        return query<IFolder>(made);
    });
}

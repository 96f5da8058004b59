/*
 * Serves the records of a folder as a list and enters new ones, while the folder supplies the
 * statements and turns rows into records. The folder is held weakly, so each method asks Folder()
 * again and answers an empty text, E_FAIL or null once it is gone. New checks the rights, runs the
 * entry loop and puts what was saved into the list already held.
 */
#include "data/SqlPathFolderChildDocumentOP.h"

#include "core/CollectionOp.h"
#include "core/InterfaceList.h"
#include "core/NoPowerOp.h"
#include "data/DBCollection.h"
#include "data/DataLog.h"
#include "data/ViewRight.h"

std::unique_ptr<TCollectionCellsetOP> TSqlPathFolderChildDocumentOP::NewRowItemOp()
{
    return std::make_unique<TLIstItemCollectionOP>(static_cast<IFolderChildCollection*>(this));
}

// Also fills the heading of the parent table's record column: a type name X gives "子X".
QString TSqlPathFolderChildDocumentOP::GetItemTypeName()
{
    auto folder = Folder();
    return folder ? folder->GetRecordTypeName() : QString();
}

HResult TSqlPathFolderChildDocumentOP::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    auto folder = Folder();
    return folder ? folder->CreateRecordFromRow(row, element) : E_FAIL;
}

HResult TSqlPathFolderChildDocumentOP::GetElementByIID(const QUuid& id, Ref<IInterface>& element)
{
    auto folder = Folder();
    return folder ? folder->GetRecordByIID(id, element) : E_FAIL;
}

Ref<IInterface> TSqlPathFolderChildDocumentOP::CreateNewElement()
{
    auto folder = Folder();
    return folder ? folder->CreateNewRecord() : nullptr;
}

QString TSqlPathFolderChildDocumentOP::GetSelectSql()
{
    auto folder = Folder();
    return folder ? folder->GetRecordSelectSql() : QString();
}

QString TSqlPathFolderChildDocumentOP::GetCountSql()
{
    auto folder = Folder();
    return folder ? folder->GetRecordCountSql() : QString();
}

Ref<IInterface> TSqlPathFolderChildDocumentOP::New()
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&]() -> Ref<IInterface> {
        auto folder = Folder();
        if (!folder)
            return nullptr;
        // A folder that does not answer IAuthorityAble skips this check and meets only the
        // register's right below. Both come before CreateNewRecord, so a refused user enters
        // nothing.
        if (auto rights = query<IAuthorityAble>(folder)) {
            if (!LoggedUserHolds(folder.get(), rights->GetRights(), rights->MapOperation(1))) {
                ShowNoRightMessage(folder.get(), QStringLiteral("新建") + GetItemTypeName());
                return nullptr;
            }
        }
        // Every register takes new entries only from a user with its "新建".
        const QUuid right = TViewRight::Of(folder);
        if (!right.isNull() && !LoggedUserHolds(folder.get(), right, 1)) {
            ShowNoRightMessage(folder.get(), QStringLiteral("新建") + GetItemTypeName());
            return nullptr;
        }
        // The loop gets each saved record as read back by its id; any result but S_OK becomes
        // null.
        const auto saved = EnterNewElements(folder->CreateNewRecord(), [&folder](const QUuid& id) -> Ref<IInterface> {
            Ref<IInterface> element;
            return folder->GetRecordByIID(id, element) == S_OK ? element : nullptr;
        });
        if (saved.isEmpty())
            return nullptr;
        // Added directly, so the new records show without reading the whole list again.
        AddItems(saved);
        auto list = std::make_shared<TInterfaceList>();
        for (const auto& element : saved)
            list->Add(element);
        return list;
    });
}

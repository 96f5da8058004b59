/*
 * Gives each partner group its own GUID and its list of register GUIDs, both passed to the group
 * base through the protected constructor; the navigator's group alone then tests each register
 * against the user's rights.
 */
#include "basic/OrganManager.h"

#include "core/AccountBookElement.h"
#include "product/TavRegisterFolders.h"

const QUuid TOrganManager::ManagerIID{QStringLiteral("{B9F27431-276E-4939-9C71-8843BEA628B6}")};
const QUuid TOrganManager::GroupTypeIID{QStringLiteral("{A3CD1EF4-FB02-4644-BD46-383E3091BEB0}")};
const QUuid TOrganWithLinkManManager::ManagerIID{QStringLiteral("{F23B3D2D-971F-47E6-A32F-C07D1F51F5BA}")};
const QUuid TOrganViewManager::ManagerIID{QStringLiteral("{EDD86C2E-9D63-4F77-B7E3-4B58BBF37D12}")};

QList<QUuid> TOrganManager::OrganRegisters()
{
    return {TavRegisters::SalePlaces, TavRegisters::Providers, TavRegisters::Customers, TavRegisters::Banks,
            QUuid(QStringLiteral("{2F8BB5FD-F6C0-43A4-A019-054636278155}"))};
}

TOrganManager::TOrganManager() : TOrganManager(ManagerIID, OrganRegisters()) {}

TOrganManager::TOrganManager(const QUuid& iid, const QList<QUuid>& trees)
    : TTavGroupManager(iid, QStringLiteral("组织机构"), trees)
{
}

// OrganRegisters() returns a fresh list, so appending the link men here leaves the other groups at
// five registers.
TOrganWithLinkManManager::TOrganWithLinkManManager()
    : TOrganManager(ManagerIID, OrganRegisters() << TavRegisters::LinkMen)
{
}

TOrganViewManager::TOrganViewManager() : TOrganManager(ManagerIID, OrganRegisters()) {}

// Without an account book or a logged-in account no register is listed.
bool TOrganViewManager::ListsTree(const QUuid& tree)
{
    auto book = query<IOrvikAccountBookElement>(GetAccountBook());
    auto account = book ? book->GetAccount() : nullptr;
    return account && account->HasAnyRight(tree);
}

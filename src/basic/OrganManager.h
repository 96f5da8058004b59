// The partner groups ("组织机构"): nodes that collect the managers of the
// registers whose records documents name as a partner (sale places,
// providers, customers, banks, business units, and link men in one of them),
// looked up in the account book by their GUIDs at every load. A register
// that is not in the book is simply not listed.
#pragma once

#include "basic/TavGroupManager.h"
#include "core/CoreInterfaces.h"

// The five organisation registers, for the pickers of link men and vouchers.
class TOrganManager : public TTavGroupManager, public virtual ITypedElement {
public:
    static const QUuid ManagerIID;
    // The type GUID of the three groups (their picture).
    static const QUuid GroupTypeIID;
    // The managers' GUIDs of sale places, providers, customers, banks and
    // business units, in the order the groups list them.
    static QList<QUuid> OrganRegisters();

    TOrganManager();

    QUuid GetTypeIID() override { return GroupTypeIID; }
    int GetState() override { return 0; }

protected:
    TOrganManager(const QUuid& iid, const QList<QUuid>& trees);
};

// The five organisation registers and the link men, for the voucher pickers.
class TOrganWithLinkManManager : public TOrganManager {
public:
    static const QUuid ManagerIID;
    TOrganWithLinkManManager();
};

// The organisation registers of which the logged-in user holds any
// operation, for the navigator.
class TOrganViewManager : public TOrganManager {
public:
    static const QUuid ManagerIID;
    TOrganViewManager();

protected:
    bool ListsTree(const QUuid& tree) override;
};

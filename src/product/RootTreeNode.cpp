/*
 * Builds the top node of the navigator and works out which modules the tree has a place for.
 * AddChildren appends managers and folders in display order and tests rights itself for only a few
 * of them, while PlacedModules goes through the manager kinds without asking for rights. They
 * share placed_, which AddChildren empties, so the set is worked out again after a reload.
 */
#include "product/RootTreeNode.h"

#include "core/BaseElement.h"
#include "product/ModuleTreeNode.h"

namespace NK = NavigatorKinds;

const QUuid TRootTreeNode::RootIID{QStringLiteral("{A9591F87-BA0C-4079-8BF7-F3AA60981B84}")};
const QUuid TRootTreeNode::RootTypeIID{QStringLiteral("{7E0C48DD-125C-421F-8A4F-5E024AD2DAA6}")};

TRootTreeNode::TRootTreeNode()
    : TNavigatorTreeNode(QStringLiteral("我的办公室"), QStringLiteral("我的办公室"), RootTypeIID)
{
    SetIID(RootIID);
}

void TRootTreeNode::AddChildren()
{
    placed_.reset();
    AddManager(NK::ReqCentre);
    AddFolder(std::make_shared<TReqTreeNode>());
    AddFolder(std::make_shared<TVrCargoMovementTreeNode>());
    AddFolder(std::make_shared<TCRMTreeNode>());
    AddFolder(std::make_shared<TVrSaleTreeNode>());
    AddFolder(std::make_shared<TVrLoanedTreeNode>());
    AddFolder(std::make_shared<TVrSettleTreeNode>());
    AddFolder(std::make_shared<TVrMoneyMovementTreeNode>());
    AddManager(NK::HostStorage);
    // Either right is enough, since one manager serves both sides.
    if (HasAnyRight(NK::ReceiveAbleRight) || HasAnyRight(NK::PayAbleRight))
        AddManager(NK::ReceivePayAble);
    AddManager(NK::BizChart);
    AddFolder(std::make_shared<TBaseInfTreeNode>());
    if (HasAnyRight(NK::LinkMen))
        AddManager(NK::LinkMen);
    if (HasAnyOrganRight())
        AddManager(NK::OrganView);
    AddFolder(std::make_shared<TSysTreeNode>());
}

bool TRootTreeNode::HasAnyOrganRight()
{
    for (const QUuid& right : {NK::SalePlaces, NK::Providers, NK::Customers, NK::Banks, NK::ReferenceOrgans})
        if (HasAnyRight(right))
            return true;
    return false;
}

QSet<QUuid> TRootTreeNode::PlacedModules()
{
    if (placed_)
        return *placed_;
    QSet<QUuid> placed{RootIID};
    for (const QUuid& type : NK::Managers()) {
        // Added before the lookup, so a manager that is not found or groups nothing still counts
        // as placed.
        placed.insert(type);
        // The lists a manager groups in memory (the trees of a register).
        auto manager = LookUp(type);
        auto group = std::dynamic_pointer_cast<TVisualSimpleFolder>(manager);
        if (!group)
            continue;
        // The children have to be loaded before they are listed, or their IIDs could be missing
        // from the cached set.
        group->EnsureLoaded();
        auto children = group->GetChildList();
        // A null child list counts as empty, and children without an IUniqueObject are passed
        // over.
        for (int i = 0, n = children ? children->Count() : 0; i < n; ++i)
            if (auto unique = query<IUniqueObject>(children->Get(i)))
                placed.insert(unique->GetIID());
    }
    placed_ = placed;
    return placed;
}

/*
 * Builds the module folders of the navigator from lists of child types, each paired with a gate.
 * The constructors fix the list, either from TavKindRegistry by folder caption or from ids written
 * out here. Rights are consulted later, when AddChildren walks the list and passes the admitted
 * children to the virtual AddChild. The sales folder overrides that step to put a subfolder in
 * place of one manager.
 */
#include "product/ModuleTreeNode.h"

#include "product/TavKindRegistry.h"

namespace NK = NavigatorKinds;

namespace {

const QString kNavigatorIncludes = QStringLiteral("包括：\r\n");

// Gives the whole list one gate and keeps the order of the types, which is the order in the
// folder.
QList<TNavigatorChild> NavigatorChildren(const QList<QUuid>& types, TNavigatorGate gate)
{
    QList<TNavigatorChild> children;
    for (const QUuid& type : types)
        children.append({type, gate});
    return children;
}

// The document kinds whose rows place their managers in the folder of this caption.
QList<TNavigatorChild> KindChildren(const QString& folder, TNavigatorGate gate)
{
    // The caption is the lookup key, so the text passed here must equal the folder name the
    // registry uses.
    return NavigatorChildren(TavKindRegistry::NavigatorChildren(folder), gate);
}

}  // namespace

TModuleTreeNode::TModuleTreeNode(const QString& caption, const QString& hint, const QUuid& typeIID,
                                 const QList<TNavigatorChild>& children)
    : TNavigatorTreeNode(caption, hint, typeIID), children_(children)
{
}

void TModuleTreeNode::AddChildren()
{
    for (const TNavigatorChild& child : children_) {
        // The right is looked up only for the gate that asks for it; a child with Always passes
        // without a check.
        const bool shown = child.Gate == TNavigatorGate::Always
                           || (child.Gate == TNavigatorGate::ViewRight && CheckView(child.Type))
                           || (child.Gate == TNavigatorGate::AnyRight && HasAnyRight(child.Type));
        if (shown)
            AddChild(child);
    }
}

TReqTreeNode::TReqTreeNode()
    : TModuleTreeNode(QStringLiteral("申请管理"), QStringLiteral("申请管理"), QUuid(),
                      KindChildren(QStringLiteral("申请管理"), TNavigatorGate::ViewRight))
{
}

TVrCargoMovementTreeNode::TVrCargoMovementTreeNode()
    : TModuleTreeNode(QStringLiteral("物流管理"), kNavigatorIncludes, QUuid(),
                      KindChildren(QStringLiteral("物流管理"), TNavigatorGate::Always))
{
}

TCRMTreeNode::TCRMTreeNode()
    : TModuleTreeNode(QStringLiteral("客户关系"), QStringLiteral("客户关系"), QUuid(),
                      KindChildren(QStringLiteral("客户关系"), TNavigatorGate::Always))
{
}

TVrSaleTreeNode::TVrSaleTreeNode()
    : TModuleTreeNode(QStringLiteral("销售管理"), kNavigatorIncludes, QUuid(),
                      KindChildren(QStringLiteral("销售管理"), TNavigatorGate::Always))
{
}

void TVrSaleTreeNode::AddChild(const TNavigatorChild& child)
{
    if (child.Type != NK::HostChargeAgreement) {
        AddManager(child.Type);
        return;
    }
    // The plain manager is not shown itself: a folder holds it beside the
    // list of the agreements with their rows.
    if (!LookUp(NK::HostChargeAgreement))
        return;
    auto folder = std::make_shared<THostChargeAgreementMutiManager>();
    folder->SetAccountBook(GetAccountBook());
    folder->SetParentHref(GetHref());
    folder->EnsureLoaded();
    GetItems()->Add(query<IInterface>(folder));
}

TVrLoanedTreeNode::TVrLoanedTreeNode()
    : TModuleTreeNode(QStringLiteral("融资管理"), kNavigatorIncludes, QUuid(),
                      KindChildren(QStringLiteral("融资管理"), TNavigatorGate::Always))
{
}

TVrSettleTreeNode::TVrSettleTreeNode()
    : TModuleTreeNode(QStringLiteral("结算管理"), kNavigatorIncludes, QUuid(),
                      KindChildren(QStringLiteral("结算管理"), TNavigatorGate::Always))
{
}

TVrMoneyMovementTreeNode::TVrMoneyMovementTreeNode()
    : TModuleTreeNode(QStringLiteral("资金管理"), kNavigatorIncludes, QUuid(),
                      KindChildren(QStringLiteral("资金管理"), TNavigatorGate::Always))
{
}

TBaseInfTreeNode::TBaseInfTreeNode()
    : TModuleTreeNode(QStringLiteral("基本信息"), QStringLiteral("基本信息\r") + QChar(1),
                      QUuid(QStringLiteral("{A9903E5A-5CDF-4DE3-B7FB-A250774C1DED}")),
                      NavigatorChildren({NK::Models, NK::AccountHeadings, NK::PriceHeadings, NK::HostCharges, NK::CapitalAccounts, NK::WorkProcesses},
                               TNavigatorGate::AnyRight))
{
}

TSysTreeNode::TSysTreeNode()
    : TModuleTreeNode(QStringLiteral("系统管理"), kNavigatorIncludes, QUuid(QStringLiteral("{1CFB0880-15D0-4056-8769-F01FD3E136D2}")),
                      NavigatorChildren({NK::Accounts, NK::LoginLog}, TNavigatorGate::Always))
{
}

THostChargeAgreementMutiManager::THostChargeAgreementMutiManager()
    : TNavigatorTreeNode(QStringLiteral("主机费用明细"), QStringLiteral("主机费用明细"))
{
    SetIID(NK::HostChargeAgreement);
}

void THostChargeAgreementMutiManager::AddChildren()
{
    AddManager(NK::HostChargeAgreement);
    AddManager(NK::HostChargeAgreementWithChild);
}

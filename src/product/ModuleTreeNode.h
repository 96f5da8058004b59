// The module folders of the navigator: each lists the managers of its
// document kinds or registers in a fixed order, some only when the user
// holds a right for them (the view operation of the kind, or any operation
// of the register).
#pragma once

#include "product/NavigatorTreeNode.h"

// When a child is shown.
enum class TNavigatorGate {
    Always,
    ViewRight, // the view operation (0) of the child's own right
    AnyRight,  // any operation of the child's own right
};

struct TNavigatorChild {
    QUuid Type;
    TNavigatorGate Gate = TNavigatorGate::Always;
};

class TModuleTreeNode : public TNavigatorTreeNode {
public:
    TModuleTreeNode(const QString& caption, const QString& hint, const QUuid& typeIID,
                    const QList<TNavigatorChild>& children);

protected:
    void AddChildren() override;
    // Adds one child whose gate let it pass.
    virtual void AddChild(const TNavigatorChild& child) { AddManager(child.Type); }

private:
    QList<TNavigatorChild> children_;
};

// "申请管理": the three request kinds, each with its view right.
class TReqTreeNode : public TModuleTreeNode {
public:
    TReqTreeNode();
};

// "物流管理": receipts into storage, moves and deliveries.
class TVrCargoMovementTreeNode : public TModuleTreeNode {
public:
    TVrCargoMovementTreeNode();
};

// "客户关系": the four CRM plans and pre-received money.
class TCRMTreeNode : public TModuleTreeNode {
public:
    TCRMTreeNode();
};

// "销售管理": customer agreements, the host charge agreements (one folder of
// two lists), money received and invoices issued.
class TVrSaleTreeNode : public TModuleTreeNode {
public:
    TVrSaleTreeNode();

protected:
    void AddChild(const TNavigatorChild& child) override;
};

// "融资管理": loan steps, mortgage agreements, bank deductions, leasing receipts.
class TVrLoanedTreeNode : public TModuleTreeNode {
public:
    TVrLoanedTreeNode();
};

// "结算管理": the provider side.
class TVrSettleTreeNode : public TModuleTreeNode {
public:
    TVrSettleTreeNode();
};

// "资金管理": the two kinds of fund vouchers.
class TVrMoneyMovementTreeNode : public TModuleTreeNode {
public:
    TVrMoneyMovementTreeNode();
};

// "基本信息": the registers the user holds any right on.
class TBaseInfTreeNode : public TModuleTreeNode {
public:
    TBaseInfTreeNode();
};

// "系统管理": the users and the login log.
class TSysTreeNode : public TModuleTreeNode {
public:
    TSysTreeNode();
};

// "主机费用明细": the host charge agreements, plain and with their rows.
class THostChargeAgreementMutiManager : public TNavigatorTreeNode {
public:
    THostChargeAgreementMutiManager();

protected:
    void AddChildren() override;
};

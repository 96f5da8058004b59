// Lists of host check plans: the kind's list, and one customer's plans
// (TCustCRMPlans), captioned "<customer> 主机点检计划".
#pragma once

#include "crm/CustCRMIntention.h"

class TCRMHostCheckCollection : public TRvDbVoucherCollection {
public:
    explicit TCRMHostCheckCollection(const QUuid& id = QUuid()) : TRvDbVoucherCollection(nullptr, id) {}
    QString GetItemTypeName() override { return QStringLiteral("主机点检计划"); }

protected:
    Ref<IVoucherConvert> CreateConverter() override;
};

class TCustCRMHostcheck : public TCustCRMPlans<TCRMHostCheckCollection> {
public:
    explicit TCustCRMHostcheck(const Ref<ICustElement>& cust);
};

// Lists of debt plans: the kind's list, and one customer's plans
// (TCustCRMPlans), captioned "<customer> 客户债权催收".
#pragma once

#include "crm/CustCRMIntention.h"

class TCRMDebtCollection : public TRvDbVoucherCollection {
public:
    explicit TCRMDebtCollection(const QUuid& id = QUuid()) : TRvDbVoucherCollection(nullptr, id) {}
    QString GetItemTypeName() override { return QStringLiteral("客户债权催收"); }

protected:
    Ref<IVoucherConvert> CreateConverter() override;
};

class TCustCRMDebt : public TCustCRMPlans<TCRMDebtCollection> {
public:
    explicit TCustCRMDebt(const Ref<ICustElement>& cust);
};

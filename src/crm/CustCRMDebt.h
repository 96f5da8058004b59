// Lists of debt plans: the kind's list, and the posted, rechecked and
// red-reversed plans of one customer (drafts and invalid plans left out),
// newest first, captioned "<customer> 客户债权催收".
#pragma once

#include "data/RvDbVoucherCollection.h"

class ICustElement;

class TCRMDebtCollection : public TRvDbVoucherCollection {
public:
    explicit TCRMDebtCollection(const QUuid& id = QUuid()) : TRvDbVoucherCollection(nullptr, id) {}
    QString GetItemTypeName() override { return QStringLiteral("客户债权催收"); }

protected:
    Ref<IVoucherConvert> CreateConverter() override;
};

class TCustCRMDebt : public TCRMDebtCollection {
public:
    explicit TCustCRMDebt(const Ref<ICustElement>& cust);
    QString GetCaption() override;
    QString GetHint() override { return GetCaption(); }
    QString GetHref() override;
    QString GetSelectSql() override;
    QString GetCountSql() override;

private:
    Ref<ICustElement> cust_;
};

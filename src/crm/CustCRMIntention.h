// Lists of intention plans: the kind's list, and the posted, rechecked and
// red-reversed plans of one customer (drafts and invalid plans left out),
// newest first, captioned "<customer> 客户业务意向".
#pragma once

#include "data/RvDbVoucherCollection.h"

class ICustElement;

// The condition of a customer's plan lists: posted, red-reversed, rechecked
// and (1) plans of the customer.
QString CustPlanListWhere(TDBCollection& list, const Ref<ICustElement>& cust);

class TCRMIntentionCollection : public TRvDbVoucherCollection {
public:
    explicit TCRMIntentionCollection(const QUuid& id = QUuid()) : TRvDbVoucherCollection(nullptr, id) {}
    QString GetItemTypeName() override { return QStringLiteral("客户业务意向"); }

protected:
    Ref<IVoucherConvert> CreateConverter() override;
};

class TCustCRMIntention : public TCRMIntentionCollection {
public:
    explicit TCustCRMIntention(const Ref<ICustElement>& cust);
    QString GetCaption() override;
    QString GetHint() override { return GetCaption(); }
    QString GetHref() override;
    QString GetSelectSql() override;
    QString GetCountSql() override;

private:
    QString Where();

    Ref<ICustElement> cust_;
};

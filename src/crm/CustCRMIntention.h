// Lists of CRM plans: each kind's list, and the posted, rechecked and
// red-reversed plans of one customer (drafts and invalid plans left out) at
// the user's sale places, newest first, captioned "<customer> <kind>".
#pragma once

#include "core/CollectionOp.h"
#include "core/Guid.h"
#include "data/RvDbVoucherCollection.h"
#include "hosts/KindListSql.h"
#include "product/OrganInterfaces.h"

class ICustElement;

// The condition of a customer's plan lists of `kind`: posted, red-reversed,
// rechecked and (1) plans of the customer, at the user's sale places.
QString CustPlanListWhere(TDBCollection& list, const QUuid& kind, const Ref<ICustElement>& cust);

// One customer's plans of the kind of TCollection, read from `view`.
template <class TCollection>
class TCustCRMPlans : public TCollection {
public:
    TCustCRMPlans(const Ref<ICustElement>& cust, const QUuid& kind, const QString& view)
        : TCollection(::NewGUID()), cust_(cust), kind_(kind), view_(view)
    {
        this->GetListItemOP().SetInitialSort(15, 2);
    }
    QString GetCaption() override
    {
        return QStringLiteral("%1 %2").arg(cust_ ? cust_->GetCustomerName() : QString(), this->GetItemTypeName());
    }
    QString GetHint() override { return GetCaption(); }
    QString GetHref() override
    {
        return QStringLiteral("%1.folders[%2]").arg(GUIDToString(kind_), GUIDToString(this->GetIID()));
    }
    QString GetSelectSql() override
    {
        return KindListSelectSql(this->GetFieldList(), view_, CustPlanListWhere(*this, kind_, cust_));
    }
    QString GetCountSql() override { return KindListCountSql(view_, CustPlanListWhere(*this, kind_, cust_)); }

private:
    Ref<ICustElement> cust_;
    QUuid kind_;
    QString view_;
};

class TCRMIntentionCollection : public TRvDbVoucherCollection {
public:
    explicit TCRMIntentionCollection(const QUuid& id = QUuid()) : TRvDbVoucherCollection(nullptr, id) {}
    QString GetItemTypeName() override { return QStringLiteral("客户业务意向"); }

protected:
    Ref<IVoucherConvert> CreateConverter() override;
};

class TCustCRMIntention : public TCustCRMPlans<TCRMIntentionCollection> {
public:
    explicit TCustCRMIntention(const Ref<ICustElement>& cust);
};

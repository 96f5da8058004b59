// Lists of relationship plans: the kind's list (rows are the plans' list
// rows; a plan not loaded is read by its IID) and the plans of customers
// without a sale agreement (未成交客户关系维护), opened sorted by the maker,
// newest first.
#pragma once

#include "data/RvDbVoucherCollection.h"

class TCRMRelationshipCollection : public TRvDbVoucherCollection {
public:
    explicit TCRMRelationshipCollection(const QUuid& id = QUuid()) : TRvDbVoucherCollection(nullptr, id) {}
    QString GetItemTypeName() override { return QStringLiteral("客户关系维护"); }
    QUuid GetRights() override;

protected:
    Ref<IVoucherConvert> CreateConverter() override;
};

class TNoAgreementCRMRelationship : public TCRMRelationshipCollection {
public:
    static const QUuid ListIID;

    TNoAgreementCRMRelationship();
    QString GetCaption() override { return QStringLiteral("未成交") + QStringLiteral("客户关系维护"); }
    QString GetHint() override { return GetCaption(); }
    QString GetHref() override;
    QString GetIconUrl() override;
    QString GetSelectSql() override;
    QString GetCountSql() override;

private:
    QString Condition();
};

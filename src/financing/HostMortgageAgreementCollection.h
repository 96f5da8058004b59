// The lists of mortgage agreements: the base (rows through the agreement's
// converter, the item type "主机融资合同") and the agreements of one customer.
#pragma once

#include "data/RvDbVoucherCollection.h"

class THostMortgageAgreementCollection : public TRvDbVoucherCollection {
public:
    explicit THostMortgageAgreementCollection(const QUuid& id = QUuid());
    QString GetItemTypeName() override { return QStringLiteral("主机融资合同"); }

protected:
    Ref<IVoucherConvert> CreateConverter() override;
};

// The live agreements of one customer at the user's sale places, the newest first.
class TCustHostMortgageAgreementList : public THostMortgageAgreementCollection {
public:
    static const QUuid ListIID;
    // The customer (ICustElement).
    explicit TCustHostMortgageAgreementList(const Ref<IInterface>& cust);

    QString GetCaption() override;
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("台帐"); }
    QString GetIconUrl() override { return QStringLiteral("res://Rizer.dll/FOLDER_NOTICE.BMP"); }
    QString GetSelectSql() override;
    QString GetCountSql() override;

private:
    QString Where();
    Ref<IInterface> cust_;
};

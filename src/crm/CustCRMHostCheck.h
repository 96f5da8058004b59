// Lists of host check plans: the kind's list, and the posted, rechecked and
// red-reversed plans of one customer (drafts and invalid plans left out),
// newest first, captioned "<customer> 主机点检计划".
#pragma once

#include "data/RvDbVoucherCollection.h"

class ICustElement;

class TCRMHostCheckCollection : public TRvDbVoucherCollection {
public:
    explicit TCRMHostCheckCollection(const QUuid& id = QUuid()) : TRvDbVoucherCollection(nullptr, id) {}
    QString GetItemTypeName() override { return QStringLiteral("主机点检计划"); }

protected:
    Ref<IVoucherConvert> CreateConverter() override;
};

class TCustCRMHostcheck : public TCRMHostCheckCollection {
public:
    explicit TCustCRMHostcheck(const Ref<ICustElement>& cust);
    QString GetCaption() override;
    QString GetHint() override { return GetCaption(); }
    QString GetHref() override;
    QString GetSelectSql() override;
    QString GetCountSql() override;

private:
    QString Where();

    Ref<ICustElement> cust_;
};

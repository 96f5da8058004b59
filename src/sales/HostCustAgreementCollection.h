// The lists of customer agreements: the base (rows through the agreement's
// converter, the kind's right, the item type "主机客户合同", opening sorted by
// 备注 descending), the agreements of a date range with a caption prefix (the
// reports' lists), and the agreements of one organisation (a sale place or a
// customer).
#pragma once

#include "core/DateRanges.h"
#include "data/RvDbVoucherCollection.h"

class THostCustAgreementCollection : public TRvDbVoucherCollection {
public:
    // A null IID gives the list a fresh one.
    explicit THostCustAgreementCollection(const QUuid& id = QUuid());
    QString GetTypeName() override { return QStringLiteral("台帐"); }
    QString GetItemTypeName() override { return QStringLiteral("主机客户合同"); }

protected:
    Ref<IVoucherConvert> CreateConverter() override;
};

// The valid agreements (0, -3, -4, 1) of a date range and of the user's
// sale places, the newest first.
class TBetweenandHostCustAgreement : public THostCustAgreementCollection {
public:
    using THostCustAgreementCollection::THostCustAgreementCollection;
    virtual TDateRange GetDateRange() = 0;
    QString GetSelectSql() override;
    QString GetCountSql() override;
};

// A date range with a caption prefix (the reports' lists).
class TDateRangeHostCustAgreement : public TBetweenandHostCustAgreement {
public:
    TDateRangeHostCustAgreement(const TDateRange& range, const QString& captionPrefix);
    QString GetCaption() override { return prefix_ + QStringLiteral("主机客户合同"); }
    QString GetHint() override;
    TDateRange GetDateRange() override { return range_; }

private:
    TDateRange range_;
    QString prefix_;
};

// The valid agreements of one organisation: a sale place (type 101) or a
// customer (103); any other organisation has no list.
class TOrganHostCustAgreementCollection : public THostCustAgreementCollection {
public:
    static const QUuid ListIID;
    explicit TOrganHostCustAgreementCollection(const Ref<IInterface>& organ);
    QString GetCaption() override;
    QString GetHint() override { return GetCaption(); }
    QString GetSelectSql() override;
    QString GetCountSql() override;

private:
    QString Where();
    Ref<IInterface> organ_;
};

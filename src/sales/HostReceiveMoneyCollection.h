// The lists of money received: the base (rows through the receipt's
// converter, the item type "主机收款单", sorted by 付款日期, the newest first),
// the receipts of a date range (TBetweenandHostReceiveMoney and its range
// classes, of the sale places the user works for), and the receipts split
// from one pre-received money document.
#pragma once

#include "core/DateRanges.h"
#include "data/RvDbVoucherCollection.h"

class THostReceiveMoneyCollection : public TRvDbVoucherCollection {
public:
    // The list column of the payment date (付款日期) among the receipt's own columns.
    static constexpr int DateColumn = 15;

    explicit THostReceiveMoneyCollection(const QUuid& id = QUuid());
    QString GetItemTypeName() override { return QStringLiteral("主机收款单"); }

protected:
    Ref<IVoucherConvert> CreateConverter() override;
};

class TBetweenandHostReceiveMoney : public THostReceiveMoneyCollection {
public:
    using THostReceiveMoneyCollection::THostReceiveMoneyCollection;

    virtual TDateRange GetDateRange() = 0;
    QString GetSelectSql() override;
    QString GetCountSql() override;

protected:
    // The valid receipts (0, -3, -4, 1) of the range and of the user's sale places.
    virtual QString Where();
};

// The receipts of a range, captioned "<prefix>主机收款单"; no element path.
class TDateRangeHostReceiveMoney : public TBetweenandHostReceiveMoney {
public:
    TDateRangeHostReceiveMoney(const TDateRange& range, const QString& prefix);

    TDateRange GetDateRange() override { return range_; }
    QString GetCaption() override { return prefix_ + GetItemTypeName(); }
    QString GetHint() override { return GetCaption(); }
    QString GetHref() override { return QString(); }

private:
    TDateRange range_;
    QString prefix_;
};

// The receipts of the customers' own funds in a range (never a loan paid out).
class TDateRangeCustHostReceiveMoney : public TDateRangeHostReceiveMoney {
public:
    using TDateRangeHostReceiveMoney::TDateRangeHostReceiveMoney;

protected:
    QString Where() override;
};

// The receipts of the customers' own funds at one sale place in a range.
class TDateRangeSalePlaceCustHostReceiveMoney : public TDateRangeHostReceiveMoney {
public:
    // `salePlace` answers IUniqueObject; none lists nothing.
    TDateRangeSalePlaceCustHostReceiveMoney(const TDateRange& range, const Ref<IInterface>& salePlace,
                                            const QString& prefix);

protected:
    QString Where() override;

private:
    Ref<IInterface> salePlace_;
};

// The receipts split from one pre-received money document ("预收<number>转收款明细").
class TPreReceivedHostReceiveMoney : public THostReceiveMoneyCollection {
public:
    static const QUuid ListIID;

    // `preReceived` answers IVoucherElement.
    explicit TPreReceivedHostReceiveMoney(const Ref<IInterface>& preReceived);

    QString GetCaption() override;
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("台帐"); }
    QString GetHref() override;
    QString GetIconUrl() override;
    QString GetSelectSql() override;
    QString GetCountSql() override;

private:
    QString Where();

    Ref<IInterface> preReceived_;
};

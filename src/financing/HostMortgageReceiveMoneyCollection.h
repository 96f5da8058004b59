// The lists of monthly deductions: one host's (posted and rechecked), one
// customer's (also red-reversal sources and copies), and one host's
// company advances, whose rows are the advance account's statement rows;
// each of the user's sale places.
#pragma once

#include "data/RvDbVoucherCollection.h"

class THostMortgageReceiveMoneyCollection : public TRvDbVoucherCollection {
public:
    // The owner (host or customer) and the list's fixed IID.
    THostMortgageReceiveMoneyCollection(const Ref<IInterface>& owner, const QUuid& id);
    QString GetItemTypeName() override { return QStringLiteral("融资扣款单"); }
    QString GetHint() override { return GetCaption(); }
    QString GetTypeName() override { return QStringLiteral("台帐"); }
    QString GetIconUrl() override { return QStringLiteral("res://Rizer.dll/FOLDER.BMP"); }
    QString GetSelectSql() override;
    QString GetCountSql() override;
    Ref<IInterface> GetOwner() const { return owner_; }

protected:
    Ref<IVoucherConvert> CreateConverter() override;
    QString OwnerLiteral();
    // The list's own condition; the user's sale places are added to it.
    virtual QString Where() = 0;

private:
    Ref<IInterface> owner_;
};

class THost_HostMortgageReceiveMoney : public THostMortgageReceiveMoneyCollection {
public:
    static const QUuid ListIID;
    explicit THost_HostMortgageReceiveMoney(const Ref<IInterface>& host);
    QString GetCaption() override;
    QString GetCountSql() override;

protected:
    QString Where() override;
};

class TCust_HostMortgageReceiveMoney : public THostMortgageReceiveMoneyCollection {
public:
    static const QUuid ListIID;
    explicit TCust_HostMortgageReceiveMoney(const Ref<IInterface>& cust);
    QString GetCaption() override;

protected:
    QString Where() override;
};

class THost_CA_HostMortgageReceiveMoney_ByCompany : public THostMortgageReceiveMoneyCollection {
public:
    static const QUuid ListIID;
    explicit THost_CA_HostMortgageReceiveMoney_ByCompany(const Ref<IInterface>& host);
    QString GetCaption() override;
    QString GetTypeName() override { return TRvDbVoucherCollection::GetTypeName(); }
    QString GetIconUrl() override { return TRvDbVoucherCollection::GetIconUrl(); }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    // The rows are the advance account's lines, which sum otherwise than
    // the kind's documents: the list adds them up from its rows.
    QString GetListSum() override { return QString(); }

protected:
    QString Where() override;
};

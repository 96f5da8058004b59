// The lists of advance repayments: the base (rows through the repayment's
// converter, the item type "代垫还款单", sorted by 付款日期, the newest first)
// and the posted and rechecked repayments of one host, of one customer and
// split from one pre-received money document, each of the user's sale
// places; the host's list also as the repayment rows of its advance account.
#pragma once

#include "data/RvDbVoucherCollection.h"
#include "product/RegisterElementInterfaces.h"

class THostLeasingReceivedCollection : public TRvDbVoucherCollection {
public:
    // The list column of the payment date (付款日期) among the repayment's own columns.
    static constexpr int DateColumn = 12;

    explicit THostLeasingReceivedCollection(const QUuid& id = QUuid());
    QString GetItemTypeName() override { return QStringLiteral("代垫还款单"); }
    // "<repayment type GUID>.folders[<list IID>]".
    QString GetHref() override;
    QString GetHint() override { return GetCaption(); }
    QString GetSelectSql() override;
    QString GetCountSql() override;

protected:
    Ref<IVoucherConvert> CreateConverter() override;
    // "(status>=0) and (<column>=<owner>)" of the list's owner.
    virtual QString Where() = 0;
    QString OwnerWhere(const QString& column, const QUuid& owner);
};

class THostElementHostLeasingReceived : public THostLeasingReceivedCollection {
public:
    static const QUuid ListIID;
    explicit THostElementHostLeasingReceived(const Ref<IInterface>& host);
    // "<host> 代垫还款单".
    QString GetCaption() override;
    Ref<IHostElement> GetHost() const { return host_; }

protected:
    QString Where() override;

private:
    Ref<IHostElement> host_;
};

// The host's repayments as rows of its advance account (TCA_HostLeasingReceivedElement).
class THost_CA_HostLeasingReceived : public THostElementHostLeasingReceived {
public:
    using THostElementHostLeasingReceived::THostElementHostLeasingReceived;
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
};

class TCustHostLeasingReceived : public THostLeasingReceivedCollection {
public:
    static const QUuid ListIID;
    explicit TCustHostLeasingReceived(const Ref<IInterface>& cust);
    // "<customer> 代垫还款单".
    QString GetCaption() override;

protected:
    QString Where() override;

private:
    Ref<IInterface> cust_;
};

class TPreReceivedLeasingReceived : public THostLeasingReceivedCollection {
public:
    explicit TPreReceivedLeasingReceived(const Ref<IInterface>& preReceived);
    // "<number> 分解的 代垫还款单".
    QString GetCaption() override;

protected:
    QString Where() override;

private:
    Ref<IInterface> preReceived_;
};

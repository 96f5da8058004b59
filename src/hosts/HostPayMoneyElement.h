// The payment to the provider (主机付款单): money the dealer paid a provider
// for one host, for its price, freight or deposit, in cash, by cheque or
// transfer, by acceptance bill or by deduction voucher, possibly out of a
// prepayment (VPrePaidIID). The host's posted and rechecked payments make
// its paid sums, which the provider agreement turns into payables. Voiding
// a payment made from a prepayment gives the amount back to the prepayment
// in the same batch.
#pragma once

#include "hosts/HostMoneyElement.h"
#include "product/MoneyKindTables.h"
#include "product/ProviderInterfaces.h"

class THostPayMoneyElement
    : public THostMoneyElement<TTavDataView::HostPayMoney, IHostPayMoneyElement, MoneyKindTables::HostPayMoney> {
public:
    static const QUuid TypeIID;

    QUuid GetTypeIID() override { return TypeIID; }
    // "金额:<amount>".
    QString GetHint() override;
    // The base's number and date, then no host or provider, purpose "主机款", cash.
    void InitNew() override;
    // 0: invalidate, recheck; 1: uncheck; -2: delete; -1: edit, post, delete.
    // ---- Statements (insert and edit: the kind's table) ----
    // A payment made from a prepayment gives its amount back to it in its void's batch.
    bool AddToVoid(ISqlDataConn& conn, QStringList& statements) override;
    // The base's check, then a book whose engine has no give-back statement
    // refuses rather than void without giving back.
    bool CanInValid(QString& text) override;
    Ref<IInterface> GetEditor() override;
    // Before the payment in the relation diagram: the host's provider agreement.
    HResult GetSourceElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;

    // ---- The card "HostPayMoney.htm" (11 arguments) ----
    void GetViewData(QVariant& data) override;
    QStringList CardValues();

    // ---- Looked-up elements ----
    Ref<IProviderElement> GetProvider() { return ProviderOf(record_.Provider_IID); }
    // The link of the prepayment the payment was split from (not stored).
    QString GetSourcePrepaid() const { return sourcePrepaid_; }
    void SetSourcePrepaid(const QString& href) { sourcePrepaid_ = href; }
    QString SearchCompany();

    // ---- Hold flags ----
    QString GetHoldKey() override { return QStringLiteral("THostPayMoneyElement"); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return index >= KeepDate && index <= KeepPayment; }
    int GetHoldCount() override { return 5; }
    // The payment reset for the next new one, keeping what the flags hold.
    void ApplyHoldFlags(quint32 flags) override;

private:
    // The give-back statement of the book's engine; false when it has none.
    bool GiveBackSql(QString& sql);

    QString sourcePrepaid_;
};

// The payment to the provider (主机付款单): money the dealer paid a provider
// for one host, for its price, freight or deposit, in cash, by cheque or
// transfer, by acceptance bill or by deduction voucher, possibly out of a
// prepayment (VPrePaidIID). The host's posted and rechecked payments make
// its paid sums, which the provider agreement turns into payables. Voiding
// a payment made from a prepayment gives the amount back to the prepayment
// in the same batch.
#pragma once

#include "core/HoldMenuOp.h"
#include "core/ViewElement.h"
#include "hosts/ProviderVoucher.h"
#include "product/ProviderInterfaces.h"
#include "product/TavDataViewMoney.h"
#include "product/TavVoucher.h"

class THostPayMoneyElement : public TProviderVoucher<TTavHostVoucher>,
                             public virtual IHostPayMoneyElement,
                             public virtual ISumAble,
                             public virtual IHoldMenuAble {
public:
    static const QUuid TypeIID;
    // PayStyleEx: 0 cash, cheque or transfer; 1 acceptance bill; 2 deduction voucher.
    enum { PayCash = 0, PayAcceptance = 1, PayDeduction = 2 };

    TTavDataView::HostPayMoney& Record() { return record_; }

    QUuid GetTypeIID() override { return TypeIID; }
    QUuid GetHostIID() override { return record_.Host_IID; }
    Ref<IHostElement> GetHost() override { return TTavHostVoucher::GetHost(); }
    QString GetSN() override { return TTavHostVoucher::GetSN(); }
    // "金额:<amount>".
    QString GetHint() override;
    // The base's number and date, then no host or provider, purpose "主机款", cash.
    void InitNew() override;
    // 0: invalidate, recheck; 1: uncheck; -2: delete; -1: edit, post, delete.
    void SetFieldFromRow(int column, const QVariant& value) override;
    Currency GetSum() override { return record_.Amount; }

    // ---- Statements ----
    QString GetInsertSql() override;
    // What an edit may change: the four pay columns together (and the status,
    // so that posting a draft posts it).
    QString GetUpdateSql() override;
    QString GetRedSql() override { return QString(); }
    // The status of its kind (-2, -5, -6 from -1, 0, 1) and, for a payment
    // made from a prepayment, the amount given back to it in the same batch.
    QString GetInValidSql() override;
    // The base's check, then a book whose engine has no give-back statement
    // refuses rather than void without giving back.
    bool CanInValid(QString& text) override;
    Ref<IInterface> GetEditor() override;
    // Before the payment in the relation diagram: the host's provider agreement.
    HResult GetSourceElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;

    // ---- The card "HostPayMoney.htm" (11 arguments) ----
    void GetViewData(QVariant& data) override;
    QStringList CardValues();
    // "<PayStyle>(<from>-<to>)" for an acceptance bill, else the pay style.
    QString PayStyleText();

    // ---- Looked-up elements ----
    Ref<IProviderElement> GetProvider() { return ProviderOf(record_.Provider_IID); }
    Ref<ICapitalAccountElement> GetCapitalAccount() { return CapitalAccountOf(record_.CapitalAccount_IID); }
    // The link of the prepayment the payment was split from (not stored).
    QString GetSourcePrepaid() const { return sourcePrepaid_; }
    void SetSourcePrepaid(const QString& href) { sourcePrepaid_ = href; }
    QString SearchCompany();
    Currency SearchAmount() { return record_.Amount; }

    // ---- Hold flags ----
    QString GetHoldKey() override { return QStringLiteral("THostPayMoneyElement"); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return index >= 2 && index <= 4; }
    int GetHoldCount() override { return 5; }
    // The payment reset for the next new one, keeping what the flags hold.
    void ResetKeeping(quint32 flags);

    // The list columns of the plain element: none of its own.
    int GetOwnColumnCount() override { return 0; }
    QString GetOwnColumnCaption(int) override { return QString(); }
    QVariant GetOwnColumnValue(int) override { return QVariant(); }
    int GetOwnColumnKind(int) override { return 0; }

private:
    // The give-back statement of the book's engine; false when it has none.
    bool GiveBackSql(QString& sql);

    TTavDataView::HostPayMoney record_;
    QString sourcePrepaid_;
};

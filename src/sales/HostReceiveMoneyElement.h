// The money received for a host (主机收款单): one payment a customer made for
// one host, how much, on which day, into which capital account, for what use
// ("主机款" or "费用"), in which form, and whether it was the customer's own
// money or a loan a financial institution paid out. The host's received sums
// are read from these documents. An edit never changes host, amount, status
// or the pre-received money it was split from; voiding a split receipt gives
// its amount back to that money and drops its work-flow link, in one batch.
#pragma once

#include <optional>

#include "core/Syntax.h"
#include "hosts/HostMoneyElement.h"
#include "product/MoneyInInterfaces.h"
#include "product/MoneyKindTables.h"
#include "sales/AgreementFacts.h"
#include "sales/MoneyInDocument.h"

class THostReceiveMoneyElement : public THostMoneyElement<TTavDataView::HostReceiveMoney, IHostReceiveMoneyElement,
                                                            MoneyKindTables::HostReceiveMoney>,
                                 public virtual IPreparableMoneyIn,
                                 public virtual ISyntax {
public:
    static const QUuid TypeIID;

    QUuid GetTypeIID() override { return TypeIID; }
    Currency GetAmount() override { return record_.Amount; }
    QString GetBankName() override { return record_.BankName; }
    void PrepareFrom(const TMoneyInDraft& draft) override;

    // "金额:", "日期:", "用途:", "来源:" lines.
    QString GetHint() override;
    // The base, then no host, payer name, pay style or bill number, amount 0,
    // the cash page and the use "主机款"; the other fields keep their values.
    void InitNew() override;

    // ---- Statements (insert and edit: the kind's table) ----
    // A split receipt's void also gives its amount back to the pre-received money.
    bool AddToVoid(ISqlDataConn& conn, QStringList& statements) override;
    bool CanInValid(QString& text) override;
    Ref<IInterface> GetEditor() override;
    // The host's customer agreement and charge agreement, where it has them.
    HResult GetSourceElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;

    // Whether another valid receipt (not this one) of the host carries the
    // amount on the day of `date` (the time of day does not count); false
    // when the count cannot be read.
    bool CountSameReceipts(const QUuid& host, Currency amount, const QDateTime& date);
    // The short names of the banks (the lending institutions); the read's result.
    HResult LoadBankNames(QStringList& names);
    // The document reset for the next new one, keeping what the flags hold
    // (1 a new number, 2 the payer, 4 the date, 8 the use, 16 the payment).
    void ApplyHoldFlags(quint32 flags) override;

    // ---- Texts of the money source ----
    // "自有资金 [<bank name>]", "融资放款 [<bank name>]", else "未知".
    QString SourceText();
    // "自有资金", "融资放款", else "未知".
    QString ShortSourceText();
    // "融资放款" for a loan, otherwise the bank name (the kind of own payment).
    QString FundNature();

    // ---- ISyntax: "viewhostCustAgreement", "viewPreReceived" ----
    Ref<IInterface> GetChild(const QString& segment) override;
    std::int64_t GetLastAccess() override { return 0; }

    // ---- The card "HostReceiveMoney.htm" (14 arguments) ----
    void GetViewData(QVariant& data) override;
    QStringList CardValues();
    void Init_NavBars(const Ref<IInterfaceList>& list) override;

    // ---- Looked-up elements ----
    Ref<IInterface> GetCust();
    Ref<IInterface> GetSalePlace();
    QString SalePlaceCaption();
    // The host's agreement facts, its delivery date and newest receipt date,
    // and whether a loan paid for it, each read once (with the page's rows
    // where the row was shown on one).
    const TAgreementFacts& Agreement();
    QString LastReceiptText();
    bool PaidByLoan();
    QString SearchCompany();

    // ---- Hold flags ----
    QString GetHoldKey() override { return QStringLiteral("THostReceiveMoneyElement"); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return index >= KeepDate && index <= KeepPayment; }
    int GetHoldCount() override { return 5; }

public:
    // The first screen's rows: their hosts, sale places and customers, read
    // together.
    void ReadForRows(const QList<Ref<IInterface>>& rows) override;

private:
    Ref<ITavAccountBookElement> TavBook();

    TLookedUpElement cust_, salePlace_;
    std::optional<Ref<IInterface>> custAgreement_;
    std::optional<TAgreementFacts> agreement_;
    std::optional<QString> lastReceipt_;
    std::optional<bool> paidByLoan_;
};

// The advance repayment (代垫还款单): money a customer pays back to the dealer
// for the bank deductions the dealer paid in the customer's place on one
// host. A repayment reduces what is owed on the advances only through its
// own row; saving or voiding it writes no balance, except that voiding one
// split from pre-received money gives the amount back to that money and
// drops the work-flow link, in one batch. The summary (UseFor) the form
// requires is stored with the row.
#pragma once

#include <optional>

#include "hosts/HostMoneyElement.h"
#include "product/MoneyInInterfaces.h"
#include "product/MoneyKindTables.h"
#include "sales/MoneyInDocument.h"

class THostLeasingReceivedElement
    : public THostMoneyElement<TTavDataView::HostLeasingReceived, IHostLeasingReceivedElement,
                               MoneyKindTables::HostLeasingReceived>,
      public virtual IPreparableMoneyIn {
public:
    static const QUuid TypeIID;

    QUuid GetTypeIID() override { return TypeIID; }
    Currency GetAmount() override { return record_.Amount; }
    void PrepareFrom(const TMoneyInDraft& draft) override;

    // "金额:", "日期:", "用途:" lines.
    QString GetHint() override;
    // The base, then no pay style or bill number and amount 0; every other
    // field keeps its value (host, customer, summary ...).
    void InitNew() override;

    // ---- Statements ----
    // None: a saved repayment is never rewritten.
    QString GetUpdateSql() override { return QString(); }
    // A split repayment's void also gives its amount back to the pre-received money.
    bool AddToVoid(ISqlDataConn& conn, QStringList& statements) override;
    Ref<IInterface> GetEditor() override;
    // The host's mortgage agreement, where it has one.
    HResult GetSourceElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;
    // The document reset for the next new one (1 a new number, 2 the date).
    void ApplyHoldFlags(quint32 flags) override;

    // ---- The card "HostLeasingReceived" (13 arguments) ----
    void GetViewData(QVariant& data) override;
    QStringList CardValues();

    Ref<IInterface> GetCust();
    Ref<IInterface> GetSalePlace();
    QString CustName();
    QString SalePlaceCaption();
    QString SearchCompany() { return CustName(); }

    // ---- Hold flags ----
    enum HoldIndex : int { AutoNumber = HoldFlag::AutoNumber, KeepDate = 1 };
    QString GetHoldKey() override { return QStringLiteral("THostLeasingReceivedElement"); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return index == KeepDate; }
    int GetHoldCount() override { return 2; }

public:
    // The first screen's rows: their hosts, sale places and customers, read
    // together.
    void ReadForRows(const QList<Ref<IInterface>>& rows) override;

private:
    TLookedUpElement cust_, salePlace_;
};

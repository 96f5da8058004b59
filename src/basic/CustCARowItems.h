// The rows of the customer ledger: the customer's balances (prepayments,
// receivables in total and in parts), a catalogue row and one row per host
// for the receivables, a catalogue row and one row per host for the state
// of its financing. Every amount or looked-up object of a row is worked out
// on first use and kept for the row's life; a refresh makes new rows.
#pragma once

#include <QVariant>
#include <optional>

#include "core/CellSetInterfaces.h"
#include "core/Currency.h"
#include "core/ListItemInterfaces.h"
#include "core/SmartElement.h"
#include "product/HostInterfaces.h"
#include "product/OrganInterfaces.h"
#include "product/RegisterElementInterfaces.h"

// The five cells every ledger row has; the null GUID as identity.
class TCustCARowItem : public TInterfacedElement, public virtual IPriorityListItem, public virtual IUniqueObject {
public:
    static constexpr int ColumnCount = 5;
    static QString ColumnCaptionOf(int index);

    int GetColumnCount() override { return ColumnCount; }
    QString GetColumnCaption(int index) override { return ColumnCaptionOf(index); }
    int GetColumnKind(int) override { return 0; }
    QVariant GetValue(int index) override;
    unsigned GetColumnFlags(int index) override;
    QUuid GetIID() override { return QUuid(); }

protected:
    // Column 0, the subject ("科目").
    virtual QString Subject() = 0;
    // The other cells; empty unless a row says otherwise.
    virtual QVariant Cell(int index) { return QVariant(QString()); }
    // The flags of the cells of a plain row.
    virtual unsigned Flags(int index);
};

// A row made from the customer.
class TCustCACustRowItem : public TCustCARowItem {
public:
    explicit TCustCACustRowItem(const Ref<ICustElement>& cust) : cust_(cust) {}
    Ref<ICustElement> GetCust() const { return cust_; }

protected:
    // The customer's answer, asked once and kept; 0 without a customer.
    Currency Once(std::optional<Currency>& kept, Currency (ICustElement::*ask)());
    // The amount in column `column` (2 or 3), empty in the others.
    QVariant AmountCell(int index, int column, Currency amount);

    Ref<ICustElement> cust_;
    std::optional<Currency> amount_;
};

// "1.预收款余额": what is left of the prepayments (column 3, a link to them).
class TPreReceivedRowItem : public TCustCACustRowItem, public virtual IRichListItem {
public:
    using TCustCACustRowItem::TCustCACustRowItem;
    Currency Amount() { return Once(amount_, &ICustElement::GetPreReceivedRemain); }
    QVariant GetDisplayValue(int column) override;

protected:
    QString Subject() override { return QStringLiteral("1.预收款余额"); }
    QVariant Cell(int index) override;
    unsigned Flags(int index) override;
};

// "2.主机应收款合计": all that the hosts owe (column 2, a link to the host receivables).
class TReceiveAbleRowItem : public TCustCACustRowItem, public virtual IRichListItem {
public:
    using TCustCACustRowItem::TCustCACustRowItem;
    Currency Amount() { return Once(amount_, &ICustElement::GetReceiveAbleTotal); }
    QVariant GetDisplayValue(int column) override;

protected:
    QString Subject() override { return QStringLiteral("2.主机应收款合计"); }
    QVariant Cell(int index) override;
    unsigned Flags(int index) override;
};

// "  2.1客户首付": the customer's own part still owed.
class TReceiveAble_Cust_RowItem : public TCustCACustRowItem {
public:
    using TCustCACustRowItem::TCustCACustRowItem;
    Currency Amount() { return Once(amount_, &ICustElement::GetCustPriceReceiveAble); }

protected:
    QString Subject() override { return QStringLiteral("  2.1客户首付"); }
    QVariant Cell(int index) override;
};

// "  2.2融资未放": what the agreements still owe less the customer's own part.
class TReceiveAble_Loan_RowItem : public TCustCACustRowItem {
public:
    using TCustCACustRowItem::TCustCACustRowItem;
    // The agreements' receivable less the customer's own part.
    Currency Amount();

protected:
    QString Subject() override { return QStringLiteral("  2.2融资未放"); }
    QVariant Cell(int index) override;
};

// "  2.3垫款余额": the dealer's advances still owed.
class TReceiveAble_Leasing_RowItem : public TCustCACustRowItem {
public:
    using TCustCACustRowItem::TCustCACustRowItem;
    Currency Amount() { return Once(amount_, &ICustElement::GetLeasingReceiveAble); }

protected:
    QString Subject() override { return QStringLiteral("  2.3垫款余额"); }
    QVariant Cell(int index) override;
};

// "3.主机应收明细": the heading of the host receivables.
class TReceiveAble_HostListCatalog_RowItem : public TCustCACustRowItem {
public:
    using TCustCACustRowItem::TCustCACustRowItem;

protected:
    QString Subject() override { return QStringLiteral("3.主机应收明细"); }
    unsigned Flags(int index) override;
};

// "4.主机融资进度": the heading of the hosts' financing.
class TReceiveAble_CatalogMortagage_RowItem : public TCustCACustRowItem {
public:
    using TCustCACustRowItem::TCustCACustRowItem;

protected:
    QString Subject() override { return QStringLiteral("4.主机融资进度"); }
    unsigned Flags(int index) override;
};

// A row made from host i of the customer's host list.
class TCustCAHostRowItem : public TCustCARowItem, public virtual IRichListItem {
public:
    TCustCAHostRowItem(const Ref<IHostElement>& host, int index) : host_(host), index_(index) {}
    Ref<IHostElement> GetHost() const { return host_; }
    // The host's customer agreement (its newest live one), none without.
    Ref<IInterface> GetCustAgreement();
    // The pay-style text of that agreement; empty without one.
    QString PayStyleText();
    // The host's advances still owed, rounded to money.
    Currency AdvanceReceivable();

protected:
    // "  <section>.<i + 1> <host caption>".
    QString HostSubject(int section);
    // Column 4: "其中:垫 <advance>" (section 3) or "垫 <n> 期" (section 4)
    // links to the host's advance account.
    QVariant AdvanceAccount();

    Ref<IHostElement> host_;
    int index_ = 0;

private:
    std::optional<Ref<IInterface>> agreement_;
    std::optional<Currency> advance_;
};

// "  3.i <host>": the host's receivable under its agreement and its advances.
class THostReceiveAble_RowItem : public TCustCAHostRowItem {
public:
    using TCustCAHostRowItem::TCustCAHostRowItem;
    Currency Amount();
    QVariant GetDisplayValue(int column) override;

protected:
    QString Subject() override { return HostSubject(3); }
    QVariant Cell(int index) override;
    unsigned Flags(int index) override;
};

// "  4.i <host>": the state of the host's financing.
class THostMortagage_RowItem : public TCustCAHostRowItem {
public:
    using TCustCAHostRowItem::TCustCAHostRowItem;
    // The host's mortgage-repayment and loan-step records; none without.
    Ref<IHostMortgageBackElement> GetMortgageBack();
    Ref<IHostLoanStepElement> GetLoanStep();
    QVariant GetDisplayValue(int column) override;

protected:
    QString Subject() override { return HostSubject(4); }
    QVariant Cell(int index) override;
    unsigned Flags(int index) override;

private:
    std::optional<Ref<IHostMortgageBackElement>> back_;
    std::optional<Ref<IHostLoanStepElement>> step_;
};

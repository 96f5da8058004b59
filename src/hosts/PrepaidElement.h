// The prepayment to a provider (预付主机款单): money paid to a provider before
// it is known which hosts it pays for. It keeps what was prepaid and what is
// left (RemainAmount), and is split later, one host at a time, into
// payments: each split saves the payment and lowers the remainder in one
// batch, and only while the remainder still covers the payment; voiding
// such a payment gives the amount back. A prepayment can be voided only
// while nothing of it is used.
#pragma once

#include "hosts/SplitOffMoneyElement.h"
#include "product/MoneyKindTables.h"
#include "product/ProviderInterfaces.h"

class THostPayMoneyElement;

class TPrepaidElement
    : public TSplitOffMoneyElement<TTavDataView::prepaid, IPrepaidElement, MoneyKindTables::Prepaid> {
public:
    static const QUuid TypeIID;

    QUuid GetTypeIID() override { return TypeIID; }
    // The base's number and date, then no provider, nothing prepaid, purpose "主机款".
    void InitNew() override;
    // The base's check, then nothing split off (read now).
    bool CanInValid(QString& text) override;
    Ref<IInterface> GetEditor() override;

    // ---- The split into payments ----
    // "生成主机付款单(&R)": a payment prepared from the prepayment, completed
    // in the payment form and saved by SplitInto; 0 saved, 1 cancelled or
    // refused, else the failure.
    HResult GeneratePayMoneyFromPrepaid();
    // Saves the payment and lowers the remainder by its amount in one batch.
    // Refused (1, told to the user unless quiet) when the amount is not above
    // 0 or the remainder does not cover it when the batch runs; the
    // prepayment is read again after a split. `mendable`, when given, tells
    // whether the user can mend a refusal in the payment's form (its amount,
    // its number), not a prepayment another program changed.
    HResult SplitInto(THostPayMoneyElement& payment, bool quiet = false, bool* mendable = nullptr);
    // A payment prepared from the prepayment: its provider, pay style,
    // account, bill, date and number, and the prepayment it comes from.
    void PreparePayment(THostPayMoneyElement& payment);

    // The page menu adds "生成主机付款单(&R)" for a posted or rechecked prepayment.
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;

    // ISyntax: "receivemoneys" (any letter case) gives the payments split off.
    Ref<IInterface> GetChild(const QString& segment) override;

    // ---- The card "Prepaid.htm" (11 arguments) ----
    void GetViewData(QVariant& data) override;
    QStringList CardValues();
    // The payments split off as an HTML table.
    QString PaymentsTable();

    Ref<IProviderElement> GetProvider() { return ProviderOf(record_.Provider_IID); }

    // ---- Hold flags (the base's) ----
    QString GetHoldKey() override { return QStringLiteral("TPrepaidElement"); }

private:
    void Refuse(const QString& text, bool quiet);

};

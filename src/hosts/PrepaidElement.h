// The prepayment to a provider (预付主机款单): money paid to a provider before
// it is known which hosts it pays for. It keeps what was prepaid and what is
// left (RemainAmount), and is split later, one host at a time, into
// payments: each split saves the payment and lowers the remainder in one
// batch, and only while the remainder still covers the payment; voiding
// such a payment gives the amount back. A prepayment can be voided only
// while nothing of it is used.
#pragma once

#include "core/HoldMenuOp.h"
#include "core/Syntax.h"
#include "hosts/ProviderVoucher.h"
#include "product/ProviderInterfaces.h"
#include "product/TavDataViewMoney.h"
#include "product/TavVoucher.h"

class THostPayMoneyElement;

class TPrepaidElement : public TProviderVoucher<TTavVoucher>,
                        public virtual IPrepaidElement,
                        public virtual ISyntax,
                        public virtual IHoldMenuAble {
public:
    static const QUuid TypeIID;

    TTavDataView::prepaid& Record() { return record_; }

    QUuid GetTypeIID() override { return TypeIID; }
    QString GetSN() override { return TTavVoucher::GetSN(); }
    // The base's number and date, then no provider, nothing prepaid, purpose "主机款".
    void InitNew() override;
    // 0: invalidate, recheck; 1: uncheck; -2: delete; -1: edit, post, delete.
    void SetFieldFromRow(int column, const QVariant& value) override;

    // ---- Statements ----
    // The prepayment with its remainder set to what was prepaid.
    QString GetInsertSql() override;
    // The prepayment's columns; what is left moves by the change of the total.
    QString GetUpdateSql() override;
    QString GetRedSql() override { return QString(); }
    // The base's invalidation, holding only while nothing is split off.
    QString GetInValidSql() override;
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
    // prepayment is read again after a split.
    HResult SplitInto(THostPayMoneyElement& payment, bool quiet = false);
    // A payment prepared from the prepayment: its provider, pay style,
    // account, bill, date and number, and the prepayment it comes from.
    void PreparePayment(THostPayMoneyElement& payment);
    // What is left now, read from the data base; E_FAIL when it cannot be read.
    HResult ReadRemain(Currency& remain);

    // The page menu adds "生成主机付款单(&R)" for a posted or rechecked prepayment.
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;

    // ISyntax: "receivemoneys" (any letter case) gives the payments split off.
    Ref<IInterface> GetChild(const QString& segment) override;
    std::int64_t GetLastAccess() override { return 0; }

    // ---- The card "Prepaid.htm" (11 arguments) ----
    void GetViewData(QVariant& data) override;
    QStringList CardValues();
    // The payments split off as an HTML table.
    QString PaymentsTable();

    Ref<IProviderElement> GetProvider() { return ProviderOf(record_.Provider_IID); }
    Ref<ICapitalAccountElement> GetCapitalAccount() { return CapitalAccountOf(record_.CapitalAccount_IID); }

    // ---- Hold flags ----
    QString GetHoldKey() override { return QStringLiteral("TPrepaidElement"); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return index == 1; }
    int GetHoldCount() override { return 2; }
    void ResetKeeping(quint32 flags);

    // The list columns of the plain element: none of its own.
    int GetOwnColumnCount() override { return 0; }
    QString GetOwnColumnCaption(int) override { return QString(); }
    QVariant GetOwnColumnValue(int) override { return QVariant(); }
    int GetOwnColumnKind(int) override { return 0; }

private:
    void Refuse(const QString& text, bool quiet);

    TTavDataView::prepaid record_;
};

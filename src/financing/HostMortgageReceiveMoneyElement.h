// The monthly bank deduction (融资扣款单): one period's instalment of a host's
// mortgage loan that the bank took, with the money's source (the customer's
// own or the company's advance). Every save, edit and void moves the host's
// mortgage-back row in the same batch: a save advances its period from the
// one before (another program's deduction of that period refuses it), an
// edit recomputes its totals, a void of the newest period steps it back.
#pragma once

#include "core/HoldMenuOp.h"
#include "core/CellSetInterfaces.h"
#include "core/ViewElement.h"
#include "data/VoucherInterfaces.h"
#include "product/HostInterfaces.h"
#include "product/TavDataViewMoney.h"
#include "financing/FinancingDocumentOf.h"
#include "hosts/MoneyHoldFlags.h"
#include "product/FinancingKindTables.h"

class THostMortgageReceiveMoneyElement : public TFinancingDocumentOf<TTavDataView::HostMortgageReceiveMoney, FinancingKindTables::MortgageReceiveMoney>,
                                         public virtual IHostMortgageReceiveMoneyElement,
                                         public virtual IPreparableMortgageDeduction,
                                         public virtual IHoldApplyAble,
                                         public virtual ISumAble {
public:
    static const QUuid TypeIID;

    int GetRepaymentMethod() const { return repaymentMethod_; }
    void SetRepaymentMethod(int method) { repaymentMethod_ = method; }
    // The base document, the record and the repayment method.
    void Assign(THostMortgageReceiveMoneyElement& other);

    // ---- The kind ----
    QUuid GetTypeIID() override { return TypeIID; }
    // "%d期 %s" and the long money-source text.
    QString GetHint() override;
    void InitNew() override;
    // The base's check, then only the newest period of the host may go.
    bool CanInValid(QString& text) override;

    QString GetInsertSql() override;
    QString GetUpdateSql() override;
    // The void steps the host's repayments back one period (only the row's
    // newest period may step back; any other void fails the batch).
    bool AddToVoid(ISqlDataConn& conn, QStringList& statements) override;
    Ref<IInterface> GetEditor() override;

    void GetViewData(QVariant& data) override;
    // The eleven arguments of the card: 3 and 10 are HTML.
    QStringList CardValues();
    // The host's live mortgage agreement.
    HResult GetSourceElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;
    void Init_NavBars(const Ref<IInterfaceList>& list) override;

    // ---- Own operations ----
    Ref<IInterface> GetCust();
    Ref<IInterface> GetSalePlace();
    QString GetMoneySourceText() const;
    QString GetMoneySourceLongText() const;
    QString GetRepaymentMethodText() const;
    // Whether the host's mortgage-back row stands at period - 1.
    bool IsNextPeriod(int period);
    // The reset before a new deduction is shown (bit 1 a new number, bit 2
    // keep the customer, bit 4 keep the date).
    void ResetForNew(quint32 flags);
    void ApplyHoldFlags(quint32 flags) override { ResetForNew(flags); }
    void ResetLoad() override { ResetForNew(GetHoldMenuOP().LoadHoldFlags()); }

    // ---- Interfaces ----
    void PrepareFrom(const TMortgageDeductionDraft& draft) override;
    QDateTime GetMaturityDate() override { return record_.MaturityDate; }
    Currency GetPrincipay() override { return record_.Principay; }
    Currency GetInterest() override { return record_.Interest; }
    Currency GetForfeit() override { return record_.Forfeit; }
    Currency GetLeasing() override { return record_.Leasing; }
    int GetMoneySource() override { return record_.MoneySource; }
    int GetPeriodIndex() override { return record_.PeriodIndex; }
    // Principal + interest + penalty; the advance is not part of it.
    Currency GetSum() override { return record_.Principay + record_.Interest + record_.Forfeit; }

    // A money document's hold flags; the payer is the customer, and the use
    // and the payment keep nothing of a deduction.
    using enum MoneyHold::Index;
    QString GetHoldKey() override { return QStringLiteral("THostMortgageReceiveMoneyElement"); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return index >= KeepDate && index <= KeepPayment; }
    int GetHoldCount() override { return 5; }

public:
    // The first screen's rows: their hosts, sale places and customers, read
    // together.
    void ReadForRows(const QList<Ref<IInterface>>& rows) override;

private:
    int repaymentMethod_ = 0;
    Ref<IInterface> salePlace_, cust_;
};

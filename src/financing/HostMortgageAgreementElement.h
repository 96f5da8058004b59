// The mortgage agreement (主机融资合同): the bank loan with which a customer
// pays for one host. Saving it also writes the host's mortgage-back row
// (CHostObject_MortgageBack) in the same batch: the first save inserts it,
// an edit of the loan terms resets it and deletes the host's deductions, any
// other edit recomputes its totals from the live deductions, and a void
// deletes it with every deduction of the host.
#pragma once

#include "core/PrintInterfaces.h"
#include "core/Syntax.h"
#include "core/CellSetInterfaces.h"
#include "core/ViewElement.h"
#include "data/VoucherInterfaces.h"
#include "product/HostCustAgreementInterfaces.h"
#include "product/HostInterfaces.h"
#include "product/TavDataViewDocuments.h"
#include "financing/FinancingDocumentOf.h"
#include "product/FinancingKindTables.h"

class THostMortgageAgreementElement : public TFinancingDocumentOf<TTavDataView::HostMortgageAgreement, FinancingKindTables::MortgageAgreement>,
                                      public virtual IHostMortgageAgreementElement,
                                      public virtual IAuthoryVoucherElement,
                                      public virtual IPreparableFromAgreement,
                                      public virtual ISyntax,
                                      public virtual IPrintAble {
public:
    static const QUuid TypeIID;
    // The bits of ModifyFlags: the loan terms the form changed.
    enum ModifyBit { MethodChanged = 1, RepaymentDateChanged = 2, LoanChanged = 4, MonthChanged = 8, RateChanged = 16 };
    // The names of the set bits joined by "," (还款模型, 首期还款日, 贷款, 融资期限, 月利率).
    static QString ModifyFlagsText(quint8 flags);

    quint8 GetModifyFlags() const { return modifyFlags_; }
    void SetModifyFlags(quint8 flags) { modifyFlags_ = flags; }
    // The base document, the record and ModifyFlags.
    void Assign(THostMortgageAgreementElement& other);

    // ---- The kind ----
    QUuid GetTypeIID() override { return TypeIID; }
    // Bank, down payment, terms and, with a mortgage-back row, its texts.
    QString GetHint() override;
    // The base's reset, then the first repayment on the agreement date, 12 months and 4.575 ‰.
    void InitNew() override;
    bool CanInValid(QString& text) override;
    // Refuses (S_FALSE, the user told) a term beyond the repayment plan's reach.
    int BeforeSave() override;

    // ---- Statements ----
    QString GetInsertSql() override;
    QString GetUpdateSql() override;
    // The void takes the host's repayment row and deductions.
    bool AddToVoid(ISqlDataConn& conn, QStringList& statements) override;
    // A draft goes with the mortgage-back row it wrote, unless a live agreement holds it.
    QString GetDeleteSql() override;
    Ref<IInterface> GetEditor() override;

    // ---- Card, links and relations ----
    void GetViewData(QVariant& data) override;
    // The sixteen arguments of the card: 4, 5, 14 and 15 are HTML, the others plain text.
    QStringList CardValues();
    // "viewHostBackList", "viewLeasingReceived", "ViewLeasingReceivAlbe" (any letter case).
    Ref<IInterface> GetChild(const QString& segment) override;
    std::int64_t GetLastAccess() override { return 0; }
    // The host's customer agreement, provider agreement and delivery note.
    Ref<IInterfaceList> GetRelatedDocuments();
    HResult GetDestElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;
    // The host's advance account, as the statement prints it.
    Ref<IInterface> GetPrintDetail();
    void Init_NavBars(const Ref<IInterfaceList>& list) override;
    // The printed statement "<company>融资对账单".
    QString GetPrintCaption() override;
    bool CanPrint() override { return true; }
    HResult Print(const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>& progress) override;

    // ---- IHostMortgageAgreementElement ----
    Currency GetLoanMonth() override { return Currency::FromInt(record_.LoanMonth); }
    Currency GetHostPrice() override { return record_.HostPrice; }
    Currency GetInitPayMent() override { return record_.InitPayMent; }
    Ref<IInterface> GetSalePlace() override;
    Ref<IInterface> GetBank() override;
    Ref<IInterface> GetCust() override;
    Currency GetLoanAmount() override { return record_.LoanAmount; }
    int NewReceiveMoney() override;
    // An agreement a customer agreement prepares: its date (also the first
    // repayment), host, parties, bank, price, down payment, loan and months.
    void PrepareFromAgreement(const THostAgreementDraft& draft) override;

    bool IsAuthorized() override;
    // The host's mortgage-back row; none without one.
    Ref<IHostMortgageBackElement> GetMortgageBack();
    QString GetRepaymentMethodText() const;

public:
    // The first screen's rows: their hosts, sale places and customers, read
    // together.
    void ReadForRows(const QList<Ref<IInterface>>& rows) override;

private:
    QString MortgageBackInsertSql(ISqlDataConn& conn);

    quint8 modifyFlags_ = 0;
    Ref<IInterface> bank_, salePlace_, cust_;
};

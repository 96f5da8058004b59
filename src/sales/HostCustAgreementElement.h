// The customer agreement (主机客户合同): the sale of one host to one customer
// at a sale place, with the host price, the charges on top of it, the
// representative who signed and the pay style with its terms. Beside its own
// row it keeps, in the same batch, the host's loan-step row (financed styles)
// and its period rows (R_CustAgreement_PeriodPrice). It answers what the
// customer owes and when (computed from the host's sums, never stored), prints
// the statement of the host, and prepares the documents of the sale: the
// charge agreement, the mortgage agreement, the delivery note and the invoice.
#pragma once

#include <QPointer>

#include "core/HoldMenuOp.h"
#include "core/PrintInterfaces.h"
#include "core/Syntax.h"
#include "core/ViewElement.h"
#include "hosts/ColumnValues.h"
#include "hosts/HostSaleDocument.h"
#include "product/AgreementKindTables.h"
#include "product/HostCustAgreementInterfaces.h"
#include "product/RowSetInterfaces.h"
#include "product/TavDataViewDocuments.h"
#include "product/TavVoucher.h"
#include "shell/BatchOperation.h"

class THostElement;
class TFrmCustAgreementPrintLayer;

// The options of the printed statement, kept by the agreement element.
struct TCustAgreementPrintOptions {
    QString Title;        // empty: the default title
    int FontIndex = 2;    // 0 largest … 4 smallest
    bool PrintComments = true;
    bool PageSums = false;
    bool PrintFooter = true;
};

class THostCustAgreementElement
    : public THostSaleDocument<TTavHostVoucher, TTavDataView::HostCustAgreement, IHostCustAgreementElement,
                               &AgreementKindTables::HostCustAgreement>,
                                  public virtual IPreparableCustAgreement,
                                  public virtual IAuthoryVoucherElement,
                                  public virtual ISumAble,
                                  public virtual IHoldApplyAble,
                                  public virtual IPrintAble,
                                  public virtual IPrintAble2,
                                  public virtual ISyntax,
                                  public virtual ID_D {
public:
    static const QUuid TypeIID;
    // The work process a new loan-step row starts with.
    static const QUuid FirstWorkProcess;
    THostCustAgreementElement();
    ~THostCustAgreementElement() override;

    // The style texts of the six pay styles ("未知" outside 0 … 5), the sale
    // style a delivery note is given (empty outside 0 … 5).
    static QString StyleText(int payStyleEx, int payStyle = 0);
    static QString SaleStyleOf(int payStyleEx);

    // ---- The kind ----
    QUuid GetTypeIID() override { return TypeIID; }
    QString GetTypeName() override { return QStringLiteral("主机客户合同"); }
    // The customer's name, the price line and the pay description; empty without customer.
    QString GetHint() override;
    void InitNew() override;
    void SetFieldFromRow(int column, const QVariant& value) override;
    bool CanRecheck(QString& text) override;

    // ---- Statements ----
    QString GetInsertSql() override;
    QString GetUpdateSql() override;
    QString GetRedSql() override { return QString(); }
    // The void also takes the host's loan-step row and the agreement's periods.
    bool AddToVoid(ISqlDataConn& conn, QStringList& statements) override;
    QString GetSerialTable() override { return QStringLiteral("V_HostCustAgreement"); }
    QString GetSNInUseSql(const QString& serial) override;
    // The loan-step statements of an insert (true) or an update (false).
    QString GetLoanStepSql(ISqlDataConn& conn, bool inserting);
    bool HasLoanStep();
    // The period rows (part of the save batches).
    QString GetPeriodPriceSql();
    QString GetPeriodRowsSql();
    QString GetDeletePeriodsSql();
    QString GetPeriodRowSql(ISqlDataConn& conn, int index, Currency amount, const QDateTime& due, Currency running);

    Ref<IInterface> GetEditor() override;
    void GetViewData(QVariant& data) override;
    QStringList CardValues();
    QString GetPayTermsHtml();
    QString GetPriceHtml();
    QString GetReceiptHtml();
    // All money received for the host as a link that opens its receipts;
    // "0" when none, empty without host.
    QString GetReceivedLink();
    HResult GetSourceElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;
    HResult GetDestElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;
    void Init_NavBars(const Ref<IInterfaceList>& list) override;
    // The card's link commands (letter case ignored): "dochargeagreement",
    // "viewReceiveMoney", "viewHostBackList", "viewLeasingReceived",
    // "ViewLeasingReceivAlbe"; none for any other step.
    Ref<IInterface> ExecuteStep(const QString& step);
    Ref<IInterface> GetChild(const QString& segment) override;
    std::int64_t GetLastAccess() override { return lastAccess_; }

    // ---- The schedules ----
    Ref<IInstallmentSet> GetDownPaymentSet();
    Ref<IInstallmentSet> GetInstalmentSet();
    Ref<IInstallmentSet> GetLeasingDownPaymentSet();
    // The schedule of the agreement's style (2, 3 or 5); none otherwise.
    Ref<IInstallmentSet> GetStyleSchedule();

    // ---- IHostCustAgreementElement ----
    // The period rows written again from this copy, through the document's
    // checked path: refused (told) when another program changed or voided
    // the agreement since the copy was read, or it is outside the user's
    // sale places.
    HResult SavePeriodPrice() override;
    // The main window's batch command rewrites the selected agreements' period rows.
    HResult RunBatch() override { return SavePeriodPrice(); }
    Currency GetChargePrice() override { return record_.ChargePrice; }
    Currency GetHostPrice() override { return record_.HostPrice; }
    Currency GetTotalPrice() override { return record_.HostPrice + record_.ChargePrice; }
    Currency GetCustPrice() override { return record_.GetCustPrice(); }
    Currency GetFinancedAmount() override { return GetTotalPrice() - GetCustPrice(); }
    Currency GetDeferredDownPayment() override;
    QString GetFinancingName() override;
    Currency GetFirstPayment() override;
    Currency GetFirstPeriodAmount() override;
    QString GetPayStyleCaption() override;
    HResult NewChargeAgreement() override;
    HResult NewMortgageAgreement() override;
    HResult NewHostToCust() override;
    HResult NewInVocieOut() override;
    Currency GetReceivable() override;
    QDateTime GetCurrentDueDate() override;
    QDateTime GetCurrentDueDateAt(const QDateTime& date) override;
    QDateTime GetLastDueDate() override;
    Currency GetContractDueBy(const QDateTime& date) override;
    Currency GetCustDueBy(const QDateTime& date) override;
    Currency GetReceiveAbleAt(const QDateTime& date) override;
    Currency GetReceiveAbleToday() override;
    Currency GetReceiveAbleThisMonth() override;
    QString GetPayStyleText() override;
    QString GetPayDescription() override;
    int GetPayStyleEx() override { return record_.PayStyleEx; }
    Currency GetInitialPayment() override { return record_.InitialPayment; }
    Currency GetLeaseMonth() override { return Currency::FromInt(record_.leaseMonth); }
    QString GetCustName() override;
    QUuid GetSalePlaceIID() override { return record_.SalePlace_IID; }
    QUuid GetBankIID() override { return record_.Bank_IID; }
    QString GetEmployeeName() override { return record_.EmployeeName; }
    Currency GetSum() override { return GetTotalPrice(); }

    // The received sums of the host (0 without host); from the customer kept
    // once. An agreement shown on a page of rows (a list's, or those the
    // rows of another list show) reads all four for the page's hosts at
    // once, and keeps them until it is read again.
    Currency ReceivedAll();
    Currency ReceivedFromCust();
    Currency ReceivedHostPart();
    Currency ReceivedHostPartFromCust();
    std::shared_ptr<THostElement> HostObject();
    // The business date of the book (today without a book).
    QDate BusinessDate();

    // IPreparableCustAgreement
    void PrepareFrom(const THostCustAgreementDraft& draft) override;
    // IAuthoryVoucherElement
    bool IsAuthorized() override;
    // The names used as representatives so far.
    HResult GetEmployeeNames(QStringList& names);
    // The rows a picker offers (IID and name, by name): 1 models, 2 sale
    // places, 3 banks; the active ones and the one the agreement holds.
    HResult ReadChoices(int which, QList<QPair<QUuid, QString>>& rows);

    // ---- Hold flags ----
    QString GetHoldKey() override { return QStringLiteral("THostCustAgreementElement"); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return index == KeepDate || index == KeepSalePlace; }
    int GetHoldCount() override { return 3; }
    enum HoldIndex : int { AutoNumber = HoldFlag::AutoNumber, KeepDate = 1, KeepSalePlace = 2 };
    void ResetForNew(quint32 flags);
    void ApplyHoldFlags(quint32 flags) override { ResetForNew(flags); }
    void ResetLoad() override;

    // ---- The statement (IPrintAble, IPrintAble2) ----
    QString GetPrintCaption() override { return GetStatementCaption(); }
    bool CanPrint() override { return true; }
    HResult Print(const Ref<IPrinter>& printer, const Ref<IProgressTaskCallback>& progress) override;
    Ref<ISynchronizationAble> GetPrintLayer() override;
    QWidget* GetPrintLayerFrame() override;
    HResult ShowPageSetup() override;
    HResult ApplyPageSetup(const Ref<IPrinter>& printer) override;
    // Does nothing: the options live only in the element.
    void SaveAsDefault() {}
    // The own company's caption followed by "主机对账单".
    QString GetStatementCaption();
    TCustAgreementPrintOptions& PrintOptions();
    TPaperSetup& PageSetup();
    void ResetPrintOptions();
    void ResetPageSetup();
    // 0 → 13, 1 → 12, 3 → 10, 4 → 9, any other → 11 points.
    static int GetPrintFontSize(int index);
    HResult PrintStatement(const Ref<IPrinter>& printer);

protected:
    // The related document of a kind prepared from the agreement and saved.
    HResult NewRelated(const QUuid& kind, const QString& caption);
    Ref<IInstallmentSet> KeptSchedule(int which, const QString& text, const QUuid& kind, bool withReceived);

private:
    struct TKeptSchedule {
        QString text;
        Ref<IInstallmentSet> set;
    } kept_[3];
    bool fromCustRead_ = false, hostPartFromCustRead_ = false, deferredRead_ = false;
    Currency fromCust_, hostPartFromCust_, deferred_;
    // What was received for the host: in all, from the customer, of the
    // host's price, and of the host's price from the customer.
    struct TReceived {
        Currency All, FromCust, HostPart, HostPartFromCust;
    };
    // The host's received sums read with the page's rows; none off a page.
    const TReceived* PageReceived();
    std::optional<TReceived> received_;
    // What was received of the host's price before a moment: off a page
    // read alone, on one from the dated receipts read with the page's rows.
    Currency ReceivedHostPriceBefore(const QDateTime& moment);
    std::optional<std::optional<QList<std::pair<QDateTime, Currency>>>> hostPriceReceipts_;
    std::unique_ptr<TCustAgreementPrintOptions> printOptions_;
    std::unique_ptr<TPaperSetup> pageSetup_;
    QPointer<TFrmCustAgreementPrintLayer> printLayer_;
    Ref<ISynchronizationAble> printLayerIntf_;
    std::int64_t lastAccess_ = 0;
};

// One host (machine): the program's view of a row of CHostObject. Around the
// row it answers, by query, what the documents of the host record: whether a
// live (posted or rechecked) document of a kind exists, the newest one, and
// the sums paid, received, adjusted and booked for the host. It never writes
// its row; the receipt into storage does.
#pragma once

#include <optional>

#include <QHash>

#include <memory>

#include "core/AggregateParentUniqueElement.h"
#include "core/CellSetInterfaces.h"
#include "core/ListItemInterfaces.h"
#include "core/Syntax.h"
#include "core/ViewElement.h"
#include "data/DataConn.h"
#include "data/SqlReadAbleElementOp.h"
#include "product/HostInterfaces.h"
#include "product/TavDataViewReports.h"

class ITavAccountBookElement;

class THostElement : public TAggregateParentUniqueElement,
                     public virtual IHostElement,
                     public virtual ISqlReadAbleElement,
                     public virtual IAccountBookSyntax,
                     public virtual ITypedElement,
                     public virtual IRefreshElement,
                     public virtual IPriorityListItem,
                     public virtual ITextAble,
                     public virtual IHtmlAble,
                     public virtual IViewElement2 {
public:
    THostElement();
    ~THostElement() override;

    // The column list of CHostObject, in the order of SetFieldValue.
    static QString ColumnList();

    Ref<IInterface> QueryInterface(const InterfaceId& id) override;
    QUuid GetIID() override { return TAggregateParentUniqueElement::GetIID(); }

    // IElement: "<model name>(<serial>)", empty without a model.
    QString GetCaption() override;
    QString GetHint() override { return row_.Host_serial_number; }
    QString GetTypeName() override { return QStringLiteral("主机"); }
    // ISqlElement, ISqlReadAbleElement
    void SetElementIID(const QUuid& id) override { SetIID(id); }
    Ref<IAccountBookSyntax> GetAccountBookSyntax() override;
    QString GetSelectSql() override;
    QString GetUnchangedSql() override;
    void SetFieldFromRow(int column, const QVariant& value) override { SetFieldValue(column, value); }
    // One column of a row in ColumnList order; Null changes nothing.
    void SetFieldValue(int column, const QVariant& value);
    // Marks the host as read (rows made by lists).
    void MarkLoaded();
    // IAccountBookSyntax (the book is not kept alive by its hosts)
    Ref<IInterface> GetAccountBook() override { return book_.lock(); }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }
    // ITypedElement, IRefreshElement
    QUuid GetTypeIID() override;
    HResult Refresh() override { return Reload(); }
    // IPriorityListItem: 8 columns.
    int GetColumnCount() override { return 8; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    int GetColumnKind(int index) override;
    unsigned GetColumnFlags(int index) override;
    // ITextAble, IHtmlAble (a delivered host adds the line of its delivery note)
    HResult GetText(const Ref<IProgressTaskCallback>& progress, QString& text) override;
    HResult GetHtml(const Ref<IProgressTaskCallback>& progress, QString& text) override;
    // IViewElement2: the host's card, read afresh: its HTML text (with 区域),
    // its provider, where it stands and its state: in storage, moved out,
    // or delivered (then the customer it went to); the sale the user may
    // see (the customer agreement, its amount, what was received and what
    // is still open); above it the bar of the host's documents.
    int GetViewKind() override { return ViewKindHtml; }
    void GetViewData(QVariant& data) override;
    void GetNavBars(const Ref<IInterfaceList>& list) override;
    // "交车:" with a link to the host's live delivery note, its date, customer
    // and sale style; empty while the host is not delivered.
    QString DeliveryHtml();
    // The customer agreement's lines of the card for this user; empty
    // without an agreement he may see.
    QString SaleHtml();

    // Where the host stands as lists and cards show it: the holder's caption
    // and, where it says more, the location text ("上海分店 二号库位").
    QString GetPlaceText();
    static QString PlaceText(const QString& holder, const QString& location);
    // The caption of the holder the host stands at (empty when none). The
    // rows of one list share what they looked up (ShareHolderCaptions).
    QString HolderCaption();
    using THolderCaptions = QHash<QPair<QUuid, int>, QString>;
    void ShareHolderCaptions(const std::shared_ptr<THolderCaptions>& captions) { holderCaptions_ = captions; }

    // ---- IHostElement ----
    HResult Reload() override;
    bool IsSameHost(const QUuid& model, const QString& serial) override;
    Ref<IProviderElement> GetProvider() override;
    Ref<IModelElement> GetModel() override;
    QString GetSerialNumber() override { return row_.Host_serial_number; }
    QString GetEngineModel() override { return row_.Engine_model_Name; }
    QString GetEngineSerialNumber() override { return row_.Engine_serial_number; }
    QString GetDisposition() override { return row_.Disposition; }
    QString GetLocation() override { return row_.Location; }
    QString GetGuaranteSn() { return row_.HostGuaranteSn; }
    QUuid GetOrganIID() override { return row_.Organ_IID; }
    int GetOrganType() override { return row_.OrganType; }
    bool GetFlag() override { return false; }
    QDateTime GetCompleteDate() override { return row_.CompleteDate; }
    int GetStatus() override { return row_.Status; }
    QString GetComments() { return row_.Comments; }
    QUuid GetProviderIID() { return row_.Provider_IID; }
    QUuid GetModelIID() { return row_.Host_model_IID; }
    bool GetLastDocDate(const QUuid& kind, QDateTime& date) override;
    bool HasDocument(const QUuid& kind) override;
    bool HasCRMHostCheck();
    bool HasHostToCust();
    bool HasCustAgreement();
    bool HasProviderAgreement();
    bool HasChargeAgreement();
    bool HasMortgageAgreement();
    bool HasInVocieReceived();
    bool HasFreightInVocieReceived();
    bool HasInVocieOut();
    Ref<IInterface> GetDocument(const QUuid& kind) override;
    Ref<IInterface> GetDocumentView(const QUuid& kind) override;
    Ref<IInterface> GetInStorage() override;
    Ref<IInterface> GetHostToCust();
    Ref<IInterface> GetProviderAgreement();
    Ref<IInterface> GetCustAgreement();
    Ref<IInterface> GetMortgageAgreement();
    Ref<IInterface> GetChargeAgreement();
    Ref<IInterface> GetInVocieOut();
    Ref<IInterface> GetLastPayMoney();
    Ref<IInterface> GetLastReceiveMoney();
    Ref<IInterface> GetFreightInVocieReceived();
    Ref<IInterface> GetInVocieReceived();
    Ref<IInterface> GetLoanStep();
    Ref<IInterface> GetMortgageBack();
    // The host's money received (short rows; full rows with the money pages'
    // navigation bar), bound to the host's book and read under a new progress
    // dialog of the program.
    Ref<IInterface> GetReceiveMoneyView() override;
    Ref<IInterface> GetReceiveMoneyView2() override;
    // The host's advance account, not read yet.
    Ref<IInterface> GetLeasingCA() override;
    // Provider_IID's provider; else the provider agreement's; else the model's.
    Ref<IProviderElement> GetProviderResolved();

    Currency GetAdvanceReceivable() override;
    Currency GetAdvanceReceived() override;
    Currency GetExtPriceType0();
    Currency GetExtPriceType1();
    Currency GetExtPriceType2();
    Currency GetExtPriceTotal() override;
    Currency GetExtPriceBefore(const QDateTime& date);
    Currency GetExtPriceIn(const QDateTime& from, const QDateTime& to);
    Currency GetZeroAmount() { return Currency(); }
    Currency GetPaidAmount() override;
    Currency GetPaidAmountIn(const QDateTime& from, const QDateTime& to) override;
    Currency GetPaidAmountBefore(const QDateTime& date) override;
    Currency GetPaidAmountAfter(const QDateTime& date) override;
    Currency GetPaidHostPrice();
    Currency GetPaidDeposit();
    Currency GetPaidFreight();
    Currency GetReceivedAmount() override;
    Currency GetReceivedAmountIn(const QDateTime& from, const QDateTime& to) override;
    Currency GetReceivedAmountBefore(const QDateTime& date) override;
    Currency GetReceivedAmountAfter(const QDateTime& date);
    Currency GetReceivedFromLoan();
    Currency GetReceivedFromCust();
    Currency GetReceivedHostPart();
    Currency GetReceivedHostPriceIn(const QDateTime& from, const QDateTime& to);
    Currency GetReceivedHostPriceBefore(const QDateTime& date);
    Currency GetReceivedHostPriceAfter(const QDateTime& date) override;
    Currency GetReceivedHostPartFromCust();
    Currency GetReceivedChargePart();
    Currency GetJournalSumA();
    Currency GetJournalSumB();
    Currency GetJournalSumAB();
    Currency GetJournalSumC();
    Currency GetJournalSumD();
    Currency GetJournalNet();
    // The row-set names of the price adjustments.
    Currency GetPriceAdjustBefore(const QDateTime& date) override { return GetExtPriceBefore(date); }
    Currency GetPriceAdjustIn(const QDateTime& from, const QDateTime& to) override { return GetExtPriceIn(from, to); }
    Currency GetPriceAdjustAfter(const QDateTime& date) override;

    // The preloads of other lists: each keeps the linked document in the host.
    void PreloadInStorage() { inStorage_ = GetInStorage(); }
    void PreloadHostToCust() { hostToCust_ = GetHostToCust(); }
    void PreloadProviderAgreement() { providerAgreement_ = GetProviderAgreement(); }
    void PreloadCustAgreement() { custAgreement_ = GetCustAgreement(); }
    void PreloadChargeAgreement() { chargeAgreement_ = GetChargeAgreement(); }
    void PreloadMortgageAgreement() { mortgageAgreement_ = GetMortgageAgreement(); }
    void PreloadLoanStep() { loanStep_ = GetLoanStep(); }

    // A statement of SQL Server text in the form the book's connection runs:
    // for SQLite books "top 1" becomes LIMIT 1 and money sums use moneysum().
    static QString ForConnection(ISqlDataConn& conn, const QString& sqlServerText);
    // The day bound of the "before" sums: the day at 23:59:59.998.
    static QDateTime DayBound(const QDateTime& date);

private:
    Ref<ITavAccountBookElement> Book();
    Ref<ISqlDataConn> Conn();
    // A money scalar of the text (%1 the host's literal, %2 and %3 the live
    // statuses, %4 the optional fourth argument, %5 the optional purpose as
    // the connection's text literal); 0 when none or not numeric.
    Currency Sum(const QString& text, const QString& fourth = QString(), const QString& purpose = QString());
    Currency JournalSum(const QUuid& heading);
    QString ViewOf(const QUuid& kind);
    // The IID of the newest live document of the kind; null when none.
    QUuid NewestDocument(const QUuid& kind);

    std::weak_ptr<IInterface> book_;
    std::unique_ptr<TSQLReadAbleElementOp> readOp_;
    // The host's row of CHostObject (its IID is the element's).
    TTavDataView::Host row_;
    Ref<IModelElement> modelElement_;
    Ref<IProviderElement> providerElement_;
    Ref<IInterface> inStorage_, hostToCust_, providerAgreement_, custAgreement_, chargeAgreement_, mortgageAgreement_,
        loanStep_;
    std::shared_ptr<THolderCaptions> holderCaptions_;
};

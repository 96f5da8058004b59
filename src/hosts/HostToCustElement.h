// The delivery note (主机交车单): one host handed over to a customer at a sale
// place, with the customer's contacts and trade, the sale style (stored as
// its text), the marketing representative and, when an approved delivery
// request made it, that request's number and identity. The note writes only
// its own row: a host counts as delivered while it has a posted or rechecked
// note, and the data base refuses a second one inside the save transaction.
// A live note delivers a host that stands in a sale place of the user's
// range, and a host under a live customer agreement only to that
// agreement's customer: the form checks it, and so does every save and post
// inside its write transaction (IVoucherSaveRule).
// The note prepares the move note that brings the host to its sale place,
// and the customer agreement of the sale.
#pragma once

#include <optional>
#include <utility>

#include "core/CellSetInterfaces.h"
#include "core/HoldMenuOp.h"
#include "core/ViewElement.h"
#include "data/VoucherSaveRule.h"
#include "product/HostCustAgreementInterfaces.h"
#include "product/AgreementKindTables.h"
#include "product/TavDataViewDocuments.h"
#include "product/TavVoucher.h"
#include "hosts/HostSaleDocument.h"

class THostToCustElement : public THostSaleDocument<TTavHostVoucher, TTavDataView::HostToCust, IHostToCustElement,
                                                     &AgreementKindTables::HostToCust>,
                           public virtual IAuthoryVoucherElement,
                           public virtual IHoldApplyAble,
                           public virtual IViewElement2,
                           public virtual IPreparableFromAgreement,
                           public virtual IVoucherSaveRule {
public:
    static const QUuid TypeIID;
    // The six sale styles in the order of their codes (0 full payment … 5
    // finance lease with a low down payment) and the ten trades.
    static const QStringList& SaleStyles();
    static const QStringList& Trades();
    // The code of a sale style: its place among the six texts (exact
    // comparison); 0 for any other text.
    static int SaleStyleCode(const QString& text);

    // Where the host stood before the note: the whole days, months (30.4375
    // days) and years (365.25 days) from the receipt into storage to the
    // note, or, without a receipt, from the host's completion date (an
    // estimate). Not known without a host or a date to count from.
    struct TStockPeriod {
        bool known = false;
        bool estimate = false;
        qint64 days = 0, months = 0, years = 0;
    };
    static TStockPeriod StockPeriodBetween(const QDateTime& from, const QDateTime& to, bool estimate);
    TStockPeriod GetStockPeriod();

    // The customer's identity-card number: kept in the element only.
    QString GetIDCard() const { return idCard_; }
    void SetIDCard(const QString& text) { idCard_ = text; }
    // The model a delivery request named while it had no host (element only).
    QUuid GetModelIID() const { return modelIID_; }
    void SetModelIID(const QUuid& id) { modelIID_ = id; }
    Ref<IModelElement> GetModel();

    // ---- The kind ----
    QUuid GetTypeIID() override { return TypeIID; }
    // Customer, trade and host caption on three lines; empty without a host.
    QString GetHint() override;
    // After the base the customer's name, address, telephone and responsible
    // person are emptied; the other fields keep their values.
    void InitNew() override;

    // ---- Statements ----
    QString GetRedSql() override { return QString(); }

    Ref<IInterface> GetEditor() override;
    // The card from the template "HostToCust.htm" (values escaped).
    void GetViewData(QVariant& data) override;
    // The sixteen arguments of the card: 8 (sale place and customer links)
    // and 14 (the status block) are HTML, the others plain text; 15 is the
    // marketing representative.
    QStringList CardValues();
    // The relation diagram: the host's delivery request and receipt before
    // the note; its customer, mortgage and provider agreements after it.
    HResult GetSourceElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;
    HResult GetDestElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;
    // "关系图", "申请", "交车", "客户合同", "结算合同".
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    void Init_NavBars(const Ref<IInterfaceList>& list);

    // ---- IHostToCustElement ----
    // Also takes the customer's identity-card number into the note.
    Ref<IInterface> GetCust() override;
    QString GetCustName() override { return record_.Cust_Name; }
    QString GetCustAddress() override { return record_.Cust_Address; }
    QString GetCustPhone() override { return record_.Cust_Phone; }
    QString GetCustLinkman() override { return record_.Cust_Linkman; }
    QString GetSaleStyle() override { return record_.SaleStyle; }
    QString GetEmployeeName() override { return record_.EmployeeName; }
    // Tells the user plainly, and answers E_NOTIMPL, while customer
    // agreements cannot be prepared in the program.
    HResult BuildCustAgreement() override;
    HResult BuildMoveNote() override;
    // A note prepared by a customer agreement: its date, host, sale place,
    // customer (type, name, address, phone, contact, identity card),
    // representative and sale style.
    void PrepareFromAgreement(const THostAgreementDraft& draft) override;

    // IAuthoryVoucherElement: the user's sale-place range holds the note's.
    bool IsAuthorized() override;

    // ---- Whom and where a host is delivered ----
    // Whether `host` may be delivered to `cust` on the rows as stored now
    // (HostDeliveryRule::Check): S_OK, S_FALSE with the refusal's caption
    // and text, E_FAIL when the rows cannot be read.
    HResult CheckHostDelivery(const QUuid& host, const QUuid& cust, QString& caption, QString& text);
    // IVoucherSaveRule: a live note that is new, turns live, or changes its
    // host or customer keeps CheckHostDelivery; an edit that changes neither
    // (a note whose host moved on since) is not asked again.
    HResult CheckSaveRule(ISqlDataConn& conn, QString& caption, QString& text) override;

    // ---- Hold flags ----
    QString GetHoldKey() override { return QStringLiteral("THostToCustElement"); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return index == KeepDate; }
    int GetHoldCount() override { return 5; }
    enum HoldIndex : int { AutoNumber = HoldFlag::AutoNumber, KeepDate = 2, KeepModel = 3, KeepRegion = 4 };
    // The note reset as new, keeping its date when the flags say so and
    // drawing a real number for "自动编号".
    void ApplyHoldFlags(quint32 flags) override;
    // A new note of the "new" loop starts clean but for what the stored
    // hold flags keep of the one before.
    void ResetLoad() override;

    // ---- What the form asks ----
    // The names used as representatives so far.
    HResult LoadEmployeeNames(QStringList& names);
    // The rows a picker offers (IID and name, by name): 1 models, 2 sale
    // places; the active ones and the one the note holds, even when disabled since.
    HResult ReadChoices(int which, QList<QPair<QUuid, QString>>& rows);
    // Whether the logged-in user may enter notes for the sale place.
    bool MayUseSalePlace(const QUuid& salePlace);
    // Whether the customer is an active row of the customer register now.
    bool IsCustActive(const QUuid& cust);

private:
    Ref<IInterface> GuardedHostDocument(const QUuid& kind);

    QString idCard_;
    QUuid modelIID_;
    Ref<IModelElement> model_;
    // The host's receipt date, looked up once per host (with the page's
    // rows where the note was shown on one): the host and its date.
    std::optional<std::pair<QUuid, QDateTime>> receipt_;
};

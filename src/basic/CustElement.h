// Customers ("客户"): the persons (type 0) and companies (any other type)
// that sign agreements, take delivery of hosts and pay, kept in the table
// ECust in one folder tree. A customer that documents name cannot be
// deleted; two customers never share a name (the dialog checks it).
// A customer answers what the documents, the ledger and the reports ask of
// it (its hosts, what it owes, what it paid in advance) from the documents'
// tables at the moment it is asked; only its latest host is kept.
#pragma once

#include <optional>

#include "basic/AdvRegisterElement.h"
#include "basic/CustCardLinks.h"
#include "basic/TavBaseElement.h"
#include "core/HoldMenuOp.h"
#include "core/ThumbViewElement.h"
#include "product/OrganInterfaces.h"
#include "product/TavDataView.h"
#include "product/TavRegisterFolders.h"

class TCustElement : public TTavBaseElement,
                     public virtual ICustElement,
                     public virtual IHostInfoELement,
                     public virtual ISyntax,
                     public virtual IHoldMenuAble,
                     public virtual IThumbViewElement {
public:
    // The relationship-plan right ("客户关系维护") and the rights that open
    // the customer ledger, in the order they are asked.
    static const QUuid RelationshipRightIID;
    static const QList<QUuid>& LedgerRights();
    // The type GUID of a customer (its picture).
    static const QUuid CustTypeIID;
    // The width of the texts cut at saving.
    static constexpr int TextWidth = 50;
    // The identity-card number's column on SQL Server.
    static constexpr int IDCardWidth = 255;
    // The select list of every customer row.
    static QString ColumnList();

    // The register: kind, right and the first segment of the links.
    QUuid GetKindIID() override { return TavRegisters::Customers; }
    QString GetTypeName() override { return QStringLiteral("客户"); }
    QString GetTableName() override { return QStringLiteral("ECust"); }
    QUuid GetTypeIID() override { return CustTypeIID; }
    int GetState() override { return 0; }
    // IThumbViewElement: no column of ECust feeds a customer's picture: empty.
    QString GetThumbText() override { return QString(); }

    TTavDataView::Cust& Fields() { return cust_; }
    QString GetComments() { return Prem().Comments; }
    void SetComments(const QString& comments) { Prem().Comments = comments; }

    // IOrganElement
    QString GetLinkHtml() override { return GetHrefHtml(); }
    QString GetOrganName() override { return cust_.CustomerName; }
    QString GetPhone() override { return cust_.Phone; }
    int GetOrganType() override { return OrganTypeCode::Cust; }
    // ICustElement
    HResult SetFrequency(int frequency) override { return TTavBaseElement::SetFrequency(frequency); }
    HResult GetLatestHost(Ref<IHostElement>& host) override;
    int GetAgreementCount() override;
    HResult Query_HostElementList(IProgressTaskCallback* progress, Ref<IInterfaceList>& list) override;
    HResult GetCRMRelationship(Ref<IInterface>& plan) override;
    HResult GetKeptElsewherePage(Ref<IInterface>& page) override;
    HResult GetHostReceiveAbleList(Ref<IInterface>& list) override;
    Currency GetReceiveAbleTotal() override;
    Currency GetAgreementReceiveAble() override;
    Currency GetLeasingReceiveAble() override;
    Currency GetCustPriceReceiveAble() override;
    Currency GetPreReceivedRemain() override;
    HResult GetSplitAblePreReceived(Ref<IInterface>& list) override;
    int GetAgreementCountByPayStyle(int payStyle) override;
    HResult GetCustLedger(Ref<IInterface>& ledger) override;
    QString GetCustomerName() override { return cust_.CustomerName; }
    QString GetAddress() override { return cust_.Address; }
    QString GetSpokesmanName() override { return cust_.Spokesman_Name; }
    QString GetZIP() override { return cust_.ZIP; }
    QString GetFax() override { return cust_.Fax; }
    QString GetIDCard() override { return cust_.IDCard; }
    int GetCustType() override { return cust_.Cust_Type; }

    // Texts: the name; the name and the number; the search text of the
    // name, phone, identity card and number that are not blank.
    QString GetCaptionText() override { return cust_.CustomerName; }
    QString GetHintText() override { return cust_.CustomerName + QStringLiteral("\r\n") + cust_.SerialCode; }
    QString GetSearchText() override;

    void SetOwnField(int index, const QVariant& value) override { cust_.SetValue(index, value); }
    // The remarks, the number, the name and the six contact texts to
    // TextWidth, the identity-card number to IDCardWidth.
    QList<TCutField> CutFields() override;
    // The reset hook: empties the name, the number and the contact texts
    // (identity card, web address and type stay).
    void Changed() override;

    // The register's statements.
    QString GetSelectSql() override;
    QString GetInsertSql() override;
    QString GetUpdateSql() override;
    // The count of the customers other than this one that carry the name
    // (of any status).
    QString GetSameNameSql(const QString& name);
    // Whether another customer carries the name as it would be stored (cut
    // to TextWidth): S_OK with the answer, E_FAIL when it cannot be read.
    HResult IsNameTaken(const QString& name, bool& taken);

    // The card "Cust.htm": name, responsible person or identity card, phone,
    // address, postal code, web address or e-mail, comments, link line.
    QString GetCardName() override { return QStringLiteral("Cust.htm"); }
    QStringList GetCardValues() override;
    bool IsCardHtml(int index) override { return index == 7; }
    Ref<IEditUI> GetEditor() override;

    // IHoldMenuAble: "自动编号" and "保持报价方式", both on by default.
    QString GetHoldKey() override { return TTavBaseElement::GetHoldKey(); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return NumberingHold::IsDefault(index); }
    int GetHoldCount() override { return NumberingHold::Count; }

    // IHostInfoELement: the model and serial number of the kept latest host.
    void GetModel(Ref<IModelElement>& model) override;
    void GetSerialNumber(QString& text) override;
    // The latest host, asked once (GetLatestHost) and kept for the element's
    // life, also when there is none; its caption, empty without one.
    Ref<IHostElement> GetCachedLatestHost();
    QString GetLatestHostCaption();

    // ISyntax: the card's "self.<segment>" links (GetAttrbute).
    Ref<IInterface> GetChild(const QString& segment) override;
    std::int64_t GetLastAccess() override { return 0; }
    // "c_a" the customer ledger (or the page saying why it is not shown),
    // "relationship" the live relationship plan, "buildrelationship" the
    // command that starts one; letter case ignored; none for anything else.
    HResult GetAttrbute(const QString& segment, Ref<IInterface>& element)
    {
        return CardLinks().GetAttrbute(segment, element);
    }
    // Starts a relationship plan for the customer: the user needs operation
    // 1 of the relationship right and the customer no live plan (each told
    // by a message); the plan is made, edited, saved and shown. S_OK when
    // shown, S_FALSE when refused or cancelled, E_NOTIMPL while plans are
    // not in the program.
    HResult NewCRMRelationship(const Ref<IInterface>& sender) { return CardLinks().NewCRMRelationship(sender); }
    // The card's link line: the ledger, then, for a user with any operation
    // of the relationship right, the plan or the button that starts one.
    QString GetLinkLine() { return CardLinks().GetLinkLine(); }

    // The statements of the queries, in the book's dialect.
    QString GetLatestHostSql();
    QString GetAgreementCountSql();
    QString GetHostListSql();
    QString GetCRMRelationshipSql();
    // The sale place of the customer's live relationship plan, whoever may
    // see the plan: whether the customer is the user's to see is decided on it.
    QString GetCRMRelationshipSalePlaceSql();
    QString GetCRMRelationshipCountSql();
    QString GetAgreementCountByPayStyleSql(int payStyle);
    // The sums over R_HostReceiveAble and V_PreReceived; `amount` is the
    // summed expression.
    QString GetReceiveAbleSql(const QString& amount);
    QString GetPreReceivedRemainSql();

    // The columns of the register's lists.
    static const QList<TRegisterColumn<TCustElement>>& ListColumns();

private:
    // The first value of the first row as money or as a count: 0 when the
    // book answers Null, nothing numeric or fails.
    Currency QueryMoney(const QString& sql);
    int QueryCount(const QString& sql);
    // The GUID of the first value of the first row: S_OK with it, or with
    // the null GUID when there is no row or Null; E_FAIL when the book fails.
    HResult QueryGuid(const QString& sql, QUuid& id);
    TCustCardLinks& CardLinks();
    friend class TCustCardLinks;

    TTavDataView::Cust cust_;
    std::optional<Ref<IHostElement>> latestHost_;
    std::unique_ptr<TCustCardLinks> cardLinks_;
};

// A customer as a list row.
class TAdvCustElement : public TAdvRegisterElement<TCustElement> {};

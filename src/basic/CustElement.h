// Customers ("客户"): the persons (type 0) and companies (any other type)
// that sign agreements, take delivery of hosts and pay, kept in the table
// ECust in one folder tree. A customer that documents name cannot be
// deleted; two customers never share a name (the dialog checks it).
#pragma once

#include "basic/AdvRegisterElement.h"
#include "basic/TavBaseElement.h"
#include "core/HoldMenuOp.h"
#include "core/ThumbViewElement.h"
#include "product/OrganInterfaces.h"
#include "product/TavDataView.h"
#include "product/TavRegisterFolders.h"

class TCustElement : public TTavBaseElement,
                     public virtual ICustElement,
                     public virtual IHoldMenuAble,
                     public virtual IThumbViewElement {
public:
    // The type GUID of a customer (its picture).
    static const QUuid CustTypeIID;
    // The organisation type code of customers.
    static constexpr int OrganType = 103;
    // The width of the texts cut at saving.
    static constexpr int TextWidth = 50;
    // The select list of every customer row.
    static QString ColumnList();
    // The documents whose rows name a customer (Cust_IID), in the order the
    // usage check counts them.
    static QStringList UsageViews();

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
    int GetOrganType() override { return OrganType; }
    // ICustElement
    HResult SetFrequency(int frequency) override { return TTavBaseElement::SetFrequency(frequency); }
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
    // Cuts the number, the name and the six contact texts to their columns.
    int CheckFields() override;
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
    // Whether another customer carries the name: S_OK with the answer,
    // E_FAIL when it cannot be read.
    HResult IsNameTaken(const QString& name, bool& taken);
    // The count of the documents of one view that name the customer.
    QString GetInUseSql(const QString& view);
    // Built-in rows and customers that documents name are refused; a count
    // that cannot be read refuses too.
    bool CanDelete(QString& reason) override;

    // The card "Cust.htm": name, responsible person or identity card, phone,
    // address, postal code, web address or e-mail, comments, link line.
    QString GetCardName() override { return QStringLiteral("Cust.htm"); }
    QStringList GetCardValues() override;
    bool IsCardHtml(int index) override { return index == 7; }
    Ref<IEditUI> GetEditor() override;

    // IHoldMenuAble: "自动编号" and "保持报价方式", both on by default.
    QString GetHoldKey() override { return TTavBaseElement::GetHoldKey(); }
    QString GetHoldCaption(int index) override;
    bool GetHoldDefault(int index) override { return index == 0 || index == 1; }
    int GetHoldCount() override { return 2; }

    // The columns of the register's lists.
    static const QList<TRegisterColumn<TCustElement>>& ListColumns();

private:
    TTavDataView::Cust cust_;
};

// A customer as a list row.
class TAdvCustElement : public TAdvRegisterElement<TCustElement> {};

// The data-view records of the product: one plain record per business
// table or view the product reads row by row, filled by column position.
// A record's SetValue sets the field of one column (the index in the
// element's field list, after the columns the element reads itself); an
// index past the last column changes nothing; a GUID column whose text is
// not a braced GUID raises TConversionError, which fails the row's read.
// Readers never pass Null values, so a Null leaves the field at its zero value.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/Currency.h"
#include "core/OrvikDataView.h"
#include "core/RowColumns.h"

namespace TTavDataView {


struct Model {
    QString ModelName;
    QString Factory_Name;
    QString ProductName;
    QString EngineModelList;
    QString DisposeList;
    Currency StandPrice;
    QUuid Provider_IID;
    void SetValue(int index, const QVariant& value);
};

// The columns the account headings and the price headings have alike.
struct Heading {
    QString SerialCode;
    QString HeadingName;
    bool Direction = false;
    void SetValue(int index, const QVariant& value);
};

struct AccountHeading : Heading {};

struct PriceHeading : Heading {};

struct HostCharge {
    QString SN;
    QString ChargeName;
    QString Formula;
    Currency Amount;
    QString ReceiveCompany;
    void SetValue(int index, const QVariant& value);
};

struct WorkProcess {
    QString SN;
    QString WorkProcessName;
    QString NextAvableProcessTxt;
    QString NextAvableProcessXML;
    void SetValue(int index, const QVariant& value);
};

struct Cust {
    QString SerialCode;
    int Cust_Type = 0;
    QString CustomerName;
    QString Spokesman_Name;
    QString Address;
    QString Phone;
    QString ZIP;
    QString Fax;
    QString Email;
    QString IDCard;
    QString HomePage;
    void SetValue(int index, const QVariant& value);
};

struct Provider {
    QString SerialCode;
    QString ProviderName;
    QString Spokesman_Name;
    QString Address;
    QString Phone;
    QString ZIP;
    QString Fax;
    QString Email;
    QString TaxCode;
    QString Bankofdeposit;
    QString Acount;
    QUuid FactorIIDInProvider;
    QString AccountServerURL;
    void SetValue(int index, const QVariant& value);
};

struct Bank {
    QString ShortName;
    QString FullName;
    QString Address;
    QString Phone;
    QString Spokesman_Name;
    QString Fax;
    QString Financing_Channe;
    void SetValue(int index, const QVariant& value);
};

struct SalePlace {
    QString SerialCode;
    QString SalePlaceName;
    QString Spokesman_Name;
    QString Address;
    QString Phone;
    QString ZIP;
    QString Fax;
    QString Email;
    QString Employees;
    void SetValue(int index, const QVariant& value);
};

struct linkMan {
    QString SN;
    QString LinkName;
    QString Mobile;
    QString Phone;
    QString QQ;
    QString Email;
    QString Address;
    QString ZIP;
    QString IDCard;
    QString CatalogKey;
    QUuid Organ_IID;
    int OrganType = 0;
    QString ImgURL;
    void SetValue(int index, const QVariant& value);
};

// Register ERefOrgan (its element reads the columns through the register's table).
struct RefOrgan {
    QString SerialCode;
    QString RefOrganName;
    int RefOrganType = 0;
};

// Register ECapitalAccount (its element reads the columns itself: row
// columns 6 to 9 after IID,Status,Comments,EstablishTime,ModifiedTime,Internal).
struct CapitalAccount {
    QString SN;
    QString CapitalAccountName;
    QString Bankofdeposit;
    QString Acount;
};

// A user (table Audit); row columns 1 to 11 after IID.
struct Account {
    QDateTime EstablishTime;
    QDateTime ModifiedTime;
    int Status = 0;
    QString Comments;
    QString UserName;
    QString NikeName;
    QUuid LinkMan_IID;
    QString MD5PassWrd;
    QString AuthorityXML;
    qint64 ARangeSet = 0;
    QString ARangeXML;
    // The columns of its field list; the element reads the IID itself.
    static const TRowColumns<Account>& Columns();
    void SetRowColumn(int column, const QVariant& value) { Columns().Set(*this, column, value); }
};

}  // namespace TTavDataView

// The registers' tables, declared once: the insert, the update, the field
// list and the row reader they give are, character for character, what the
// registers wrote column by column before, on both engines' dialects. The
// reference statements below are the registers' hand-kept statements as they
// were, kept here as the measure.
#include <gtest/gtest.h>

#include "basic/AccountHeadingElement.h"
#include "basic/BankElement.h"
#include "basic/CapitalAccountElement.h"
#include "basic/CustElement.h"
#include "basic/HostChargeElement.h"
#include "basic/LinkManElement.h"
#include "basic/ModelElement.h"
#include "basic/PriceHeadingElement.h"
#include "basic/ProviderElement.h"
#include "basic/RefOrganElement.h"
#include "basic/SalePlaceElement.h"
#include "basic/WorkProcessElement.h"
#include "core/Guid.h"
#include "core/TextRoutines.h"
#include "product/RegisterKindTables.h"
#include "product/TavAccountBookElement.h"
#include "support/RecordingConn.h"
#include "support/TestText.h"

namespace {

// The product book on a recording connection, with its register table list.
class TRegisterTableBook : public TTavAccountBookElement {
public:
    void FillRegisterTables() { BeforeLogin(); }
};

// A text with a quote and characters outside Latin-1, numbered.
QString T(int n)
{
    return QStringLiteral("值'%1 é").arg(n);
}

template <class T>
std::shared_ptr<T> NewRecord(const Ref<TRegisterTableBook>& book)
{
    auto record = std::make_shared<T>();
    record->SetAccountBook(book);
    record->SetIID(NewGUID());
    record->Prem().PathIID = NewGUID();
    record->Prem().Comments = QStringLiteral("备注'一");
    return record;
}

struct Statements {
    QString insert, update, insertWas, updateWas;
    QString fields, fieldsWas;
};

// The statements the record writes now.
template <class T>
Statements Written(T& e)
{
    Statements s;
    s.insert = e.GetInsertSql();
    s.update = e.GetUpdateSql();
    return s;
}

// The insert every register wrote: IID, PathIID, Comments, then its own pairs.
template <class T>
QString InsertWas(ISqlDataConn& c, const QString& table, T& e, QStringList names, QStringList values)
{
    return c.InsertSql(table, QStringList{QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("Comments")} + names,
                       QStringList{c.GuidToSql(e.GetIID()), c.GuidToSql(e.Prem().PathIID), c.QuotedStr(e.Prem().Comments)}
                           + values);
}

Statements Provider(ISqlDataConn& c, const Ref<TRegisterTableBook>& book)
{
    auto e = NewRecord<TProviderElement>(book);
    auto& p = e->Fields();
    p = {T(1), T(2), T(3), T(4), T(5), T(6), T(7), T(8), T(9), T(10), T(11), NewGUID(), T(12)};
    Statements s = Written(*e);
    s.insertWas = InsertWas(c, QStringLiteral("EProvider"), *e,
                            {QStringLiteral("ProviderName"), QStringLiteral("SerialCode"), QStringLiteral("Spokesman_Name"),
                             QStringLiteral("Address"), QStringLiteral("Phone"), QStringLiteral("ZIP"), QStringLiteral("Fax"),
                             QStringLiteral("Email"), QStringLiteral("TaxCode"), QStringLiteral("Bankofdeposit"),
                             QStringLiteral("Acount"), QStringLiteral("FactorIIDInProvider"), QStringLiteral("AccountServerURL")},
                            {c.QuotedStr(p.ProviderName), c.QuotedStr(p.SerialCode), c.QuotedStr(p.Spokesman_Name),
                             c.QuotedStr(p.Address), c.QuotedStr(p.Phone), c.QuotedStr(p.ZIP), c.QuotedStr(p.Fax),
                             c.QuotedStr(p.Email), c.QuotedStr(p.TaxCode), c.QuotedStr(p.Bankofdeposit), c.QuotedStr(p.Acount),
                             c.GuidToSql(p.FactorIIDInProvider), c.QuotedStr(p.AccountServerURL)});
    s.updateWas = FormatIndexed(
        QStringLiteral("update  EProvider set Comments=\t%1:s,SerialCode= %2:s,ProviderName=\t%3:s,Spokesman_Name= %4:s,"
                       "Address= %5:s,Phone= %6:s,ZIP= %7:s,Fax= %8:s,Email= %9:s,TaxCode= %10:s, Bankofdeposit= %11:s, "
                       "Acount= %12:s , FactorIIDInProvider= %13:s, AccountServerURL= %14:s  Where IID=%0:s;"),
        {c.GuidToSql(e->GetIID()), c.QuotedStr(e->GetComments()), c.QuotedStr(p.SerialCode), c.QuotedStr(p.ProviderName),
         c.QuotedStr(p.Spokesman_Name), c.QuotedStr(p.Address), c.QuotedStr(p.Phone), c.QuotedStr(p.ZIP), c.QuotedStr(p.Fax),
         c.QuotedStr(p.Email), c.QuotedStr(p.TaxCode), c.QuotedStr(p.Bankofdeposit), c.QuotedStr(p.Acount),
         c.GuidToSql(p.FactorIIDInProvider), c.QuotedStr(p.AccountServerURL)});
    s.fields = e->GetFieldList();
    s.fieldsWas = QStringLiteral("IID,PathIID,Status,Comments,EstablishTime,ModifiedTime,Internal,Frequency, SerialCode,"
                                 "ProviderName,Spokesman_Name,Address,Phone,ZIP,Fax,Email,TaxCode,Bankofdeposit,Acount,"
                                 "FactorIIDInProvider,AccountServerURL");
    return s;
}

Statements Cust(ISqlDataConn& c, const Ref<TRegisterTableBook>& book)
{
    auto e = NewRecord<TCustElement>(book);
    auto& r = e->Fields();
    r = {T(1), 2, T(3), T(4), T(5), T(6), T(7), T(8), T(9), T(10), T(11)};
    Statements s = Written(*e);
    s.insertWas = InsertWas(c, QStringLiteral("ECust"), *e,
                            {QStringLiteral("SerialCode"), QStringLiteral("Cust_Type"), QStringLiteral("CustomerName"),
                             QStringLiteral("Spokesman_Name"), QStringLiteral("Address"), QStringLiteral("Phone"),
                             QStringLiteral("ZIP"), QStringLiteral("Fax"), QStringLiteral("Email"), QStringLiteral("IDCard"),
                             QStringLiteral("HomePage")},
                            {c.QuotedStr(r.SerialCode), c.IntToSql(r.Cust_Type), c.QuotedStr(r.CustomerName),
                             c.QuotedStr(r.Spokesman_Name), c.QuotedStr(r.Address), c.QuotedStr(r.Phone), c.QuotedStr(r.ZIP),
                             c.QuotedStr(r.Fax), c.QuotedStr(r.Email), c.QuotedStr(r.IDCard), c.QuotedStr(r.HomePage)});
    s.updateWas = FormatIndexed(
        QStringLiteral("update  ECust set ModifiedTime=getdate(),Comments=\t%1:s,SerialCode= %2:s,Cust_Type= %3:s,CustomerName=\t%4:s,"
                       "Spokesman_Name= %5:s,Address= %6:s,Phone= %7:s,ZIP= %8:s,Fax= %9:s,Email= %10:s,IDCard= %11:s,"
                       "HomePage= %12:s Where IID=%0:s;"),
        {c.GuidToSql(e->GetIID()), c.QuotedStr(e->GetComments()), c.QuotedStr(r.SerialCode), c.IntToSql(r.Cust_Type),
         c.QuotedStr(r.CustomerName), c.QuotedStr(r.Spokesman_Name), c.QuotedStr(r.Address), c.QuotedStr(r.Phone),
         c.QuotedStr(r.ZIP), c.QuotedStr(r.Fax), c.QuotedStr(r.Email), c.QuotedStr(r.IDCard), c.QuotedStr(r.HomePage)});
    s.fields = TCustElement::ColumnList();
    s.fieldsWas = QStringLiteral("IID,PathIID,Status,Comments,EstablishTime,ModifiedTime,Internal,Frequency, SerialCode,Cust_Type,"
                                 "CustomerName,Spokesman_Name,Address,Phone,ZIP,Fax,Email,IDCard,HomePage");
    return s;
}

Statements SalePlace(ISqlDataConn& c, const Ref<TRegisterTableBook>& book)
{
    auto e = NewRecord<TSalePlaceElement>(book);
    auto& r = e->Fields();
    r = {T(1), T(2), T(3), T(4), T(5), T(6), T(7), T(8), T(9)};
    Statements s = Written(*e);
    s.insertWas = InsertWas(c, QStringLiteral("ESalePlace"), *e,
                            {QStringLiteral("SerialCode"), QStringLiteral("SalePlaceName"), QStringLiteral("Spokesman_Name"),
                             QStringLiteral("Address"), QStringLiteral("Phone"), QStringLiteral("ZIP"), QStringLiteral("Fax"),
                             QStringLiteral("Email"), QStringLiteral("Employees")},
                            {c.QuotedStr(r.SerialCode), c.QuotedStr(r.SalePlaceName), c.QuotedStr(r.Spokesman_Name),
                             c.QuotedStr(r.Address), c.QuotedStr(r.Phone), c.QuotedStr(r.ZIP), c.QuotedStr(r.Fax),
                             c.QuotedStr(r.Email), c.QuotedStr(r.Employees)});
    s.updateWas = FormatIndexed(
        QStringLiteral("update  ESalePlace set ModifiedTime=getdate(),Comments=\t%1:s,SerialCode= %2:s,SalePlaceName=\t%3:s,"
                       "Spokesman_Name= %4:s,Address= %5:s,Phone= %6:s,ZIP= %7:s,Fax= %8:s,Email= %9:s,Employees= %10:s Where IID=%0:s;"),
        {c.GuidToSql(e->GetIID()), c.QuotedStr(e->GetComments()), c.QuotedStr(r.SerialCode), c.QuotedStr(r.SalePlaceName),
         c.QuotedStr(r.Spokesman_Name), c.QuotedStr(r.Address), c.QuotedStr(r.Phone), c.QuotedStr(r.ZIP), c.QuotedStr(r.Fax),
         c.QuotedStr(r.Email), c.QuotedStr(r.Employees)});
    s.fields = e->GetFieldList();
    s.fieldsWas = QStringLiteral("IID,PathIID,Status,Comments,EstablishTime,ModifiedTime,Internal,Frequency, SerialCode,"
                                 "SalePlaceName,Spokesman_Name,Address,Phone,ZIP,Fax,Email,Employees");
    return s;
}

Statements Bank(ISqlDataConn& c, const Ref<TRegisterTableBook>& book)
{
    auto e = NewRecord<TBankElement>(book);
    auto& r = e->Fields();
    r = {T(1), T(2), T(3), T(4), T(5), T(6), T(7)};
    Statements s = Written(*e);
    s.insertWas = InsertWas(c, QStringLiteral("EBank"), *e,
                            {QStringLiteral("ShortName"), QStringLiteral("FullName"), QStringLiteral("Spokesman_Name"),
                             QStringLiteral("Address"), QStringLiteral("Phone"), QStringLiteral("Fax"),
                             QStringLiteral("Financing_Channe")},
                            {c.QuotedStr(r.ShortName), c.QuotedStr(r.FullName), c.QuotedStr(r.Spokesman_Name),
                             c.QuotedStr(r.Address), c.QuotedStr(r.Phone), c.QuotedStr(r.Fax), c.QuotedStr(r.Financing_Channe)});
    s.updateWas = FormatIndexed(
        QStringLiteral("update  EBank set ModifiedTime=getdate(),Comments=%1:s,ShortName=%2:s,FullName=%3:s,"
                       "Spokesman_Name=%4:s,Address=%5:s,Phone=%6:s,Fax=%7:s,Financing_Channe=%8:s Where IID=%0:s;"),
        {c.GuidToSql(e->GetIID()), c.QuotedStr(e->GetComments()), c.QuotedStr(r.ShortName), c.QuotedStr(r.FullName),
         c.QuotedStr(r.Spokesman_Name), c.QuotedStr(r.Address), c.QuotedStr(r.Phone), c.QuotedStr(r.Fax),
         c.QuotedStr(r.Financing_Channe)});
    s.fields = e->GetFieldList();
    s.fieldsWas = QStringLiteral("IID,PathIID,Status,Comments,EstablishTime,ModifiedTime,Internal,Frequency,ShortName,FullName,"
                                 "Address,Phone,Spokesman_Name,Fax,Financing_Channe");
    return s;
}

Statements LinkMan(ISqlDataConn& c, const Ref<TRegisterTableBook>& book)
{
    auto e = NewRecord<TLinkManElement>(book);
    auto& r = e->Fields();
    r = {T(1), T(2), T(3), T(4), T(5), T(6), T(7), T(8), T(9), T(10), NewGUID(), 104, T(11)};
    Statements s = Written(*e);
    s.insertWas = InsertWas(c, QStringLiteral("ELinkMan"), *e,
                            {QStringLiteral("SN"), QStringLiteral("LinkName"), QStringLiteral("Mobile"), QStringLiteral("Phone"),
                             QStringLiteral("QQ"), QStringLiteral("Email"), QStringLiteral("Address"), QStringLiteral("ZIP"),
                             QStringLiteral("IdCard"), QStringLiteral("CatalogKey"), QStringLiteral("Organ_IID"),
                             QStringLiteral("OrganType"), QStringLiteral("ImgURL")},
                            {c.QuotedStr(r.SN), c.QuotedStr(r.LinkName), c.QuotedStr(r.Mobile), c.QuotedStr(r.Phone),
                             c.QuotedStr(r.QQ), c.QuotedStr(r.Email), c.QuotedStr(r.Address), c.QuotedStr(r.ZIP),
                             c.QuotedStr(r.IDCard), c.QuotedStr(r.CatalogKey), c.GuidToSql(r.Organ_IID),
                             c.IntToSql(r.OrganType), c.QuotedStr(r.ImgURL)});
    s.updateWas = FormatIndexed(
        QStringLiteral("update  ELinkMan set ModifiedTime=getdate(),Comments=%1:s,SN=%2:s,LinkName=%3:s,Mobile=%4:s,Phone=%5:s,"
                       "QQ=%6:s,Email=%7:s,Address=%8:s,ZIP=%9:s,IDCard=%10:s,CatalogKey=%11:s,Organ_IID=%12:s,"
                       "OrganType=%13:s,ImgURL=%14:s Where IID=%0:s;"),
        {c.GuidToSql(e->GetIID()), c.QuotedStr(e->GetComments()), c.QuotedStr(r.SN), c.QuotedStr(r.LinkName),
         c.QuotedStr(r.Mobile), c.QuotedStr(r.Phone), c.QuotedStr(r.QQ), c.QuotedStr(r.Email), c.QuotedStr(r.Address),
         c.QuotedStr(r.ZIP), c.QuotedStr(r.IDCard), c.QuotedStr(r.CatalogKey), c.GuidToSql(r.Organ_IID),
         c.IntToSql(r.OrganType), c.QuotedStr(r.ImgURL)});
    s.fields = TLinkManElement::ColumnList();
    s.fieldsWas = QStringLiteral("IID,PathIID,Status,Comments,EstablishTime,ModifiedTime,Internal,Frequency, SN,LinkName,Mobile,"
                                 "Phone,QQ,Email,Address,ZIP,IDCard,CatalogKey,Organ_IID,OrganType,ImgURL");
    return s;
}

Statements Model(ISqlDataConn& c, const Ref<TRegisterTableBook>& book)
{
    auto e = NewRecord<TModelElement>(book);
    auto& r = e->Fields();
    r = {T(1), T(2), T(3), T(4), T(5), Currency::FromRaw(1234567891), NewGUID()};
    Statements s = Written(*e);
    s.insertWas = InsertWas(c, QStringLiteral("EModel"), *e,
                            {QStringLiteral("Frequency"), QStringLiteral("Status"), QStringLiteral("ModelName"),
                             QStringLiteral("Factory_Name"), QStringLiteral("ProductName"), QStringLiteral("EngineModelList"),
                             QStringLiteral("DisposeList"), QStringLiteral("StandPrice"), QStringLiteral("Provider_IID")},
                            {QStringLiteral("0"), QStringLiteral("0"), c.QuotedStr(r.ModelName), c.QuotedStr(r.Factory_Name),
                             c.QuotedStr(r.ProductName), c.QuotedStr(r.EngineModelList), c.QuotedStr(r.DisposeList),
                             c.CurrencyToSql(r.StandPrice), c.GuidToSql(r.Provider_IID)});
    s.updateWas = FormatIndexed(
        QStringLiteral("update  EModel set ModifiedTime=getdate(),Comments=\t%1:s,Factory_Name=\t%2:s,ProductName= %3:s,"
                       "EngineModelList= %4:s,DisposeList= %5:s,StandPrice= %6:s,Provider_IID= %7:s Where IID=%0:s;"),
        {c.GuidToSql(e->GetIID()), c.QuotedStr(e->GetComments()), c.QuotedStr(r.Factory_Name), c.QuotedStr(r.ProductName),
         c.QuotedStr(r.EngineModelList), c.QuotedStr(r.DisposeList), c.CurrencyToSql(r.StandPrice),
         c.GuidToSql(r.Provider_IID)});
    s.fields = e->GetFieldList();
    s.fieldsWas = QStringLiteral("IID,PathIID,Status,Comments,EstablishTime,ModifiedTime,Internal,Frequency,ModelName,"
                                 "Factory_Name,ProductName,EngineModelList,DisposeList,StandPrice,Provider_IID");
    return s;
}

Statements WorkProcess(ISqlDataConn& c, const Ref<TRegisterTableBook>& book)
{
    auto e = NewRecord<TWorkProcessElement>(book);
    auto& r = e->Fields();
    r = {T(1), T(2), T(3), QStringLiteral("<a b='1'/>")};
    Statements s = Written(*e);
    s.insertWas = InsertWas(c, QStringLiteral("EWorkProcess"), *e,
                            {QStringLiteral("SN"), QStringLiteral("WorkProcessName"), QStringLiteral("NextAvableProcessTxt"),
                             QStringLiteral("NextAvableProcessXML")},
                            {c.QuotedStr(r.SN), c.QuotedStr(r.WorkProcessName), c.QuotedStr(r.NextAvableProcessTxt),
                             c.QuotedStr(r.NextAvableProcessXML)});
    s.updateWas = FormatIndexed(
        QStringLiteral("update  EWorkProcess set ModifiedTime=getdate(),Comments=\t%1:s,SN= %2:s,WorkProcessName= %3:s,"
                       "NextAvableProcessTxt= %4:s,NextAvableProcessXML= %5:s Where IID=%0:s;"),
        {c.GuidToSql(e->GetIID()), c.QuotedStr(e->GetComments()), c.QuotedStr(r.SN), c.QuotedStr(r.WorkProcessName),
         c.QuotedStr(r.NextAvableProcessTxt), c.QuotedStr(r.NextAvableProcessXML)});
    s.fields = e->GetFieldList();
    s.fieldsWas = QStringLiteral("IID,PathIID,Status,Comments,EstablishTime,ModifiedTime,Internal,Frequency, SN,"
                                 "WorkProcessName,NextAvableProcessTxt,NextAvableProcessXML");
    return s;
}

Statements HostCharge(ISqlDataConn& c, const Ref<TRegisterTableBook>& book)
{
    auto e = NewRecord<THostChargeElement>(book);
    auto& r = e->Fields();
    r = {T(1), T(2), T(3), Currency::FromRaw(55550000), T(4)};
    Statements s = Written(*e);
    s.insertWas = InsertWas(c, QStringLiteral("EHostCharge"), *e,
                            {QStringLiteral("SN"), QStringLiteral("ChargeName"), QStringLiteral("Formula"),
                             QStringLiteral("Amount"), QStringLiteral("ReceiveCompany")},
                            {c.QuotedStr(r.SN), c.QuotedStr(r.ChargeName), c.QuotedStr(r.Formula), c.CurrencyToSql(r.Amount),
                             c.QuotedStr(r.ReceiveCompany)});
    s.updateWas = c.UpdateSql(QStringLiteral("EHostCharge"),
                              {QStringLiteral("Comments"), QStringLiteral("SN"), QStringLiteral("ChargeName"),
                               QStringLiteral("Formula"), QStringLiteral("Amount"), QStringLiteral("ReceiveCompany")},
                              {c.QuotedStr(e->GetComments()), c.QuotedStr(r.SN), c.QuotedStr(r.ChargeName),
                               c.QuotedStr(r.Formula), c.CurrencyToSql(r.Amount), c.QuotedStr(r.ReceiveCompany)},
                              QStringLiteral(" IID=") + c.GuidToSql(e->GetIID()));
    s.fields = e->GetFieldList();
    s.fieldsWas = QStringLiteral("IID,PathIID,Status,Comments,EstablishTime,ModifiedTime,Internal,Frequency, SN,ChargeName,"
                                 "Formula,Amount,ReceiveCompany");
    return s;
}

Statements CapitalAccount(ISqlDataConn& c, const Ref<TRegisterTableBook>& book)
{
    auto e = NewRecord<TCapitalAccountElement>(book);
    auto& r = e->Fields();
    r = {T(1), T(2), T(3), T(4)};
    Statements s = Written(*e);
    s.insertWas = c.InsertSql(QStringLiteral("ECapitalAccount"),
                              {QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("Comments"), QStringLiteral("SN"),
                               QStringLiteral("CapitalAccountName"), QStringLiteral("Bankofdeposit"), QStringLiteral("Acount")},
                              {c.GuidToSql(e->GetIID()), c.GuidToSql(QUuid()), c.QuotedStr(e->GetComments()),
                               c.QuotedStr(r.SN), c.QuotedStr(r.CapitalAccountName), c.QuotedStr(r.Bankofdeposit),
                               c.QuotedStr(r.Acount)});
    s.updateWas = FormatIndexed(QStringLiteral("update  ECapitalAccount set Comments=\t%1:s,CapitalAccountName=\t%2:s,SN= %3:s,"
                                               "Bankofdeposit= %4:s,Acount= %5:s Where IID=%0:s;"),
                                {c.GuidToSql(e->GetIID()), c.QuotedStr(e->GetComments()), c.QuotedStr(r.CapitalAccountName),
                                 c.QuotedStr(r.SN), c.QuotedStr(r.Bankofdeposit), c.QuotedStr(r.Acount)});
    s.fields = e->GetFieldList();
    s.fieldsWas =
        QStringLiteral("IID,Status,Comments,EstablishTime,ModifiedTime,Internal, CapitalAccountName,SN,Bankofdeposit,Acount");
    return s;
}

Statements RefOrgan(ISqlDataConn& c, const Ref<TRegisterTableBook>& book)
{
    auto e = NewRecord<TRefOrganElement>(book);
    e->SetSerialCode(T(1));
    e->SetName(T(2));
    e->SetRefOrganType(3);
    Statements s = Written(*e);
    s.insertWas = InsertWas(c, QStringLiteral("ERefOrgan"), *e,
                            {QStringLiteral("SerialCode"), QStringLiteral("RefOrganName"), QStringLiteral("RefOrganType")},
                            {c.QuotedStr(T(1)), c.QuotedStr(T(2)), c.IntToSql(3)});
    s.updateWas = FormatIndexed(
        QStringLiteral("update  ERefOrgan set Comments=\t%1:s,SerialCode= %2:s,RefOrganName=%3:s,RefOrganType= %4:s Where IID=%0:s;"),
        {c.GuidToSql(e->GetIID()), c.QuotedStr(e->GetComments()), c.QuotedStr(T(1)), c.QuotedStr(T(2)), c.IntToSql(3)});
    s.fields = e->GetFieldList();
    s.fieldsWas = QStringLiteral(
        "IID,PathIID,Status,Comments,EstablishTime,ModifiedTime,Internal,Frequency, SerialCode,RefOrganName,RefOrganType");
    return s;
}

template <class THeading>
Statements Heading(ISqlDataConn& c, const Ref<TRegisterTableBook>& book, const QString& insertWas)
{
    auto e = NewRecord<THeading>(book);
    e->SetSerialCode(T(1));
    e->SetName(T(2));
    e->SetDirection(true);
    Statements s = Written(*e);
    s.insertWas = insertWas;
    s.updateWas = FormatIndexed(QStringLiteral("update  %4:s set Comments=\t%1:s,HeadingName=\t%2:s,SerialCode= %3:s Where IID=%0:s;"),
                                {c.GuidToSql(e->GetIID()), c.QuotedStr(e->GetComments()), c.QuotedStr(e->GetName()),
                                 c.QuotedStr(e->GetSerialCode()), e->GetTableName()});
    s.fields = THeadingElement::ColumnList();
    s.fieldsWas = QStringLiteral(
        "IID,PathIID,Status,Comments,EstablishTime,ModifiedTime,Internal,Frequency, SerialCode,HeadingName,Direction");
    // The insert the reference needs the record's values for.
    s.insertWas = FormatIndexed(s.insertWas, {c.GuidToSql(e->GetIID()), c.GuidToSql(e->Prem().PathIID),
                                              c.QuotedStr(e->GetComments()), c.QuotedStr(e->GetSerialCode()),
                                              c.QuotedStr(e->GetName()), c.BoolToSql(e->Direction())});
    return s;
}

Statements AccountHeading(ISqlDataConn& c, const Ref<TRegisterTableBook>& book)
{
    return Heading<TAccountHeadingElement>(
        c, book,
        QStringLiteral("insert into EAccountHeading(IID,PathIID,Comments, SerialCode,HeadingName,Direction) values "
                       "(%0:s,%1:s,%2:s,%3:s,%4:s,%5:s);"));
}

Statements PriceHeading(ISqlDataConn& c, const Ref<TRegisterTableBook>& book)
{
    return Heading<TPriceHeadingElement>(
        c, book,
        c.InsertSql(QStringLiteral("EPriceHeading"),
                    {QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("Comments"), QStringLiteral("SerialCode"),
                     QStringLiteral("HeadingName"), QStringLiteral("Direction")},
                    {QStringLiteral("%0:s"), QStringLiteral("%1:s"), QStringLiteral("%2:s"), QStringLiteral("%3:s"),
                     QStringLiteral("%4:s"), QStringLiteral("%5:s")}));
}

} // namespace

TEST(RegisterKindTable, TheDeclaredStatementsAreTheOnesTheRegistersWroteByHand)
{
    struct Case {
        const char* kind;
        Statements (*build)(ISqlDataConn&, const Ref<TRegisterTableBook>&);
    };
    const Case cases[] = {{"provider", Provider},
                          {"customer", Cust},
                          {"sale place", SalePlace},
                          {"bank", Bank},
                          {"contact", LinkMan},
                          {"model", Model},
                          {"work process", WorkProcess},
                          {"charge", HostCharge},
                          {"capital account", CapitalAccount},
                          {"reference organisation", RefOrgan},
                          {"account heading", AccountHeading},
                          {"price heading", PriceHeading}};
    for (const TSqlDialect* dialect : {&TSqlDialect::SqlServer(), &TSqlDialect::Sqlite()})
        for (const Case& c : cases) {
            auto conn = std::make_shared<RecordingConn>(*dialect);
            auto book = std::make_shared<TRegisterTableBook>();
            book->SetDataConn(conn);
            book->FillRegisterTables();
            const Statements s = c.build(*conn, book);
            SCOPED_TRACE(std::string(c.kind) + (conn->GetDbKind() == kDbKindSqlServer ? " server" : " sqlite"));
            EXPECT_FALSE(s.insert.isEmpty());
            EXPECT_FALSE(s.update.isEmpty());
            EXPECT_EQ(U(s.insert), U(s.insertWas));
            EXPECT_EQ(U(s.update), U(s.updateWas));
            EXPECT_EQ(U(s.fields), U(s.fieldsWas));
            if (conn->GetDbKind() == kDbKindSqlServer)
                for (const QString& text : {s.insert, s.update})
                    KeepTsql(text);
            book->UnLoad();
        }
}

TEST(RegisterKindTable, AStatementTextThatDisagreesWithTheDeclarationGivesNoStatement)
{
    // Each text names a column the statement does not write, leaves one out or names one twice.
    using R = TTavDataView::HostCharge;
    const auto columns = [] {
        return TKindTable<R>(QStringLiteral("EHostCharge"))
            .Text("SN", &R::SN, KindWrite::Both)
            .Text("ChargeName", &R::ChargeName)
            .Money("Amount", &R::Amount, KindWrite::Both);
    };
    struct Case {
        const char* why;
        const char* insert;
        const char* update;
    };
    const Case cases[] = {
        {"as declared", "insert into EHostCharge(IID,PathIID,Comments,SN, ChargeName,Amount) values (%0:s,%1:s,%2:s,%3:s,%4:s,%5:s);",
         "update  EHostCharge set Comments=\t%1:s,SN= %2:s,Amount= %3:s Where IID=%0:s;"},
        {"a column left out", "insert into EHostCharge(IID,PathIID,Comments,SN,Amount) values (%0:s,%1:s,%2:s,%3:s,%4:s);",
         "update  EHostCharge set Comments=\t%1:s,SN= %2:s Where IID=%0:s;"},
        {"a column not written there",
         "insert into EHostCharge(IID,PathIID,Comments,SN,ChargeName,Amount,Formula) values (%0:s,%1:s,%2:s,%3:s,%4:s,%5:s,%6:s);",
         "update  EHostCharge set Comments=%1:s,SN=%2:s,ChargeName=%4:s,Amount=%3:s Where IID=%0:s;"},
        {"a column twice", "insert into EHostCharge(IID,PathIID,Comments,SN,SN,ChargeName,Amount) values (%0:s,%1:s,%2:s,%3:s,%4:s,%5:s,%6:s);",
         "update  EHostCharge set Comments=%1:s,SN=%2:s,Amount=%3:s,SN=%4:s Where IID=%0:s;"},
        {"no key", "insert into EHostCharge(PathIID,Comments,SN,ChargeName,Amount) values (%0:s,%1:s,%2:s,%3:s,%4:s);",
         "update  EHostCharge set Comments=%1:s,SN=%2:s,Amount=%3:s;"},
    };
    auto conn = std::make_shared<RecordingConn>(TSqlDialect::SqlServer());
    auto book = std::make_shared<TRegisterTableBook>();
    book->SetDataConn(conn);
    auto e = NewRecord<THostChargeElement>(book);
    e->Fields() = {T(1), T(2), T(3), Currency::FromRaw(10000), T(4)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const bool sound = QLatin1String(c.why) == QLatin1String("as declared");
        const auto table =
            TRegisterTable<R>(columns()).InsertFormat(QString::fromUtf8(c.insert)).UpdateFormat(QString::fromUtf8(c.update));
        const QString insert = table.InsertSql(*conn, *e, e->Fields());
        const QString update = table.UpdateSql(*conn, *e, e->Fields());
        EXPECT_EQ(!insert.isEmpty(), sound) << U(insert);
        EXPECT_EQ(!update.isEmpty(), sound) << U(update);
        if (sound) {
            EXPECT_EQ(U(insert), U(FormatIndexed(QString::fromUtf8(c.insert),
                                                 {conn->GuidToSql(e->GetIID()), conn->GuidToSql(e->Prem().PathIID),
                                                  conn->QuotedStr(e->Prem().Comments), conn->QuotedStr(T(1)),
                                                  conn->QuotedStr(T(2)), conn->CurrencyToSql(Currency::FromRaw(10000))})));
            EXPECT_EQ(U(update), U(FormatIndexed(QString::fromUtf8(c.update),
                                                 {conn->GuidToSql(e->GetIID()), conn->QuotedStr(e->Prem().Comments),
                                                  conn->QuotedStr(T(1)), conn->CurrencyToSql(Currency::FromRaw(10000))})));
        }
    }
    book->UnLoad();
}

TEST(RegisterKindTable, TheRowReaderFillsEachDeclaredColumnFromItsFieldListIndex)
{
    // A provider row (GUID and text columns) and a model row (money and GUID),
    // each value in the form the engines give it, read by the register's
    // field list through its row reader; a Null leaves the field as it was.
    auto book = std::make_shared<TRegisterTableBook>();
    book->SetDataConn(std::make_shared<RecordingConn>(TSqlDialect::Sqlite()));
    book->FillRegisterTables();
    const QUuid iid = NewGUID(), folder = NewGUID(), factor = NewGUID(), provider = NewGUID();
    const auto read = [](TTavBaseElement& e, const QList<QPair<const char*, QVariant>>& row) {
        QStringList fields = e.GetFieldList().split(QLatin1Char(','));
        for (QString& field : fields)
            field = field.trimmed();
        for (const auto& [name, value] : row) {
            const int column = int(fields.indexOf(QLatin1String(name)));
            ASSERT_GE(column, 0) << name;
            e.SetFieldFromRow(column, value);
        }
    };
    auto p = NewRecord<TProviderElement>(book);
    p->Fields().TaxCode = QStringLiteral("保留");
    read(*p, {{"IID", GUIDToString(iid)},
              {"PathIID", GUIDToString(folder)},
              {"Comments", QStringLiteral("备注")},
              {"SerialCode", QStringLiteral("0007")},
              {"ProviderName", QStringLiteral("厂家'甲")},
              {"FactorIIDInProvider", GUIDToString(factor)},
              {"AccountServerURL", QStringLiteral("http://x")},
              {"TaxCode", QVariant()}});
    EXPECT_EQ(p->GetIID(), iid);
    EXPECT_EQ(p->Prem().PathIID, folder);
    EXPECT_EQ(p->GetComments(), QStringLiteral("备注"));
    EXPECT_EQ(p->Fields().SerialCode, QStringLiteral("0007"));
    EXPECT_EQ(p->Fields().ProviderName, QStringLiteral("厂家'甲"));
    EXPECT_EQ(p->Fields().FactorIIDInProvider, factor);
    EXPECT_EQ(p->Fields().AccountServerURL, QStringLiteral("http://x"));
    EXPECT_EQ(p->Fields().TaxCode, QStringLiteral("保留")) << "a null value leaves the field as it was";

    auto m = NewRecord<TModelElement>(book);
    read(*m, {{"ModelName", QStringLiteral("M-1")}, {"StandPrice", QStringLiteral("12.5")},
              {"Provider_IID", GUIDToString(provider)}, {"DisposeList", QStringLiteral("D")}});
    EXPECT_EQ(m->Fields().ModelName, QStringLiteral("M-1"));
    EXPECT_EQ(m->Fields().StandPrice, Currency::FromRaw(125000));
    EXPECT_EQ(m->Fields().Provider_IID, provider);
    EXPECT_EQ(m->Fields().DisposeList, QStringLiteral("D"));
    book->UnLoad();
}

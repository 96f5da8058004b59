#include "product/RegisterKindTables.h"

namespace RegisterKindTables {

namespace {
using namespace KindWrite;

// The account headings and the price headings have the same columns.
TKindTable<TTavDataView::Heading> HeadingColumns(const char* table)
{
    using R = TTavDataView::Heading;
    return TKindTable<R>(QString::fromLatin1(table))
        .Text("SerialCode", &R::SerialCode, Both)
        .Text("HeadingName", &R::HeadingName, Both)
        .Bool("Direction", &R::Direction);
}

// The contact columns of a provider, a customer and a sale place.
template <class R>
TKindTable<R>& WithContactColumns(TKindTable<R>& table)
{
    return table.Text("Spokesman_Name", &R::Spokesman_Name, Both)
        .Text("Address", &R::Address, Both)
        .Text("Phone", &R::Phone, Both)
        .Text("ZIP", &R::ZIP, Both)
        .Text("Fax", &R::Fax, Both)
        .Text("Email", &R::Email, Both);
}

// "update  <table> set Comments=\t%1:s,HeadingName=\t%2:s,SerialCode= %3:s Where IID=%0:s;"
const char* const kHeadingUpdate = "update  %4:s set Comments=\t%1:s,HeadingName=\t%2:s,SerialCode= %3:s Where IID=%0:s;";
} // namespace

const TRegisterTable<TTavDataView::Provider>& Provider()
{
    using R = TTavDataView::Provider;
    // The edit keeps ModifiedTime as it is.
    static const auto table =
        TRegisterTable<R>(WithContactColumns(TKindTable<R>(QStringLiteral("EProvider"))
                              .Text("SerialCode", &R::SerialCode, Both)
                              .Text("ProviderName", &R::ProviderName, Both))
                              .Text("TaxCode", &R::TaxCode, Both)
                              .Text("Bankofdeposit", &R::Bankofdeposit, Both)
                              .Text("Acount", &R::Acount, Both)
                              .Guid("FactorIIDInProvider", &R::FactorIIDInProvider, Both)
                              .Text("AccountServerURL", &R::AccountServerURL, Both))
            .FieldHead(RegisterFieldHead(true))
            .InsertOrder({"ProviderName", "SerialCode", "Spokesman_Name", "Address", "Phone", "ZIP", "Fax", "Email",
                          "TaxCode", "Bankofdeposit", "Acount", "FactorIIDInProvider", "AccountServerURL"})
            .UpdateFormat(QStringLiteral(
                "update  EProvider set Comments=\t%1:s,SerialCode= %2:s,ProviderName=\t%3:s,Spokesman_Name= %4:s,"
                "Address= %5:s,Phone= %6:s,ZIP= %7:s,Fax= %8:s,Email= %9:s,TaxCode= %10:s, Bankofdeposit= %11:s, "
                "Acount= %12:s , FactorIIDInProvider= %13:s, AccountServerURL= %14:s  Where IID=%0:s;"));
    return table;
}

const TRegisterTable<TTavDataView::Cust>& Cust()
{
    using R = TTavDataView::Cust;
    static const auto table =
        TRegisterTable<R>(WithContactColumns(TKindTable<R>(QStringLiteral("ECust"))
                              .Text("SerialCode", &R::SerialCode, Both)
                              .Int("Cust_Type", &R::Cust_Type, Both)
                              .Text("CustomerName", &R::CustomerName, Both))
                              .Text("IDCard", &R::IDCard, Both)
                              .Text("HomePage", &R::HomePage, Both))
            .FieldHead(RegisterFieldHead(true))
            .UpdateFormat(QStringLiteral(
                "update  ECust set ModifiedTime=getdate(),Comments=\t%1:s,SerialCode= %2:s,Cust_Type= %3:s,CustomerName=\t%4:s,"
                "Spokesman_Name= %5:s,Address= %6:s,Phone= %7:s,ZIP= %8:s,Fax= %9:s,Email= %10:s,IDCard= %11:s,"
                "HomePage= %12:s Where IID=%0:s;"));
    return table;
}

const TRegisterTable<TTavDataView::SalePlace>& SalePlace()
{
    using R = TTavDataView::SalePlace;
    static const auto table =
        TRegisterTable<R>(WithContactColumns(TKindTable<R>(QStringLiteral("ESalePlace"))
                              .Text("SerialCode", &R::SerialCode, Both)
                              .Text("SalePlaceName", &R::SalePlaceName, Both))
                              .Text("Employees", &R::Employees, Both))
            .FieldHead(RegisterFieldHead(true))
            .UpdateFormat(QStringLiteral(
                "update  ESalePlace set ModifiedTime=getdate(),Comments=\t%1:s,SerialCode= %2:s,SalePlaceName=\t%3:s,"
                "Spokesman_Name= %4:s,Address= %5:s,Phone= %6:s,ZIP= %7:s,Fax= %8:s,Email= %9:s,Employees= %10:s Where IID=%0:s;"));
    return table;
}

const TRegisterTable<TTavDataView::Bank>& Bank()
{
    using R = TTavDataView::Bank;
    static const auto table =
        TRegisterTable<R>(TKindTable<R>(QStringLiteral("EBank"))
                              .Text("ShortName", &R::ShortName, Both)
                              .Text("FullName", &R::FullName, Both)
                              .Text("Address", &R::Address, Both)
                              .Text("Phone", &R::Phone, Both)
                              .Text("Spokesman_Name", &R::Spokesman_Name, Both)
                              .Text("Fax", &R::Fax, Both)
                              .Text("Financing_Channe", &R::Financing_Channe, Both))
            .InsertOrder({"ShortName", "FullName", "Spokesman_Name", "Address", "Phone", "Fax", "Financing_Channe"})
            .UpdateFormat(QStringLiteral(
                "update  EBank set ModifiedTime=getdate(),Comments=%1:s,ShortName=%2:s,FullName=%3:s,"
                "Spokesman_Name=%4:s,Address=%5:s,Phone=%6:s,Fax=%7:s,Financing_Channe=%8:s Where IID=%0:s;"));
    return table;
}

const TRegisterTable<TTavDataView::linkMan>& LinkMan()
{
    using R = TTavDataView::linkMan;
    static const auto table =
        TRegisterTable<R>(TKindTable<R>(QStringLiteral("ELinkMan"))
                              .Text("SN", &R::SN, Both)
                              .Text("LinkName", &R::LinkName, Both)
                              .Text("Mobile", &R::Mobile, Both)
                              .Text("Phone", &R::Phone, Both)
                              .Text("QQ", &R::QQ, Both)
                              .Text("Email", &R::Email, Both)
                              .Text("Address", &R::Address, Both)
                              .Text("ZIP", &R::ZIP, Both)
                              .Text("IDCard", &R::IDCard, Both)
                              .Text("CatalogKey", &R::CatalogKey, Both)
                              .Guid("Organ_IID", &R::Organ_IID, Both)
                              .Int("OrganType", &R::OrganType, Both)
                              .Text("ImgURL", &R::ImgURL, Both))
            .FieldHead(RegisterFieldHead(true))
            .InsertOrder({"SN", "LinkName", "Mobile", "Phone", "QQ", "Email", "Address", "ZIP", "IdCard", "CatalogKey",
                          "Organ_IID", "OrganType", "ImgURL"})
            .UpdateFormat(QStringLiteral(
                "update  ELinkMan set ModifiedTime=getdate(),Comments=%1:s,SN=%2:s,LinkName=%3:s,Mobile=%4:s,Phone=%5:s,"
                "QQ=%6:s,Email=%7:s,Address=%8:s,ZIP=%9:s,IDCard=%10:s,CatalogKey=%11:s,Organ_IID=%12:s,"
                "OrganType=%13:s,ImgURL=%14:s Where IID=%0:s;"));
    return table;
}

const TRegisterTable<TTavDataView::Model>& Model()
{
    using R = TTavDataView::Model;
    // A model's name is kept once it is entered; a new model starts at list position 0, active.
    static const auto table =
        TRegisterTable<R>(TKindTable<R>(QStringLiteral("EModel"))
                              .Text("ModelName", &R::ModelName)
                              .Text("Factory_Name", &R::Factory_Name, Both)
                              .Text("ProductName", &R::ProductName, Both)
                              .Text("EngineModelList", &R::EngineModelList, Both)
                              .Text("DisposeList", &R::DisposeList, Both)
                              .Money("StandPrice", &R::StandPrice, Both)
                              .Guid("Provider_IID", &R::Provider_IID, Both))
            .InsertConstant("Frequency", "0")
            .InsertConstant("Status", "0")
            .UpdateFormat(QStringLiteral(
                "update  EModel set ModifiedTime=getdate(),Comments=\t%1:s,Factory_Name=\t%2:s,ProductName= %3:s,"
                "EngineModelList= %4:s,DisposeList= %5:s,StandPrice= %6:s,Provider_IID= %7:s Where IID=%0:s;"));
    return table;
}

const TRegisterTable<TTavDataView::WorkProcess>& WorkProcess()
{
    using R = TTavDataView::WorkProcess;
    static const auto table =
        TRegisterTable<R>(TKindTable<R>(QStringLiteral("EWorkProcess"))
                              .Text("SN", &R::SN, Both)
                              .Text("WorkProcessName", &R::WorkProcessName, Both)
                              .Text("NextAvableProcessTxt", &R::NextAvableProcessTxt, Both)
                              .Text("NextAvableProcessXML", &R::NextAvableProcessXML, Both))
            .FieldHead(RegisterFieldHead(true))
            .UpdateFormat(QStringLiteral(
                "update  EWorkProcess set ModifiedTime=getdate(),Comments=\t%1:s,SN= %2:s,WorkProcessName= %3:s,"
                "NextAvableProcessTxt= %4:s,NextAvableProcessXML= %5:s Where IID=%0:s;"));
    return table;
}

const TRegisterTable<TTavDataView::HostCharge>& HostCharge()
{
    using R = TTavDataView::HostCharge;
    // The edit keeps ModifiedTime as it is.
    static const auto table = TRegisterTable<R>(TKindTable<R>(QStringLiteral("EHostCharge"))
                                                    .Text("SN", &R::SN, Both)
                                                    .Text("ChargeName", &R::ChargeName, Both)
                                                    .Text("Formula", &R::Formula, Both)
                                                    .Money("Amount", &R::Amount, Both)
                                                    .Text("ReceiveCompany", &R::ReceiveCompany, Both))
                                  .FieldHead(RegisterFieldHead(true));
    return table;
}

const TRegisterTable<TTavDataView::CapitalAccount>& CapitalAccount()
{
    using R = TTavDataView::CapitalAccount;
    // No folders, and the field list has neither PathIID nor Frequency.
    static const auto table =
        TRegisterTable<R>(TKindTable<R>(QStringLiteral("ECapitalAccount"))
                              .Text("CapitalAccountName", &R::CapitalAccountName, Both)
                              .Text("SN", &R::SN, Both)
                              .Text("Bankofdeposit", &R::Bankofdeposit, Both)
                              .Text("Acount", &R::Acount, Both))
            .FieldHead(QStringLiteral("IID,Status,Comments,EstablishTime,ModifiedTime,Internal, "))
            .WithoutFolder()
            .InsertOrder({"SN", "CapitalAccountName", "Bankofdeposit", "Acount"})
            .UpdateFormat(QStringLiteral("update  ECapitalAccount set Comments=\t%1:s,CapitalAccountName=\t%2:s,SN= %3:s,"
                                         "Bankofdeposit= %4:s,Acount= %5:s Where IID=%0:s;"));
    return table;
}

const TRegisterTable<TTavDataView::RefOrgan>& RefOrgan()
{
    using R = TTavDataView::RefOrgan;
    // The edit keeps ModifiedTime as it is.
    static const auto table = TRegisterTable<R>(TKindTable<R>(QStringLiteral("ERefOrgan"))
                                                    .Text("SerialCode", &R::SerialCode, Both)
                                                    .Text("RefOrganName", &R::RefOrganName, Both)
                                                    .Int("RefOrganType", &R::RefOrganType, Both))
                                  .FieldHead(RegisterFieldHead(true))
                                  .UpdateFormat(QStringLiteral("update  ERefOrgan set Comments=\t%1:s,SerialCode= %2:s,"
                                                               "RefOrganName=%3:s,RefOrganType= %4:s Where IID=%0:s;"));
    return table;
}

const TRegisterTable<TTavDataView::Heading>& AccountHeading()
{
    static const auto table =
        TRegisterTable<TTavDataView::Heading>(HeadingColumns("EAccountHeading"))
            .FieldHead(RegisterFieldHead(true))
            .InsertFormat(QStringLiteral("insert into EAccountHeading(IID,PathIID,Comments, SerialCode,HeadingName,Direction) "
                                         "values (%0:s,%1:s,%2:s,%3:s,%4:s,%5:s);"))
            .UpdateFormat(QString::fromLatin1(kHeadingUpdate));
    return table;
}

const TRegisterTable<TTavDataView::Heading>& PriceHeading()
{
    static const auto table = TRegisterTable<TTavDataView::Heading>(HeadingColumns("EPriceHeading"))
                                  .FieldHead(RegisterFieldHead(true))
                                  .UpdateFormat(QString::fromLatin1(kHeadingUpdate));
    return table;
}

} // namespace RegisterKindTables

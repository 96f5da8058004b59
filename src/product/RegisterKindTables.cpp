/*
 * Binds the column names of each register to the members of its row record and marks which columns
 * an edit may write as well as an insert. A chain of calls collects the columns, TRegisterTable
 * wraps them with the register's own rules, and a function-local static keeps the result. The
 * first call of a function builds its table; later calls return the same const object, so callers
 * may hold the reference and depend on no start-up order. Two helpers supply the columns that
 * several registers share.
 */
#include "product/RegisterKindTables.h"

namespace RegisterKindTables {

namespace {
using namespace KindWrite;

// The account headings and the price headings have the same columns.
TKindTable<TTavDataView::Heading> HeadingColumns(const char* table)
{
    using R = TTavDataView::Heading;
    // The name arrives as a pointer, so fromLatin1 converts it; QStringLiteral takes only a
    // literal. Direction is declared without Both: the insert writes it and an edit leaves it, so
    // a heading entered with true keeps true even when the edited record says false.
    return TKindTable<R>(QString::fromLatin1(table))
        .Text("SerialCode", &R::SerialCode, Both)
        .Text("HeadingName", &R::HeadingName, Both)
        .Bool("Direction", &R::Direction);
}

// The contact columns of a provider, a customer and a sale place.
template <class R>
TKindTable<R>& WithContactColumns(TKindTable<R>& table)
{
    // Appends to the caller's table in place and returns that same object, so the caller can go on
    // chaining its own columns. A record type must have all six members or the instantiation does
    // not compile, while a misspelt column name compiles unnoticed.
    return table.Text("Spokesman_Name", &R::Spokesman_Name, Both)
        .Text("Address", &R::Address, Both)
        .Text("Phone", &R::Phone, Both)
        .Text("ZIP", &R::ZIP, Both)
        .Text("Fax", &R::Fax, Both)
        .Text("Email", &R::Email, Both);
}

} // namespace

// The helper wraps the inner chain, so its columns land in the middle: SerialCode and
// ProviderName, the six contact columns, then the five from TaxCode to AccountServerURL, 13 in
// all.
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
                              .Text("AccountServerURL", &R::AccountServerURL, Both));
    return table;
}

// Cust_Type is written by edits too, so an edit can turn a person (0) into a company (any other
// value).
const TRegisterTable<TTavDataView::Cust>& Cust()
{
    using R = TTavDataView::Cust;
    // StampsEdit is what makes an edit renew ModifiedTime; a table declared without it leaves the
    // old time in the row. It belongs to the register table, so it follows the closing bracket of
    // the column chain.
    static const auto table =
        TRegisterTable<R>(WithContactColumns(TKindTable<R>(QStringLiteral("ECust"))
                              .Text("SerialCode", &R::SerialCode, Both)
                              .Int("Cust_Type", &R::Cust_Type, Both)
                              .Text("CustomerName", &R::CustomerName, Both))
                              .Text("IDCard", &R::IDCard, Both)
                              .Text("HomePage", &R::HomePage, Both))
            .StampsEdit();
    return table;
}

// Every column here carries Both, so an edit writes all nine from the record, Employees included.
// A caller must therefore fill the whole record before an edit, not just the members it changed.
const TRegisterTable<TTavDataView::SalePlace>& SalePlace()
{
    using R = TTavDataView::SalePlace;
    static const auto table =
        TRegisterTable<R>(WithContactColumns(TKindTable<R>(QStringLiteral("ESalePlace"))
                              .Text("SerialCode", &R::SerialCode, Both)
                              .Text("SalePlaceName", &R::SalePlaceName, Both))
                              .Text("Employees", &R::Employees, Both))
            .StampsEdit();
    return table;
}

const TRegisterTable<TTavDataView::Bank>& Bank()
{
    using R = TTavDataView::Bank;
    // Lists its contact columns itself because it declares only four of the helper's six, without
    // ZIP and Email.
    static const auto table =
        TRegisterTable<R>(TKindTable<R>(QStringLiteral("EBank"))
                              .Text("ShortName", &R::ShortName, Both)
                              .Text("FullName", &R::FullName, Both)
                              .Text("Address", &R::Address, Both)
                              .Text("Phone", &R::Phone, Both)
                              .Text("Spokesman_Name", &R::Spokesman_Name, Both)
                              .Text("Fax", &R::Fax, Both)
                              .Text("Financing_Channe", &R::Financing_Channe, Both))
            .StampsEdit();
    return table;
}

const TRegisterTable<TTavDataView::linkMan>& LinkMan()
{
    using R = TTavDataView::linkMan;
    // Organ_IID and OrganType together tell which organisation the link man belongs to, for
    // example type 102 for a provider or 104 for a bank. An edit writes both, so code that moves a
    // link man must set the two members together.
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
            .StampsEdit();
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
            .StampsEdit();
    return table;
}

// The successor steps are held in two columns, a text and an XML form. Each is written from its
// own member, so a change of the successors has to fill both or the two forms disagree.
const TRegisterTable<TTavDataView::WorkProcess>& WorkProcess()
{
    using R = TTavDataView::WorkProcess;
    static const auto table =
        TRegisterTable<R>(TKindTable<R>(QStringLiteral("EWorkProcess"))
                              .Text("SN", &R::SN, Both)
                              .Text("WorkProcessName", &R::WorkProcessName, Both)
                              .Text("NextAvableProcessTxt", &R::NextAvableProcessTxt, Both)
                              .Text("NextAvableProcessXML", &R::NextAvableProcessXML, Both))
            .StampsEdit();
    return table;
}

// Formula is plain text like the name; nothing in this table derives Amount from it.
const TRegisterTable<TTavDataView::HostCharge>& HostCharge()
{
    using R = TTavDataView::HostCharge;
    // The edit keeps ModifiedTime as it is.
    static const auto table = TRegisterTable<R>(TKindTable<R>(QStringLiteral("EHostCharge"))
                                                    .Text("SN", &R::SN, Both)
                                                    .Text("ChargeName", &R::ChargeName, Both)
                                                    .Text("Formula", &R::Formula, Both)
                                                    .Money("Amount", &R::Amount, Both)
                                                    .Text("ReceiveCompany", &R::ReceiveCompany, Both));
    return table;
}

// The custom head and WithoutFolder belong together, since both leave PathIID out; change them as
// a pair. The head names the common fields only, and the four columns of the chain come on top of
// them.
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
            .FieldHead(QStringLiteral("IID,Status,Comments,EstablishTime,ModifiedTime,Internal,"))
            .WithoutFolder();
    return table;
}

// RefOrganType carries Both, so unlike a heading's Direction it can still be changed after the
// insert.
const TRegisterTable<TTavDataView::RefOrgan>& RefOrgan()
{
    using R = TTavDataView::RefOrgan;
    // The edit keeps ModifiedTime as it is.
    static const auto table = TRegisterTable<R>(TKindTable<R>(QStringLiteral("ERefOrgan"))
                                                    .Text("SerialCode", &R::SerialCode, Both)
                                                    .Text("RefOrganName", &R::RefOrganName, Both)
                                                    .Int("RefOrganType", &R::RefOrganType, Both));
    return table;
}

const TRegisterTable<TTavDataView::Heading>& AccountHeading()
{
    // The static belongs to this function, so although PriceHeading has the same record type, each
    // keeps its own table and they differ only in the table name. A column added in HeadingColumns
    // reaches both registers.
    static const auto table =
        TRegisterTable<TTavDataView::Heading>(HeadingColumns("EAccountHeading"));
    return table;
}

const TRegisterTable<TTavDataView::Heading>& PriceHeading()
{
    // No StampsEdit here or in AccountHeading, so editing a heading leaves its ModifiedTime
    // unchanged.
    static const auto table = TRegisterTable<TTavDataView::Heading>(HeadingColumns("EPriceHeading"));
    return table;
}

} // namespace RegisterKindTables

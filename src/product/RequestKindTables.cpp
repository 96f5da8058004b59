/*
 * Binds the columns of three request tables to the members of their row structs, each table as one
 * chain of builder calls. Each function builds its table on the first call and hands out the same
 * const object from then on, so the statements that write a row and the code that reads it share
 * one description. The member pointers are checked by the compiler, but the column names are plain
 * strings that only the database can refuse, so renaming a column means changing its string here
 * too.
 */
#include "product/RequestKindTables.h"

namespace RequestKindTables {

namespace {
using namespace KindWrite;
} // namespace

// Unlike the other two requests, this one declares no attachment count. LeasingYear is bound
// through Money, not Int, so it is handled as an amount whatever its name suggests.
const TKindTable<TTavDataView::HostToCustRequest>& HostToCustRequest()
{
    using R = TTavDataView::HostToCustRequest;
    // A local static is initialised once, even when several threads make the first call together,
    // and it does not depend on the order in which source files are initialised.
    static const auto table =
        TKindTable<R>(QStringLiteral("Req_HostToCust"))
            .WithoutInsertStatus()
            .Guid("SalePlace_IID", &R::SalePlace_IID, Both)
            .Guid("Host_model_IID", &R::Host_model_IID, Both)
            .Int("Host_quantity", &R::Host_quantity, Both)
            .Guid("Host_IID", &R::Host_IID, Both)
            .Guid("Cust_IID", &R::Cust_IID, Both)
            .Int("Cust_Type", &R::Cust_Type, Both)
            .Text("Cust_Name", &R::Cust_Name, Both)
            .Text("Cust_Address", &R::Cust_Address, Both)
            .Text("Cust_Phone", &R::Cust_Phone, Both)
            .Text("Cust_LinkMan", &R::Cust_LinkMan, Both)
            .Text("IDCard", &R::IDCard, Both)
            .Text("WhatTrade", &R::WhatTrade, Both)
            .Text("EmployeeName", &R::EmployeeName, Both)
            .Money("HostPrice", &R::HostPrice, Both)
            .Int("PayStyleEx", &R::PayStyleEx, Both)
            .Int("PayStyle", &R::PayStyle, Both)
            .Money("InitialPayment", &R::InitialPayment, Both)
            .Text("Financing_Channel", &R::Financing_Channel, Both)
            .Text("WayofSecurity", &R::WayofSecurity, Both)
            .Text("BankName", &R::BankName, Both)
            .Int("InstalMentNum", &R::InstalMentNum, Both)
            .Money("LeasingYear", &R::LeasingYear, Both)
            .Text("OtherDesc", &R::OtherDesc, Both)
            .HeadUpdate(HeadWrite::Texts);
    return table;
}

// FeeSetXML is stored beside FeeSetSummary, FeeAmount, FeeCount and FeeLineCnt, each bound to its
// own member. Nothing in the table derives one from another, so whoever changes the fee lines must
// fill all five before the row is written.
const TKindTable<TTavDataView::FeesRequest>& FeesRequest()
{
    using R = TTavDataView::FeesRequest;
    static const auto table =
        TKindTable<R>(QStringLiteral("Req_Fees"))
            .WithAttachmentCount()
            .WithoutInsertStatus()
            .Guid("SalePlace_IID", &R::SalePlace_IID, Both)
            .Text("Catalog", &R::Catalog, Both)
            .Text("FeeSetXML", &R::FeeSetXML, Both)
            .Text("FeeSetSummary", &R::FeeSetSummary, Both)
            .Money("FeeAmount", &R::FeeAmount, Both)
            .Int("FeeCount", &R::FeeCount, Both)
            .Int("FeeLineCnt", &R::FeeLineCnt, Both)
            .Text("EmployeeName", &R::EmployeeName, Both)
            .Guid("Employee_IID", &R::Employee_IID, Both)
            .Text("FeeDesc", &R::FeeDesc, Both)
            .HeadUpdate(HeadWrite::Texts);
    return table;
}

// Both Catalog entries fill the same member. Only the first takes part in writing, because SQL
// refuses an insert that names a column twice.
const TKindTable<TTavDataView::CommRequest>& CommRequest()
{
    using R = TTavDataView::CommRequest;
    // The field list names Catalog twice (the second read, never written).
    static const auto table = TKindTable<R>(QStringLiteral("Req_Comm"))
                                  .WithAttachmentCount()
                                  .WithoutInsertStatus()
                                  .Guid("SalePlace_IID", &R::SalePlace_IID, Both)
                                  .Text("Catalog", &R::Catalog, Both)
                                  .Guid("Employee_IID", &R::Employee_IID, Both)
                                  .Text("EmployeeName", &R::EmployeeName, Both)
                                  .Text("Catalog", &R::Catalog, None)
                                  .Text("ReqTitle", &R::ReqTitle, Both)
                                  .Text("ReqDesc", &R::ReqDesc, Both)
                                  .HeadUpdate(HeadWrite::Texts);
    return table;
}

} // namespace RequestKindTables

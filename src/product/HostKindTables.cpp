/*
 * Declares how three host documents map to their database views: each table pairs column names
 * with members of a row structure and says which of them an edit may write. A table is built on
 * the first call of its function and the same object is returned afterwards, so callers can hold
 * the reference. A column marked Both is written on insert and on update, one without the mark on
 * insert only. Name and member stand side by side in each entry and must be changed together.
 */
#include "product/HostKindTables.h"

namespace HostKindTables {

namespace {
using namespace KindWrite;
} // namespace

// Host_IID, like the model and the place, is set by the insert and left alone by an edit. Adding
// Both to one of these columns would let an edited receipt differ from the host row written beside
// it. Of the head fields an edit reaches only the comments and the document date.
const TKindTable<TTavDataView::HostInStorage>& HostInStorage()
{
    using R = TTavDataView::HostInStorage;
    // The host's model, serial number, place and location stay; the host
    // row (CHostObject) is written beside the receipt by the document.
    static const auto table = TKindTable<R>(QStringLiteral("V_HostInStorage"))
                                  .WithoutInsertStatus()
                                  .Guid("Provider_IID", &R::Provider_IID, Both)
                                  .Guid("Host_model_IID", &R::Host_model_IID)
                                  .Text("Host_serial_number", &R::Host_serial_number)
                                  .Text("Engine_model_Name", &R::Engine_model_Name, Both)
                                  .Text("Engine_serial_number", &R::Engine_serial_number, Both)
                                  .Guid("Host_IID", &R::Host_IID)
                                  .DateTime("completeDate", &R::completeDate, Both)
                                  .Text("Disposition", &R::Disposition, Both)
                                  .Guid("SalePlace_IID", &R::SalePlace_IID)
                                  .Text("Location", &R::Location)
                                  .HeadUpdate(HeadWrite::Comments | HeadWrite::VrDate)
                                  .VoidKeepsLinks();
    return table;
}

// No column carries Both and no HeadUpdate is given, which is how the table keeps a saved move
// unchanged. Source and destination are each held as a text, an IID and a type, so a new column
// for one end usually needs its partner at the other.
const TKindTable<TTavDataView::HostMoveStorage>& HostMoveStorage()
{
    using R = TTavDataView::HostMoveStorage;
    // Never edited: a wrong move is voided and made again.
    static const auto table = TKindTable<R>(QStringLiteral("V_HostMoveStorage"))
                                  .WithoutInsertStatus()
                                  .Guid("Host_IID", &R::Host_IID)
                                  .Int("MoveStyle", &R::MoveStyle)
                                  .Text("MoveReason", &R::MoveReason)
                                  .Text("FromLocation", &R::FromLocation)
                                  .Guid("FromLocIID", &R::FromLocIID)
                                  .Int("FromLocType", &R::FromLocType)
                                  .Text("ToLocation", &R::ToLocation)
                                  .Guid("ToLocIID", &R::ToLocIID)
                                  .Int("ToLocType", &R::ToLocType)
                                  .VoidKeepsLinks();
    return table;
}

// Unlike the two tables above, this one does not call WithoutInsertStatus, and HeadWrite::All lets
// an edit write the whole head. Host_IID is the one column here without Both; marking it would let
// an edit move the agreement to another host.
const TKindTable<TTavDataView::HostProviderAgreement>& HostProviderAgreement()
{
    using R = TTavDataView::HostProviderAgreement;
    // The host stays: an agreement never moves to another host. The status
    // is written too, so that posting a draft posts it.
    static const auto table =
        TKindTable<R>(QStringLiteral("V_HostProviderAgreement"))
            .Guid("Host_IID", &R::Host_IID)
            .Guid("Provider_IID", &R::Provider_IID, Both)
            .Text("EmployeeName", &R::EmployeeName, Both)
            .Money("HostPrice", &R::HostPrice, Both)
            .Money("Earnestmoney", &R::Earnestmoney, Both)
            .Money("Freight", &R::Freight, Both)
            .Int("PayStyleEx", &R::PayStyleEx, Both)
            .Int("PayStyle", &R::PayStyle, Both)
            .Int("DelayDateNum", &R::DelayDateNum, Both)
            .Int("DelayDateNum2", &R::DelayDateNum2, Both)
            .OptionalDate("BeforeDate", &R::BeforeDate, Both)
            .Text("Instalment_XML", &R::Instalment_XML, Both)
            .Text("WareDetail", &R::WareDetail, Both)
            .Text("Financing_Channel", &R::Financing_Channel, Both)
            .Money("FinancingPayment", &R::FinancingPayment, Both)
            .Text("Initial_Instalment_XML", &R::Initial_Instalment_XML, Both)
            .Text("HostPriceXML", &R::HostPriceXML, Both)
            .HeadUpdate(HeadWrite::All);
    return table;
}

} // namespace HostKindTables

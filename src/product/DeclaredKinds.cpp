/*
 * Maps the id of a document kind to the table declared for it and hands out that table's view name
 * and field list. The id is compared with one kind after another, and the first match passes its
 * table to a shared helper that fills the outputs. An id that matches none gives false.
 */
#include "product/DeclaredKinds.h"

#include "product/AgreementKindTables.h"
#include "product/CrmKindTables.h"
#include "product/FinancingKindTables.h"
#include "product/HostKindTables.h"
#include "product/InvoiceKindTables.h"
#include "product/JournalKindTables.h"
#include "product/MoneyKindTables.h"
#include "product/RequestKindTables.h"
#include "product/TavVoucherKinds.h"

namespace DeclaredKinds {

// The result for a known kind is what the table's ViewAndFields returns, so false can come from
// there as well as from an unknown id. A new declared kind needs its own test here, or it is
// treated as undeclared.
bool ViewOfKind(const QUuid& type, QString& view, QString& fields, TKindTableShape* shape)
{
    // A generic lambda, because each table is a TKindTable of a different row type and the tables
    // cannot share one parameter type. The shape is copied first, so it is filled whatever
    // ViewAndFields then returns.
    const auto take = [&](const auto& table) {
        if (shape)
            *shape = table.Shape();
        return table.ViewAndFields(view, fields);
    };
    // Money.
    if (type == TavKinds::HostPayMoney)
        return take(MoneyKindTables::HostPayMoney());
    if (type == TavKinds::HostReceiveMoney)
        return take(MoneyKindTables::HostReceiveMoney());
    if (type == TavKinds::HostLeasingReceived)
        return take(MoneyKindTables::HostLeasingReceived());
    if (type == TavKinds::Prepaid)
        return take(MoneyKindTables::Prepaid());
    if (type == TavKinds::PreReceived)
        return take(MoneyKindTables::PreReceived());
    if (type == TavKinds::HostJournalAccount)
        return take(JournalKindTables::HostJournalAccount());
    if (type == TavKinds::CommJournalAccount)
        return take(JournalKindTables::CommJournalAccount());
    // Hosts and their agreements and invoices.
    if (type == TavKinds::HostInStorage)
        return take(HostKindTables::HostInStorage());
    if (type == TavKinds::HostMoveStorage)
        return take(HostKindTables::HostMoveStorage());
    if (type == TavKinds::HostFactorExtPrice)
        return take(HostKindTables::HostFactorExtPrice());
    if (type == TavKinds::HostProviderAgreement)
        return take(HostKindTables::HostProviderAgreement());
    if (type == TavKinds::HostToCust)
        return take(AgreementKindTables::HostToCust());
    if (type == TavKinds::HostCustAgreement)
        return take(AgreementKindTables::HostCustAgreement());
    if (type == TavKinds::HostChargeAgreement)
        return take(AgreementKindTables::HostChargeAgreement());
    if (type == TavKinds::HostInVocieReceived)
        return take(InvoiceKindTables::HostInVocieReceived());
    if (type == TavKinds::FreightInVocieReceived)
        return take(InvoiceKindTables::FreightInVocieReceived());
    if (type == TavKinds::HostInVocieOut)
        return take(InvoiceKindTables::HostInVocieOut());
    // Requests, CRM plans, financing.
    if (type == TavKinds::HostToCustRequest)
        return take(RequestKindTables::HostToCustRequest());
    if (type == TavKinds::FeesRequest)
        return take(RequestKindTables::FeesRequest());
    if (type == TavKinds::CommRequest)
        return take(RequestKindTables::CommRequest());
    // The CRM and financing tables are function-local statics: each is built when its kind is
    // first asked for, and later calls get the same object. For CRMRelationship the table is the
    // one declared on V_CRMRelationship.
    if (type == TavKinds::CRMRelationship)
        return take(CrmKindTables::Relationship());
    if (type == TavKinds::CRMIntention)
        return take(CrmKindTables::Intention());
    if (type == TavKinds::CRMDebt)
        return take(CrmKindTables::Debt());
    if (type == TavKinds::CRMHostCheck)
        return take(CrmKindTables::HostCheck());
    if (type == TavKinds::HostMortgageAgreement)
        return take(FinancingKindTables::MortgageAgreement());
    if (type == TavKinds::HostMortgageReceiveMoney)
        return take(FinancingKindTables::MortgageReceiveMoney());
    if (type == TavKinds::HostLoanStepLog)
        return take(FinancingKindTables::LoanStepLog());
    // Nothing has been written at this point: view, fields and shape still hold what the caller
    // put in them.
    return false;
}

} // namespace DeclaredKinds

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

bool ViewOfKind(const QUuid& type, QString& view, QString& fields)
{
    if (MoneyKindTables::ViewOfKind(type, view, fields) || CrmKindTables::ViewOfKind(type, view, fields) ||
        FinancingKindTables::ViewOfKind(type, view, fields) || AgreementKindTables::ViewOfKind(type, view, fields) ||
        InvoiceKindTables::ViewOfKind(type, view, fields))
        return true;
    const auto take = [&](const auto& table) {
        view = table.Table();
        fields = table.FieldList();
        return true;
    };
    if (type == TavKinds::HostInStorage)
        return take(HostKindTables::HostInStorage());
    if (type == TavKinds::HostMoveStorage)
        return take(HostKindTables::HostMoveStorage());
    if (type == TavKinds::HostFactorExtPrice)
        return take(HostKindTables::HostFactorExtPrice());
    if (type == TavKinds::HostProviderAgreement)
        return take(HostKindTables::HostProviderAgreement());
    if (type == TavKinds::HostToCustRequest)
        return take(RequestKindTables::HostToCustRequest());
    if (type == TavKinds::FeesRequest)
        return take(RequestKindTables::FeesRequest());
    if (type == TavKinds::CommRequest)
        return take(RequestKindTables::CommRequest());
    if (type == TavKinds::HostJournalAccount)
        return take(JournalKindTables::HostJournalAccount());
    if (type == TavKinds::CommJournalAccount)
        return take(JournalKindTables::CommJournalAccount());
    return false;
}

} // namespace DeclaredKinds

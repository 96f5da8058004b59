/*
 * Keeps one program-wide list of derived document kinds and saves a derived voucher together with
 * its source.
 */
#include "data/DerivedKinds.h"

#include "data/DBVoucher.h"
#include "data/SQLVoucherOP.h"
#include "platform/Registrations.h"

namespace {

QList<TDerivedKind>& DerivedKindRows()
{
    // Built on first use, so kinds can be registered while other static objects are still being
    // constructed.
    static QList<TDerivedKind> rows;
    return rows;
}

} // namespace

void TDerivedKinds::Register(const TDerivedKind& kind)
{
    auto& rows = DerivedKindRows();
    TRegistrations::Keep(rows);
    for (TDerivedKind& row : rows)
        if (row.Source == kind.Source && row.Produced == kind.Produced && row.Path == kind.Path) {
            // Overwritten in place, so the row keeps its position in the list.
            row = kind;
            return;
        }
    rows << kind;
}

const QList<TDerivedKind>& TDerivedKinds::All()
{
    return DerivedKindRows();
}

HResult TDerivedKinds::SaveFrom(const Ref<IInterface>& source, const Ref<IInterface>& document)
{
    auto voucher = std::dynamic_pointer_cast<TDBVoucher>(document);
    if (!voucher)
        return E_FAIL;
    return voucher->GetSQLVoucherOP().Save(false, TDerivation{.source = source});
}

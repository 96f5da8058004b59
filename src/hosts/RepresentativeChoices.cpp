/*
 * Gathers names from several sources into one list without blanks or duplicates. A sale place
 * gives its spokesman, then its link men, then its employees; names used before and the account's
 * display name follow, even without a sale place. A repeated name keeps its first position, so the
 * order of the sources decides the order of the list.
 */
#include "hosts/RepresentativeChoices.h"

#include <QRegularExpression>

#include "basic/SalePlaceElement.h"
#include "core/AccountBookElement.h"
#include "data/SqlAccountBookElement.h"
#include "data/StatusWhere.h"
#include "data/ViewRight.h"
#include "hosts/HostsLog.h"
#include "product/TavAccountBookElement.h"
#include "product/TavRegisterFolders.h"

QStringList StaffNames(const QString& staff)
{
    // A run of separators counts as one, so "A, B；；C" gives A, B and C; a space inside a name
    // splits it too.
    static const QRegularExpression separators(QStringLiteral("[\\s,;，；、]+"));
    return staff.split(separators, Qt::SkipEmptyParts);
}

namespace {

// The active link men filed under the sale place, by name, for a user who
// may see the link-man register.
QStringList StaffLinkMen(const Ref<IInterface>& book, const QUuid& salePlace)
{
    QStringList names;
    auto sql = query<ISqlAccountBookElement>(book);
    auto conn = sql ? sql->GetDataConn() : nullptr;
    if (!conn || !TViewRight::Holds(book, TavRegisters::LinkMen))
        return names;
    // One arg call fills both places by number, so the status condition comes first in the text
    // but second in the call.
    conn->ReadIntoList(QStringLiteral("select LinkName From ELinkMan where %2 and Organ_IID=%1 order by SN,LinkName;")
                           .arg(conn->GuidToSql(salePlace), StatusWhere::InUse()),
                       names);
    return names;
}

}  // namespace

QStringList RepresentativeChoices(const Ref<IInterface>& book, const QUuid& salePlace, const QStringList& usedBefore)
{
    QStringList names;
    const auto add = [&names](const QString& name) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty() && !names.contains(trimmed))
            names << trimmed;
    };
    GuardedRun(lcHosts(), [&] {
        auto tav = query<ITavAccountBookElement>(book);
        // A null id is not looked up, and an element of another class casts to null; either way
        // the place's names are skipped.
        auto place = std::dynamic_pointer_cast<TSalePlaceElement>(tav && !salePlace.isNull() ? tav->GetSalePlace(salePlace) : nullptr);
        if (place) {
            add(place->Fields().Spokesman_Name);
            for (const QString& name : StaffLinkMen(book, salePlace))
                add(name);
            for (const QString& name : StaffNames(place->Fields().Employees))
                add(name);
        }
        for (const QString& name : usedBefore)
            add(name);
        auto orvik = query<IOrvikAccountBookElement>(book);
        if (auto account = orvik ? orvik->GetAccount() : nullptr)
            add(account->GetDisplayName());
    });
    return names;
}

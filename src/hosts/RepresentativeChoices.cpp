#include "hosts/RepresentativeChoices.h"

#include <QRegularExpression>

#include "basic/SalePlaceElement.h"
#include "core/AccountBookElement.h"
#include "hosts/HostsLog.h"
#include "product/TavAccountBookElement.h"

QStringList StaffNames(const QString& staff)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,;，；、]+"));
    return staff.split(separators, Qt::SkipEmptyParts);
}

QStringList RepresentativeChoices(const Ref<IInterface>& book, const QUuid& salePlace, const QStringList& usedBefore)
{
    QStringList names;
    const auto add = [&names](const QString& name) {
        const QString trimmed = name.trimmed();
        if (!trimmed.isEmpty() && !names.contains(trimmed))
            names << trimmed;
    };
    GuardedRun(lcHosts(), "RepresentativeChoices", [&] {
        auto tav = query<ITavAccountBookElement>(book);
        auto place = std::dynamic_pointer_cast<TSalePlaceElement>(tav && !salePlace.isNull() ? tav->GetSalePlace(salePlace) : nullptr);
        if (place)
            for (const QString& name : StaffNames(place->Fields().Employees))
                add(name);
        for (const QString& name : usedBefore)
            add(name);
        auto orvik = query<IOrvikAccountBookElement>(book);
        if (auto account = orvik ? orvik->GetAccount() : nullptr)
            add(account->GetDisplayName());
    });
    return names;
}

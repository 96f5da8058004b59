#include "product/TavKindRegistry.h"

#include <algorithm>

#include <QHash>
#include <QMultiMap>

#include "product/ProductLog.h"

namespace {

// The registrations by place, made while static objects are made and read
// once, when the registry is first read.
QMultiMap<int, std::function<TTavKindRow()>>& Registrations()
{
    static QMultiMap<int, std::function<TTavKindRow()>> registrations;
    return registrations;
}

// The kinds' class registrations, made while static objects are made.
QList<std::pair<TKindClassSet, std::function<void()>>>& ClassRegistrations()
{
    static QList<std::pair<TKindClassSet, std::function<void()>>> registrations;
    return registrations;
}

} // namespace

TKindClassRegistration::TKindClassRegistration(TKindClassSet set, std::function<void()> registration)
{
    ClassRegistrations().append({set, std::move(registration)});
}

void TKindClassRegistration::Run(TKindClassSet set)
{
    for (const auto& [registered, registration] : std::as_const(ClassRegistrations()))
        if (registered == set)
            registration();
}

TTavKindRegistration::TTavKindRegistration(int place, std::function<TTavKindRow()> row)
{
    // Both are kept (newest first among equal places), for the registry's test to name.
    if (Registrations().contains(place))
        qCCritical(lcProduct()) << "Two document kinds registered at place" << place;
    Registrations().insert(place, std::move(row));
}

QString TTavKindRow::RightClassName() const
{
    QString stem = ClassName;
    if (stem.endsWith(QLatin1String("Element")))
        stem.chop(7);
    return stem + QStringLiteral("AuthorityElement");
}

namespace TavKindRegistry {

const QList<TTavKindRow>& Rows()
{
    static const QList<TTavKindRow> rows = [] {
        QList<TTavKindRow> made;
        for (auto it = Registrations().cbegin(); it != Registrations().cend(); ++it) {
            TTavKindRow row = it.value()();
            row.Place = it.key();
            made.append(std::move(row));
        }
        return made;
    }();
    return rows;
}

const TTavKindRow* Find(const QUuid& kind)
{
    static const QHash<QUuid, const TTavKindRow*> byKind = [] {
        QHash<QUuid, const TTavKindRow*> rows;
        for (const TTavKindRow& row : Rows())
            rows.insert(row.Table.TypeIID, &row);
        return rows;
    }();
    return byKind.value(kind, nullptr);
}

QString Caption(const QUuid& kind)
{
    const TTavKindRow* row = Find(kind);
    return row ? row->Table.Caption : QString();
}

QList<TVourcherTable> Tables()
{
    QList<TVourcherTable> tables;
    for (const TTavKindRow& row : Rows())
        tables.append(row.Table);
    return tables;
}

QList<QUuid> NavigatorChildren(const QString& folder)
{
    QList<const TTavKindRow*> placed;
    for (const TTavKindRow& row : Rows())
        if (row.Navigator && row.Navigator->Folder == folder)
            placed.append(&row);
    std::stable_sort(placed.begin(), placed.end(), [](const TTavKindRow* a, const TTavKindRow* b) {
        return a->Navigator->Order < b->Navigator->Order;
    });
    QList<QUuid> kinds;
    for (const TTavKindRow* row : placed)
        kinds.append(row->Table.TypeIID);
    return kinds;
}

QList<THostNavLink> HostLinks()
{
    QList<const TTavKindRow*> linked;
    for (const TTavKindRow& row : Rows())
        if (row.HostLink)
            linked.append(&row);
    std::stable_sort(linked.begin(), linked.end(),
                     [](const TTavKindRow* a, const TTavKindRow* b) { return a->HostLinkOrder < b->HostLinkOrder; });
    QList<THostNavLink> links;
    for (const TTavKindRow* row : linked)
        links.append(*row->HostLink);
    return links;
}

} // namespace TavKindRegistry

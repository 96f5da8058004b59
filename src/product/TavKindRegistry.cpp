/*
 * Collects the document kinds' rows while static objects are made and turns them, on the first
 * read, into one fixed list that the lookups here answer from. A registration stores only a
 * function under its place; Rows() runs these through MakeRows, which sorts out clashes, and from
 * then on a late registration is refused. So a read during static initialization would shut out
 * the kinds not yet registered. Class registrations are kept apart and can be run again, set by
 * set.
 */
#include "product/TavKindRegistry.h"

#include <algorithm>

#include <QHash>
#include <QMutex>

#include "platform/Registrations.h"
#include "product/ProductLog.h"

namespace {

// The registrations by place, made while static objects are made and read
// once, when the registry is first read.
TavKindRegistry::TKindRegistrations& Registrations()
{
    // A local static is made on the first call, so registrations in other source files can use it
    // whatever order their static objects are made in.
    static TavKindRegistry::TKindRegistrations registrations;
    return registrations;
}

// Whether the registry was read (its rows made): a registration after that is refused.
bool& RowsMade()
{
    static bool made = false;
    return made;
}

QStringList& RefusedKinds()
{
    static QStringList refused;
    return refused;
}

QMutex& RefusedLock()
{
    static QMutex lock;
    return lock;
}

void Refuse(QStringList& refused, const QString& what)
{
    qCCritical(lcProduct()).noquote() << "A document kind refused:" << what;
    refused.append(what);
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
    if (!RowsMade()) {
        // A place taken twice is refused when the rows are made, naming both kinds.
        Registrations().insert(place, std::move(row));
        return;
    }
    // The row is made only to name the kind in the refusal; it is not stored.
    const TTavKindRow late = row();
    QMutexLocker locker(&RefusedLock());
    TRegistrations::Keep(RefusedKinds());
    Refuse(RefusedKinds(), QStringLiteral("%1 (%2): registered at place %3 after the registry was read")
                               .arg(late.Table.Caption, late.ClassName)
                               .arg(place));
}

QString TTavKindRow::RightClassName() const
{
    QString stem = ClassName;
    // Seven is the length of "Element"; a name without that ending is kept whole and only
    // extended.
    if (stem.endsWith(QLatin1String("Element")))
        stem.chop(7);
    return stem + QStringLiteral("AuthorityElement");
}

namespace TavKindRegistry {

QList<TTavKindRow> MakeRows(const TKindRegistrations& registrations, QStringList& refused)
{
    QList<TTavKindRow> made;
    QHash<int, QString> linkHolders;
    // The map runs by ascending place, so a clash can only be with the last row made. Among equal
    // places QMultiMap gives the latest inserted first, and that one is kept if its table has no
    // faults.
    for (auto it = registrations.cbegin(); it != registrations.cend(); ++it) {
        TTavKindRow row = it.value()();
        row.Place = it.key();
        const QString kind = QStringLiteral("%1 (%2)").arg(row.Table.Caption, row.ClassName);
        if (!made.isEmpty() && made.last().Place == row.Place) {
            Refuse(refused, QStringLiteral("%1: place %2 is held by %3").arg(kind).arg(row.Place).arg(made.last().Table.Caption));
            continue;
        }
        if (!row.Shape.Faults.isEmpty()) {
            Refuse(refused, QStringLiteral("%1: %2").arg(kind, row.Shape.Faults.join(QStringLiteral("; "))));
            continue;
        }
        // Reached only by rows that are kept, so a refused kind holds no place on the bar. With
        // two links at order 3, the kind with the lower registry place keeps its link and the
        // other kind stays without one.
        if (row.HostLink) {
            if (linkHolders.contains(row.HostLinkOrder)) {
                Refuse(refused, QStringLiteral("%1: its link's place %2 on the host's bar is held by %3")
                                    .arg(kind)
                                    .arg(row.HostLinkOrder)
                                    .arg(linkHolders.value(row.HostLinkOrder)));
                row.HostLink.reset();
            } else {
                linkHolders.insert(row.HostLinkOrder, row.Table.Caption);
            }
        }
        made.append(std::move(row));
    }
    return made;
}

const QList<TTavKindRow>& Rows()
{
    // Runs once, even when several threads ask first together; the list is not changed afterwards,
    // so the pointers Find hands out stay good.
    static const QList<TTavKindRow> rows = [] {
        QStringList refused;
        QList<TTavKindRow> made = MakeRows(Registrations(), refused);
        RowsMade() = true;
        QMutexLocker locker(&RefusedLock());
        RefusedKinds().append(refused);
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

QString FormCaption(const QUuid& kind)
{
    const TTavKindRow* row = Find(kind);
    return row && !row->FormCaption.isEmpty() ? row->FormCaption : Caption(kind);
}

QString ContinueCaption(const QUuid& kind)
{
    const TTavKindRow* row = Find(kind);
    return row && !row->ContinueCaption.isEmpty() ? row->ContinueCaption : Caption(kind);
}

QList<TVourcherTable> Tables()
{
    QList<TVourcherTable> tables;
    for (const TTavKindRow& row : Rows())
        tables.append(row.Table);
    return tables;
}

QList<QUuid> FormPicksOfGroup(const QString& group)
{
    QList<QUuid> registers;
    // The registers come out in the order first met: by the kinds' places, then by the order
    // within a kind.
    for (const TTavKindRow& row : Rows())
        if (row.Group == group)
            for (const QUuid& id : row.FormPicks)
                if (!registers.contains(id))
                    registers.append(id);
    return registers;
}

QList<QUuid> NavigatorChildren(const QString& folder)
{
    QList<const TTavKindRow*> placed;
    for (const TTavKindRow& row : Rows())
        if (row.Navigator && row.Navigator->Folder == folder)
            placed.append(&row);
    // Kinds with equal orders stay by their place, as the sort is stable and Rows() runs by place.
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

QStringList Refused()
{
    // Makes the rows before the lock is taken: their first making takes the same lock, and a plain
    // QMutex locked twice by one thread deadlocks.
    Rows();
    QMutexLocker locker(&RefusedLock());
    return RefusedKinds();
}

} // namespace TavKindRegistry

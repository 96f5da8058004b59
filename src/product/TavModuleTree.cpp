/*
 * Keeps one process-wide list of modules, sorted by place, and a list of the refused ones. Every
 * public method takes the same mutex, and the readers return copies, so a caller can walk the
 * entries while another thread registers.
 */
#include "product/TavModuleTree.h"

#include "platform/Registrations.h"
#include "product/ProductLog.h"

#include <QMutex>
#include <algorithm>

namespace {

QList<TModuleEntry>& Modules()
{
    // A function-local static is made at first use, so registrars running before main find the
    // list ready whatever the order of static initialization.
    static QList<TModuleEntry> modules;
    return modules;
}

QStringList& RefusedModules()
{
    static QStringList refused;
    return refused;
}

QMutex& ModulesLock()
{
    static QMutex lock;
    return lock;
}

} // namespace

bool TTavModuleTree::Register(const TModuleEntry& entry)
{
    QMutexLocker locker(&ModulesLock());
    auto& modules = Modules();
    for (const TModuleEntry& e : std::as_const(modules)) {
        // With A at place 55, B at 55 is refused, while A at 55 passes and replaces the old entry
        // below. Names are compared only at an equal place.
        if (e.Order == entry.Order && e.Name != entry.Name) {
            const QString refused = QStringLiteral("%1 (%2, %3)").arg(entry.Name).arg(entry.Order).arg(e.Name);
            qCCritical(lcProduct()).noquote() << "A module refused at a place another holds:" << refused;
            TRegistrations::Keep(RefusedModules());
            RefusedModules().append(refused);
            return false;
        }
    }
    TRegistrations::Keep(modules);
    modules.removeIf([&](const TModuleEntry& e) { return e.Order == entry.Order; });
    modules.append(entry);
    std::stable_sort(modules.begin(), modules.end(),
                     [](const TModuleEntry& a, const TModuleEntry& b) { return a.Order < b.Order; });
    return true;
}

QStringList TTavModuleTree::Refused()
{
    QMutexLocker locker(&ModulesLock());
    return RefusedModules();
}

void TTavModuleTree::Unregister(int order)
{
    QMutexLocker locker(&ModulesLock());
    Modules().removeIf([&](const TModuleEntry& e) { return e.Order == order; });
}

QList<TModuleEntry> TTavModuleTree::Entries()
{
    QMutexLocker locker(&ModulesLock());
    return Modules();
}

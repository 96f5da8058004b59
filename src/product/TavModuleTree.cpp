#include "product/TavModuleTree.h"

#include "platform/Registrations.h"

#include <QMutex>
#include <algorithm>

namespace {

QList<TModuleEntry>& Modules()
{
    static QList<TModuleEntry> modules;
    return modules;
}

QMutex& ModulesLock()
{
    static QMutex lock;
    return lock;
}

} // namespace

void TTavModuleTree::Register(const TModuleEntry& entry)
{
    QMutexLocker locker(&ModulesLock());
    TRegistrations::Keep(Modules());
    auto& modules = Modules();
    modules.removeIf([&](const TModuleEntry& e) { return e.Order == entry.Order; });
    modules.append(entry);
    std::stable_sort(modules.begin(), modules.end(),
                     [](const TModuleEntry& a, const TModuleEntry& b) { return a.Order < b.Order; });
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

/*
 * Hands out register folders by IID, giving the same object again until Clear. The factories sit
 * in one process-wide table behind a mutex, while the pools of folders belong to each
 * TTavRegisterFolders object and have no lock. Lookup tries the pool first, then makes, binds and
 * reads a new folder, and pools it only after a successful read.
 */
#include "product/TavRegisterFolders.h"

#include <QMutex>
#include <QtDebug>

#include "core/Syntax.h"
#include "core/SynchronizeRoutines.h"
#include "platform/Registrations.h"
#include "product/ProductLog.h"

namespace {
QHash<QUuid, TRegisterFolderFactory>& FolderFactories()
{
    static QHash<QUuid, TRegisterFolderFactory> factories;
    return factories;
}

QMutex& FolderFactoriesLock()
{
    static QMutex lock;
    return lock;
}

TRegisterFolderFactory FolderFactoryOf(const QUuid& registerIID)
{
    QMutexLocker locker(&FolderFactoriesLock());
    // The factory is returned as a copy, so the lock is released before it runs. An unknown
    // register gives an empty function, which callers test for.
    return FolderFactories().value(registerIID);
}
}  // namespace

void TTavRegisterFolders::Register(const QUuid& registerIID, TRegisterFolderFactory factory)
{
    QMutexLocker locker(&FolderFactoriesLock());
    TRegistrations::Keep(FolderFactories());
    if (factory)
        FolderFactories().insert(registerIID, std::move(factory));
    else
        FolderFactories().remove(registerIID);
}

bool TTavRegisterFolders::IsRegistered(const QUuid& registerIID)
{
    return static_cast<bool>(FolderFactoryOf(registerIID));
}

Ref<IInterface> TTavRegisterFolders::Lookup(const Ref<IInterface>& book, const QUuid& registerIID,
                                            const QUuid& folderIID, const Ref<IInterface>& parent)
{
    if (folderIID.isNull())
        return nullptr;
    return Guarded<Ref<IInterface>>(lcProduct(), nullptr, [&]() -> Ref<IInterface> {
        auto& pool = pools_[registerIID];
        if (!pool)
            pool = std::make_shared<TBuffPool>();
        if (auto pooled = pool->FindByIID(folderIID))
            return pooled;
        const TRegisterFolderFactory factory = FolderFactoryOf(registerIID);
        auto folder = factory ? factory(folderIID, parent) : nullptr;
        if (!folder)
            return nullptr;
        // The book is set before the read so that it is in place while Synchronize runs.
        if (auto link = query<IAccountBookSyntax>(folder))
            link->SetAccountBook(book);
        auto sync = query<ISynchronizationAble>(folder);
        // A folder that cannot synchronize, or answers anything but S_OK, is unbound again and not
        // pooled, so the next lookup makes a new one and tries once more.
        if (!sync || sync->Synchronize(0, nullptr) != S_OK) {
            if (auto link = query<IAccountBookSyntax>(folder))
                link->SetAccountBook(nullptr);
            return nullptr;
        }
        pool->GetItems()->Add(folder);
        return folder;
    });
}

void TTavRegisterFolders::Clear()
{
    pools_.clear();
}

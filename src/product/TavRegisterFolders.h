// The folders of the basic-data registers as the product account book hands
// them out: each register's folder class registers how its folders are
// made, and a book keeps every folder it has handed out during a login, so
// that two lookups of one folder give the same object.
#pragma once

#include <QHash>
#include <QUuid>
#include <functional>

#include "core/BuffPool.h"

// Makes an unread folder of a register with the folder's IID; it keeps
// `parent` as its parent when that is the folder's parent.
using TRegisterFolderFactory =
    std::function<Ref<IInterface>(const QUuid& folderIID, const Ref<IInterface>& parent)>;

namespace TavRegisters {
inline const QUuid WorkProcesses{QStringLiteral("{43F34AFC-A5CB-4624-94BC-11F06D9C4048}")};
inline const QUuid LinkMen{QStringLiteral("{D4D86409-889D-4272-AB7D-59ADDC6DF5D9}")};
inline const QUuid Models{QStringLiteral("{9AA366A9-6B25-4FFB-8C14-29D28B19F8D1}")};
inline const QUuid Providers{QStringLiteral("{CDE41DB1-0CA4-4CA9-B812-6B77AE8A5DBB}")};
inline const QUuid Customers{QStringLiteral("{A875479A-A9A5-435D-AF5A-035B662ABFCF}")};
inline const QUuid SalePlaces{QStringLiteral("{0D6F7965-1C2E-4DF8-95D4-9DBF03A01D26}")};
inline const QUuid Banks{QStringLiteral("{A5448F4C-8669-420D-BB7E-7FE219903EE2}")};
inline const QUuid HostCharges{QStringLiteral("{8E3AEBBD-D604-4505-B47B-190F343E28BB}")};
inline const QUuid AccountHeadings{QStringLiteral("{71BC63AD-E287-448D-B45B-74E0BDCD23B1}")};
inline const QUuid IncomeHeadings{QStringLiteral("{AF6A9947-BB11-4308-ABAC-836E9FF9E765}")};
inline const QUuid ChargeHeadings{QStringLiteral("{422E64B5-E571-4FB5-8735-361B1A97E392}")};
inline const QUuid PriceHeadings{QStringLiteral("{DC840D7C-2078-42A3-90A4-42A9D575BAC8}")};
inline const QUuid PriceUpHeadings{QStringLiteral("{3CA1EB4B-EF3E-480A-9FD8-E103625698E1}")};
inline const QUuid PriceDownHeadings{QStringLiteral("{738FBC62-19AD-43BA-9CFA-C0F6B94FA4F6}")};
// Business units (no row in the register table list) and capital accounts (no folders).
inline const QUuid RefOrgans{QStringLiteral("{2F8BB5FD-F6C0-43A4-A019-054636278155}")};
inline const QUuid CapitalAccounts{QStringLiteral("{5F174869-4891-48DE-BFF9-D505D6EC8EF7}")};
}  // namespace TavRegisters

class TTavRegisterFolders {
public:
    // Registers (or replaces) the folder class of a register; an empty
    // factory removes it.
    static void Register(const QUuid& registerIID, TRegisterFolderFactory factory);
    static bool IsRegistered(const QUuid& registerIID);

    // The register's folder with that IID, bound to `book` and read: the one
    // handed out before when there is one. Null for the null GUID, a
    // register whose folders are not there, or a folder that cannot be read.
    Ref<IInterface> Lookup(const Ref<IInterface>& book, const QUuid& registerIID, const QUuid& folderIID,
                           const Ref<IInterface>& parent);
    // Forgets the folders handed out (at logout).
    void Clear();

private:
    QHash<QUuid, Ref<TBuffPool>> pools_;
};

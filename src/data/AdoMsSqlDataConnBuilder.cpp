/*
 * Hands out an already open SQL Server session as the book's connection, after checking that it is
 * usable and belongs to the expected locator. Open first makes such a session through ODBC and
 * then passes it through the same Build checks. Failures come back as null with a reason text.
 */
#include "data/AdoMsSqlDataConnBuilder.h"

#include "data/DataLog.h"
#include "data/MsSqlTunnelBuilder.h"
#include "data/OdbcDataConn.h"
#include "platform/CaughtException.h"

Ref<ISqlDataConn> TAdoMsSqlDataConnBuilder::Build(QString* why) const
{
    // The reason pointer is optional, so it is tested before each write.
    auto fail = [why](const QString& reason) -> Ref<ISqlDataConn> {
        if (why)
            *why = reason;
        return nullptr;
    };
    auto failed = [&fail] { return fail(QStringLiteral("无法建立数据库连接")); };
    return GuardedElse(lcData(), failed, [&]() -> Ref<ISqlDataConn> {
        auto session = Connection ? Connection->GetAdoConnection() : nullptr;
        if (!session || !session->IsAvailable())
            return fail(QStringLiteral("没有打开的数据库连接"));
        // The comparison ignores case; an empty Locator skips it and accepts whatever the session
        // is connected to.
        if (!Locator.isEmpty() && session->GetConnectionString().compare(Locator, Qt::CaseInsensitive) != 0)
            return fail(QStringLiteral("连接不属于帐套 %1").arg(Locator));
        return session;
    });
}

Ref<ISqlDataConn> TAdoMsSqlDataConnBuilder::Open(const QString& locator, const TMsSqlTunnelBuilder& tunnel,
                                                 int timeoutMs, IProgressTaskCallback* progress, QString& why)
{
    auto failed = [&why] {
        why = QStringLiteral("无法建立数据库连接");
        return Ref<ISqlDataConn>();
    };
    return GuardedElse(lcData(), failed, [&]() -> Ref<ISqlDataConn> {
        auto session = TOdbcDataConn::OpenSqlServer(locator, tunnel, timeoutMs, progress, why);
        if (!session)
            return nullptr;
        const TAdoMsSqlDataConnBuilder builder{QString(), session, locator};
        return builder.Build(&why);
    });
}

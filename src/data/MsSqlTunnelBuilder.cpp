#include "data/MsSqlTunnelBuilder.h"

#include "platform/OdbcDatabase.h"

QString TMsSqlTunnelBuilder::FreeTdsDriver()
{
    const QString library = OdbcDatabase::FindDriverLibrary(QStringLiteral("libtdsodbc.so"));
    return library.isEmpty() ? QStringLiteral("FreeTDS") : library;
}

QString TMsSqlTunnelBuilder::ConnectionString(QString* error) const
{
    auto refuse = [&](const QString& why) {
        if (error)
            *error = why;
        return QString();
    };
    if (Mode == 1)
        return refuse(QStringLiteral("本系统不支持Windows集成验证，请使用SQL Server登录"));
    const QString server = Server.trimmed();
    if (server.isEmpty())
        return refuse(QStringLiteral("没有指定服务器"));
    const QString port = Port.trimmed();
    if (!port.isEmpty()) {
        bool ok = false;
        const int number = port.toInt(&ok);
        if (!ok || number < 1 || number > 65535 || port.front() == QLatin1Char('+'))
            return refuse(QStringLiteral("端口无效：%1").arg(Port));
    }
    struct Part {
        const char* key;
        QString value;
    };
    const Part parts[] = {
        {"Driver", FreeTdsDriver()}, {"Server", server}, {"Port", port}, {"Database", Database},
        {"UID", UserID}, {"PWD", Password}, {"APP", ApplicationName},
    };
    QString text;
    for (const Part& part : parts) {
        if (part.value.isEmpty() && (qstrcmp(part.key, "Port") == 0 || qstrcmp(part.key, "APP") == 0))
            continue;
        QString quoted;
        if (!OdbcDatabase::QuoteConnectValue(part.value, quoted))
            return refuse(QStringLiteral("连接参数 %1 含有不能使用的字符").arg(QString::fromLatin1(part.key)));
        text += QString::fromLatin1(part.key) + QLatin1Char('=') + quoted + QLatin1Char(';');
    }
    text += QStringLiteral("TDS_Version=%1;ClientCharset=UTF-8;").arg(QString::fromLatin1(TdsVersion));
    return text;
}

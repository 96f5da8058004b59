/*
 * Turns the description of a SQL Server link into connection text for the ODBC driver, or into a
 * reason for refusing it. ConnectionString first checks login mode, server and port, then quotes
 * the parts one by one. Last, if the certificate is to be checked, it asks FreeTdsCaFile for a CA
 * file and refuses without one. That lookup reads the configuration files again at each call,
 * section by section, so a changed file counts at the next connection.
 */
#include "data/MsSqlTunnelBuilder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include "platform/OdbcDatabase.h"

namespace {

// The "ca file" of one section of a FreeTDS configuration file; `found`
// tells whether the section is there. Names and keys ignore letter case;
// ';' and '#' start remarks.
QString FreeTdsSectionCaFile(const QString& path, const QString& section, bool& found)
{
    found = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QString value;
    bool inside = false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        QString line = in.readLine();
        // Remarks go before the brackets are looked for, so "[global] ; defaults" still counts as
        // a section line.
        const qsizetype remark = line.indexOf(QRegularExpression(QStringLiteral("[;#]")));
        if (remark >= 0)
            line.truncate(remark);
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inside = line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            // Once seen, the section stays found, even when it holds no "ca file". If it occurs
            // twice, both parts are read and the later value wins.
            found = found || inside;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inside || equals < 0)
            continue;
        // simplified() also folds blanks inside the key, so "CA   File" matches "ca file".
        const QString key = line.left(equals).simplified().toLower();
        if (key == QLatin1String("ca file"))
            value = line.mid(equals + 1).trimmed();
    }
    return value;
}

} // namespace

QString TMsSqlTunnelBuilder::FreeTdsCaFile(const QString& server)
{
    // The files in the order FreeTDS tries them; each one's [global] is read
    // until one names the server.
    QStringList files;
    if (const QString conf = qEnvironmentVariable("FREETDSCONF"); !conf.isEmpty())
        files << conf;
    if (const QString home = qEnvironmentVariable("FREETDS"); !home.isEmpty())
        files << QDir(home).filePath(QStringLiteral("etc/freetds.conf"));
    files << QDir::home().filePath(QStringLiteral(".config/freetds.conf"))
          << QDir::home().filePath(QStringLiteral(".freetds.conf")) << QStringLiteral("/etc/freetds/freetds.conf");
    QString caFile;
    for (const QString& path : files) {
        // Values carry over from file to file. If the first file has only a [global] with a.pem,
        // and the second names the server but gives no CA file at all, a.pem is the answer.
        bool global = false, named = false;
        const QString fromGlobal = FreeTdsSectionCaFile(path, QStringLiteral("global"), global);
        if (!fromGlobal.isEmpty())
            caFile = fromGlobal;
        const QString fromServer = FreeTdsSectionCaFile(path, server, named);
        if (!fromServer.isEmpty())
            caFile = fromServer;
        if (named)
            break;
    }
    return caFile;
}

QString TMsSqlTunnelBuilder::FreeTdsDriver()
{
    const QString library = OdbcDatabase::FindDriverLibrary(QStringLiteral("libtdsodbc.so"));
    return library.isEmpty() ? QStringLiteral("FreeTDS") : library;
}

QString TMsSqlTunnelBuilder::ConnectionString(QString* error) const
{
    // Gives the empty string that means refusal, so each check below can store its reason and
    // leave in one statement.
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
        // toInt would accept "+1433", but the port is passed on as typed, so a leading plus is
        // refused by itself.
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
        // Only an empty port or program title drops its key; an empty database, user or password
        // is still written.
        if (part.value.isEmpty() && (qstrcmp(part.key, "Port") == 0 || qstrcmp(part.key, "APP") == 0))
            continue;
        QString quoted;
        if (!OdbcDatabase::QuoteConnectValue(part.value, quoted))
            return refuse(QStringLiteral("连接参数 %1 含有不能使用的字符").arg(QString::fromLatin1(part.key)));
        text += QString::fromLatin1(part.key) + QLatin1Char('=') + quoted + QLatin1Char(';');
    }
    if (CheckCertificate && FreeTdsCaFile(server).isEmpty())
        return refuse(QStringLiteral("要求验证服务器证书，但FreeTDS没有为服务器 %1 配置证书文件(freetds.conf 的 ca file)").arg(server));
    // "request" lets the link go on in plain text where the server offers no encryption; "require"
    // does not.
    text += QStringLiteral("TDS_Version=%1;ClientCharset=UTF-8;Encryption=%2;")
                .arg(QString::fromLatin1(TdsVersion), CheckCertificate ? QStringLiteral("require") : QStringLiteral("request"));
    return text;
}

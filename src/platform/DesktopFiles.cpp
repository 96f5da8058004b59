#include "platform/DesktopFiles.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "platform/PlatformLog.h"

QString TDesktopFiles::DocumentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir().mkpath(folder) ? QDir::cleanPath(folder) : QString();
}

QString TDesktopFiles::FreeFileName(const QString& folder, const QString& baseName, const QString& suffix)
{
    const QDir dir(folder);
    QString name = dir.filePath(baseName + suffix);
    for (int n = 2; QFileInfo::exists(name) && n < 10000; ++n)
        name = dir.filePath(QStringLiteral("%1(%2)%3").arg(baseName).arg(n).arg(suffix));
    return name;
}

QString TDesktopFiles::HandlerOf(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (tool.isEmpty())
        return QString();
    const QString type = QFileInfo(path).isDir() ? QStringLiteral("inode/directory")
                                                 : QMimeDatabase().mimeTypeForFile(path).name();
    QProcess ask;
    ask.start(tool, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!ask.waitForFinished(5000)) {
        ask.kill();
        ask.waitForFinished(1000);
        return QString();
    }
    return ask.exitCode() == 0 ? QString::fromLocal8Bit(ask.readAllStandardOutput()).trimmed() : QString();
}

bool TDesktopFiles::OpenWithHandler(const QString& path)
{
    if (HandlerOf(path).isEmpty()) {
        qCInfo(lcPlatform()) << "the desktop names no program for" << path;
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString TDesktopFiles::HowToOpenSpreadsheet(const QString& path)
{
    const QString where = QStringLiteral("电子表格已保存到:\r\n%1\r\n\r\n").arg(QDir::toNativeSeparators(path));
    QString calc;
    for (const char* name : {"localc", "libreoffice", "soffice", "et", "wps"})
        if (!QStandardPaths::findExecutable(QLatin1String(name)).isEmpty()) {
            calc = QLatin1String(name);
            break;
        }
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty()) {
        QString text = where + QStringLiteral("本机没有安装打开文件的桌面工具(xdg-open),程序不能替您打开它。");
        if (calc.isEmpty())
            return text + QStringLiteral("请在文件管理器中双击这个文件,或在电子表格程序中用“文件 → 打开”打开它。");
        const QString command = calc == QLatin1String("libreoffice") || calc == QLatin1String("soffice")
                                    ? QStringLiteral("%1 --calc \"%2\"").arg(calc, path)
                                    : QStringLiteral("%1 \"%2\"").arg(calc, path);
        return text + QStringLiteral("请在文件管理器中双击这个文件,或在电子表格程序中用“文件 → 打开”打开它,"
                                     "也可以在终端中运行:\r\n%1").arg(command);
    }
    if (!calc.isEmpty())
        return where + QStringLiteral("桌面没有为这类文件指定打开程序。请在文件管理器中右击这个文件,选“打开方式”,"
                                      "选择电子表格程序(如 LibreOffice Calc)打开它。");
    return where + QStringLiteral("本机没有能打开这类文件的电子表格程序,请安装 WPS 表格或 LibreOffice Calc 后打开它。");
}

QFileDevice::Permissions TDesktopFiles::NewFilePermissions()
{
    // The umask as the kernel reports it; without /proc, read by setting it
    // back at once.
    int mask = -1;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const int value = line.mid(6).trimmed().toInt(&ok, 8);
                if (ok)
                    mask = value;
                break;
            }
    if (mask < 0) {
        const mode_t old = ::umask(022);
        ::umask(old);
        mask = int(old);
    }
    const int mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    const struct {
        int bit;
        QFileDevice::Permission permission;
    } bits[] = {{0400, QFileDevice::ReadOwner},  {0200, QFileDevice::WriteOwner}, {0040, QFileDevice::ReadGroup},
                {0020, QFileDevice::WriteGroup}, {0004, QFileDevice::ReadOther},  {0002, QFileDevice::WriteOther}};
    for (const auto& b : bits)
        if (mode & b.bit)
            permissions |= b.permission;
    // Qt's "user" bits follow the owner's for a file of this process's user.
    if (permissions & QFileDevice::ReadOwner)
        permissions |= QFileDevice::ReadUser;
    if (permissions & QFileDevice::WriteOwner)
        permissions |= QFileDevice::WriteUser;
    return permissions;
}

bool TDesktopFiles::ReplaceWith(const QString& part, const QString& target, QString* error)
{
    const QFileInfo old(target);
    const QFileDevice::Permissions permissions = old.exists() ? QFile::permissions(target) : NewFilePermissions();
    if (!QFile::setPermissions(part, permissions))
        qCWarning(lcPlatform()) << "could not set the permissions of" << part;
    // rename(2) puts the new file in the old one's place in one step.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

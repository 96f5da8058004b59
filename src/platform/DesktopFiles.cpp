#include "platform/DesktopFiles.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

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

#include "platform/DesktopFiles.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "platform/FailureWords.h"
#include "platform/PlatformLog.h"
#include "platform/Registrations.h"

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
    QString name = dir.filePath(FittedFileName(baseName, suffix));
    for (int n = 2; QFileInfo::exists(name) && n < 10000; ++n)
        name = dir.filePath(FittedFileName(baseName, QStringLiteral("(%1)%2").arg(n).arg(suffix)));
    return name;
}

QString TDesktopFiles::FittedFileName(const QString& baseName, const QString& suffix)
{
    const qsizetype room = NameBytes - suffix.toUtf8().size();
    if (baseName.toUtf8().size() <= room)
        return baseName + suffix;
    // The longest start that fits, ending where a character the eye sees
    // as one ends.
    QTextBoundaryFinder ends(QTextBoundaryFinder::Grapheme, baseName);
    qsizetype kept = 0, bytes = 0;
    for (qsizetype at = ends.toNextBoundary(); at > 0; at = ends.toNextBoundary()) {
        bytes += QStringView(baseName).mid(kept, at - kept).toUtf8().size();
        if (bytes > room)
            break;
        kept = at;
    }
    return baseName.left(kept).trimmed() + suffix;
}

QString TDesktopFiles::FileBaseName(const QString& title)
{
    QString name;
    name.reserve(title.size());
    for (const QChar c : title)
        if (c.category() != QChar::Other_Control && !QStringLiteral("/\\:*?\"<>|").contains(c))
            name += c;
    return name.trimmed();
}

namespace {

TDesktopFiles::TUrlOpener& UrlOpener()
{
    static TDesktopFiles::TUrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

// Hands the file to the desktop's opener; false when it refused it.
bool HandOver(const QString& path)
{
    if (UrlOpener()(QUrl::fromLocalFile(path)))
        return true;
    qCWarning(lcPlatform()) << "the desktop's opener did not take" << path;
    return false;
}

// One file waiting for the desktop's answer about its program.
struct TWaitingFile {
    QString path;
    std::function<void()> notOpened;
    bool answered = false;

    // Acts once, on the answer or on its lack: "none" leaves the file
    // unopened; a program named, or no answer, hands it to the opener.
    void Answer(bool namesNone)
    {
        if (answered)
            return;
        answered = true;
        if (namesNone)
            qCInfo(lcPlatform()) << "the desktop names no program for" << path;
        if ((namesNone || !HandOver(path)) && notOpened)
            notOpened();
    }
};

}  // namespace

bool TDesktopFiles::OpenWithHandler(const QString& path, std::function<void()> notOpened)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (tool.isEmpty() || !QCoreApplication::instance())
        return HandOver(path);
    const QString type = QFileInfo(path).isDir() ? QStringLiteral("inode/directory")
                                                 : QMimeDatabase().mimeTypeForFile(path).name();
    auto waiting = std::make_shared<TWaitingFile>();
    waiting->path = path;
    waiting->notOpened = std::move(notOpened);
    // The look-up belongs to the application: one still running when the
    // program ends goes with it.
    auto* ask = new QProcess(QCoreApplication::instance());
    ask->setStandardInputFile(QProcess::nullDevice());
    ask->setStandardErrorFile(QProcess::nullDevice());
    auto* wait = new QTimer(ask);
    wait->setSingleShot(true);
    QObject::connect(ask, &QProcess::finished, ask, [ask, wait, waiting](int code, QProcess::ExitStatus status) {
        wait->stop();
        // Only a look-up that ran to its end and printed nothing says "none".
        const bool answered = status == QProcess::NormalExit && code == 0;
        if (!answered && !waiting->answered)
            qCInfo(lcPlatform()) << "xdg-mime failed for" << waiting->path << "with" << code;
        waiting->Answer(answered && ask->readAllStandardOutput().trimmed().isEmpty());
        ask->deleteLater();
    });
    QObject::connect(ask, &QProcess::errorOccurred, ask, [ask, wait, waiting](QProcess::ProcessError error) {
        // A process that did not start sends no "finished".
        if (error != QProcess::FailedToStart)
            return;
        wait->stop();
        qCInfo(lcPlatform()) << "xdg-mime could not be started for" << waiting->path;
        waiting->Answer(false);
        ask->deleteLater();
    });
    QObject::connect(wait, &QTimer::timeout, ask, [ask, waiting] {
        qCInfo(lcPlatform()) << "xdg-mime gave no answer in" << HandlerWaitMs << "ms for" << waiting->path;
        waiting->Answer(false);
        ask->kill();  // its "finished" frees it
    });
    ask->start(tool, {QStringLiteral("query"), QStringLiteral("default"), type});
    wait->start(HandlerWaitMs);
    return true;
}

void TDesktopFiles::SetUrlOpener(TUrlOpener opener)
{
    TRegistrations::Keep(UrlOpener());
    UrlOpener() = std::move(opener);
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
        const int why = errno;
        if (error)
            *error = FailureWords::OfFileWrite(QString::fromLocal8Bit(std::strerror(why)), why);
        return false;
    }
    return true;
}

bool TDesktopFiles::CommitSaveFile(QSaveFile& file, bool written, QString* error)
{
    // What is still buffered goes out first. A flush that wrote a part of
    // it is tried on with the rest: the one that fails leaves its reason.
    bool flushed = written;
    for (qint64 left = file.bytesToWrite(); flushed && !file.flush();) {
        const qint64 now = file.bytesToWrite();
        flushed = now > 0 && now < left;
        left = now;
    }
    if (flushed && file.commit())
        return true;
    // A short write leaves no error of the file's own.
    const QString why = file.error() != QFileDevice::NoError ? FailureWords::OfFileWrite(file.errorString())
                                                             : QStringLiteral("写入文件失败");
    file.cancelWriting();
    qCWarning(lcPlatform()) << "could not save" << file.fileName() << ":" << why;
    if (error)
        *error = why;
    return false;
}

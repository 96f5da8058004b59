/*
 * Keeps the answer of the last successful Query in Version, which IsNewer and Download then work
 * from, so Query has to come first. Download writes to a temporary name in the data folder, lets
 * MatchesAnswer check that file, and only then moves it to the final name and sets LocalFile.
 */
#include "shell/UpdateManager.h"

#include <QCryptographicHash>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QtDebug>

#include "core/Program.h"
#include "shell/WebServiceRequests.h"
#include "shell/ShellLog.h"

namespace {
// The digest is lower-case hex, or empty when the file cannot be read. Since only stated digests
// are compared, an empty result never matches and an unreadable file is refused.
QString FileDigest(const QString& fileName, QCryptographicHash::Algorithm algorithm)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(algorithm);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}
}  // namespace

HResult TUpdateManager::Query(IProgressTaskCallback* progress)
{
    return Guarded(lcShell(), E_FAIL, [&] {
        auto requests = TWebServiceRequests::ForProgram(program_.GetWebConnection(), program_.GetOption().get(),
                                                        program_.GetComputer().get(), program_.GetProgramIID(),
                                                        program_.GetVersion());
        // The request works on a copy, so a failed query leaves the earlier answer in Version as
        // it was.
        TVersionInformation read = Version;
        const HResult r = requests->QueryCustUpgrade(progress, read);
        if (r == S_OK)
            Version = read;
        return r;
    });
}

bool TUpdateManager::IsNewer() const
{
    return program_.GetVersionNumber() < Version.VersionNum;
}

QString TUpdateManager::PackageName(const QString& url)
{
    // Taking the path drops a query part: "/pkg/setup.exe?v=2" gives "setup.exe".
    const QString name = QFileInfo(QUrl(url.trimmed()).path()).fileName();
    // The temporary folder only serves the test of the name; nothing is written there.
    const QString probe = TWebServiceRequests::SafeDownloadPath(QDir::tempPath(), name);
    return probe.isEmpty() ? QString::fromLatin1(DefaultPackageName) : name;
}

bool TUpdateManager::MatchesAnswer(const QString& fileName, const TVersionInformation& version)
{
    const QFileInfo info(fileName);
    if (!info.isFile())
        return false;
    // A negative size means that none was stated, while 0 is a stated size that only an empty file
    // meets.
    if (version.DownloadSize >= 0 && info.size() != version.DownloadSize)
        return false;
    if (!version.DownloadSha256.isEmpty() &&
        FileDigest(fileName, QCryptographicHash::Sha256) != version.DownloadSha256.toLower())
        return false;
    if (!version.DownloadMd5.isEmpty() && FileDigest(fileName, QCryptographicHash::Md5) != version.DownloadMd5.toLower())
        return false;
    return true;
}

int TUpdateManager::Download(IProgressTaskCallback* progress)
{
    return Guarded<int>(lcShell(), E_FAIL, [&]() -> int {
        const QString folder = program_.GetDataPath();
        QDir().mkpath(folder);
        const QString name = PackageName(Version.DownloadUrl);
        const QString finalPath = TWebServiceRequests::SafeDownloadPath(folder, name);
        if (finalPath.isEmpty() || Version.DownloadUrl.trimmed().isEmpty())
            return E_FAIL;
        auto requests = TWebServiceRequests::ForProgram(program_.GetWebConnection(), program_.GetOption().get(),
                                                        program_.GetComputer().get(), program_.GetProgramIID(),
                                                        program_.GetVersion());
        // The whole file first comes under a name of its own.
        QString partPath;
        // No more than the stated size is taken: the transfer stops past it.
        const qint64 most = Version.DownloadSize >= 0 ? Version.DownloadSize : MaxUnstatedPackageBytes;
        // The limit passed is at least 1, even for a stated size of 0; a one-byte file that came
        // this way then fails the size check below.
        const int r = requests->DownloadInto(Version.DownloadUrl.trimmed(), folder, name + QStringLiteral(".download"),
                                             progress, &partPath, std::max<qint64>(most, 1));
        if (r != 0) {
            QFile::remove(partPath);
            return r == E_INVALIDARG ? E_FAIL : r;
        }
        if (!MatchesAnswer(partPath, Version)) {
            qCWarning(lcShell()) << "The upgrade package does not match the answer's size or digest; it is not kept";
            QFile::remove(partPath);
            return E_FAIL;
        }
        // QFile::rename does not replace an existing file, so the old package has to go first.
        // This waits until the new one has passed its check, so a failed download leaves the old
        // package in place.
        QFile::remove(finalPath);
        if (!QFile::rename(partPath, finalPath)) {
            QFile::remove(partPath);
            return E_FAIL;
        }
        // Set only on success; after a failure it still holds its earlier value.
        LocalFile = finalPath;
        return 0;
    });
}

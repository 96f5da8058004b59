/*
 * Splits and resolves the links of view pages and carries out their downloads. DownloadLinkedFile
 * is the main path: it reads the base address from a settings row, reduces the link's name to a
 * plain file name, asks for a folder and for leave to replace, downloads, then opens the file or
 * its folder. The folder chooser, the file opener and the web connection are single objects shared
 * by the whole process, made at first use.
 */
#include "shell/ViewLinks.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "core/Program.h"
#include "core/ViewWindow.h"
#include "data/AccountBookInfo.h"
#include "platform/Registrations.h"
#include "shell/ShellLog.h"

namespace {
// Returned by reference so that the setter can replace it. While it is empty, AskFolder uses the
// Qt dialog.
TDownloadFolderChooser& FolderChooser()
{
    static TDownloadFolderChooser chooser;
    return chooser;
}

TDownloadedFileOpener& FileOpener()
{
    static TDownloadedFileOpener opener;
    return opener;
}

QString AskFolder(const QString& fileName)
{
    if (FolderChooser())
        return FolderChooser()(fileName);
    QString start = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (start.isEmpty())
        start = QDir::homePath();
    // A cancelled dialog gives an empty string, which the caller takes as no folder chosen.
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(),
                                             QStringLiteral("保存 %1 到").arg(fileName), start);
}

bool OpenFile(const QString& path)
{
    if (FileOpener())
        return FileOpener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Asks before a download replaces a file of the same name; false keeps it.
bool MayReplace(const QString& path)
{
    const QFileInfo existing(path);
    // exists() follows a symbolic link and is false when its target is missing, so the link itself
    // is tested too and the user is still asked.
    if (!existing.exists() && !existing.isSymLink())
        return true;
    // A folder cannot be replaced by a file, so this is refused without a question.
    if (existing.isDir()) {
        ProgramMessageBox(QStringLiteral("%1 是一个文件夹,不能保存下载的文件").arg(QDir::toNativeSeparators(path)),
                          QStringLiteral("文件下载"), MsgBox::IconWarning);
        return false;
    }
    return ProgramMessageBox(QStringLiteral("文件 %1 已经存在。\r\n要用下载的文件替换它吗?").arg(QDir::toNativeSeparators(path)),
                             QStringLiteral("文件下载"), MsgBox::YesNo | MsgBox::IconQuestion)
           == MsgBox::IdYes;
}
}  // namespace

bool IsOpenableDownload(const QString& fileName)
{
    // Documents, pictures and spreadsheets; a program, a script, a page or a
    // package is never opened from a link.
    static const QStringList kinds{
        QStringLiteral("pdf"),  QStringLiteral("txt"),  QStringLiteral("rtf"),  QStringLiteral("doc"),
        QStringLiteral("docx"), QStringLiteral("odt"),  QStringLiteral("wps"),  QStringLiteral("ppt"),
        QStringLiteral("pptx"), QStringLiteral("odp"),  QStringLiteral("xls"),  QStringLiteral("xlsx"),
        QStringLiteral("ods"),  QStringLiteral("csv"),  QStringLiteral("et"),   QStringLiteral("png"),
        QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("gif"),  QStringLiteral("bmp"),
        QStringLiteral("tif"),  QStringLiteral("tiff"), QStringLiteral("webp"),
    };
    // Only the last suffix counts, in either case: "A.PDF" is opened, "report.pdf.exe" is not, and
    // a name without a suffix is not in the list.
    return kinds.contains(QFileInfo(fileName).suffix().toLower());
}

bool SplitDownloadLink(const QString& link, QString& filePart, QString& namePart)
{
    // "docs/a.pdf|x|y" gives "docs/a.pdf" and "x|y". A bar at the very start gives an empty file
    // part and still returns true.
    const int bar = link.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        filePart.clear();
        namePart.clear();
        return false;
    }
    filePart = link.left(bar);
    namePart = link.mid(bar + 1);
    return true;
}

Ref<IOrvikAccountBookElement> WindowAccountBook(IViewWindow* window)
{
    if (!window)
        return nullptr;
    auto bookWindow = query<IAccountBookWindow>(window);
    return bookWindow ? bookWindow->GetAccountBook() : nullptr;
}

Ref<IInterface> ResolveLinkPath(IOrvikAccountBookElement* book, const Ref<IInterface>& start, const QString& path)
{
    if (!book)
        return nullptr;
    Ref<IInterface> out;
    // The results of the two lookups are not read: an `out` left null means no match, and an
    // exception gives null as well.
    return Guarded<Ref<IInterface>>(lcShell(), nullptr, [&] {
        if (start)
            book->FindSyntax(start, path, out);
        else
            book->GetSyntax(path, out);
        return out;
    });
}

QString DownloadFileName(const QString& namePart)
{
    QString name = namePart;
    // Both kinds of separator have to cut the name, so backslashes are turned first: "..\a\b.pdf"
    // becomes "b.pdf". A name that ends in a separator becomes empty.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.section(QLatin1Char('/'), -1).trimmed();
    // Null characters go before the test for dots, so that one hidden between two dots cannot
    // carry ".." past it.
    name.remove(QChar(0));
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

void SetDownloadFolderChooser(TDownloadFolderChooser chooser)
{
    // Keep is given the slot before the new chooser overwrites it.
    TRegistrations::Keep(FolderChooser());
    FolderChooser() = std::move(chooser);
}

void SetDownloadedFileOpener(TDownloadedFileOpener opener)
{
    TRegistrations::Keep(FileOpener());
    FileOpener() = std::move(opener);
}

Ref<IWebSVRConnection> ShellWebConnection()
{
    static Ref<IWebSVRConnection> connection = std::make_shared<TWebSVRConnection>();
    return connection;
}

HResult DownloadLinkedFile(IOrvikAccountBookElement* book, const QString& rowName, const QString& filePart,
                           const QString& namePart, QString* localPath)
{
    return Guarded(lcShell(), E_FAIL, [&]() -> HResult {
        if (!book)
            return S_FALSE;
        auto field = query<IVarField>(book->GetVarField(rowName, false));
        if (!field)
            return S_FALSE;
        // Worked out before the folder is asked for, so a link without a usable name opens no
        // dialog.
        const QString name = DownloadFileName(namePart);
        if (name.isEmpty())
            return S_FALSE;
        const QString folder = AskFolder(name);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            return S_FALSE;
        const QString path = QDir(folder).filePath(name);
        // Filled in before the question and the download, so a path in localPath does not prove
        // that a file was saved; the result tells that.
        if (localPath)
            *localPath = path;
        if (!MayReplace(path))
            return S_FALSE;
        const QString base = field->GetStrValue();
        // Both parts go in with one arg call, so a "%2" inside the base text is not taken for a
        // placeholder. Full encoding turns a file part "a b.pdf" into "a%20b.pdf".
        const QString url = QUrl(QStringLiteral("%1/%2").arg(base, filePart)).toString(QUrl::FullyEncoded);
        auto program = GetProgram();
        // Without a program the download runs with no progress callback.
        auto progress = program ? program->NewProgressCallback() : nullptr;
        QString why;
        const int result = ShellWebConnection()->DownloadFile(url, path, progress.get(), 0, &why);
        // The codes 0, 1 and E_ABORT show no message here; any other code tells the user that
        // nothing was saved.
        if (result == E_ANSWER_TOO_LARGE)
            ProgramMessageBox(QStringLiteral("文件 %1 太大,已停止下载,没有保存").arg(name), QStringLiteral("文件下载"),
                              MsgBox::IconWarning);
        else if (result != 0 && result != 1 && result != E_ABORT)
            ProgramMessageBox(QStringLiteral("文件 %1 没有保存。").arg(name), QStringLiteral("文件下载"), MsgBox::IconWarning,
                              why.isEmpty() ? QStringLiteral("文件没有下载") : why);
        // Code 1 is reported as S_FALSE, and any other code, E_ABORT included, as E_FAIL.
        if (result != 0)
            return result == 1 ? S_FALSE : E_FAIL;
        // A kind that is not opened from a page is shown in its folder.
        OpenFile(IsOpenableDownload(name) ? path : folder);
        // The opener's answer is not read: once the file is saved the download counts as done,
        // even if no program could show it.
        return S_OK;
    });
}

// Files the program writes for the user to open in another program (the
// stand-in for "open with Microsoft Excel"): where they go and how the
// desktop opens them. The desktop's own association of a file type decides
// the program (xdg-mime); where the desktop answers that it names none the
// file is not opened and the caller tells the user where it is. The desktop
// is asked in the background: the window never waits for its answer.
#pragma once

#include <QFileDevice>
#include <QString>
#include <QUrl>
#include <functional>

class QSaveFile;

class TDesktopFiles {
public:
    // The user's documents folder (made when missing); empty when it cannot be made.
    static QString DocumentsFolder();
    // "<folder>/<baseName><suffix>", or with "(2)", "(3)" … before the suffix
    // when that name is taken: a name no file or folder has yet. The base
    // name is cut as FittedFileName cuts it, the number kept.
    static QString FreeFileName(const QString& folder, const QString& baseName, const QString& suffix);
    // The longest a file's name may be, in bytes of the file system's
    // encoding (UTF-8): NAME_MAX of Linux's file systems.
    static constexpr qsizetype NameBytes = 255;
    // "<baseName><suffix>" that the file system takes as a name: the base
    // name cut at the end of a character (one the eye sees as one, a
    // letter with its marks, stays whole) so that the whole name, suffix
    // kept, holds at most NameBytes bytes.
    static QString FittedFileName(const QString& baseName, const QString& suffix);
    // A title (a list's caption, a search text in it) as the base of a
    // file's name: the characters a file name cannot hold here or on the
    // systems the file may go to (control characters, '/', '\\', ':', '*',
    // '?', '"', '<', '>', '|') dropped, blanks at the ends trimmed.
    static QString FileBaseName(const QString& title);
    // How long the desktop's answer about its program for a file type is
    // waited for (in the background) before the file is handed to its
    // opener all the same.
    static constexpr int HandlerWaitMs = 5000;
    // Opens the file (or folder) with the desktop's program for its type,
    // without waiting for the desktop. Its program is looked up (xdg-mime) in
    // the background; when the desktop answers that it names none, or the
    // file could not be handed to its opener, `notOpened` is called later on
    // this thread. A look-up that fails or is not answered within
    // HandlerWaitMs is no answer: the file goes to the desktop's opener all
    // the same. False when the file cannot be opened, known at once (no
    // look-up to make and the opener refused it); `notOpened` is then not
    // called.
    static bool OpenWithHandler(const QString& path, std::function<void()> notOpened);
    // What hands a file to the desktop's opener (QDesktopServices); a test
    // puts its own in (kept by TRegistrations).
    using TUrlOpener = std::function<bool(const QUrl& url)>;
    static void SetUrlOpener(TUrlOpener opener);
    // What to tell a user whose spreadsheet `path` the program could not
    // open: where it is, and how to open it by hand. A desktop without its
    // opener (xdg-open) is told apart from one that names no program, and a
    // spreadsheet program found on the PATH is named.
    static QString HowToOpenSpreadsheet(const QString& path);

    // The permissions a new file of this process gets: read and write for
    // all, less the process's umask (as open(2) gives them).
    static QFileDevice::Permissions NewFilePermissions();
    // Puts the finished file `part` (written beside `target`, in its folder)
    // in the place of `target` in one step: the old file stays whole until
    // the new one has its name, and a failure leaves it as it was. The new
    // file gets the old one's permissions, or those of a new file. False
    // with the reason when it could not be done, told as a file not written
    // is (FailureWords::OfFileWrite).
    static bool ReplaceWith(const QString& part, const QString& target, QString* error = nullptr);
    // Ends a file written through `file`: when everything was `written`
    // (each write took all its bytes), what is still buffered goes out and
    // the new file takes the old one's place; otherwise, or when that last
    // write fails (which QSaveFile::commit alone lets pass), the new file is
    // dropped and the old one stays as it was. False with the reason when
    // the file was not saved (FailureWords::OfFileWrite).
    static bool CommitSaveFile(QSaveFile& file, bool written, QString* error = nullptr);
};

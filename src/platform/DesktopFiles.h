// Files the program writes for the user to open in another program (the
// stand-in for "open with Microsoft Excel"): where they go and how the
// desktop opens them. The desktop's own association of a file type decides
// the program (xdg-mime); where the desktop names none the file is not opened
// and the caller tells the user where it is.
#pragma once

#include <QFileDevice>
#include <QString>

class TDesktopFiles {
public:
    // The user's documents folder (made when missing); empty when it cannot be made.
    static QString DocumentsFolder();
    // "<folder>/<baseName><suffix>", or with "(2)", "(3)" … before the suffix
    // when that name is taken: a name no file or folder has yet.
    static QString FreeFileName(const QString& folder, const QString& baseName, const QString& suffix);
    // The .desktop entry the desktop opens files of that type with; empty
    // when it names none or cannot be asked.
    static QString HandlerOf(const QString& path);
    // Opens the file (or folder) with the desktop's program for its type;
    // false when there is none or it could not be started.
    static bool OpenWithHandler(const QString& path);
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
    // with the reason when it could not be done.
    static bool ReplaceWith(const QString& part, const QString& target, QString* error = nullptr);
};

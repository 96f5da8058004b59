// Files the program writes for the user to open in another program (the
// stand-in for "open with Microsoft Excel"): where they go and how the
// desktop opens them. The desktop's own association of a file type decides
// the program (xdg-mime); where the desktop names none the file is not opened
// and the caller tells the user where it is.
#pragma once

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
};

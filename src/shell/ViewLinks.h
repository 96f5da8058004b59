// The internal links of the view pages: "zuride:<path>" opens an element,
// "zuride:self.<path>" opens what a path names relative to the shown element,
// "edown:<file>|<name>" downloads a file from the account book's download
// location into a folder the user chooses.
#pragma once

#include <QString>
#include <functional>

#include "core/AccountBookElement.h"
#include "core/WebConnection.h"

class IViewWindow;

// The text before the first "|" and all the rest; false (and both parts
// empty) when there is no bar.
bool SplitDownloadLink(const QString& link, QString& filePart, QString& namePart);

// The book bound to the window (through IAccountBookWindow), or null.
Ref<IOrvikAccountBookElement> WindowAccountBook(IViewWindow* window);

// The element a link path names: resolved from the top of the book, or from
// `start` when it is given. Null when nothing matches.
Ref<IInterface> ResolveLinkPath(IOrvikAccountBookElement* book, const Ref<IInterface>& start, const QString& path);

// The file name a download is saved under: the last part of the name part of
// the link, so that a link can never write outside the chosen folder. Empty
// when nothing usable is left.
QString DownloadFileName(const QString& namePart);

// Whether a downloaded file of this name is opened for the user: documents,
// pictures and spreadsheets (by the name's suffix). Any other kind is shown
// in its folder instead.
bool IsOpenableDownload(const QString& fileName);

// Asks where a download goes (the suggested file name is given); an empty
// answer cancels. Tests replace it.
using TDownloadFolderChooser = std::function<QString(const QString& fileName)>;
void SetDownloadFolderChooser(TDownloadFolderChooser chooser);
// Opens a downloaded file (or the folder of one that is not opened) with the
// desktop's handler. Tests replace it.
using TDownloadedFileOpener = std::function<bool(const QString& path)>;
void SetDownloadedFileOpener(TDownloadedFileOpener opener);

// The shell's connection to the web (downloads of links).
Ref<IWebSVRConnection> ShellWebConnection();

// Downloads "<the settings row's text>/<file part>" into the chosen folder
// and opens it (a kind IsOpenableDownload refuses: its folder): 0 done, 1 not
// done (no such settings row, no folder chosen, no usable name, a file of
// the name kept when the user was asked, stopped), E_FAIL failed (the user
// is told why: an answer past the connection's download limit, or the
// reason in Chinese with the system's or the server's words). The local
// path is returned.
HResult DownloadLinkedFile(IOrvikAccountBookElement* book, const QString& rowName, const QString& filePart,
                           const QString& namePart, QString* localPath = nullptr);

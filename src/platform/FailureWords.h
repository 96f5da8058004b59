// What the user is told when a data base failed a command, for both
// engines: what happened, said in Chinese, first; then the engine's and the
// system's own words in brackets ("文件超过了系统允许的大小（disk I/O
// error: File too large）"). A text the book itself gave (the message of a
// trigger or of a THROW), or one in Chinese already, is told as it is.
#pragma once

#include <QString>

namespace FailureWords {

// What an SQLite failure says. `code` the extended result code, `systemError`
// the errno of the failed call (0 when none is known), `engineText` the
// engine's message with the system's reason after it, `file` the book's
// file (its folder is looked at when the engine could not open what it
// needs beside the book), `busyTimeoutMs` how long another program's lock
// was waited for, `waitGivenUp` whether the user gave that wait up.
struct TSqliteFailure {
    int code = 0;
    int systemError = 0;
    QString engineText;
    QString file;
    int busyTimeoutMs = 0;
    bool waitGivenUp = false;
};
QString OfSqlite(const TSqliteFailure& failure);

// What a failure the ODBC driver reported says: `state` the SQLSTATE of its
// first message, `nativeError` the server's error number, `driverText` the
// driver's messages.
QString OfOdbc(const QString& state, int nativeError, const QString& driverText);

// What the user is told of a file the program could not write for him (an
// export, a printout to a file, an attachment saved): what happened in
// Chinese first ("文件超过了系统允许的大小,没有写入"), then the system's
// words in brackets. `systemWords` the system's words ("File too large", a
// QFile's errorString), `systemError` the errno of the failed call; 0 when
// only the words are known, which then name it. Words that open in Chinese
// already are told as they are.
QString OfFileWrite(const QString& systemWords, int systemError = 0);
// The same of a file the program could not read (an attachment to send).
QString OfFileRead(const QString& systemWords, int systemError = 0);
// The errno the system's words of a failed call stand for (strerror's
// words, or Qt's for the few it words itself, at their start); 0 when they
// name none this program tells apart.
int SystemErrorOf(const QString& systemWords);

// Whether a failure with this errno came from a limit or a right of the
// system (a file-size limit, a full disk, a read-only file or folder), which
// leaves the connection to the book as it was.
bool IsLimitOrRight(int systemError);

// The words of a wait for another program's lock that the user gave up.
QString WaitGivenUp();
// The words of a command the user stopped while it ran.
QString Stopped();
// The words of a stop the server did not answer: the link was given up.
QString StopUnanswered();
// The words of a command asked for while the connection runs another.
QString ConnectionBusy();
// The words of a command asked for while the book is not open.
QString NotOpen();

// "<what happened>（<the engine's words>）"; the head alone without words,
// the words alone without a head.
QString Told(const QString& head, const QString& words);
// Whether the text holds Chinese (so it was written for the user already).
bool IsChinese(const QString& text);

} // namespace FailureWords

#include "platform/FailureWords.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <sqlite3.h>

namespace {

// Whether a new file can be made in the folder now (a real try: the rights
// of the user, of a share mounted read-only and of a process that may not
// write are all in it).
bool FolderTakesNewFiles(const QString& folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".tav-probe-XXXXXX")));
    return probe.open();
}

// "10秒", "0.2秒".
QString SecondsText(int ms)
{
    if (ms % 1000 == 0)
        return QStringLiteral("%1秒").arg(ms / 1000);
    return QStringLiteral("%1秒").arg(QString::number(ms / 1000.0, 'f', ms < 1000 ? 1 : 0));
}

// The head of a failure of the system under the engine, by its errno; empty
// for one that tells nothing of its own.
QString SystemHead(int systemError)
{
    switch (systemError) {
    case EFBIG:
        return QStringLiteral("文件超过了系统允许的大小,帐套没有写入");
    case ENOSPC:
        return QStringLiteral("磁盘已满,帐套没有写入");
    case EDQUOT:
        return QStringLiteral("磁盘配额已用完,帐套没有写入");
    case EROFS:
        return QStringLiteral("帐套所在的磁盘是只读的,不能写入");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有读写帐套文件的权限");
    default:
        return QString();
    }
}

// The head of a book whose folder takes no new file: beside the book the
// engine keeps its log and its shared index, and a folder it cannot make
// them in stops the book although the file is there. Empty otherwise.
// Whether the text says what happened in Chinese first (it was written for
// the user already).
bool OpensInChinese(const QString& text)
{
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && FailureWords::IsChinese(trimmed.left(1));
}

// The head of a failed write of a file the program writes for the user, by
// its errno.
QString FileWriteHead(int systemError)
{
    switch (systemError) {
    case EFBIG:
        return QStringLiteral("文件超过了系统允许的大小,没有写入");
    case ENOSPC:
        return QStringLiteral("磁盘已满,文件没有写入");
    case EDQUOT:
        return QStringLiteral("磁盘配额已用完,文件没有写入");
    case EROFS:
        return QStringLiteral("文件所在的磁盘是只读的,不能写入");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写入该文件或其所在文件夹的权限");
    case ENOENT:
        return QStringLiteral("文件所在的文件夹不存在");
    case ENOTDIR:
        return QStringLiteral("文件的路径中有一项不是文件夹");
    case EISDIR:
        return QStringLiteral("该名称是一个文件夹,不能写成文件");
    case ENAMETOOLONG:
        return QStringLiteral("文件名太长,系统不能接受");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("文件正被其它程序使用,不能写入");
    case EIO:
        return QStringLiteral("读写磁盘出错,文件没有写入");
    default:
        return QStringLiteral("文件没有写入");
    }
}

// The head of a failed read of a file, by its errno.
QString FileReadHead(int systemError)
{
    switch (systemError) {
    case ENOENT:
        return QStringLiteral("文件不存在");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有读取该文件的权限");
    case EISDIR:
        return QStringLiteral("该名称是一个文件夹,不是文件");
    case EIO:
        return QStringLiteral("读取磁盘出错");
    default:
        return QStringLiteral("文件不能读取");
    }
}

QString FolderHead(const QString& file)
{
    if (file.isEmpty())
        return QString();
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir() || FolderTakesNewFiles(folder))
        return QString();
    return QStringLiteral("帐套文件所在的文件夹 %1 不能写入(帐套要在其中建立工作文件)").arg(QDir::toNativeSeparators(folder));
}

QString CantOpenHead(const QString& file)
{
    if (!file.isEmpty() && !QFileInfo::exists(file))
        return QStringLiteral("帐套文件不存在");
    const QString folder = FolderHead(file);
    return folder.isEmpty() ? QStringLiteral("无法打开帐套文件") : folder;
}

} // namespace

namespace FailureWords {

bool IsChinese(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

QString Told(const QString& head, const QString& words)
{
    if (head.isEmpty())
        return words;
    if (words.isEmpty())
        return head;
    return QStringLiteral("%1（%2）").arg(head, words);
}

int SystemErrorOf(const QString& systemWords)
{
    // Qt words four of them itself; the others are strerror's.
    static const struct {
        int code;
        const char* qtWords;
    } known[] = {{EFBIG, nullptr},        {ENOSPC, "No space left on device"},
                 {EDQUOT, nullptr},       {EROFS, nullptr},
                 {EACCES, "Permission denied"}, {EPERM, nullptr},
                 {ENOENT, "No such file or directory"}, {ENOTDIR, nullptr},
                 {EISDIR, nullptr},       {ENAMETOOLONG, nullptr},
                 {EBUSY, nullptr},        {ETXTBSY, nullptr},
                 {EIO, nullptr}};
    const QString words = systemWords.trimmed();
    if (words.isEmpty())
        return 0;
    for (const auto& k : known) {
        const QString system = QString::fromLocal8Bit(std::strerror(k.code));
        if (!system.isEmpty() && words.startsWith(system))
            return k.code;
        if (k.qtWords && words.startsWith(QLatin1String(k.qtWords)))
            return k.code;
    }
    return 0;
}

// The system's words of a failed call on a file under the head `head`
// gives its errno (the one given, or the one the words name).
static QString OfFile(const QString& systemWords, int systemError, QString (*head)(int))
{
    if (OpensInChinese(systemWords))
        return systemWords;
    return Told(head(systemError != 0 ? systemError : SystemErrorOf(systemWords)), systemWords);
}

QString OfFileWrite(const QString& systemWords, int systemError)
{
    return OfFile(systemWords, systemError, &FileWriteHead);
}

QString OfFileRead(const QString& systemWords, int systemError)
{
    return OfFile(systemWords, systemError, &FileReadHead);
}

bool IsLimitOrRight(int systemError)
{
    return !SystemHead(systemError).isEmpty();
}

QString WaitGivenUp()
{
    return QStringLiteral("帐套正被其它程序占用,已停止等待,操作没有执行");
}

QString Stopped()
{
    return QStringLiteral("操作已中止,没有执行任何内容");
}

QString StopUnanswered()
{
    return QStringLiteral("操作已中止,但服务器没有应答,连接已关闭:不能确定命令是否已执行");
}

QString ConnectionBusy()
{
    return QStringLiteral("连接正在执行另一个命令,请稍后再试");
}

QString NotOpen()
{
    return QStringLiteral("帐套没有打开");
}

QString OfSqlite(const TSqliteFailure& f)
{
    // A trigger's message is the book's own word to the user.
    if (f.code == SQLITE_CONSTRAINT_TRIGGER || IsChinese(f.engineText))
        return f.engineText;
    const int primary = f.code & 0xff;
    QString head;
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        head = f.waitGivenUp ? WaitGivenUp()
                             : QStringLiteral("帐套正被其它程序占用,等待%1后仍未释放,操作没有执行").arg(SecondsText(f.busyTimeoutMs));
        break;
    case SQLITE_FULL:
        head = SystemHead(f.systemError);
        if (head.isEmpty())
            head = QStringLiteral("磁盘已满,帐套没有写入");
        break;
    case SQLITE_READONLY:
        if (f.code != SQLITE_READONLY)
            head = FolderHead(f.file);
        if (head.isEmpty())
            head = QStringLiteral("帐套文件是只读的,不能写入");
        break;
    case SQLITE_CANTOPEN:
        head = CantOpenHead(f.file);
        break;
    case SQLITE_IOERR:
        head = SystemHead(f.systemError);
        if (head.isEmpty())
            head = QStringLiteral("读写帐套文件失败");
        break;
    case SQLITE_CORRUPT:
        head = QStringLiteral("帐套文件已损坏");
        break;
    case SQLITE_NOTADB:
        head = QStringLiteral("该文件不是帐套的数据库");
        break;
    case SQLITE_INTERRUPT:
        head = Stopped();
        break;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        head = QStringLiteral("没有读写帐套文件的权限");
        break;
    case SQLITE_CONSTRAINT:
        head = QStringLiteral("数据不符合帐套的约束,没有写入");
        break;
    case SQLITE_NOMEM:
        head = QStringLiteral("内存不足");
        break;
    default:
        head = QStringLiteral("帐套执行命令出错");
        break;
    }
    return Told(head, f.engineText);
}

QString OfOdbc(const QString& state, int nativeError, const QString& driverText)
{
    // Numbers from 50000 are the book's own errors (THROW, RAISERROR): its
    // word to the user.
    if (nativeError >= 50000 || IsChinese(driverText))
        return driverText;
    QString head;
    if (nativeError == 1222)
        head = QStringLiteral("帐套正被其它程序占用,等待超时,操作没有执行");
    else if (nativeError == 1205 || state == QLatin1String("40001"))
        head = QStringLiteral("与其它程序的操作互相等待,服务器取消了本次操作,请重试");
    else if (nativeError == 1105 || nativeError == 1101 || nativeError == 9002)
        head = QStringLiteral("帐套服务器的磁盘空间已满,帐套没有写入");
    else if (nativeError == 3906)
        head = QStringLiteral("帐套数据库是只读的,不能写入");
    else if (nativeError == 229 || nativeError == 230 || nativeError == 262 || nativeError == 297)
        head = QStringLiteral("帐套服务器拒绝了该操作:没有相应的权限");
    else if (state == QLatin1String("08001"))
        head = QStringLiteral("无法连接帐套服务器");
    else if (state.startsWith(QLatin1String("08")))
        head = QStringLiteral("与帐套服务器的连接已断开");
    else if (state == QLatin1String("HYT00") || state == QLatin1String("HYT01"))
        head = QStringLiteral("帐套服务器在规定时间内没有应答");
    else if (state == QLatin1String("28000"))
        head = QStringLiteral("登录帐套服务器失败");
    else if (state.startsWith(QLatin1String("23")))
        head = QStringLiteral("数据不符合帐套的约束,没有写入");
    else if (state == QLatin1String("HY008"))
        head = Stopped();
    else
        head = QStringLiteral("帐套服务器执行命令出错");
    return Told(head, driverText);
}

} // namespace FailureWords

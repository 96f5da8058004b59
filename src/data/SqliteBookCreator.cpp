/*
 * Builds SQLite account books from the numbered schema files in the resource bundle and raises
 * existing ones to the current version. Create works on a hidden file beside the target while
 * holding a lock: it runs Upgrade from version 0, writes the seed rows, calls the caller's
 * completion, closes the file, renames it and opens it again. Upgrade commits each schema file
 * together with its number in DbValue, so a broken-off upgrade goes on after the last file
 * committed. OpenBook vets and opens a book but does not upgrade it. MissingObjects compares a
 * book with a data base in memory made from the same files.
 */
#include "data/SqliteBookCreator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <mutex>
#include <stdexcept>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Guid.h"
#include "data/AccountBookInfo.h"
#include "data/DataLog.h"
#include "platform/SqliteBookFunctions.h"
#include "data/WriteGate.h"

// The resource bundle is compiled into this static library; registering it
// here keeps the linker from dropping it.
static void InitBookResources()
{
    // The macro declares a function of the global namespace, so it has to be used outside any
    // namespace; this helper therefore stands before the unnamed one.
    Q_INIT_RESOURCE(resources);
}

namespace {

const char kSchemaDir[] = ":/schema";

void EnsureResources()
{
    // A local static is initialised once even when several threads arrive together, so callers may
    // ask for the resources as often as they like.
    static const bool done = [] {
        InitBookResources();
        return true;
    }();
    (void)done;
}

// Deleting before inserting leaves one version row whether or not the book had one. The number is
// stored as text (12 becomes '12') and read back with toInt. DbValue must exist by the time this
// runs, so it follows the schema text in the batch.
QString SchemaVersionSql(ISqlDataConn& conn, int version)
{
    const QString row = conn.GuidToSql(DbValueRows::SchemaVersion());
    return conn.JoinSql({QStringLiteral("delete from DbValue where IID=") + row + QLatin1Char(';'),
                         conn.InsertSql(QStringLiteral("DbValue"),
                                        {QStringLiteral("IID"), QStringLiteral("FdName"), QStringLiteral("StrValue")},
                                        {row, conn.QuotedStr(QStringLiteral("SchemaVersion")),
                                         conn.QuotedStr(QString::number(version))})});
}

// A null GUID or a null string is written as SQL Null, while an empty string that is not null is
// still quoted as a text. The BookType row relies on this: it passes QString() and gets no
// StrValue.
QString SeedRowSql(ISqlDataConn& conn, const QUuid& row, const QString& name, const QUuid& iidValue,
                   const QString& strValue)
{
    return conn.InsertSql(QStringLiteral("DbValue"),
                          {QStringLiteral("IID"), QStringLiteral("FdName"), QStringLiteral("IIDValue"),
                           QStringLiteral("StrValue")},
                          {conn.GuidToSql(row), conn.QuotedStr(name),
                           iidValue.isNull() ? QStringLiteral("Null") : conn.GuidToSql(iidValue),
                           strValue.isNull() ? QStringLiteral("Null") : conn.QuotedStr(strValue)});
}

void RemoveBookFiles(const QString& file)
{
    // The empty suffix stands for the main file. Removing a file that is not there merely answers
    // false, so this can be called at any stage of a making.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QString::fromLatin1(suffix));
}

// The name a book is made under before it takes its own: hidden, beside it
// (a rename within one folder is atomic), and unique to this making.
QString MakingNameOf(const QString& file)
{
    const QFileInfo info(file);
    // Id128 gives 32 hexadecimal digits without braces or dashes, and 12 of them are kept. "a.db"
    // is thus made as ".a.db.<12 digits>.making"; RemoveStaleMakings matches this very form, so
    // the two must change together.
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(12);
    return info.dir().filePath(QStringLiteral(".%1.%2.making").arg(info.fileName(), tag));
}

// Holds the making of one book name: an exclusive lock on the hidden file
// ".<name>.making.lock" beside the book, which the system lets go when its
// maker ends, however it ends. Only its holder makes the book, and it may
// remove what earlier makings of the name left behind (a making that was
// killed leaves its files; a live one still holds the lock).
class TMakingLock {
public:
    explicit TMakingLock(const QString& file)
        : path_(QFileInfo(file).dir().filePath(QStringLiteral(".%1.making.lock").arg(QFileInfo(file).fileName())))
    {
        const QByteArray name = QFile::encodeName(path_);
        // A lock file removed between its opening and its locking is
        // another's no more: take the one that bears the name now.
        for (int attempt = 0; attempt < 5 && fd_ < 0; ++attempt) {
            // The lock belongs to the open file, not to the process. O_CLOEXEC keeps a program
            // started meanwhile from inheriting the descriptor and holding the lock after this one
            // has closed it.
            const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0)
                return;
            // LOCK_NB answers at once instead of waiting for the other maker. Any failure here
            // leaves fd_ at -1, which Create reports as a making by another program.
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                ::close(fd);
                return;
            }
            // Device and inode tell whether the locked file is still the one under that name. If
            // the former holder unlinked it in between, a lock on it would not keep out a maker
            // who creates the name afresh. After five such rounds the lock counts as not held.
            struct stat held {}, named {};
            if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 && held.st_dev == named.st_dev
                && held.st_ino == named.st_ino)
                fd_ = fd;
            else
                ::close(fd);
        }
    }
    // The name is removed while the lock is still held. Closing first would let another maker lock
    // this file and then lose its name, so that a third could lock a new file beside it.
    ~TMakingLock()
    {
        if (fd_ < 0)
            return;
        ::unlink(QFile::encodeName(path_).constData());
        ::close(fd_);
    }
    // A copy would close the same descriptor a second time and remove the lock file under its
    // holder.
    TMakingLock(const TMakingLock&) = delete;
    TMakingLock& operator=(const TMakingLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    QString path_;
    int fd_ = -1;
};

// Removes what earlier makings of `file` left: ".<name>.<tag>.making" and its
// journal files. Call only while holding the name's making lock.
void RemoveStaleMakings(const QString& file)
{
    const QFileInfo info(file);
    // The book's name is compared as plain text, so characters special to a regular expression
    // need no escaping. For "a.db" the rest must be 12 digits and ".making", perhaps with a
    // journal suffix; the lock file, whose rest is "making.lock", does not match and stays.
    const QString prefix = QLatin1Char('.') + info.fileName() + QLatin1Char('.');
    static const QRegularExpression rest(QStringLiteral("^[0-9a-f]{12}\\.making(-wal|-shm|-journal)?$"));
    QDir dir = info.dir();
    // QDir::Hidden is needed because the names start with a dot, which the plain listing leaves
    // out.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.startsWith(prefix) && rest.match(QStringView(name).mid(prefix.size())).hasMatch()) {
            if (dir.remove(name))
                qCInfo(lcData()) << "Removed" << name << "that an earlier making of" << info.fileName() << "left";
        }
    }
}

QString NewerSchemaText(int book, int program)
{
    return QStringLiteral("该帐套已由更新版本的程序升级(结构版本 %1,本程序为 %2),请升级本程序后再打开").arg(book).arg(program);
}

// Looks at an existing file before anything is written to it.
QString AdmitExistingBook(SqliteDatabase& db)
{
    // A null string admits the book, any text refuses it. The count yields a row even when there
    // is no such table, so a failed step means that the file cannot be read as a data base, and 0
    // that it has no settings table.
    SqliteStatement st;
    if (st.Prepare(db, QStringLiteral("select count(*) from sqlite_master where type='table' and name='DbValue';"))
            != SQLITE_OK
        || st.Step() != SQLITE_ROW)
        return db.LastErrorText().isEmpty() ? QStringLiteral("该文件不是有效的帐套") : db.LastErrorText();
    if (st.Int64(0) == 0)
        return QStringLiteral("该文件不是有效的帐套");
    const QString versionSql = QStringLiteral("select StrValue From DbValue where IID=")
        + TSqlDialect::Sqlite().GuidToSql(DbValueRows::SchemaVersion()) + QLatin1Char(';');
    if (st.Prepare(db, versionSql) != SQLITE_OK)
        return QStringLiteral("该文件不是有效的帐套");
    // A missing row, a NULL or a text that is no number counts as version 0 and is admitted; a
    // version equal to the program's is admitted as well.
    const int version = st.Step() == SQLITE_ROW && !st.IsNullAt(0) ? st.Text(0).toInt() : 0;
    const int program = TSqliteBookCreator::CurrentSchemaVersion();
    return version > program ? NewerSchemaText(version, program) : QString();
}

// A schema file without the columns it adds that the book has already:
// SQLite cannot add a column only where it is missing, and a file may meet
// a book that has it (one whose version number was set back).
QString WithoutColumnsPresent(ISqlDataConn& conn, const QString& text)
{
    // Group 1 is the table and group 2 the column. The match runs to the next semicolon, so that
    // the whole statement can be taken out.
    static const QRegularExpression addColumn(
        QStringLiteral("\\bALTER\\s+TABLE\\s+(\\w+)\\s+ADD\\s+(?:COLUMN\\s+)?(\\w+)[^;]*;"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    for (qsizetype from = 0;;) {
        const auto m = addColumn.match(out, from);
        if (!m.hasMatch())
            return out;
        // The book is asked before any of the file has run. A table that the file itself creates
        // has no columns yet, so the statements adding to it stay.
        const QVariant present = conn.QueryValue(QStringLiteral("select count(*) from pragma_table_info(%1) where name=%2 "
                                                                "collate nocase;")
                                                     .arg(conn.QuotedStr(m.captured(1)), conn.QuotedStr(m.captured(2))));
        if (present.toLongLong() > 0) {
            out.remove(m.capturedStart(), m.capturedLength());
            // The text has moved up into the gap, so the search goes on where the removed
            // statement began: one at 100 to 160 is followed from 100, whereas a kept one is
            // followed from 160.
            from = m.capturedStart();
        } else {
            from = m.capturedEnd();
        }
    }
}

} // namespace

QString TSqliteBookCreator::SeedSql(ISqlDataConn& conn, const TSqliteBookSeed& seed, const QUuid& bookIID)
{
    // These are plain inserts without a delete, meant for a settings table that does not hold the
    // three rows yet.
    return conn.JoinSql({
        SeedRowSql(conn, DbValueRows::BookType(), QStringLiteral("BookType"), seed.TypeIID, QString()),
        SeedRowSql(conn, DbValueRows::BookIdentity(), QStringLiteral("Book"), bookIID, seed.BookName),
        SeedRowSql(conn, DbValueRows::BookVersion(), QStringLiteral("Version"), seed.VersionIID, seed.VersionText),
    });
}

int TSqliteBookCreator::FileNumber(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    qsizetype n = 0;
    while (n < name.size() && name[n].isDigit())
        ++n;
    // Up to six digits fit an int. "07_stock.sql" gives 7; "notes.sql" and "1234567_x.sql" give -1
    // and are left out of the schema.
    if (n == 0 || n > 6)
        return -1;
    return name.left(n).toInt();
}

QStringList TSqliteBookCreator::SchemaFiles()
{
    EnsureResources();
    QDir dir(QString::fromLatin1(kSchemaDir));
    QStringList files;
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files))
        if (FileNumber(name) >= 0)
            files.append(dir.filePath(name));
    // Numbers are compared as numbers: by name alone "100_x.sql" would come before "99_x.sql".
    // Upgrade, SchemaObjects and CurrentSchemaVersion rely on this order; equal numbers go by
    // path.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        const int na = FileNumber(a), nb = FileNumber(b);
        return na != nb ? na < nb : a < b;
    });
    return files;
}

int TSqliteBookCreator::CurrentSchemaVersion()
{
    const QStringList files = SchemaFiles();
    return files.isEmpty() ? 0 : FileNumber(files.last());
}

int TSqliteBookCreator::SchemaVersion(ISqlDataConn& conn)
{
    QVariant exists;
    // The table is looked for first, so that a new, empty data base gives 0 without a failing
    // query on DbValue. S_FALSE (no such table) and a failed query both end here.
    if (conn.QueryScalar(QStringLiteral("select name from sqlite_master where type='table' and name='DbValue';"), exists)
        != S_OK)
        return 0;
    const QVariant v = conn.QueryValue(QStringLiteral("select StrValue From DbValue where IID=")
                                       + conn.GuidToSql(DbValueRows::SchemaVersion()));
    return v.isNull() ? 0 : v.toString().toInt();
}

HResult TSqliteBookCreator::Upgrade(TSqliteDataConn& conn, QString* error)
{
    auto failed = [error] {
        if (error)
            *error = QStringLiteral("the schema could not be applied");
        return E_FAIL;
    };
    return GuardedElse(lcData(), failed, [&]() -> HResult {
        TBookkeepingScope upgrading(conn, TBookkeeping::Upgrade);
        // Read once before the loop: the files to apply are chosen against the version the book
        // had at the start.
        const int current = SchemaVersion(conn);
        const int program = CurrentSchemaVersion();
        if (current > program) {
            if (error)
                *error = NewerSchemaText(current, program);
            return E_FAIL;
        }
        for (const QString& path : SchemaFiles()) {
            const int number = FileNumber(path);
            if (number <= current)
                continue;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                if (error)
                    *error = QStringLiteral("schema file %1 cannot be read").arg(path);
                return E_FAIL;
            }
            // Columns are checked file by file, against the book as the files before have left it.
            const QString text = WithoutColumnsPresent(conn, QString::fromUtf8(f.readAll()));
            // ExecuteBatch runs as one transaction, or as a savepoint inside an open one, so the
            // file and its number are kept or dropped together: if file 7 fails, the book stays at
            // 6. The line break keeps a closing "--" comment in the file from swallowing the
            // version statements.
            if (conn.ExecuteBatch(text + QStringLiteral("\r\n") + SchemaVersionSql(conn, number)) != S_OK) {
                if (error)
                    *error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), conn.GetLastError());
                return E_FAIL;
            }
            // A file may bring or change table functions its followers call.
            QString functionsError;
            if (!SqliteBookFunctions::Load(conn.Database().Handle(), &functionsError)) {
                if (error)
                    *error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), functionsError);
                return E_FAIL;
            }
        }
        return S_OK;
    });
}

namespace {

// "table <name>" lines of the data base's own objects, in lower case.
QStringList ObjectLinesOf(ISqlDataConn& conn, bool* ok = nullptr)
{
    QStringList lines;
    // The escape makes the underscore literal, so SQLite's own tables such as sqlite_sequence are
    // left out but a name like "sqlites" is not. Names come as the book spells them;
    // MissingObjects lowers both sides before comparing.
    const HResult r = conn.ReadIntoList(QStringLiteral("select type||' '||name from sqlite_master where type in "
                                                       "('table','view','trigger') and name not like 'sqlite\\_%' "
                                                       "escape '\\' order by type, name;"),
                                        lines);
    // Rows read before a failure stay in the list, so a caller has to look at `ok` before trusting
    // that it is complete.
    if (ok)
        *ok = r == S_OK;
    return lines;
}

} // namespace

QStringList TSqliteBookCreator::SchemaObjects(int version)
{
    static std::mutex mutex;
    static QMap<int, QStringList> known;
    // Held while the objects are learnt too, so two threads asking for the same version do not
    // both build the data base.
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto found = known.constFind(version); found != known.constEnd())
        return *found;
    QString why;
    auto memory = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(QStringLiteral(":memory:")), &why, true);
    if (!memory)
        throw std::runtime_error("no data base in memory for the schema: " + why.toStdString());
    TBookkeepingScope creating(*memory, TBookkeeping::BookCreation);
    for (const QString& path : SchemaFiles()) {
        // The files come sorted by number, so the first one above `version` ends the work.
        if (FileNumber(path) > version)
            break;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly) || memory->ExecuteBatch(QString::fromUtf8(f.readAll())) != S_OK)
            throw std::runtime_error("the schema file " + path.toStdString() + " does not apply: "
                                     + memory->GetLastError().toStdString());
    }
    bool ok = false;
    const QStringList objects = ObjectLinesOf(*memory, &ok);
    memory->Disconnect();
    if (!ok)
        throw std::runtime_error("the schema's objects cannot be listed");
    // Reached only after every step succeeded. A failure throws before this, caches nothing, and
    // the next call tries again.
    known.insert(version, objects);
    return objects;
}

QStringList TSqliteBookCreator::MissingObjects(ISqlDataConn& conn)
{
    bool ok = false;
    QSet<QString> present;
    for (const QString& line : ObjectLinesOf(conn, &ok))
        present.insert(line.toLower());
    // An unreadable sqlite_master must not pass for a whole book, since an empty answer means that
    // nothing is missing; hence this entry of its own.
    if (!ok)
        return {QStringLiteral("table sqlite_master")};
    QStringList missing;
    // Measured by the book's own version, not the program's: an older book is not blamed for
    // lacking what later files bring. Case is ignored, as SQLite does for these names.
    for (const QString& line : SchemaObjects(SchemaVersion(conn)))
        if (!present.contains(line.toLower()))
            missing << line;
    return missing;
}

QString TSqliteBookCreator::MissingObjectsText(const QStringList& missing, int shown)
{
    QStringList texts;
    for (const QString& line : missing.mid(0, shown)) {
        const QString kind = line.section(QLatin1Char(' '), 0, 0);
        // Everything after the first space is the name, so a name with spaces stays whole.
        const QString name = line.section(QLatin1Char(' '), 1);
        texts << (kind == QLatin1String("table")  ? QStringLiteral("表 ")
                  : kind == QLatin1String("view") ? QStringLiteral("视图 ")
                                                  : QStringLiteral("触发器 "))
                     + name;
    }
    QString text = texts.join(QStringLiteral("、"));
    // The figure is the total, not the remainder: with 10 missing and 8 shown, eight names are
    // followed by " 等10项".
    if (missing.size() > shown)
        text += QStringLiteral(" 等%1项").arg(missing.size());
    return text;
}

Ref<TSqliteDataConn> TSqliteBookCreator::OpenBook(const QString& file, QString* error)
{
    return TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file), error, false, &AdmitExistingBook);
}

Ref<TSqliteDataConn> TSqliteBookCreator::Create(const QString& file, const TSqliteBookSeed& seed, QString* error,
                                                const TBookCompletion& complete)
{
    const QString making = file.isEmpty() ? QString() : MakingNameOf(file);
    // A book half made is not left behind.
    auto failed = [&making, error] {
        // This handler serves a body left by an exception; ordinary failures go through `fail`
        // below. Without a file name nothing was made, so there is nothing to remove.
        if (!making.isEmpty())
            RemoveBookFiles(making);
        if (error)
            *error = QStringLiteral("the book could not be made");
        return Ref<TSqliteDataConn>();
    };
    return GuardedElse(lcData(), failed, [&]() -> Ref<TSqliteDataConn> {
        if (file.isEmpty() || QFileInfo::exists(file)) {
            if (error)
                *error = file.isEmpty() ? QStringLiteral("no book file given")
                                        : QStringLiteral("the file %1 exists already").arg(file);
            return nullptr;
        }
        // Lives to the end of the body and so covers the rename as well. The stale files may be
        // removed only after it is held, as those of a live making look just the same.
        const TMakingLock lock(file);
        if (!lock.Held()) {
            if (error)
                *error = QStringLiteral("the book %1 is being made by another program").arg(file);
            return nullptr;
        }
        RemoveStaleMakings(file);
        QString why;
        auto conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(making), &why, true);
        // The connection is closed before its files are removed, so that SQLite no longer has them
        // open or writes to them.
        auto fail = [&](const QString& text) -> Ref<TSqliteDataConn> {
            if (conn)
                conn->Disconnect();
            conn.reset();
            RemoveBookFiles(making);
            if (error)
                *error = text;
            return nullptr;
        };
        if (!conn)
            return fail(why);
        TBookkeepingScope creating(*conn, TBookkeeping::BookCreation);
        // The new file has no DbValue and counts as version 0, so the schema files are applied
        // from the start. The seed rows have to wait for this, because the schema makes their
        // table.
        if (Upgrade(*conn, &why) != S_OK)
            return fail(why);
        const QUuid bookIID = seed.BookIID.isNull() ? NewGUID() : seed.BookIID;
        if (conn->ExecuteBatch(SeedSql(*conn, seed, bookIID)) != S_OK)
            return fail(conn->GetLastError());
        // An error text from the completion comes first; if it gave none, the connection's last
        // error is told.
        if (complete && complete(*conn, &why) != S_OK)
            return fail(why.isEmpty() ? conn->GetLastError() : why);
        // Everything into the main file, and the file closed: it alone is
        // the whole book when it takes its name.
        if (conn->Database().Exec(QByteArrayLiteral("PRAGMA wal_checkpoint(TRUNCATE);")) != SQLITE_OK)
            return fail(conn->Database().LastErrorText());
        conn->Disconnect();
        conn.reset();
        // A checkpoint hindered by another user of the file can report that in its result row
        // while the call itself succeeds, so the log's size is checked as well. A missing log has
        // size 0; anything left in it would be lost by renaming the main file alone.
        if (QFileInfo(making + QStringLiteral("-wal")).size() > 0)
            return fail(QStringLiteral("the book %1 could not be written out").arg(file));
        // No replacing: a file made meanwhile under the name stays as it is.
        if (!QFile::rename(making, file))
            return fail(QFileInfo::exists(file) ? QStringLiteral("the file %1 exists already").arg(file)
                                                : QStringLiteral("the book could not be named %1").arg(file));
        // The main file already bears its own name; this clears journal files that may remain
        // under the making name.
        RemoveBookFiles(making);
        // Opened without leave to create. If this fails, the finished book stays in place, and the
        // caller gets null and the reason.
        conn = TSqliteDataConn::Open(TSqliteDataConn::LocatorOfFile(file), &why);
        if (!conn && error)
            *error = why;
        return conn;
    });
}

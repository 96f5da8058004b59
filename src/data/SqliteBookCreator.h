// Makes new SQLite account books and brings existing ones up to the current
// schema. The schema is a series of files ":/schema/NN_<subsystem>.sql",
// applied in the order of their numbers; DbValue keeps the number of the last
// one applied (row DbValueRows::SchemaVersion), so a later file is applied to
// old books when they are opened.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>
#include <QUuid>

#include "data/SqliteDataConn.h"

// The identity rows written into a new book.
struct TSqliteBookSeed {
    QUuid TypeIID;        // the product's account-book type
    QUuid BookIID;        // the book's own GUID; a new one when null
    QString BookName;
    QUuid VersionIID;     // the version GUID the product compares with its own
    QString VersionText;
};

class TSqliteBookCreator {
public:
    // Resource paths of the schema files, in the order they are applied.
    static QStringList SchemaFiles();
    // The number a schema file name starts with; -1 when it has none.
    static int FileNumber(const QString& fileName);
    // The number of the last schema file in the bundle.
    static int CurrentSchemaVersion();

    // Adds what a product puts into a new book after the seed rows; 0 when
    // done, otherwise `error` tells why.
    using TBookCompletion = std::function<HResult(TSqliteDataConn& conn, QString* error)>;

    // Makes the book file `file` (which must not exist yet) with the whole
    // schema, the seed rows and what `complete` adds, and answers its open
    // connection. The book is made under a temporary name beside `file` and
    // takes its own name only once it is complete, so that `file` is either
    // a whole book or absent, even when the program is killed on the way.
    // One making of a name runs at a time (another is refused while it
    // runs); it first removes the files that killed makings of the name
    // left. On failure nothing is left behind and `error` tells why.
    static Ref<TSqliteDataConn> Create(const QString& file, const TSqliteBookSeed& seed, QString* error = nullptr,
                                       const TBookCompletion& complete = {});

    // Opens an existing book. A file that is empty, is no data base, has no
    // settings table, or was brought to a schema newer than this program's is
    // refused with `error` and left exactly as it was.
    static Ref<TSqliteDataConn> OpenBook(const QString& file, QString* error = nullptr);

    // The statements that write the identity rows of `seed` (type, book with
    // `bookIID`, version) into a book's settings table.
    static QString SeedSql(ISqlDataConn& conn, const TSqliteBookSeed& seed, const QUuid& bookIID);

    // Applies, each in its own transaction, the schema files whose numbers
    // are above the book's schema version. 0 when the book is current;
    // E_FAIL for a book whose schema is newer than this program's.
    static HResult Upgrade(TSqliteDataConn& conn, QString* error = nullptr);
    // The book's schema version: 0 for a data base without the settings table.
    static int SchemaVersion(ISqlDataConn& conn);

    // The tables, views and triggers that the schema files up to `version`
    // make, as "table <name>", "view <name>", "trigger <name>" (learnt once
    // per version from a data base in memory that gets those files).
    static QStringList SchemaObjects(int version);
    // Those of the book's schema version that the book lacks, in the same
    // form; empty for a whole book. A damaged book opens without complaint
    // otherwise, and its first list fails.
    static QStringList MissingObjects(ISqlDataConn& conn);
    // The missing objects as the user reads them: "表 Audit、视图 R_Stock"
    // (at most `shown` of them, then how many more).
    static QString MissingObjectsText(const QStringList& missing, int shown = 8);
};

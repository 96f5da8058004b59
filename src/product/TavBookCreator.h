// Makes a new account book of the product that can be logged into at once:
// the framework's book with the product's identity rows, the own company and
// the built-in administrator holding every right. An SQLite book is made as
// a new file; a SQL Server book in a data base that the T-SQL schema script
// was applied to.
#pragma once

#include "data/SqliteDataConn.h"

class TTavBookCreator {
public:
    // The book's name defaults to the file's base name. On failure nothing is
    // left behind and `error` tells why.
    static Ref<TSqliteDataConn> Create(const QString& file, const QString& adminPassword, const QString& name = QString(),
                                       QString* error = nullptr);
    // Writes the rows of a new book into a data base whose tables exist and
    // hold no book yet, all in one batch. Refused for a data base without the
    // settings table or with a book in it already.
    static HResult Seed(ISqlDataConn& conn, const QString& adminPassword, const QString& name, QString* error = nullptr);

private:
    // The own company and the administrator of a book named `name`.
    static QString ProductRowsSql(ISqlDataConn& conn, const QString& adminPassword, const QString& name);
};

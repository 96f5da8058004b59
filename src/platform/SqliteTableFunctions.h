// The table functions of the server (T-SQL inline table functions, called
// as "From Fn_X(a,b) Fn_X") on SQLite books: each is an eponymous virtual
// table registered on the connection with the other functions, its
// arguments hidden columns that the call fills, its rows the answer of an
// SQLite statement over the book with the arguments bound as ?1, ?2 …,
// read when the call is made.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

struct TSqliteTableFunction {
    QString Name;
    // The names of the arguments (hidden columns), in call order.
    QStringList Parameters;
    // The columns of the answer, in order.
    QStringList Columns;
    // The SQLite statement that answers the rows.
    QString Body;
};

class SqliteTableFunctions {
public:
    // The table functions of the program's books.
    static const QList<TSqliteTableFunction>& All();
    // Registers every function on the connection; false when one cannot be.
    static bool Install(sqlite3* db);
};

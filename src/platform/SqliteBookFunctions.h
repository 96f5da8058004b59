// The table functions of an SQLite book: "Fn_<Name>(a, b)" in a FROM clause,
// as SQL Server books have them, served by eponymous virtual tables. A book
// keeps each function's arguments and body in its table TableFunction
// (Name, Arguments, Body): Arguments the comma-separated names of the
// arguments, Body one SELECT that reads them as ?1, ?2, ... The columns of
// the function are the columns of its body.
//
// A call needs every argument ("Fn_X(2024)"); the rows are read once per call
// into memory, on the same connection, when the statement that calls the
// function reaches it.
//
// The program's own functions (RegisterProgramFunctions: the host's mortgage
// plan) are served the same way, their bodies kept in the program; every
// connection has them, before the book's are loaded.
#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

class SqliteBookFunctions {
public:
    // Registers (or renews) every function of the book's table; false with
    // the engine's error when the table is there and cannot be read. A book
    // without the table has no functions. A function whose body changed
    // reads its new body from its next call on; its columns stay those of
    // its first call on this connection.
    static bool Load(sqlite3* db, QString* error = nullptr);
    // Registers one function.
    static bool Register(sqlite3* db, const QString& name, const QStringList& arguments, const QString& body);
    // Registers the program's own functions; false when one cannot be.
    static bool RegisterProgramFunctions(sqlite3* db);
};

// The T-SQL texts the tests build for SQL Server books. Every text handed to
// KeepTsql (RecordingConn hands it what it is sent in the SQL Server dialect)
// is checked for text literals without the Unicode N prefix, which a server
// whose collation is not Chinese would store as '?'.
//
// The T-SQL test mode: with TAV_TSQL_DIR naming a folder, each text is also
// written there as a file of its own (<suite>.<test>-<n>.sql), for
// scripts/tsql-check.sh to run Microsoft's T-SQL parser on them.
#pragma once

#include <QString>
#include <QStringList>

struct TTsqlLiteral {
    QString text;       // the value, quotes undoubled
    bool unicode = false;  // written N'...'
};

// The quoted literals of a T-SQL text, outside comments and [names].
QList<TTsqlLiteral> TsqlLiterals(const QString& sql);
// The literals of a T-SQL text that should be N'...' and are not: every
// text literal except the ASCII forms of GUIDs and date-times.
QStringList BareTsqlTextLiterals(const QString& sql);
// Checks the text (a test failure names each bare literal) and, in the
// T-SQL test mode, writes it to its file.
void KeepTsql(const QString& sql);
// The value of one text literal of the SQL Server dialect: N'...' or the
// joined form (N'a'+NCHAR(0)+N'b'); false for anything else.
bool DecodeTsqlTextLiteral(const QString& literal, QString& value);

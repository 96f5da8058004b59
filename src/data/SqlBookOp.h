// The account book's numbering services and the statements of its document
// log rows (a document's creation, recheck and invalidation). The book
// classes call these with their connection, business date and logged-in user.
#pragma once

#include <functional>

#include <QDate>
#include <QString>
#include <QUuid>

#include "data/DataConn.h"

class TSqlBookOp {
public:
    // The next document number of the day: "<prefix><y>-<m>-<d>-<n>" (no zero
    // padding), n one more than the largest number of that day already in
    // the table's SN column, whatever the status of its row; so numbers are
    // never given twice, even after deletions. E_FAIL when the table cannot
    // be read.
    static HResult NewSerialByDate(ISqlDataConn& conn, const QString& prefix, const QString& table, const QDate& opNow,
                                   QString& serial);
    // The base of a day's numbers: "<prefix><y>-<m>-<d>".
    static QString SerialDateBase(const QString& prefix, const QDate& day);
    // The statement reading the numbers of a day.
    static QString SerialsOfDaySql(ISqlDataConn& conn, const QString& base, const QString& table);

    // The next running code "<prefix><n>", n with at least five digits, one
    // more than the largest code with that prefix in the column. E_FAIL when
    // the table cannot be read.
    static HResult NewSerialByCount(ISqlDataConn& conn, const QString& prefix, const QString& table, QString& serial,
                                    const QString& column = QStringLiteral("SN"));

    // The number of a new document: "<yyyy>-<mm>-<dd>-<n>" (month and day
    // with two digits), n one more than the largest number of that day in
    // the table's SN column, whatever the status of its row. E_FAIL when the
    // table cannot be read.
    static HResult NewDocumentSerial(ISqlDataConn& conn, const QString& table, const QDate& day, QString& serial);
    // The base of a day's document numbers: "<yyyy>-<mm>-<dd>".
    static QString DocumentSerialBase(const QDate& day);

    // Stores a new row under a number drawn in the same write transaction, so
    // that two programs storing at once never give one number twice (a
    // number drawn earlier and stored later can be taken in between).
    // `statementsOf` gives the batch that stores the row under the number it
    // is handed; `serial` receives the number stored. The numbers are those
    // of NewSerialByDate and NewSerialByCount. It is a step of its caller's
    // checked write (the write gate, data/WriteGate.h), which it joins.
    using TStatementsOfSerial = std::function<QString(const QString& serial)>;
    static HResult StoreWithNewSerialByDate(ISqlDataConn& conn, const QString& prefix, const QString& table,
                                            const QDate& opNow, const TStatementsOfSerial& statementsOf,
                                            QString& serial);
    static HResult StoreWithNewSerialByCount(ISqlDataConn& conn, const QString& prefix, const QString& table,
                                             const TStatementsOfSerial& statementsOf, QString& serial,
                                             const QString& column = QStringLiteral("SN"));
    // The same with the number of NewDocumentSerial.
    static HResult StoreWithNewDocumentSerial(ISqlDataConn& conn, const QString& table, const QDate& day,
                                              const TStatementsOfSerial& statementsOf, QString& serial);

    // Insert statements of the log rows; the caller puts them into its batch.
    static QString NewLogSql(ISqlDataConn& conn, const QUuid& documentIID, const QString& userName, const QUuid& userIID);
    static QString RecheckLogSql(ISqlDataConn& conn, const QUuid& documentIID, const QString& userName,
                                 const QUuid& userIID);
    // The reason is not stored (the table has no column for it).
    static QString InValidLogSql(ISqlDataConn& conn, const QUuid& documentIID, const QString& userName,
                                 const QUuid& userIID);

    // The largest number that follows `head` in the first column of the rows
    // of `sql` (texts whose rest is not all digits are passed over; 0 when
    // none). E_FAIL when the statement fails.
    static HResult LargestSuffix(ISqlDataConn& conn, const QString& sql, const QString& head, qint64& largest);

private:
    static QString LogSql(ISqlDataConn& conn, const QString& table, const QUuid& documentIID, const QString& userName,
                          const QUuid& userIID);
    // The next number "<base>-<n>" of the numbers in `table` that begin with the base.
    static HResult NextSerialOfDay(ISqlDataConn& conn, const QString& base, const QString& table, QString& serial);
    // Draws with `draw` and runs the statements of the number drawn, both in
    // one write transaction.
    static HResult StoreWithSerial(ISqlDataConn& conn, const std::function<HResult(QString&)>& draw,
                                   const TStatementsOfSerial& statementsOf, QString& serial);
};

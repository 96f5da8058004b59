/*
 * Works out the next number of a table by reading the numbers already stored under a head, taking
 * the largest tail and adding one. The day forms and the running code differ in the head and in
 * the padding, and both come to LargestSuffix. The StoreWith functions draw the number and run the
 * caller's batch inside one write transaction, all through StoreWithSerial. The log functions only
 * compose insert text and run nothing.
 */
#include "data/SqlBookOp.h"

// With prefix "A" and 5 March 2024 this gives "A2024-3-5". DocumentSerialBase pads the same day to
// "2024-03-05", so on such days the two forms count separately even in one table.
QString TSqlBookOp::SerialDateBase(const QString& prefix, const QDate& day)
{
    return prefix + QString::number(day.year()) + QLatin1Char('-') + QString::number(day.month()) + QLatin1Char('-')
        + QString::number(day.day());
}

QString TSqlBookOp::SerialsOfDaySql(ISqlDataConn& conn, const QString& base, const QString& table)
{
    // The separator after the day keeps day 1 from matching days 10 to 19.
    return QStringLiteral("select SN From ") + table + QStringLiteral(" Where SN like ")
        + conn.LikeToSql(LikeEscape(base + QLatin1Char('-')) + QLatin1Char('%')) + QLatin1Char(';');
}

// The largest is found here and not by the statement, because the column is text: as text
// "2024-3-5-9" sorts after "2024-3-5-10".
HResult TSqlBookOp::LargestSuffix(ISqlDataConn& conn, const QString& sql, const QString& head, qint64& largest)
{
    largest = 0;
    QStringList texts;
    if (conn.ReadIntoList(sql, texts) != S_OK)
        return E_FAIL;
    for (const QString& t : texts) {
        // A LIKE may match without regard to case, depending on the data base, so the head is
        // compared the same way: for head "ab-" the stored "AB-7" counts as 7.
        if (!t.startsWith(head, Qt::CaseInsensitive))
            continue;
        const QString tail = t.mid(head.size());
        // Eighteen digits fit in a qint64 whatever they are; a longer tail could overflow, and
        // toLongLong would then answer 0.
        if (tail.isEmpty() || tail.size() > 18)
            continue;
        bool digits = true;
        for (QChar c : tail)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (digits)
            largest = std::max(largest, tail.toLongLong());
    }
    return S_OK;
}

// Stored tails 1, 2 and 10 give 11, so gaps are not filled; a day without numbers starts at 1.
// Nothing is reserved by the draw, and on failure `serial` keeps its old value.
HResult TSqlBookOp::NextSerialOfDay(ISqlDataConn& conn, const QString& base, const QString& table, QString& serial)
{
    qint64 largest = 0;
    if (LargestSuffix(conn, SerialsOfDaySql(conn, base, table), base + QLatin1Char('-'), largest) != S_OK)
        return E_FAIL;
    serial = base + QLatin1Char('-') + QString::number(largest + 1);
    return S_OK;
}

HResult TSqlBookOp::NewSerialByDate(ISqlDataConn& conn, const QString& prefix, const QString& table,
                                    const QDate& opNow, QString& serial)
{
    return NextSerialOfDay(conn, SerialDateBase(prefix, opNow), table, serial);
}

QString TSqlBookOp::DocumentSerialBase(const QDate& day)
{
    return QStringLiteral("%1-%2-%3")
        .arg(day.year())
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

HResult TSqlBookOp::NewDocumentSerial(ISqlDataConn& conn, const QString& table, const QDate& day, QString& serial)
{
    // An invalid QDate has year, month and day 0 and would otherwise start a series under
    // "0-00-00".
    if (!day.isValid() || table.isEmpty())
        return E_FAIL;
    return NextSerialOfDay(conn, DocumentSerialBase(day), table, serial);
}

// No separator stands between prefix and number, so one prefix must not be another one plus
// digits: the code "K100001" of prefix "K1" counts as 100001 for prefix "K".
HResult TSqlBookOp::NewSerialByCount(ISqlDataConn& conn, const QString& prefix, const QString& table, QString& serial,
                                     const QString& column)
{
    const QString sql = QStringLiteral("select ") + column + QStringLiteral(" From ") + table + QStringLiteral(" Where ")
        + column + QStringLiteral(" like ") + conn.LikeToSql(LikeEscape(prefix) + QLatin1Char('%')) + QLatin1Char(';');
    qint64 largest = 0;
    if (LargestSuffix(conn, sql, prefix, largest) != S_OK)
        return E_FAIL;
    // Five is the least width, not a limit: 42 becomes "00042" and 100000 stays whole. The prefix
    // is joined outside arg(), so that a "%1" in it is left alone.
    serial = prefix + QStringLiteral("%1").arg(largest + 1, 5, 10, QLatin1Char('0'));
    return S_OK;
}

HResult TSqlBookOp::StoreWithSerial(ISqlDataConn& conn, const std::function<HResult(QString&)>& draw,
                                    const TStatementsOfSerial& statementsOf, QString& serial)
{
    // Calling an empty std::function throws, so it is refused before a transaction is opened.
    if (!statementsOf)
        return E_FAIL;
    QString drawn;
    const HResult result = conn.RunWriteTransaction([&]() -> HResult {
        // The draw has to stay inside the transaction, together with the insert; drawn before it,
        // the number could be stored by another program first.
        if (draw(drawn) != S_OK)
            return E_FAIL;
        return conn.ExecuteBatch(statementsOf(drawn));
    });
    // The caller sees the number only once the transaction has succeeded; after a failure `serial`
    // is as it was.
    if (result == S_OK)
        serial = drawn;
    return result;
}

HResult TSqlBookOp::StoreWithNewSerialByDate(ISqlDataConn& conn, const QString& prefix, const QString& table,
                                             const QDate& opNow, const TStatementsOfSerial& statementsOf,
                                             QString& serial)
{
    return StoreWithSerial(
        conn, [&](QString& drawn) { return NewSerialByDate(conn, prefix, table, opNow, drawn); }, statementsOf, serial);
}

HResult TSqlBookOp::StoreWithNewSerialByCount(ISqlDataConn& conn, const QString& prefix, const QString& table,
                                              const TStatementsOfSerial& statementsOf, QString& serial,
                                              const QString& column)
{
    return StoreWithSerial(
        conn, [&](QString& drawn) { return NewSerialByCount(conn, prefix, table, drawn, column); }, statementsOf,
        serial);
}

HResult TSqlBookOp::StoreWithNewDocumentSerial(ISqlDataConn& conn, const QString& table, const QDate& day,
                                               const TStatementsOfSerial& statementsOf, QString& serial)
{
    return StoreWithSerial(
        conn, [&](QString& drawn) { return NewDocumentSerial(conn, table, day, drawn); }, statementsOf, serial);
}

// The log tables share these three columns. Any other column is left to the table's own default,
// since the statement does not name it.
QString TSqlBookOp::LogSql(ISqlDataConn& conn, const QString& table, const QUuid& documentIID, const QString& userName,
                           const QUuid& userIID)
{
    return conn.InsertSql(table, {QStringLiteral("VIID"), QStringLiteral("UserName"), QStringLiteral("UserIID")},
                          {conn.GuidToSql(documentIID), conn.QuotedStr(userName), conn.GuidToSql(userIID)});
}

QString TSqlBookOp::NewLogSql(ISqlDataConn& conn, const QUuid& documentIID, const QString& userName,
                              const QUuid& userIID)
{
    return LogSql(conn, QStringLiteral("LNewlog"), documentIID, userName, userIID);
}

QString TSqlBookOp::RecheckLogSql(ISqlDataConn& conn, const QUuid& documentIID, const QString& userName,
                                  const QUuid& userIID)
{
    return LogSql(conn, QStringLiteral("LRecheckLog"), documentIID, userName, userIID);
}

QString TSqlBookOp::InValidLogSql(ISqlDataConn& conn, const QUuid& documentIID, const QString& userName,
                                  const QUuid& userIID)
{
    return LogSql(conn, QStringLiteral("LInValidLog"), documentIID, userName, userIID);
}

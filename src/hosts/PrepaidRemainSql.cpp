/*
 * Builds the statements that lower a prepayment's remainder when a payment is split off and raise
 * it again when the amount is given back. Each is written in three dialects, and Pick chooses by
 * the kind of the connection. Nothing is run here: the caller executes the text, and for the
 * decrement has to look at the number of changed rows.
 */
#include "hosts/PrepaidRemainSql.h"

#include "data/DataConn.h"
#include "data/StatusWhere.h"
#include "hosts/HostsLog.h"

// For an unknown kind the text is left empty, a warning is logged and false is returned, so a
// caller must not run the text without checking the answer.
bool TPrepaidRemainSql::Pick(int dbKind, const QString& accessText, const QString& sqlServerText,
                             const QString& sqliteText, QString& text)
{
    switch (dbKind) {
    case kDbKindAccess: text = accessText; break;
    case kDbKindSqlServer: text = sqlServerText; break;
    case kDbKindSqlite: text = sqliteText; break;
    default: text.clear(); break;
    }
    if (text.isEmpty())
        qCWarning(lcHosts()) << "no statement for the data base of kind" << dbKind;
    return !text.isEmpty();
}

// The condition and the subtraction sit in one statement, so two programs cannot both spend the
// same remainder. An amount equal to the remainder passes: 600 from 600 leaves 0. SQLite has no
// decimal type, hence the rounding to four places there; 0.3-0.1 would otherwise be kept as
// 0.19999999999999998.
bool TPrepaidRemainSql::DecrementSql(ISqlDataConn& conn, const QUuid& prepaid, Currency amount, const QString& note,
                                     QString& sql)
{
    const QString id = conn.GuidToSql(prepaid);
    const QString money = conn.CurrencyToSql(amount);
    // The note is quoted for SQL here and then put in by a single arg call with the other values,
    // so a percent sign and digit inside it are not taken for a placeholder.
    const QString text = conn.QuotedStr(note);
    const QString valid = StatusWhere::PostedOrRechecked();
    // Only a live prepayment is split: one another program voided meanwhile
    // keeps what is left.
    return Pick(conn.GetDbKind(),
                QStringLiteral("update V_Prepaid set RemainAmount=RemainAmount-%2,Comments=Comments+%3,ModifiedTime=now()  "
                               "where IID=%1 and %4 and RemainAmount>=%2;")
                    .arg(id, money, text, valid),
                QStringLiteral("update V_Prepaid set RemainAmount=RemainAmount-%2,"
                               "Comments=ISNULL(CAST(Comments as nvarchar(max)),N'')+%3,ModifiedTime=getdate()  where IID=%1 "
                               "and %4 and RemainAmount>=%2;")
                    .arg(id, money, text, valid),
                QStringLiteral("update V_Prepaid set RemainAmount=round(RemainAmount-%2,4),Comments=ifnull(Comments,'')||%3,"
                               "ModifiedTime=getdate()  where IID=%1 and %4 and round(RemainAmount,4)>=%2;")
                    .arg(id, money, text, valid),
                sql);
}

// The row is found by its id alone, with no test of status or amount. Running the statement twice
// adds the amount twice, so it belongs to exactly one voided payment.
bool TPrepaidRemainSql::GiveBackSql(ISqlDataConn& conn, const QUuid& prepaid, Currency amount, const QString& note,
                                    QString& sql)
{
    return GiveBackSqlOf(conn, conn.GuidToSql(prepaid), conn.CurrencyToSql(amount), note, sql);
}

// The id and the amount go into the text as they come, so they must already be valid SQL; only the
// note is quoted here.
bool TPrepaidRemainSql::GiveBackSqlOf(ISqlDataConn& conn, const QString& prepaid, const QString& amount,
                                      const QString& note, QString& sql)
{
    const QString text = conn.QuotedStr(note);
    return Pick(conn.GetDbKind(),
                QStringLiteral("update  V_Prepaid set RemainAmount=RemainAmount+%2,Comments=[Comments]+%3,ModifiedTime=now()  "
                               "Where IID=%1;")
                    .arg(prepaid, amount, text),
                QStringLiteral("update  V_Prepaid set RemainAmount=RemainAmount+%2,"
                               "Comments=ISNULL(CAST([Comments] as nvarchar(max)),N'')+%3,ModifiedTime=getdate()  Where IID=%1;")
                    .arg(prepaid, amount, text),
                QStringLiteral("update  V_Prepaid set RemainAmount=round(RemainAmount+%2,4),Comments=ifnull(Comments,'')||%3,"
                               "ModifiedTime=getdate()  Where IID=%1;")
                    .arg(prepaid, amount, text),
                sql);
}

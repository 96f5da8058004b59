/*
 * Finds the quoted literals of a T-SQL text in one pass from left to right and uses them to check
 * and keep the texts the tests build. The pass jumps over comments and quoted names, so an
 * apostrophe inside them opens no literal. The bare-literal check filters what it finds, and
 * keeping a text runs that check before writing a file. Decoding a single literal shares the rule
 * for where a literal ends.
 */
#include "support/TsqlCapture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

bool TsqlNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#');
}

// The index just past the literal that opens at `open`, its value in `value`.
qsizetype TsqlLiteralEnd(const QString& sql, qsizetype open, QString& value)
{
    value.clear();
    for (qsizetype i = open + 1; i < sql.size(); ++i) {
        if (sql[i] != QLatin1Char('\'')) {
            value += sql[i];
            continue;
        }
        // A doubled quote stands for one quote in the value, so 'a''b' gives a'b; stepping over
        // the second keeps it from closing the literal.
        if (i + 1 < sql.size() && sql[i + 1] == QLatin1Char('\'')) {
            value += QLatin1Char('\'');
            ++i;
            continue;
        }
        return i + 1;
    }
    return sql.size();
}

// The count runs over the whole process, so several texts kept by one test get separate files.
int TsqlFileNumber()
{
    static int number = 0;
    return ++number;
}

} // namespace

QList<TTsqlLiteral> TsqlLiterals(const QString& sql)
{
    QList<TTsqlLiteral> out;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const qsizetype end = sql.indexOf(c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"'), i + 1);
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char('\'')) {
            TTsqlLiteral literal;
            literal.unicode = i > 0 && (sql[i - 1] == QLatin1Char('N') || sql[i - 1] == QLatin1Char('n'))
                && !(i > 1 && TsqlNameChar(sql[i - 2]));
            i = TsqlLiteralEnd(sql, i, literal.text);
            out.append(literal);
        } else {
            ++i;
        }
    }
    return out;
}

QStringList BareTsqlTextLiterals(const QString& sql)
{
    // The time needs its seconds: 2024-01-31 08:30:00 is exempt, 2024-01-31 08:30 is reported.
    static const QRegularExpression typedValue(QStringLiteral(
        "^(\\{?[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}?"
        "|\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2}(\\.\\d{1,3})?)?)$"));
    QStringList bare;
    for (const TTsqlLiteral& literal : TsqlLiterals(sql))
        if (!literal.unicode && !typedValue.match(literal.text).hasMatch())
            bare << literal.text;
    return bare;
}

void KeepTsql(const QString& sql)
{
    // Checked before the folder is looked at, so it also happens when no files are wanted; the
    // failure is non-fatal, and the text is still written.
    const QStringList bare = BareTsqlTextLiterals(sql);
    if (!bare.isEmpty())
        ADD_FAILURE() << "text literals without N in the T-SQL text: '" << bare.join(QStringLiteral("', '")).toStdString()
                      << "'\n" << sql.toStdString();
    const QString folder = qEnvironmentVariable("TAV_TSQL_DIR");
    if (folder.isEmpty() || sql.trimmed().isEmpty())
        return;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name = test ? QStringLiteral("%1.%2").arg(QString::fromUtf8(test->test_suite_name()),
                                                           QString::fromUtf8(test->name()))
                              : QStringLiteral("outside-a-test");
    QDir().mkpath(folder);
    QString safe = name;
    // The slashes of parameterized test names would otherwise act as folders, and a % could be
    // taken for a place marker by the second arg() below.
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.]")), QStringLiteral("_"));
    QFile file(QDir(folder).filePath(QStringLiteral("%1-%2.sql").arg(safe).arg(TsqlFileNumber(), 4, 10, QLatin1Char('0'))));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(sql.toUtf8());
    else
        ADD_FAILURE() << "cannot write " << file.fileName().toStdString();
}

// Strips the parentheses, then takes pieces off the front: (N'a'+NCHAR(0)+N'b') gives a, a zero
// character and b. On false, `value` may hold the pieces read so far.
bool DecodeTsqlTextLiteral(const QString& literal, QString& value)
{
    QString rest = literal.trimmed();
    const bool joined = rest.startsWith(QLatin1Char('(')) && rest.endsWith(QLatin1Char(')'));
    if (joined)
        rest = rest.mid(1, rest.size() - 2);
    value.clear();
    bool first = true;
    while (!rest.isEmpty()) {
        if (!first) {
            // Only the parenthesised form may have further pieces, and each needs its + with no
            // space before it.
            if (!joined || !rest.startsWith(QLatin1Char('+')))
                return false;
            rest = rest.mid(1);
        }
        first = false;
        if (rest.startsWith(QLatin1String("NCHAR(0)"))) {
            value += QChar(0);
            rest = rest.mid(8);
            continue;
        }
        if (!rest.startsWith(QLatin1String("N'")))
            return false;
        QString piece;
        const qsizetype end = TsqlLiteralEnd(rest, 1, piece);
        if (end > rest.size() || rest[end - 1] != QLatin1Char('\''))
            return false;
        value += piece;
        rest = rest.mid(end);
    }
    // Still true when no piece was read, so blank input or () is refused.
    return !first;
}

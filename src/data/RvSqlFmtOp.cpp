/*
 * Puts together the select, count and filter statements of the lists as text, and rewrites
 * finished selects. JoinWhere turns a list of conditions into one filter, and the overloads that
 * take a list pass through it. Unordered cuts the closing order off a select; Reordered relies on
 * it to put new sort terms in front of the old ones, and TotalsSql to wrap the select as a
 * subquery. Nothing is executed or escaped here, so fields, sources and conditions must arrive as
 * finished SQL.
 */
#include "data/RvSqlFmtOp.h"

#include "data/StatusWhere.h"

#include <QRegularExpression>

namespace {

// Trims blanks and control characters at both ends.
QString TrimControls(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    // Stopping at begin keeps text made only of blanks from running past the start; it gives an
    // empty string.
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

QString TRvSqlFmtOp::JoinWhere(const QStringList& conditions)
{
    QString result;
    for (const QString& c : conditions) {
        const QString trimmed = TrimControls(c);
        // Blank conditions drop out, as does anything of a single character: "A=1 or B=2", " " and
        // "C=3" give "(A=1 or B=2) and (C=3)". When nothing is left the result is empty.
        if (trimmed.size() <= 1)
            continue;
        const QString wrapped = QLatin1Char('(') + trimmed + QLatin1Char(')');
        result = result.isEmpty() ? wrapped : result + QStringLiteral(" and ") + wrapped;
    }
    return result;
}

QString TRvSqlFmtOp::DraftFilter(const QString& column)
{
    return QStringLiteral("%1 in (%2)").arg(column).arg(VoucherStatus::Draft);
}

QString TRvSqlFmtOp::ValidFilter(const QString& column)
{
    return StatusWhere::Valid(column);
}

QString TRvSqlFmtOp::CountSql(const QString& source)
{
    return QStringLiteral("select Count(1)  From ") + source + QLatin1Char(';');
}

QString TRvSqlFmtOp::CountWhereSql(const QString& source, const QString& where)
{
    // The keyword is written whatever the text holds, so where must not be empty.
    return QStringLiteral("select Count(1)  From ") + source + QStringLiteral(" Where ") + where + QLatin1Char(';');
}

QString TRvSqlFmtOp::CountWhereSql(const QString& source, const QStringList& conditions)
{
    return CountWhereSql(source, JoinWhere(conditions));
}

QString TRvSqlFmtOp::SelectOrderSql(const QString& fields, const QString& source, const QString& orderBy)
{
    return QStringLiteral("select ") + fields + QStringLiteral("  From ") + source + QStringLiteral("  order by ")
        + orderBy + QLatin1Char(';');
}

QString TRvSqlFmtOp::SelectWhereOrderSql(const QString& fields, const QString& source, const QString& where,
                                         const QString& orderBy)
{
    return QStringLiteral("select ") + fields + QStringLiteral("  From ") + source + QStringLiteral(" Where ") + where
        + QStringLiteral(" order by ") + orderBy + QLatin1Char(';');
}

QString TRvSqlFmtOp::SelectWhereOrderSql(const QString& fields, const QString& source, const QStringList& conditions,
                                         const QString& orderBy)
{
    return SelectWhereOrderSql(fields, source, JoinWhere(conditions), orderBy);
}

QString TRvSqlFmtOp::SelectWhereGroupSql(const QString& fields, const QString& source, const QString& where,
                                         const QString& groupBy, const QString& orderBy)
{
    return QStringLiteral("select ") + fields + QStringLiteral("  From ") + source + QStringLiteral(" Where ") + where
        + QStringLiteral(" group by ") + groupBy + QStringLiteral(" order by ") + orderBy + QLatin1Char(';');
}

QString TRvSqlFmtOp::SelectByDateSql(const QString& fields, const QString& source, const QString& where)
{
    // Newest document date first; documents of the same date follow by the time they were
    // established, latest first.
    return QStringLiteral("select ") + fields + QStringLiteral("  From ") + source + QStringLiteral(" Where ") + where
        + QStringLiteral(" order by VrDate desc ,EstablishTime desc;");
}

QString TRvSqlFmtOp::SelectByDateSql(const QString& fields, const QString& source, const QStringList& conditions)
{
    return SelectByDateSql(fields, source, JoinWhere(conditions));
}

QString TRvSqlFmtOp::Unordered(const QString& select)
{
    // Closing semicolons go first, also several with blanks between them, because the result may
    // be placed inside parentheses.
    QString text = TrimControls(select);
    while (text.endsWith(QLatin1Char(';')))
        text = TrimControls(text.chopped(1));
    // The last " order by " at the top level of the statement.
    qsizetype orderAt = -1;
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside a quoted text or name nothing counts but its closing mark. A doubled quote, as in
        // 'it''s', closes and at once reopens, so the state stays right.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        // A bracketed name such as [order by] is skipped like a quoted one, with "]" as its
        // closing mark.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('['))
            quote = c == QLatin1Char('[') ? QLatin1Char(']') : c;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && c.isSpace()
                 && QStringView(text).mid(i + 1).startsWith(QLatin1String("order"), Qt::CaseInsensitive)) {
            const qsizetype by = i + 6;
            qsizetype j = by;
            while (j < text.size() && text[j].isSpace())
                ++j;
            // Blanks are required between the two words and after "by", so a name that merely
            // begins with these letters does not match. A later match overwrites an earlier one.
            if (j > by && QStringView(text).mid(j).startsWith(QLatin1String("by"), Qt::CaseInsensitive)
                && j + 2 < text.size() && text[j + 2].isSpace())
                orderAt = i;
        }
    }
    if (orderAt < 0)
        return text;
    // An order that picks the rows (a LIMIT after it, a TOP before) stays.
    const QStringView tail = QStringView(text).mid(orderAt);
    // With LIMIT, OFFSET or TOP the order decides which rows are read, so removing it would change
    // the rows and not just their sequence. The text then comes back whole, without its semicolon.
    if (tail.contains(QLatin1String(" limit "), Qt::CaseInsensitive) || tail.contains(QLatin1String(" offset "), Qt::CaseInsensitive)
        || QRegularExpression(QStringLiteral("^\\s*select\\s+(distinct\\s+)?top\\b"), QRegularExpression::CaseInsensitiveOption)
               .match(text)
               .hasMatch())
        return text;
    return TrimControls(text.left(orderAt));
}

QString TRvSqlFmtOp::Reordered(const QString& select, const QStringList& first)
{
    // Trimmed exactly as Unordered does it, because the two lengths are compared below and the
    // rest is cut off at that position.
    QString text = TrimControls(select);
    while (text.endsWith(QLatin1Char(';')))
        text = TrimControls(text.chopped(1));
    const QString unordered = Unordered(text);
    QString own;
    // Unordered returns the beginning of the text, so a shorter result means an order was removed,
    // and what follows is that order.
    if (unordered.size() < text.size()) {
        own = TrimControls(text.mid(unordered.size()));
        static const QRegularExpression orderBy(QStringLiteral("^order\\s+by\\s+"), QRegularExpression::CaseInsensitiveOption);
        own.remove(orderBy);
    } else if (text.contains(QRegularExpression(QStringLiteral("\\sorder\\s+by\\s"), QRegularExpression::CaseInsensitiveOption))) {
        return QString();  // an order that picks the rows stays as it is
    }
    // New terms lead and the select's own order settles ties: "select A From T order by B;" with
    // "C desc" gives "select A From T order by C desc, B, IID;". IID comes last to fix the
    // sequence of rows equal in all the rest, so the select must be able to sort by it.
    QStringList terms = first;
    if (!own.isEmpty())
        terms << own;
    terms << QStringLiteral("IID");
    return unordered + QStringLiteral(" order by ") + terms.join(QStringLiteral(", ")) + QLatin1Char(';');
}

QString TRvSqlFmtOp::TotalsSql(const QString& select, const QString& sum)
{
    // Both values go in through one arg call, so a percent sign in the sum, as in a LIKE pattern,
    // is not taken for a place marker. The subquery is named T because some data bases demand a
    // name for it.
    return QStringLiteral("select Count(1), %1 From (%2) T;").arg(sum, Unordered(select));
}

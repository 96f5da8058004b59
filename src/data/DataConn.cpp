/*
 * Finds result columns by name, and escapes and length-checks the words that go into LIKE
 * patterns.
 */
#include "data/DataConn.h"

int ISqlFields::IndexOf(const QString& name) const
{
    for (int i = 0, n = Count(); i < n; ++i)
        if (Name(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString LikeEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (QChar c : text) {
        // SQL Server also reads '[' as the start of a character set; a_b[1] becomes a\_b\[1].
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

bool IsSearchWordTooLong(const QString& word)
{
    // Counts UTF-16 units; exactly 16000 still passes.
    return word.size() > kMaxSearchWordLength;
}

QString SearchWordTooLongText()
{
    return QStringLiteral("搜索文字不能超过%1个字符,请缩短后再搜索").arg(kMaxSearchWordLength);
}

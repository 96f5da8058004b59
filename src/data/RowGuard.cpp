#include "data/RowGuard.h"

// Both readers run once per save on a text of a hundred or two characters:
// one pass over its characters, no copies.
namespace {

bool IsGuardWordChar(char16_t c)
{
    if (c < 128)
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    return QChar(c).isLetterOrNumber();
}

bool IsGuardBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsGuardWord(QStringView word, QLatin1String name)
{
    return word.size() == name.size() && word.compare(name, Qt::CaseInsensitive) == 0;
}

// Walks the top level of a statement text: calls `word` with each word
// outside quotes and brackets at bracket depth 0 (and its place); false when
// the text holds a comment, a ';', an unclosed quote or unbalanced brackets,
// or when `word` answers false.
template <class TWord>
bool WalkGuardTopLevel(QStringView text, const TWord& word)
{
    int depth = 0;
    const qsizetype n = text.size();
    const char16_t* s = reinterpret_cast<const char16_t*>(text.data());
    for (qsizetype i = 0; i < n;) {
        const char16_t c = s[i];
        if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
            const char16_t close = c == u'[' ? u']' : c;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    return false;
                if (s[j] == close) {
                    // A doubled quote is one quote inside the literal.
                    if (close != u']' && j + 1 < n && s[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            i = j + 1;
        } else if (c == u';' || (c == u'-' && i + 1 < n && s[i + 1] == u'-')
                   || (c == u'/' && i + 1 < n && s[i + 1] == u'*')) {
            return false;
        } else if (c == u'(') {
            ++depth;
            ++i;
        } else if (c == u')') {
            if (--depth < 0)
                return false;
            ++i;
        } else if (IsGuardWordChar(c)) {
            qsizetype j = i;
            while (j < n && IsGuardWordChar(s[j]))
                ++j;
            if (depth == 0 && !word(text.mid(i, j - i), i))
                return false;
            i = j;
        } else {
            ++i;
        }
    }
    return depth == 0;
}

QStringView GuardStatementBody(const QString& statement)
{
    QStringView text = QStringView(statement).trimmed();
    if (text.endsWith(u';'))
        text = text.chopped(1).trimmed();
    return text;
}

} // namespace

QString GuardOwnRowUpdate(const QString& update, const QString& table, const QString& key, const QString& keyLiteral,
                          const QString& guard, QStringView alsoSet)
{
    if (table.isEmpty() || key.isEmpty() || keyLiteral.isEmpty())
        return QString();
    const QStringView text = GuardStatementBody(update);
    int index = 0;
    qsizetype where = -1, afterWhere = -1;
    const bool plain = WalkGuardTopLevel(text, [&](QStringView word, qsizetype at) {
        switch (index++) {
        case 0: return IsGuardWord(word, QLatin1String("update")) && at == 0;
        case 1: return word.compare(table, Qt::CaseInsensitive) == 0 && IsGuardBlank(text[at - 1].unicode());
        case 2: return IsGuardWord(word, QLatin1String("set")) && IsGuardBlank(text[at - 1].unicode());
        default: break;
        }
        if (IsGuardWord(word, QLatin1String("from")) || IsGuardWord(word, QLatin1String("returning"))
            || IsGuardWord(word, QLatin1String("output")))
            return false;
        if (IsGuardWord(word, QLatin1String("where"))) {
            if (afterWhere >= 0)
                return false;
            where = at;
            afterWhere = at + word.size();
        }
        return true;
    });
    if (!plain || index < 4 || afterWhere < 0)
        return QString();
    // The condition is the key and nothing else: "<key> = <keyLiteral>".
    QStringView condition = text.mid(afterWhere).trimmed();
    if (!condition.startsWith(key, Qt::CaseInsensitive))
        return QString();
    condition = condition.mid(key.size()).trimmed();
    if (!condition.startsWith(u'='))
        return QString();
    if (condition.mid(1).trimmed() != keyLiteral)
        return QString();
    QString guarded;
    guarded.reserve(text.size() + alsoSet.size() + guard.size() + 3);
    if (alsoSet.isEmpty()) {
        guarded.append(text);
    } else {
        guarded.append(text.left(where).trimmed()).append(QLatin1Char(',')).append(alsoSet).append(QLatin1Char(' '));
        guarded.append(text.mid(where));
    }
    guarded.append(guard).append(QLatin1Char(';'));
    return guarded;
}

namespace {

// The names of the field list of `text` (a statement body) and the place of
// its FROM, or -1 when the text is no select with a FROM at its top level;
// the names are empty when the list holds anything but plain names.
qsizetype ReadFieldList(QStringView text, QList<QStringView>& names)
{
    names.clear();
    int index = 0;
    qsizetype listStart = -1, listEnd = -1;
    WalkGuardTopLevel(text, [&](QStringView word, qsizetype at) {
        if (index++ == 0) {
            if (!IsGuardWord(word, QLatin1String("select")))
                return false;
            listStart = at + word.size();
            return true;
        }
        if (IsGuardWord(word, QLatin1String("from"))) {
            listEnd = at;
            return false;
        }
        return true;
    });
    if (listStart < 0 || listEnd < 0)
        return -1;
    names.reserve(24);
    const char16_t* list = reinterpret_cast<const char16_t*>(text.data());
    for (qsizetype at = listStart; at <= listEnd;) {
        qsizetype end = at;
        while (end < listEnd && list[end] != u',')
            ++end;
        qsizetype first = at, last = end;
        while (first < last && IsGuardBlank(list[first]))
            ++first;
        while (last > first && IsGuardBlank(list[last - 1]))
            --last;
        bool plain = first < last;
        for (qsizetype i = first; plain && i < last; ++i)
            plain = IsGuardWordChar(list[i]);
        if (!plain) {
            names.clear();
            break;
        }
        names << text.mid(first, last - first);
        at = end + 1;
    }
    return listEnd;
}

} // namespace

QList<QStringView> SelectedNames(const QString& select)
{
    QList<QStringView> names;
    ReadFieldList(GuardStatementBody(select), names);
    return names;
}

unsigned SelectedNamesHeld(const QString& select, std::initializer_list<QStringView> wanted)
{
    // The text up to the last select's FROM and its names, copied. A text
    // that begins with the same characters and has the word FROM where the
    // last one had it reads the same list: the walk over a text never looks
    // past the FROM it stops at.
    struct TLastList {
        QString head;
        QStringList names;
    };
    thread_local TLastList last;
    const QStringView text = GuardStatementBody(select);
    const qsizetype n = last.head.size();
    bool same = n > 0 && text.size() >= n + 4 && text.startsWith(last.head)
                && IsGuardWord(text.mid(n, 4), QLatin1String("from"));
    if (same && text.size() > n + 4)
        same = !IsGuardWordChar(text[n + 4].unicode());
    if (!same) {
        QList<QStringView> names;
        const qsizetype from = ReadFieldList(text, names);
        last.head = from > 0 ? text.left(from).toString() : QString();
        last.names.clear();
        for (const QStringView name : names)
            last.names << name.toString();
        if (from <= 0)
            return 0;
    }
    unsigned held = 0;
    unsigned bit = 1;
    for (const QStringView name : wanted) {
        for (const QString& have : std::as_const(last.names))
            if (have.size() == name.size() && QStringView(have).compare(name, Qt::CaseInsensitive) == 0) {
                held |= bit;
                break;
            }
        bit <<= 1;
    }
    return held;
}

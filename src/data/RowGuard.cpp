#include "data/RowGuard.h"

#include <array>

#include <QVarLengthArray>

// Both readers run once per save on a text of a hundred or two characters:
// one pass over its characters, no copies.
namespace {

// The ASCII characters of words, looked up: every character of a statement is asked.
constexpr std::array<bool, 128> kGuardWordChars = [] {
    std::array<bool, 128> word{};
    for (int c = 0; c < 128; ++c)
        word[size_t(c)] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    return word;
}();

inline bool IsGuardWordChar(char16_t c)
{
    return c < 128 ? kGuardWordChars[c] : QChar(c).isLetterOrNumber();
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

// Past the literal value that begins at `i` of `text` (a quoted text, N'…',
// a number, NULL), or -1 when none begins there.
qsizetype PastLiteral(QStringView text, qsizetype i)
{
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'N' || text[i] == u'n') && i + 1 < n && text[i + 1] == u'\'')
        ++i;
    if (i < n && text[i] == u'\'') {
        for (qsizetype j = i + 1; j < n; ++j)
            if (text[j] == u'\'') {
                if (j + 1 < n && text[j + 1] == u'\'') {
                    ++j;
                    continue;
                }
                return j + 1;
            }
        return -1;
    }
    if (i + 4 <= n && IsGuardWord(text.mid(i, 4), QLatin1String("null")) && (i + 4 == n || !IsGuardWordChar(text[i + 4].unicode())))
        return i + 4;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    const qsizetype digits = i;
    bool point = false;
    while (i < n && ((text[i] >= u'0' && text[i] <= u'9') || (text[i] == u'.' && !point))) {
        point = point || text[i] == u'.';
        ++i;
    }
    if (i == digits || (i < n && IsGuardWordChar(text[i].unicode())))
        return -1;
    return i;
}


// Whether the settings of an update ("<column>=<value>, ...") set each
// column to a literal but `column`, which they set once, to `value`.
bool SettingsAreLiterals(QStringView settings, QStringView column, QStringView value)
{
    int clocked = 0;
    auto skipBlanks = [&](qsizetype i) {
        while (i < settings.size() && IsGuardBlank(settings[i].unicode()))
            ++i;
        return i;
    };
    for (qsizetype i = skipBlanks(0); i < settings.size();) {
        const qsizetype name = i;
        while (i < settings.size() && IsGuardWordChar(settings[i].unicode()))
            ++i;
        const QStringView setName = settings.mid(name, i - name);
        i = skipBlanks(i);
        if (setName.isEmpty() || i >= settings.size() || settings[i] != u'=')
            return false;
        i = skipBlanks(i + 1);
        qsizetype past = -1;
        if (setName.compare(column, Qt::CaseInsensitive) == 0) {
            if (!settings.mid(i).startsWith(value, Qt::CaseInsensitive) || ++clocked > 1)
                return false;
            past = i + value.size();
        } else if ((past = PastLiteral(settings, i)) < 0) {
            return false;
        }
        i = skipBlanks(past);
        if (i < settings.size()) {
            if (settings[i] != u',')
                return false;
            i = skipBlanks(i + 1);
        }
    }
    return clocked == 1;
}

} // namespace

QString GuardOwnRowUpdate(const QString& update, const QString& table, const QString& key, const QString& keyLiteral,
                          const QString& guard, QStringView alsoSet, TRowTime* time)
{
    if (time)
        time->Set = false;
    if (table.isEmpty() || key.isEmpty() || keyLiteral.isEmpty())
        return QString();
    const QStringView text = GuardStatementBody(update);
    int index = 0;
    qsizetype settings = -1, where = -1, afterWhere = -1;
    const bool plain = WalkGuardTopLevel(text, [&](QStringView word, qsizetype at) {
        switch (index++) {
        case 0: return IsGuardWord(word, QLatin1String("update")) && at == 0;
        case 1: return word.compare(table, Qt::CaseInsensitive) == 0 && IsGuardBlank(text[at - 1].unicode());
        case 2:
            settings = at + word.size();
            return IsGuardWord(word, QLatin1String("set")) && IsGuardBlank(text[at - 1].unicode());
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
    // The row's change time given by the caller, where nothing else the
    // update sets comes from the data base.
    const bool timed = time && !time->Column.isEmpty() && !time->Time.isEmpty()
                       && SettingsAreLiterals(text.mid(settings, where - settings), time->Column, time->Clock);
    QString guarded;
    guarded.reserve(text.size() + alsoSet.size() + guard.size() + (timed ? time->Column.size() + time->Time.size() + 2 : 0) + 3);
    if (alsoSet.isEmpty() && !timed) {
        guarded.append(text);
    } else {
        guarded.append(text.left(where).trimmed());
        if (!alsoSet.isEmpty())
            guarded.append(QLatin1Char(',')).append(alsoSet);
        if (timed)
            guarded.append(QLatin1Char(',')).append(time->Column).append(QLatin1Char('=')).append(time->Time);
        guarded.append(QLatin1Char(' ')).append(text.mid(where));
    }
    guarded.append(guard).append(QLatin1Char(';'));
    if (time)
        time->Set = timed;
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

namespace {

// The names of the select's field list (none when it is no plain one). The
// text up to the last select's FROM and its names are kept, copied: a text
// that begins with the same characters and has the word FROM where the last
// one had it reads the same list, as the walk over a text never looks past
// the FROM it stops at.
const QStringList& LastSelectedNames(const QString& select)
{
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
    }
    return last.names;
}

} // namespace

void SelectedNamePlaces(const QString& select, std::initializer_list<QStringView> wanted, int* places)
{
    const QStringList& names = LastSelectedNames(select);
    for (const QStringView name : wanted) {
        int& place = *places++;
        place = -1;
        for (int i = 0; i < names.size() && place < 0; ++i)
            if (names[i].size() == name.size() && QStringView(names[i]).compare(name, Qt::CaseInsensitive) == 0)
                place = i;
    }
}

unsigned SelectedNamesHeld(const QString& select, std::initializer_list<QStringView> wanted)
{
    QVarLengthArray<int, 8> places(qsizetype(wanted.size()));
    SelectedNamePlaces(select, wanted, places.data());
    unsigned held = 0;
    for (qsizetype i = 0; i < places.size(); ++i)
        if (places[i] >= 0)
            held |= 1u << i;
    return held;
}

/*
 * Judges whether a connection may carry a statement, from the words of its text and from the doors
 * open at that moment. ForEachWord splits the text, and ReadsOnly and ControlsTransaction apply
 * their word lists to what it yields. Run and TBookkeepingScope raise a counter in the
 * connection's shared TWriteDoors and lower it when their scope ends; Admits and IsOpen read those
 * counters. A refusal here only logs and tells the listener, and the engine that asked has to act
 * on it.
 */
#include "data/WriteGate.h"

#include "data/DataConn.h"
#include "data/DataLog.h"
#include "platform/StrayWriteListener.h"

namespace {

// The head of a statement for the log: enough to find the path that wrote it.
QString StatementHead(const QString& sql)
{
    // Line breaks and runs of spaces are folded before the cut, so a long script takes one log
    // line of at most 300 characters and the mark.
    constexpr qsizetype kHead = 300;
    const QString text = sql.simplified();
    return text.size() > kHead ? text.left(kHead) + QStringLiteral(" …") : text;
}

// The words of a statement text, outside literals, quoted names and
// comments, each with whether it opens a statement (the text's first, or
// the first after a ';'); parentheses are passed over.
template <class Take>
bool ForEachWord(const QString& sql, const Take& take)
{
    const qsizetype n = sql.size();
    // Set again by each ';' and cleared by a word, a literal or any sign but a space or '('. In
    // "(select 1)" the select therefore still opens, and a comment before a statement changes
    // nothing.
    bool opening = true;
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        const auto skipTo = [&](QChar close, bool doubled) {
            for (++i; i < n; ++i)
                if (sql[i] == close) {
                    // A doubled closing sign stands for the sign itself. In 'it''s' the scan steps
                    // over the middle pair and ends at the last quote; otherwise the s would be
                    // taken for a word.
                    if (doubled && i + 1 < n && sql[i + 1] == close) {
                        ++i;
                        continue;
                    }
                    ++i;
                    return;
                }
        };
        if (c == QLatin1Char('\'')) {
            skipTo(QLatin1Char('\''), true);
            opening = false;
        } else if (c == QLatin1Char('"')) {
            skipTo(QLatin1Char('"'), true);
            opening = false;
        } else if (c == QLatin1Char('[')) {
            skipTo(QLatin1Char(']'), true);
            opening = false;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            // Block comments nest in T-SQL.
            int depth = 0;
            for (; i < n; ++i) {
                if (sql[i] == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
                    ++depth;
                    ++i;
                } else if (sql[i] == QLatin1Char('*') && i + 1 < n && sql[i + 1] == QLatin1Char('/')) {
                    ++i;
                    if (--depth == 0) {
                        ++i;
                        break;
                    }
                }
            }
        } else if (c == QLatin1Char(';')) {
            opening = true;
            ++i;
        } else if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('@') || c == QLatin1Char('#')) {
            const qsizetype start = i;
            // Digits and the signs _ @ # $ belong to the word, so update_time or @delete arrives
            // whole and does not match a verb in the lists.
            while (i < n
                   && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('_') || sql[i] == QLatin1Char('@')
                       || sql[i] == QLatin1Char('#') || sql[i] == QLatin1Char('$')))
                ++i;
            // The word is a view into sql and holds only while sql does. The first refusal by take
            // ends the scan with false; a text without words gives true.
            if (!take(QStringView(sql).mid(start, i - start), opening))
                return false;
            opening = false;
        } else {
            if (!c.isSpace() && c != QLatin1Char('('))
                opening = false;
            ++i;
        }
    }
    return true;
}

} // namespace

bool TWriteGate::ReadsOnly(const QString& sql)
{
    static const QLatin1String kOpening[] = {QLatin1String("select"), QLatin1String("with"), QLatin1String("declare"),
                                             QLatin1String("set")};
    static const QLatin1String kChanging[] = {
        QLatin1String("insert"),   QLatin1String("update"),     QLatin1String("delete"),  QLatin1String("merge"),
        QLatin1String("into"),     QLatin1String("create"),     QLatin1String("alter"),   QLatin1String("drop"),
        QLatin1String("truncate"), QLatin1String("exec"),       QLatin1String("execute"), QLatin1String("grant"),
        QLatin1String("revoke"),   QLatin1String("deny"),       QLatin1String("bulk"),    QLatin1String("writetext"),
        QLatin1String("updatetext"), QLatin1String("dbcc"),     QLatin1String("backup"),  QLatin1String("restore"),
        QLatin1String("reindex"),  QLatin1String("vacuum"),     QLatin1String("analyze"), QLatin1String("pragma"),
    };
    const auto among = [](QStringView word, const auto& words) {
        for (const QLatin1String w : words)
            if (word.compare(w, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // Both lists are needed. "select 1; delete from T" fails because delete may not open a
    // statement, while "with x as (select 1 a) insert into T select a from x" opens well and fails
    // at insert. A column written as [update] is skipped as a quoted name.
    return ForEachWord(sql, [&](QStringView word, bool opening) {
        return (!opening || among(word, kOpening)) && !among(word, kChanging);
    });
}

bool TWriteGate::ControlsTransaction(const QString& sql)
{
    static const QLatin1String kOpening[] = {QLatin1String("begin"),    QLatin1String("commit"),    QLatin1String("end"),
                                             QLatin1String("rollback"), QLatin1String("save"),      QLatin1String("savepoint"),
                                             QLatin1String("release")};
    const auto among = [](QStringView word) {
        for (const QLatin1String w : kOpening)
            if (word.compare(w, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // The scan stops with false at the first hit, hence the negation. The verbs count only where
    // they open a statement, so the end of "select case when a=1 then 2 end" is no hit;
    // implicit_transactions counts anywhere, because it follows SET.
    return !ForEachWord(sql, [&](QStringView word, bool opening) {
        return !(opening && among(word)) && word.compare(QLatin1String("implicit_transactions"), Qt::CaseInsensitive) != 0;
    });
}

void TWriteGate::RefuseTransactionControl(const QString& sql)
{
    const QString why = TransactionControlText() + QStringLiteral(": ") + StatementHead(sql);
    // Logged before the listener is told, so the log has the entry whatever the listener does.
    qCCritical(lcData()).noquote() << why;
    GuardedRun(lcData(), [&] { TellStrayWrite(why); });
}

QString TWriteGate::TransactionControlText()
{
    return QStringLiteral("a read call that controls the transaction was refused");
}

HResult TWriteGate::Run(ISqlDataConn& conn, TCheckedWrite, const std::function<HResult()>& work)
{
    // Calling an empty function would throw, so it is refused before a transaction starts.
    if (!work)
        return E_FAIL;
    // This reference keeps the doors alive until Open, which holds only a raw pointer, has lowered
    // the counter.
    const std::shared_ptr<TWriteDoors> doors = conn.WriteDoors();
    return conn.RunWriteTransaction([&]() -> HResult {
        // Open while the transaction is: the writes of `work` are the gate's.
        struct Open {
            TWriteDoors* doors;
            explicit Open(TWriteDoors* d) : doors(d)
            {
                // A counter and not a flag, because runs nest: an inner Run takes it from 1 to 2
                // and back to 1, and the outer one still has its gate open.
                if (doors)
                    ++doors->gate_;
            }
            ~Open()
            {
                // The destructor runs on every way out of work, an exception included, so the gate
                // does not stay open after it.
                if (doors)
                    --doors->gate_;
            }
        } open(doors.get());
        return work();
    });
}

bool TWriteGate::IsOpen(ISqlDataConn& conn)
{
    const std::shared_ptr<TWriteDoors> doors = conn.WriteDoors();
    // Only the gate counts here: under a bookkeeping scope alone Admits answers true and this
    // answers false.
    return !doors || doors->GateOpen();
}

QString TWriteGate::StrayWriteText()
{
    return QStringLiteral("a write outside the checked write path was refused");
}

bool TWriteGate::Admits(ISqlDataConn& conn, const QString& sql)
{
    const std::shared_ptr<TWriteDoors> doors = conn.WriteDoors();
    if (!doors || doors->AnyOpen())
        return true;
    const QString why = StrayWriteText() + QStringLiteral(": ") + StatementHead(sql);
    qCCritical(lcData()).noquote() << why;
    GuardedRun(lcData(), [&] { TellStrayWrite(why); });
    return false;
}

// Opens a door but, unlike Run, no transaction. The shared reference lets the destructor lower the
// same counter that was raised here, and nested scopes add up as in Run.
TBookkeepingScope::TBookkeepingScope(ISqlDataConn& conn, TBookkeeping) : doors_(conn.WriteDoors())
{
    if (doors_)
        ++doors_->bookkeeping_;
}

TBookkeepingScope::~TBookkeepingScope()
{
    if (doors_)
        --doors_->bookkeeping_;
}

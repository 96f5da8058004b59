// Every declared table's statements on a real book: each registered kind
// (and each register) writes a document through its declaration's insert
// into a new book with the real schema, reads it back through its field
// list and row reader, edits it through its declaration's update and reads
// it again. Every column holds a value of its own (no two columns of a kind
// of value alike), so a column left out, two columns swapped or a column
// written that the statement should leave alone shows as a wrong value,
// named with the kind and the column. The server's texts are held against
// the T-SQL script: each column the statement writes named once, and only
// columns the table has.
#include <algorithm>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Guid.h"
#include "DeclaredKinds.h"
#include "support/RecordingConn.h"
#include "support/SchemaScripts.h"
#include "support/TestBook.h"
#include "support/TsqlCapture.h"
#include "support/FixtureWrites.h"

namespace {

// A value of the column's kind that no other column (and no other round) holds.
QVariant KindBookValue(const TKindColumnShape& column, int index, int round)
{
    // Rounds stay apart while a kind has at most 50 columns: index 0 gives 1 in round 0 and 51 in
    // round 1, which index 50 would also reach in round 0.
    const int n = index + 1 + round * 50;
    switch (column.Kind) {
    case TColumnKind::Guid:
        return NewGUID().toString();
    case TColumnKind::Text:
        // The quote inside the text makes each statement prove its escaping. UseFor gives UseFor'0
        // for the insert and UseFor'1 for the edit.
        return QStringLiteral("%1'%2").arg(column.Name).arg(round);
    case TColumnKind::Money:
        // Four decimals show a rounded amount: index 0 gives 100.1234 in round 0 and 5100.1234 in
        // round 1.
        return double(n) * 100 + 0.1234;
    case TColumnKind::Int:
        return n;
    case TColumnKind::Bool:
        // Two values cannot be unique, so neighbouring columns alternate and each column flips
        // between the rounds. A flag the update writes therefore always changes.
        return (index + round) % 2 == 1;
    case TColumnKind::DateTime:
    case TColumnKind::OptionalDate:
        // Both the day and the time differ per column and round: index 2 in round 1 has n = 53 and
        // gives 2021-02-23 09:02:01.
        return QDateTime(QDate(2021, 1, 1).addDays(n), QTime(9, index % 60, round));
    }
    return QVariant();
}

// Two values the book gave alike (Null alike only to Null).
bool SameBookValue(const QVariant& a, const QVariant& b)
{
    // Comparing as text lets an integer and a number of another type with the same digits match.
    // The isNull test is needed because Null and an empty text both turn into an empty string.
    return a.isNull() == b.isNull() && a.toString() == b.toString();
}

// A kind's row in the book, read back and checked, with the problems found.
class TKindBookCheck {
public:
    // The connection, the kind and the problem list are held by reference and must outlive the
    // check. A sample passed in is owned from here on and replaces the declaration's own, which is
    // how a planted fault gets in.
    TKindBookCheck(ISqlDataConn& conn, const TDeclaredKind& kind, QStringList& problems,
                   std::unique_ptr<IKindTableSample> sample = nullptr)
        : conn_(conn), kind_(kind), sample_(sample ? std::move(sample) : kind.shape.Sample()), problems_(problems)
    {
    }

    void Run()
    {
        if (!sample_) {
            Problem(QStringLiteral("no sample of its declaration"));
            return;
        }
        // A kind with an SN among its common columns is a document. Registers have none, so the
        // SN, VrDate and ModifiedTime checks are skipped for them.
        const bool document = kind_.head.contains(QStringLiteral("sn"));
        // This IID is the key of every later read and update of the row, so both rounds must carry
        // the same one.
        const TKindSampleHead first{NewGUID(), NewGUID(), QStringLiteral("注'一"), QStringLiteral("SN'1"),
                                    QDateTime(QDate(2023, 4, 5), QTime(6, 7, 8)), 0};
        sample_->SetHead(first);
        // Values go in before any statement text is taken, since Written, Value and InsertSql all
        // speak for what the sample holds at that moment.
        Give(0);
        QStringList inserted;
        for (int i = 0; i < Columns().size(); ++i)
            inserted << sample_->Written(conn_, i, KindWrite::Insert);
        // Kept for the columns the insert does not declare: ReadRow later replaces the sample's
        // values, and these are then the only record of what was offered.
        QStringList given;
        for (int i = 0; i < Columns().size(); ++i)
            given << sample_->Value(conn_, i);
        if (!Execute(sample_->InsertSql(conn_), QStringLiteral("insert")))
            return;

        // The row through the field list and the reader.
        if (!ReadBack())
            return;
        // Taken after ReadBack, so the comparison is between the row as the reader understood it
        // and the head that was given.
        const TKindSampleHead read = sample_->Head();
        if (read.IID != first.IID || read.Comments != first.Comments)
            Problem(QStringLiteral("the insert's IID or Comments read back wrong"));
        if (document && (read.SN != first.SN || read.VrDate != first.VrDate))
            Problem(QStringLiteral("the insert's SN or VrDate read back wrong"));
        for (int i = 0; i < Columns().size(); ++i) {
            const TKindColumnShape& column = Columns()[i];
            // Asked by name rather than by this entry's own flags, so a second, read-only entry of
            // a written column is still held against the insert.
            const bool written = Writes(column, KindWrite::Insert);
            // The reader never fills such a column, so the sample would only return the value it
            // was given. The book is asked directly, and the insert's literal is evaluated by the
            // same engine to compare like with like.
            if (!column.Read) {
                if (written && !SameBookValue(Stored(column), Evaluated(inserted[i])))
                    Problem(QStringLiteral("%1 does not hold what the insert wrote (%2)").arg(column.Name, inserted[i]));
                continue;
            }
            // Value and Written both give the column as statement text, so they compare directly.
            // With two columns swapped, each reads back the other's text and both are reported.
            const QString back = sample_->Value(conn_, i);
            if (written && back != inserted[i])
                Problem(QStringLiteral("%1 reads back %2, the insert wrote %3").arg(column.Name, back, inserted[i]));
            // An undeclared column should hold whatever the table gives it. Finding the offered
            // value there means the insert wrote it.
            if (!written && back == given[i])
                Problem(QStringLiteral("%1 is written by the insert, which does not declare it").arg(column.Name));
        }

        // The edit: every column a new value; the ones it declares change, the others stay.
        sample_->SetHead({first.IID, first.PathIID, QStringLiteral("注'二"), QStringLiteral("SN'2"),
                          first.VrDate.addDays(3), 1});
        // Round 1 differs from round 0 in every column, so a value that stays put was not written:
        // the integer at index 0 would go from 1 to 51.
        Give(1);
        // A fixed old time is planted in ModifiedTime, because the insert and the update may run
        // within the same second and a fresh stamp could then look unchanged.
        const QString stamp = QStringLiteral("2001-02-03 04:05:06");
        const QString where = QStringLiteral(" where IID=") + conn_.GuidToSql(first.IID);
        if (document)
            Execute(QStringLiteral("update %1 set ModifiedTime='%2'").arg(Table(), stamp) + where,
                    QStringLiteral("stamp"));
        // Both lists are filled before the update runs. A written value is evaluated against the
        // row itself, so an expression that uses the row's old values gives what the update will
        // store; afterwards it would start from changed values. Undeclared columns get an empty
        // entry to keep the indexes in step.
        QList<QVariant> before, expected;
        for (int i = 0; i < Columns().size(); ++i) {
            before << Stored(Columns()[i]);
            expected << (Writes(Columns()[i], KindWrite::Update)
                             ? conn_.QueryValue(QStringLiteral("select ") + sample_->Written(conn_, i, KindWrite::Update)
                                                + QStringLiteral(" from ") + Table() + where)
                             : QVariant());
        }
        const QStringList head = sample_->HeadWritten(conn_, KindWrite::Update);
        const QVariantList headBefore = StoredHead();
        if (!Execute(sample_->UpdateSql(conn_), QStringLiteral("update")))
            return;
        for (int i = 0; i < Columns().size(); ++i) {
            const TKindColumnShape& column = Columns()[i];
            // Three outcomes are told apart: an undeclared column must keep its old value, a
            // declared one must hold the expected value, and that value must differ from the old
            // one. The last catches an update that assigns a column to itself, where the expected
            // value matches but nothing is edited.
            const QVariant after = Stored(column);
            if (!Writes(column, KindWrite::Update)) {
                if (!SameBookValue(after, before[i]))
                    Problem(QStringLiteral("%1 is changed by the update, which does not declare it").arg(column.Name));
            } else if (!SameBookValue(after, expected[i]))
                Problem(QStringLiteral("%1 is %2 after the update, it wrote %3")
                            .arg(column.Name, after.toString(), sample_->Written(conn_, i, KindWrite::Update)));
            else if (SameBookValue(after, before[i]))
                Problem(QStringLiteral("%1 is unchanged by the update, which declares it").arg(column.Name));
        }
        const QVariantList headAfter = StoredHead();
        const QStringList names = HeadNames(document);
        // Starts at 1 because IID is the row's key. The names and both value lists come from
        // HeadNames with the same flag, so one index fits all three.
        for (int i = 1; i < names.size(); ++i) {
            // This lookup is case-sensitive, so HeadWritten must spell the names as HeadNames
            // does.
            const bool written = head.contains(names[i]);
            if (written && SameBookValue(headAfter[i], headBefore[i]))
                Problem(QStringLiteral("%1 is unchanged by the update, which declares it").arg(names[i]));
            if (!written && !SameBookValue(headAfter[i], headBefore[i]))
                Problem(QStringLiteral("%1 is changed by the update, which does not declare it").arg(names[i]));
        }
        // Together with the loop above, this requires a document's update both to set ModifiedTime
        // and to list it in HeadWritten: a change without the listing is reported there, no change
        // is reported here.
        if (document && SameBookValue(headAfter.last(), stamp))
            Problem(QStringLiteral("the update leaves ModifiedTime as it was"));
    }

private:
    const QList<TKindColumnShape>& Columns() const { return kind_.shape.Columns; }
    // Whether the statement `write` writes the column (under any of its declarations: a field list may read a
    // column twice).
    bool Writes(const TKindColumnShape& column, unsigned write) const
    {
        return std::any_of(Columns().begin(), Columns().end(), [&](const TKindColumnShape& c) {
            return (c.Writes & write) && c.Name.compare(column.Name, Qt::CaseInsensitive) == 0;
        });
    }
    const QString& Table() const { return kind_.shape.Table; }

    // The planted-fault test matches the start of this text, caption and table included, so a new
    // wording must be carried over to it.
    void Problem(const QString& text) { problems_ << QStringLiteral("%1 (%2): %3").arg(kind_.caption, Table(), text); }

    // Every column a value of its own for `round`.
    void Give(int round)
    {
        for (int i = 0; i < Columns().size(); ++i)
            sample_->Give(i, KindBookValue(Columns()[i], i, round));
    }

    bool Execute(const QString& sql, const QString& what)
    {
        int rows = 0;
        // Exactly one row must be affected. An update whose condition matches nothing succeeds
        // with 0 rows, and would otherwise pass for a working statement.
        if (sql.isEmpty() || Fixture(conn_)->ExecuteNoRecords(sql, &rows) != S_OK || rows != 1) {
            // The error and the statement are filled in by one call, so a percent sign with a
            // digit in the error text is not taken for the statement's place.
            Problem(QStringLiteral("the %1 fails (%2 rows): %3\n%4").arg(what).arg(rows).arg(conn_.GetLastError(), sql));
            return false;
        }
        return true;
    }

    bool ReadBack()
    {
        // Values are collected in the order of the field list, which is the order ReadRow takes
        // them in. The two must be changed together.
        QVariantList row;
        const HResult read = conn_.ReadOneRow(
            QStringLiteral("select %1 from %2 where IID=%3").arg(sample_->FieldList(), Table(), conn_.GuidToSql(sample_->Head().IID)),
            [&](const ISqlFields& fields) {
                for (int i = 0; i < fields.Count(); ++i)
                    row << fields.Value(i);
                return true;
            });
        if (read != S_OK) {
            Problem(QStringLiteral("its row does not read back: ") + conn_.GetLastError());
            return false;
        }
        // From here the sample holds the book's values instead of the given ones, so texts wanted
        // from before must already be saved.
        sample_->ReadRow(row);
        return true;
    }

    QVariant Stored(const TKindColumnShape& column)
    {
        // Reads by column name, past the field list and the row reader, so it also serves columns
        // the declaration never reads and cannot share a mistake with them.
        return conn_.QueryValue(QStringLiteral("select %1 from %2 where IID=%3")
                                    .arg(column.Name, Table(), conn_.GuidToSql(sample_->Head().IID)));
    }
    // What the book makes of a statement's value.
    QVariant Evaluated(const QString& value) { return conn_.QueryValue(QStringLiteral("select ") + value); }

    // The common columns an edit may write, IID first and ModifiedTime last.
    static QStringList HeadNames(bool document)
    {
        // The order matters to Run, which skips the first name and takes the last as ModifiedTime,
        // the latter for documents only: a register's list ends with Comments.
        return document ? QStringList{QStringLiteral("IID"), QStringLiteral("Comments"), QStringLiteral("SN"),
                                      QStringLiteral("VrDate"), QStringLiteral("Status"), QStringLiteral("ModifiedTime")}
                        : QStringList{QStringLiteral("IID"), QStringLiteral("PathIID"), QStringLiteral("Comments")};
    }
    QVariantList StoredHead()
    {
        QVariantList values;
        for (const QString& name : HeadNames(kind_.head.contains(QStringLiteral("sn"))))
            values << conn_.QueryValue(QStringLiteral("select %1 from %2 where IID=%3")
                                           .arg(name, Table(), conn_.GuidToSql(sample_->Head().IID)));
        return values;
    }

    ISqlDataConn& conn_;
    const TDeclaredKind& kind_;
    // Holds the given values until ReadRow, the row's values after it, and the edit's values once
    // the second round is given.
    std::unique_ptr<IKindTableSample> sample_;
    QStringList& problems_;
};

// A declaration whose statements carry a fault planted in their text: a
// column left out of the update, two columns of the insert swapped, or a
// column the update writes that it should leave alone.
class TPlantedSample : public IKindTableSample {
public:
    // A null name means that fault is not planted, so each case sets only the one it needs.
    struct TFault {
        const char* dropFromUpdate = nullptr;
        // Both names are set or neither, and in the spelling of the statement. Each must have a
        // comma on both sides in the insert's list, so neither may be its first or last column.
        const char* swapInInsert[2] = {nullptr, nullptr};
        // The column must be numeric, as the planted assignment adds 1 to it.
        const char* addToUpdate = nullptr;
    };
    TPlantedSample(std::unique_ptr<IKindTableSample> sample, TFault fault) : sample_(std::move(sample)), fault_(fault) {}
    void SetHead(const TKindSampleHead& head) override { sample_->SetHead(head); }
    TKindSampleHead Head() const override { return sample_->Head(); }
    bool Give(int column, const QVariant& value) override { return sample_->Give(column, value); }
    QString Value(ISqlDataConn& conn, int column) const override { return sample_->Value(conn, column); }
    QString Written(ISqlDataConn& conn, int column, unsigned write) const override
    {
        // Passed through unchanged: the check expects what the sound declaration says while the
        // statement does otherwise, and that gap is what exposes the fault.
        return sample_->Written(conn, column, write);
    }
    QStringList HeadWritten(ISqlDataConn& conn, unsigned write) const override
    {
        return sample_->HeadWritten(conn, write);
    }
    QString InsertSql(ISqlDataConn& conn) const override
    {
        QString sql = sample_->InsertSql(conn);
        if (fault_.swapInInsert[0]) {
            const QString a = QLatin1String(fault_.swapInInsert[0]), b = QLatin1String(fault_.swapInInsert[1]);
            // The first closing parenthesis ends the column list. Only the names before it are
            // exchanged; the values keep their places and so land in each other's columns.
            const qsizetype close = sql.indexOf(QLatin1Char(')'));
            QString names = sql.left(close);
            // The placeholder keeps the first name apart while the second is replaced: ",A,X,B,"
            // becomes ",#swapped#,X,B,", then ",#swapped#,X,A,", then ",B,X,A,". Without it both
            // places would end up with the same name.
            names.replace(QLatin1Char(',') + a + QLatin1Char(','), QStringLiteral(",#swapped#,"))
                .replace(QLatin1Char(',') + b + QLatin1Char(','), QLatin1Char(',') + a + QLatin1Char(','))
                .replace(QStringLiteral(",#swapped#,"), QLatin1Char(',') + b + QLatin1Char(','));
            sql = names + sql.mid(close);
        }
        return sql;
    }
    QString UpdateSql(ISqlDataConn& conn) const override
    {
        QString sql = sample_->UpdateSql(conn);
        // The quoted alternative comes first and accepts doubled quotes, so ",UseFor='a,''b'" goes
        // as a whole. An unquoted value is cut at the next comma. The leading comma means the
        // column cannot be the first in the set list.
        if (fault_.dropFromUpdate)
            sql.remove(QRegularExpression(QStringLiteral(",%1=('(?:[^']|'')*'|[^,]*)").arg(QLatin1String(fault_.dropFromUpdate))));
        // Adding 1 to the stored value guarantees a change whatever the row holds, short of Null:
        // 100.1234 becomes 101.1234.
        if (fault_.addToUpdate)
            sql.replace(QStringLiteral(" where "), QStringLiteral(",%1=%1+1 where ").arg(QLatin1String(fault_.addToUpdate)));
        return sql;
    }
    QString FieldList() const override { return sample_->FieldList(); }
    void ReadRow(const QVariantList& row) override { sample_->ReadRow(row); }

private:
    std::unique_ptr<IKindTableSample> sample_;
    TFault fault_;
};

// The column names a statement text writes: an insert's list in its first
// parentheses, an update's names before each "=" of its set list.
QStringList WrittenNames(const QString& sql)
{
    QStringList names;
    if (sql.startsWith(QLatin1String("insert"), Qt::CaseInsensitive)) {
        const qsizetype open = sql.indexOf(QLatin1Char('('));
        // Column names contain no parentheses, so the first closing one ends the list and the
        // values are never looked at.
        const qsizetype close = sql.indexOf(QLatin1Char(')'), open);
        for (const QString& name : sql.mid(open + 1, close - open - 1).split(QLatin1Char(',')))
            names << name.trimmed();
        return names;
    }
    const auto set = QRegularExpression(QStringLiteral("\\bset\\s"), SchemaScripts::kNoCase).match(sql);
    // The last "where" is taken, so one inside an assignment's subquery does not end the set list
    // early.
    const qsizetype end = sql.lastIndexOf(QRegularExpression(QStringLiteral("\\swhere\\s"), SchemaScripts::kNoCase));
    // Without a readable set list the result is empty, and the caller then reports every expected
    // column as named 0 times.
    if (!set.hasMatch() || end < set.capturedEnd())
        return names;
    // The assignments at the list's own depth, outside texts.
    int depth = 0;
    bool quoted = false;
    QString part;
    for (qsizetype i = set.capturedEnd(); i <= end; ++i) {
        // A comma is supplied at the end position, so the last assignment is closed like the
        // others.
        const QChar c = i < end ? sql[i] : QLatin1Char(',');
        // A doubled quote inside a text flips the state twice and leaves it as it was, so no
        // separate case is needed.
        quoted = c == QLatin1Char('\'') ? !quoted : quoted;
        depth += quoted ? 0 : c == QLatin1Char('(') ? 1 : c == QLatin1Char(')') ? -1 : 0;
        // Only a comma between assignments counts. "A=isnull(B,0),C='x,y'" gives A and C: the
        // comma in the call is at depth 1 and the one in the text is quoted.
        if (c == QLatin1Char(',') && depth == 0 && !quoted) {
            names << part.section(QLatin1Char('='), 0, 0).trimmed();
            part.clear();
        } else
            part += c;
    }
    return names;
}

} // namespace

TEST(KindTableBook, EveryDeclaredStatementWritesEachColumnItDeclaresAndLeavesTheOthersOnARealBook)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    auto conn = NewTestBook(dir.filePath(QStringLiteral("kinds.tav")), QStringLiteral("secret"), QStringLiteral("帐套"), &error);
    ASSERT_TRUE(conn) << error.toStdString();
    QStringList problems;
    // Kept in a variable because each check refers to its kind rather than copying it.
    const QList<TDeclaredKind> kinds = DeclaredShapes();
    // All kinds share one book and one problem list, so a failing kind does not hide the ones
    // after it.
    for (const TDeclaredKind& kind : kinds)
        TKindBookCheck(*conn, kind, problems).Run();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    conn->Disconnect();
}

// Tests the check itself: a fault put into otherwise sound statements must be reported, under the
// right column.
TEST(KindTableBook, AFaultPlantedInAStatementIsFoundAndNamedByKindAndColumn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    auto conn = NewTestBook(dir.filePath(QStringLiteral("planted.tav")), QStringLiteral("secret"), QStringLiteral("帐套"), &error);
    ASSERT_TRUE(conn) << error.toStdString();
    const QList<TDeclaredKind> kinds = DeclaredKindShapes();
    const auto receipt = std::find_if(kinds.begin(), kinds.end(), [](const TDeclaredKind& kind) {
        return kind.shape.Table == QLatin1String("V_HostReceiveMoney");
    });
    // Stops before the iterator is dereferenced if the table is no longer declared.
    ASSERT_NE(receipt, kinds.end());
    struct Case {
        const char* fault;
        TPlantedSample::TFault planted;
        // The start of each expected problem, after the caption and table.
        QStringList named;
    };
    const Case cases[] = {
        {"a column left out of the update", {"UseFor", {}, nullptr}, {QStringLiteral("UseFor is UseFor'0 after the update")}},
        {"two columns of the insert swapped",
         {nullptr, {"Cust_Name", "UseFor"}, nullptr},
         {QStringLiteral("Cust_Name reads back"), QStringLiteral("UseFor reads back")}},
        {"a column the update should leave", {nullptr, {}, "Amount"}, {QStringLiteral("Amount is changed by the update")}},
    };
    // The cases can share the book, since each run inserts a row with a new IID.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        QStringList problems;
        TKindBookCheck(*conn, *receipt, problems,
                       std::make_unique<TPlantedSample>(receipt->shape.Sample(), c.planted))
            .Run();
        ASSERT_FALSE(problems.isEmpty());
        for (const QString& named : c.named)
            EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const QString& problem) {
                // Further problems are allowed; each named one only has to be among them.
                return problem.startsWith(receipt->caption + QStringLiteral(" (V_HostReceiveMoney): ") + named);
            })) << named.toStdString() << " in\n" << problems.join(QLatin1Char('\n')).toStdString();
    }
    conn->Disconnect();
}

TEST(KindTableBook, EveryServerStatementNamesEachColumnItWritesOnceAndOnlyColumnsOfTheTable)
{
    QTemporaryDir dir;
    SchemaScripts::TSchema lite, server;
    // A fatal assertion inside a helper only leaves the helper. This wrapper ends the test too,
    // before half-read schemas are compared.
    ASSERT_NO_FATAL_FAILURE(SchemaScripts::ReadBothSchemas(dir, lite, server));
    RecordingConn conn(TSqlDialect::SqlServer());
    QStringList problems;
    for (const TDeclaredKind& kind : DeclaredShapes()) {
        const QString where = QStringLiteral("%1 (%2)").arg(kind.caption, kind.shape.Table);
        // The schema's objects are keyed by lower-case name.
        const auto table = server.objects.find(kind.shape.Table.toLower());
        if (table == server.objects.end()) {
            problems << where + QStringLiteral(": no such table in the T-SQL script");
            continue;
        }
        auto sample = kind.shape.Sample();
        sample->SetHead({NewGUID(), NewGUID(), QStringLiteral("c"), QStringLiteral("s"), QDateTime(QDate(2023, 1, 2), QTime(3, 4)), 1});
        // Values are given so that complete statements can be built, though only the column names
        // are examined below.
        for (int i = 0; i < kind.shape.Columns.size(); ++i)
            sample->Give(i, KindBookValue(kind.shape.Columns[i], i, 0));
        for (const unsigned write : {unsigned(KindWrite::Insert), unsigned(KindWrite::Update)}) {
            const QString sql = write == KindWrite::Insert ? sample->InsertSql(conn) : sample->UpdateSql(conn);
            const QString what = where + (write == KindWrite::Insert ? QStringLiteral(" insert: ") : QStringLiteral(" update: "));
            KeepTsql(sql);
            QStringList expected = sample->HeadWritten(conn, write);
            for (const TKindColumnShape& column : kind.shape.Columns)
                if (column.Writes & write)
                    expected << column.Name;
            QStringList names = WrittenNames(sql);
            // The first direction: 0 means a declared column was left out, 2 that it is assigned
            // twice, which SQL Server rejects.
            for (const QString& name : expected) {
                const auto count = std::count_if(names.begin(), names.end(), [&](const QString& n) {
                    return n.compare(name, Qt::CaseInsensitive) == 0;
                });
                if (count != 1)
                    problems << what + QStringLiteral("%1 named %2 times").arg(name).arg(count);
            }
            // The other direction finds names the declaration does not list. The table is checked
            // separately, because a declared name can still be missing from the script.
            for (const QString& name : names) {
                if (!expected.contains(name, Qt::CaseInsensitive))
                    problems << what + QStringLiteral("%1 written, not declared").arg(name);
                if (std::none_of(table->columns.begin(), table->columns.end(), [&](const SchemaScripts::TSchemaColumn& c) {
                        return c.name.compare(name, Qt::CaseInsensitive) == 0;
                    }))
                    problems << what + QStringLiteral("%1 is no column of the T-SQL table").arg(name);
            }
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

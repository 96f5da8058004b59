// Checks a data-view record against real rows of the table or view it reads
// in a real product book: a row with a value of its own in every column of
// the record's field list must land in the field of that column, a row of
// Nulls must leave every field at its zero value, and a column past the last
// one must change nothing.
#pragma once

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <type_traits>
#include <vector>

#include "core/Guid.h"
#include "core/OrvikDataView.h"
#include "data/KindTable.h"
#include "support/TestBook.h"
#include "support/TestDates.h"
#include "support/FixtureWrites.h"

// The value a check writes into record column `i` of each field type, and its literal.
inline QUuid MadeValue(const QUuid*, int i)
{
    return QUuid(QStringLiteral("{%1-1D2E-4F3A-8B4C-5D6E7F8091A2}").arg(i + 1, 8, 10, QLatin1Char('0')));
}
inline QString MadeValue(const QString*, int i) { return QStringLiteral("文字%1 'q' %_").arg(i); }
inline Currency MadeValue(const Currency*, int i) { return Currency::FromRaw((i + 1) * 123456789LL); }
inline int MadeValue(const int*, int i) { return i * 7 + 3; }
inline bool MadeValue(const bool*, int) { return true; }
inline QDateTime MadeValue(const QDateTime*, int i) { return At(2023, 1 + i % 12, 1 + i % 28, i % 24, i % 60, (i * 7) % 60, (i * 37) % 1000); }

inline QString MadeSql(ISqlDataConn& c, const QUuid& v) { return c.GuidToSql(v); }
inline QString MadeSql(ISqlDataConn& c, const QString& v) { return c.QuotedStr(v); }
inline QString MadeSql(ISqlDataConn& c, Currency v) { return c.CurrencyToSql(v); }
inline QString MadeSql(ISqlDataConn& c, int v) { return c.IntToSql(v); }
inline QString MadeSql(ISqlDataConn& c, bool v) { return c.BoolToSql(v); }
inline QString MadeSql(ISqlDataConn& c, const QDateTime& v) { return c.DateTimeToSql(v); }

// One column of a record's field list and the field it fills.
template <class R>
struct TRecordColumn {
    QString name;
    std::function<QString(ISqlDataConn&, int)> literal;  // the made value of record column i
    std::function<bool(const R&, int)> holds;            // the field holds the made value of column i
    std::function<bool(const R&, const R&)> same;        // the field is equal in both records
};

// The field list of a record, in column order: cols("Provider_IID", &R::Provider_IID)(...).
template <class R>
struct TRecordColumns {
    template <class M>
    TRecordColumns& operator()(const char* name, M member)
    {
        using F = std::remove_cvref_t<decltype(std::declval<const R&>().*member)>;
        TRecordColumn<R> c;
        c.name = QString::fromLatin1(name);
        c.literal = [](ISqlDataConn& conn, int i) { return MadeSql(conn, MadeValue(static_cast<const F*>(nullptr), i)); };
        c.holds = [member](const R& r, int i) { return r.*member == MadeValue(static_cast<const F*>(nullptr), i); };
        c.same = [member](const R& a, const R& b) { return a.*member == b.*member; };
        list.push_back(c);
        return *this;
    }
    std::vector<TRecordColumn<R>> list;
};

// How a reader hands a record the columns of a row: the row column and its value.
template <class R>
using TRecordSetter = std::function<void(R&, int, const QVariant&)>;

// Records whose SetValue starts at row column `first`.
template <class R>
TRecordSetter<R> FromColumn(int first)
{
    return [first](R& r, int column, const QVariant& v) {
        if (column >= first)
            r.SetValue(column - first, v);
    };
}

// Records filled by row column.
template <class R>
TRecordSetter<R> ByRowColumn()
{
    return [](R& r, int column, const QVariant& v) { r.SetRowColumn(column, v); };
}

// Records of a kind whose table is declared: the declaration's row reader,
// the common document columns going to a stand-in document.
template <class R>
TRecordSetter<R> ByTable(const TKindTable<R>& table)
{
    struct TRowDocument {
        TOrvikDataView::TVoucherPrem prem;
        void SetIID(const QUuid& id) { prem.IID = id; }
        TOrvikDataView::TVoucherPrem& Prem() { return prem; }
    };
    return [&table](R& r, int column, const QVariant& v) {
        TRowDocument document;
        table.SetFieldFromRow(document, r, column, v);
    };
}

inline const QString kDocumentColumns = QStringLiteral("IID,Status,Comments,SN,VrDate,EstablishTime,ModifiedTime");
inline const QString kAttachedDocumentColumns = kDocumentColumns + QStringLiteral(",AttachmentCnt");

class DataViewBookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QString error;
        conn = NewTestBook(dir.filePath(QStringLiteral("records.tav")), QStringLiteral("pw"),
                           QStringLiteral("本公司"), &error);
        ASSERT_TRUE(conn) << error.toStdString();
    }

    // Inserts one row: column names and their literals.
    void Insert(const QString& table, const QList<QPair<QString, QString>>& values)
    {
        QStringList names, literals;
        for (const auto& [name, literal] : values) {
            names << name;
            literals << literal;
        }
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(conn->InsertSql(table, names, literals)), S_OK)
            << table.toStdString() << ": " << conn->GetLastError().toStdString();
    }

    // Every row of `sql`, each column handed to `set` unless it is Null.
    template <class R>
    HResult ReadRecords(const QString& sql, const TRecordSetter<R>& set, std::vector<R>& rows)
    {
        rows.clear();
        TSqlAdoTaskRec task;
        task.Sql = sql;
        task.Reader = [&](const ISqlFields& f) -> Ref<IInterface> {
            R r;
            for (int i = 0; i < f.Count(); ++i)
                if (!f.IsNull(i))
                    set(r, i, f.Value(i));
            rows.push_back(r);
            return nullptr;
        };
        return conn->Read(task, nullptr);
    }

    // The record check of the header comment over `source`, a table, or a
    // view whose columns are copied into a table of the test's own. `leading`
    // are the columns the owning element reads itself.
    template <class R>
    void CheckRecord(const QString& source, bool isView, const QString& leading, const TRecordColumns<R>& columns,
                     const TRecordSetter<R>& set)
    {
        SCOPED_TRACE(source.toStdString());
        const auto& cols = columns.list;
        QStringList names;
        for (const auto& c : cols)
            names << c.name;
        QString table = source;
        if (isView) {
            table = QStringLiteral("Probe_") + source;
            ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("CREATE TEMP TABLE %1 AS SELECT %2 FROM %3 WHERE 0")
                                                 .arg(table, names.join(QLatin1Char(',')), source)),
                      S_OK)
                << conn->GetLastError().toStdString();
        }
        // The first position of each column (a field list may name one twice).
        std::vector<int> first(cols.size());
        for (size_t i = 0; i < cols.size(); ++i)
            first[i] = int(names.indexOf(cols[i].name));
        QStringList notNull;
        ASSERT_EQ(conn->ReadIntoList(QStringLiteral("select name from pragma_table_info('%1') where \"notnull\"=1").arg(table),
                                     notNull),
                  S_OK);
        const QStringList lead = leading.isEmpty() ? QStringList() : leading.split(QLatin1Char(','));
        const QString sql = QStringLiteral("select %1 from %2")
                                .arg((lead + names).join(QLatin1Char(',')), table);
        const int offset = int(lead.size());

        auto insertRow = [&](bool nulls) {
            QList<QPair<QString, QString>> values;
            if (lead.contains(QStringLiteral("IID")) && !names.contains(QStringLiteral("IID")))
                values << qMakePair(QStringLiteral("IID"), conn->GuidToSql(NewGUID()));
            for (size_t i = 0; i < cols.size(); ++i)
                if (first[i] == int(i))
                    values << qMakePair(cols[i].name, nulls && !notNull.contains(cols[i].name, Qt::CaseInsensitive)
                                                          ? QStringLiteral("NULL")
                                                          : cols[i].literal(*conn, int(i)));
            Insert(table, values);
        };

        // A value in every column.
        insertRow(false);
        std::vector<R> rows;
        ASSERT_EQ(ReadRecords<R>(sql, set, rows), S_OK) << conn->GetLastError().toStdString();
        ASSERT_EQ(rows.size(), 1u);
        for (size_t i = 0; i < cols.size(); ++i)
            EXPECT_TRUE(cols[i].holds(rows[0], first[i])) << "column " << i << " " << cols[i].name.toStdString();

        // One past the last column changes nothing.
        R past = rows[0];
        set(past, offset + int(cols.size()), QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
        set(past, offset + int(cols.size()), 1);
        for (size_t i = 0; i < cols.size(); ++i)
            EXPECT_TRUE(cols[i].same(past, rows[0])) << "past the end changed " << cols[i].name.toStdString();

        // Nulls leave the zero values.
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from %1").arg(table)), S_OK);
        insertRow(true);
        ASSERT_EQ(ReadRecords<R>(sql, set, rows), S_OK) << conn->GetLastError().toStdString();
        ASSERT_EQ(rows.size(), 1u);
        const R zero{};
        for (size_t i = 0; i < cols.size(); ++i) {
            if (!notNull.contains(cols[i].name, Qt::CaseInsensitive)) {
                EXPECT_TRUE(cols[i].same(rows[0], zero)) << "a Null filled " << cols[i].name.toStdString();
            }
        }
        ASSERT_EQ(Fixture(conn)->ExecuteNoRecords(QStringLiteral("delete from %1").arg(table)), S_OK);
    }

    QTemporaryDir dir;
    Ref<TSqliteDataConn> conn;
};

// The registry's declarations held against a source it does not own: the
// book's schema. The tests generated from the registry check what a kind
// declares; a declaration dropped from the registry drops its test with it.
// So here every table with a sale-place column is a kind that declares the
// column, every trigger or index that keeps one live document per key is on
// a kind that declares the rule (its key and what the engine says), and every
// index on a table's numbers is on a kind that declares its number rule.
#include "crm/KindRegistryFixture.h"

namespace {

class KindSchemaTest : public KindRegistryFixture {
protected:
    // Rows of a statement, each row's values joined by "|".
    QList<QStringList> Rows(const QString& sql)
    {
        QStringList joined;
        EXPECT_EQ(conn->ReadIntoList(sql, joined), S_OK) << U(conn->GetLastError());
        QList<QStringList> rows;
        for (const QString& row : joined)
            rows << row.split(QLatin1Char('|'));
        return rows;
    }
    static const TVourcherTable* KindOfTable(const QList<TVourcherTable>& kinds, const QString& table)
    {
        for (const TVourcherTable& kind : kinds)
            if (kind.ViewName.compare(table, Qt::CaseInsensitive) == 0)
                return &kind;
        return nullptr;
    }
};

// Tables that hold a sale place but are no document kind of their own: each
// kept by a kind's save and read by lists that limit it by that kind.
struct TNoKind {
    const char* table;
    const char* reason;
};
const TNoKind kSalePlaceTablesOfNoKind[] = {
    {"CHostObject_LoanStep", "a financed host's loan step, written by its customer agreement; its lists limit it as the agreements"},
    {"CHostObject_MortgageBack", "a financed host's mortgage-back record, written by its mortgage agreement; its lists limit it as those"},
    {"R_CustAgreement_PeriodPrice", "the customer agreements' periods, written by the agreement's save; its lists limit them as the agreements"},
    {"R_CustAgreementOpen", "the agreements' open money, kept by triggers; its lists limit it as the agreements"},
};

// Unique indexes of tables that are no kind: rules of their own table.
const TNoKind kUniqueIndexesOfNoKind[] = {
    {"UX_CFlow_VIID", "a request has one approval flow"},
    {"UX_CHostObject_ModelSerial", "a model and a serial number name one host"},
    {"TR_Audit_OneName", "a login name belongs to one user"},
    {"TR_Audit_OneNameUpdate", "a login name belongs to one user"},
};

// The columns that carry a document's sale place.
const char* const kSalePlaceColumns[] = {"SalePlace_IID", "FromLocIID", "ToLocIID"};

}  // namespace

TEST_F(KindSchemaTest, EveryTableWithASalePlaceColumnIsAKindThatDeclaresIt)
{
    const QList<TVourcherTable> kinds = Kinds();
    QStringList columns;
    for (const char* column : kSalePlaceColumns)
        columns << conn->QuotedStr(QString::fromLatin1(column));
    const auto found = Rows(QStringLiteral("select m.name || '|' || p.name from sqlite_master m, pragma_table_info(m.name) p "
                                           "where m.type='table' and p.name in (%1) order by m.name, p.cid;")
                                .arg(columns.join(QLatin1Char(','))));
    EXPECT_GE(found.size(), 18);
    QSet<QString> tablesOfNoKind;
    for (const TNoKind& entry : kSalePlaceTablesOfNoKind)
        tablesOfNoKind << QString::fromLatin1(entry.table).toLower();
    QSet<QString> seenOfNoKind;
    for (const QStringList& row : found) {
        const QString table = row.value(0), column = row.value(1);
        SCOPED_TRACE(U(table + QLatin1Char('.') + column));
        if (const TVourcherTable* kind = KindOfTable(kinds, table)) {
            EXPECT_TRUE(kind->SalePlaceColumns.contains(column, Qt::CaseInsensitive))
                << Named(*kind) << ": the table holds the sale place in " << U(column) << ", the registry does not declare it";
            continue;
        }
        EXPECT_TRUE(tablesOfNoKind.contains(table.toLower())) << U(table) << " holds a sale place and is no kind of the registry";
        seenOfNoKind << table.toLower();
    }
    for (const QString& table : tablesOfNoKind)
        EXPECT_TRUE(seenOfNoKind.contains(table)) << U(table) << " holds no sale place any more";
}

TEST_F(KindSchemaTest, EveryOneLiveTriggerAndIndexIsOnAKindThatDeclaresItsRule)
{
    const QList<TVourcherTable> kinds = Kinds();
    // The unique indexes of some rows (a WHERE), and the triggers that refuse
    // a row while another row of the table (not itself) has its key.
    const auto objects = Rows(QStringLiteral(
        "select type || '|' || name || '|' || tbl_name || '|' || replace(sql, '|', ' ') from sqlite_master "
        "where (type='index' and sql like 'CREATE UNIQUE INDEX%WHERE%') "
        "or (type='trigger' and sql like '%RAISE(ABORT%' and sql like '%<> NEW.IID%') order by name;"));
    int checked = 0;
    for (const QStringList& object : objects) {
        const QString type = object.value(0), name = object.value(1), table = object.value(2), sql = object.mid(3).join(' ');
        SCOPED_TRACE(U(name));
        const TVourcherTable* kind = KindOfTable(kinds, table);
        if (!kind) {
            EXPECT_TRUE(std::any_of(std::begin(kUniqueIndexesOfNoKind), std::end(kUniqueIndexesOfNoKind),
                                    [&](const TNoKind& entry) { return name == QLatin1String(entry.table); }))
                << U(name) << " keeps one row per key of " << U(table) << ", which is no kind of the registry";
            continue;
        }
        ++checked;
        QStringList keyed;
        if (type == QLatin1String("index")) {
            for (const QStringList& column : Rows(QStringLiteral("select name from pragma_index_info(%1);").arg(conn->QuotedStr(name))))
                keyed << column.value(0);
        }
        const bool declared = std::any_of(kind->OneLiveRules.begin(), kind->OneLiveRules.end(), [&](const TOneLiveRule& rule) {
            const bool sameKey = std::all_of(rule.KeyColumns.begin(), rule.KeyColumns.end(), [&](const QString& column) {
                return type == QLatin1String("index") ? keyed.contains(column, Qt::CaseInsensitive)
                                                      : sql.contains(QStringLiteral("t.%1 = NEW.%1").arg(column), Qt::CaseInsensitive);
            });
            const bool toldAsTheRule = std::any_of(rule.EngineMarks.begin(), rule.EngineMarks.end(), [&](const QString& mark) {
                return name.contains(mark, Qt::CaseInsensitive) || sql.contains(mark);
            });
            return sameKey && toldAsTheRule;
        });
        EXPECT_TRUE(declared) << Named(*kind) << ": the data base keeps one live row per key by " << U(name)
                              << ", and the registry declares no such rule (its key and what the engine says)";
    }
    EXPECT_GE(checked, 16) << "the schema's one-live triggers and indexes";
}

TEST_F(KindSchemaTest, EveryIndexOfATablesNumbersIsOnAKindThatDeclaresItsNumberRule)
{
    const QList<TVourcherTable> kinds = Kinds();
    const auto indexes = Rows(QStringLiteral("select m.name || '|' || m.tbl_name from sqlite_master m where m.type='index' "
                                             "and exists (select 1 from pragma_index_info(m.name) i where i.name='SN') "
                                             "order by m.name;"));
    EXPECT_GE(indexes.size(), 27);
    for (const QStringList& index : indexes) {
        const QString name = index.value(0), table = index.value(1);
        SCOPED_TRACE(U(name));
        const TVourcherTable* kind = KindOfTable(kinds, table);
        if (!kind) {
            ADD_FAILURE() << U(name) << " indexes the numbers of " << U(table) << ", which is no kind of the registry";
            continue;
        }
        EXPECT_FALSE(kind->Numbers.IsEmpty()) << Named(*kind) << ": the data base indexes its numbers by " << U(name)
                                              << ", and the registry declares no number rule";
    }
}

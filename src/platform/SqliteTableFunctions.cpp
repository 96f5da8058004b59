/*
 * Answers a call of a table function by running its SQLite body and serving the rows from memory.
 * Install registers the same module for each definition, and Connect turns the definition into a
 * table layout. For a query, BestIndex maps the hidden argument columns to argument numbers,
 * Filter binds the arguments, runs the body to its end and copies the rows into the cursor, and
 * Next, Eof and Column walk the copies. The order of a definition's Parameters and Columns must
 * match the ?N numbers and the select list of its Body.
 */
#include "platform/SqliteTableFunctions.h"

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

// Fn_Host_MortgagePlan(months,'{host}'): one row per period 1..months, with
// the host's live deduction of the period or Nulls and the null GUID.
const char* const kMortgagePlanBody =
    "WITH RECURSIVE P(k) AS (SELECT 1 WHERE ?1>=1 UNION ALL SELECT k+1 FROM P WHERE k<min(?1,1000)) "
    "SELECT P.k, d.Principay, d.Forfeit, d.Interest, d.Leasing, d.MoneySource, d.MaturityDate, "
    "ifnull(d.IID,'{00000000-0000-0000-0000-000000000000}') "
    "FROM P LEFT JOIN V_HostMortgageReceiveMoney d ON d.Host_IID=?2 AND d.Status>=0 AND d.PeriodIndex=P.k "
    "ORDER BY P.k";

// The base stands first so that SQLite's sqlite3_vtab pointer and a pointer to this struct can be
// cast into each other; the definition is borrowed, not owned.
struct TFunctionTable {
    sqlite3_vtab base{};
    const TSqliteTableFunction* definition = nullptr;
    sqlite3* db = nullptr;
};

// Owns the copied values: Filter makes them with sqlite3_value_dup, and Clear, which the
// destructor also calls, frees them.
struct TFunctionCursor {
    sqlite3_vtab_cursor base{};
    std::vector<std::vector<sqlite3_value*>> rows;
    size_t at = 0;
    ~TFunctionCursor() { Clear(); }
    void Clear()
    {
        for (auto& row : rows)
            for (sqlite3_value* v : row)
                sqlite3_value_free(v);
        rows.clear();
        at = 0;
    }
};

int Connect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char** error)
{
    const auto* definition = static_cast<const TSqliteTableFunction*>(aux);
    // Arguments go after the answer's columns, so an index below Columns.size() is a result: with
    // 8 columns, LoanMonth is column 8 and HostIID column 9.
    QStringList columns = definition->Columns;
    for (const QString& parameter : definition->Parameters)
        columns << parameter + QStringLiteral(" HIDDEN");
    const QByteArray ddl = QStringLiteral("CREATE TABLE x(%1)").arg(columns.join(QLatin1Char(','))).toUtf8();
    const int rc = sqlite3_declare_vtab(db, ddl.constData());
    if (rc != SQLITE_OK) {
        *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
        return rc;
    }
    auto* table = new TFunctionTable;
    table->definition = definition;
    table->db = db;
    *out = &table->base;
    return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* vtab)
{
    delete reinterpret_cast<TFunctionTable*>(vtab);
    return SQLITE_OK;
}

// Every argument must be given by equality; they reach the filter in call order.
int BestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info)
{
    auto* table = reinterpret_cast<TFunctionTable*>(vtab);
    const int first = int(table->definition->Columns.size());
    const int count = int(table->definition->Parameters.size());
    int found = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        const int parameter = c.iColumn - first;
        if (parameter < 0 || parameter >= count)
            continue;
        // SQLITE_CONSTRAINT rejects only this plan: an argument taken from another table of a join
        // may be unusable in one join order and usable in another.
        if (!c.usable || c.op != SQLITE_INDEX_CONSTRAINT_EQ)
            return SQLITE_CONSTRAINT;
        // argvIndex counts from 1 and becomes the ?N of the body: HostIID, column 9, gives
        // parameter 1 and so ?2. With omit, SQLite is asked not to test the equality again, which
        // would compare with the Null that Column gives for a hidden column.
        info->aConstraintUsage[i].argvIndex = parameter + 1;
        info->aConstraintUsage[i].omit = 1;
        ++found;
    }
    if (found != count) {
        // SQLite frees zErrMsg itself, so the text must come from sqlite3_mprintf, and an older
        // message is freed before it is replaced.
        sqlite3_free(vtab->zErrMsg);
        vtab->zErrMsg = sqlite3_mprintf("%s needs %d arguments", table->definition->Name.toUtf8().constData(), count);
        return SQLITE_ERROR;
    }
    info->estimatedCost = 1000;
    return SQLITE_OK;
}

int Open(sqlite3_vtab*, sqlite3_vtab_cursor** out)
{
    auto* cursor = new TFunctionCursor;
    *out = &cursor->base;
    return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor* cur)
{
    delete reinterpret_cast<TFunctionCursor*>(cur);
    return SQLITE_OK;
}

int Filter(sqlite3_vtab_cursor* cur, int, const char*, int argc, sqlite3_value** argv)
{
    auto* cursor = reinterpret_cast<TFunctionCursor*>(cur);
    auto* table = reinterpret_cast<TFunctionTable*>(cur->pVtab);
    // SQLite may filter one cursor many times, as for the inner table of a join, so the rows of
    // the last call go first.
    cursor->Clear();
    const QByteArray body = table->definition->Body.toUtf8();
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(table->db, body.constData(), int(body.size()), &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_free(cur->pVtab->zErrMsg);
        cur->pVtab->zErrMsg = sqlite3_mprintf("%s", sqlite3_errmsg(table->db));
        return rc;
    }
    for (int i = 0; i < argc; ++i)
        sqlite3_bind_value(st, i + 1, argv[i]);
    const int columns = int(table->definition->Columns.size());
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<sqlite3_value*> row;
        // A column value holds only until the next step, hence the copy.
        for (int c = 0; c < columns; ++c)
            row.push_back(sqlite3_value_dup(sqlite3_column_value(st, c)));
        cursor->rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        sqlite3_free(cur->pVtab->zErrMsg);
        cur->pVtab->zErrMsg = sqlite3_mprintf("%s", sqlite3_errmsg(table->db));
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Next(sqlite3_vtab_cursor* cur)
{
    ++reinterpret_cast<TFunctionCursor*>(cur)->at;
    return SQLITE_OK;
}

int Eof(sqlite3_vtab_cursor* cur)
{
    auto* cursor = reinterpret_cast<TFunctionCursor*>(cur);
    return cursor->at >= cursor->rows.size();
}

int Column(sqlite3_vtab_cursor* cur, sqlite3_context* context, int column)
{
    auto* cursor = reinterpret_cast<TFunctionCursor*>(cur);
    const auto& row = cursor->rows[cursor->at];
    if (column >= 0 && column < int(row.size()))
        sqlite3_result_value(context, row[size_t(column)]);
    else
        sqlite3_result_null(context);
    return SQLITE_OK;
}

int RowId(sqlite3_vtab_cursor* cur, sqlite3_int64* id)
{
    *id = sqlite3_int64(reinterpret_cast<TFunctionCursor*>(cur)->at);
    return SQLITE_OK;
}

sqlite3_module MakeModule()
{
    sqlite3_module m{};
    m.iVersion = 0;
    m.xCreate = nullptr;  // eponymous only
    m.xConnect = Connect;
    m.xBestIndex = BestIndex;
    m.xDisconnect = Disconnect;
    m.xDestroy = Disconnect;
    m.xOpen = Open;
    m.xClose = Close;
    m.xFilter = Filter;
    m.xNext = Next;
    m.xEof = Eof;
    m.xColumn = Column;
    m.xRowid = RowId;
    return m;
}

} // namespace

const QList<TSqliteTableFunction>& SqliteTableFunctions::All()
{
    // A LoanMonth of 3 gives periods 1 to 3, 0 gives no row, and 1500 stops at 1000, since the
    // body recurses only while k<min(?1,1000).
    static const QList<TSqliteTableFunction> functions{
        {QStringLiteral("Fn_Host_MortgagePlan"),
         {QStringLiteral("LoanMonth"), QStringLiteral("HostIID")},
         {QStringLiteral("PeriodIndex"), QStringLiteral("Principay"), QStringLiteral("Forfeit"), QStringLiteral("Interest"),
          QStringLiteral("Leasing"), QStringLiteral("MoneySource"), QStringLiteral("MaturityDate"), QStringLiteral("VIID")},
         QString::fromLatin1(kMortgagePlanBody)},
    };
    return functions;
}

bool SqliteTableFunctions::Install(sqlite3* db)
{
    // SQLite keeps the pointers to the module and the definition, not copies, so both live in
    // statics.
    static const sqlite3_module module = MakeModule();
    for (const auto& function : All()) {
        const QByteArray name = function.Name.toUtf8();
        if (sqlite3_create_module_v2(db, name.constData(), &module, const_cast<TSqliteTableFunction*>(&function), nullptr)
            != SQLITE_OK)
            return false;
    }
    return true;
}

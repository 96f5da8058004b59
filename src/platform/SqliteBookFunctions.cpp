/*
 * Makes parameterised SQL queries callable as table-valued functions on an SQLite connection.
 * Register stores a query as a TFunction and hands it to SQLite as a virtual table module.
 * Preparing a statement that names the function goes through Connect, which declares the query's
 * columns, and BestIndex, which maps the call's arguments to filter values. Running it goes
 * through Open and Filter, which reads the whole result into the cursor, then Eof, Column and Next
 * walk the stored rows. Load registers the functions a database keeps in its own TableFunction
 * table. All connections share one registry under one mutex.
 */
#include "platform/SqliteBookFunctions.h"

#include "platform/SqliteDatabase.h"

#include <map>
#include <mutex>
#include <vector>

#include <sqlite3.h>

namespace {

// Fn_Host_MortgagePlan(months,'{host}'): one row per period 1..months (at
// most 1000), with the host's live deduction of the period, or Nulls and the
// null GUID.
const char* const kMortgagePlanBody =
    "WITH RECURSIVE P(k) AS (SELECT 1 WHERE ?1>=1 UNION ALL SELECT k+1 FROM P WHERE k<min(?1,1000)) "
    "SELECT P.k AS PeriodIndex, d.Principay AS Principay, d.Forfeit AS Forfeit, d.Interest AS Interest, "
    "d.Leasing AS Leasing, d.MoneySource AS MoneySource, d.MaturityDate AS MaturityDate, "
    "ifnull(d.IID,'{00000000-0000-0000-0000-000000000000}') AS VIID "
    "FROM P LEFT JOIN V_HostMortgageReceiveMoney d ON d.Host_IID=?2 AND d.Status>=0 AND d.PeriodIndex=P.k "
    "ORDER BY P.k";

// One function of one connection; the module owns it.
struct TFunction {
    sqlite3* Db = nullptr;
    QString Name;
    // The order counts: the first argument is bound to ?1 of the body, the second to ?2.
    QStringList Arguments;
    // The query in UTF-8, prepared anew by Connect for its column names and by each Filter for its
    // rows.
    QByteArray Body;
};

std::mutex& RegistryMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The functions registered on each connection, by lower-case name.
std::map<std::pair<sqlite3*, QString>, TFunction*>& Registry()
{
    static std::map<std::pair<sqlite3*, QString>, TFunction*> functions;
    return functions;
}

// SQLite calls this when it drops the module, and also when creating the module fails. The
// registry entry has to go with the function: a later connection may get the same address and
// would otherwise find a dangling pointer.
void DestroyFunction(void* aux)
{
    auto* function = static_cast<TFunction*>(aux);
    {
        const std::lock_guard<std::mutex> lock(RegistryMutex());
        auto& registry = Registry();
        const auto found = registry.find({function->Db, function->Name.toLower()});
        // An entry that points to another function under the same key stays.
        if (found != registry.end() && found->second == function)
            registry.erase(found);
    }
    delete function;
}

// Derives from SQLite's own struct, so the pointer SQLite passes back casts straight to it. The
// function is borrowed; Disconnect leaves it alone.
struct TTable : sqlite3_vtab {
    TFunction* Function = nullptr;
    int Columns = 0;  // the body's columns; the arguments follow as hidden columns
};

// Owns copies of the result rows and of the call's arguments, made with sqlite3_value_dup; Clear
// must free them before the cursor is deleted or filled again. At is the index of the current row.
struct TCursor : sqlite3_vtab_cursor {
    std::vector<std::vector<sqlite3_value*>> Rows;
    std::vector<sqlite3_value*> Arguments;
    size_t At = 0;

    void Clear()
    {
        for (auto& row : Rows)
            for (sqlite3_value* value : row)
                sqlite3_value_free(value);
        Rows.clear();
        for (sqlite3_value* value : Arguments)
            sqlite3_value_free(value);
        Arguments.clear();
        At = 0;
    }
};

// An SQL identifier in double quotes, inner quotes doubled: a"b becomes "a""b". Column names of a
// body can be whole expressions, so they can't go into the declaration bare.
QByteArray Quoted(const QString& name)
{
    QString text = name;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return (QLatin1Char('"') + text + QLatin1Char('"')).toUtf8();
}

// Prepares the body without running it, just to learn its column names, so a body that doesn't
// compile fails here, with the function's name in the message.
int Connect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char** error)
{
    auto* function = static_cast<TFunction*>(aux);
    sqlite3_stmt* body = nullptr;
    int rc = sqlite3_prepare_v2(db, function->Body.constData(), int(function->Body.size()), &body, nullptr);
    if (rc != SQLITE_OK) {
        *error = sqlite3_mprintf("%s: %s", function->Name.toUtf8().constData(), sqlite3_errmsg(db));
        return rc;
    }
    QByteArray declaration = "CREATE TABLE x(";
    const int columns = sqlite3_column_count(body);
    for (int i = 0; i < columns; ++i)
        declaration += Quoted(QString::fromUtf8(sqlite3_column_name(body, i))) + ',';
    sqlite3_finalize(body);
    // Hidden columns are how SQLite passes the arguments of a table-valued function: each becomes
    // an equality on the next hidden column. The prefix keeps an argument apart from a body column
    // of the same name.
    for (const QString& argument : function->Arguments)
        declaration += Quoted(QStringLiteral("arg_") + argument) + " HIDDEN,";
    // Drops the comma after the last column.
    declaration.chop(1);
    declaration += ')';
    rc = sqlite3_declare_vtab(db, declaration.constData());
    if (rc != SQLITE_OK)
        return rc;
    auto* table = new TTable();
    table->Function = function;
    table->Columns = columns;
    *out = table;
    return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* vtab)
{
    delete static_cast<TTable*>(vtab);
    return SQLITE_OK;
}

// Every argument must be given by an equality; the arguments go to the
// filter in their order.
int BestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info)
{
    auto* table = static_cast<TTable*>(vtab);
    const int arguments = int(table->Function->Arguments.size());
    std::vector<int> constraintOf(size_t(arguments), -1);
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        // Hidden columns follow the body's: with the 8 columns of Fn_Host_MortgagePlan, column 8
        // is argument 0 and column 9 argument 1. A negative result is a constraint on a body
        // column, left for SQLite to check.
        const int argument = c.iColumn - table->Columns;
        if (argument < 0 || argument >= arguments || c.op != SQLITE_INDEX_CONSTRAINT_EQ)
            continue;
        // The value isn't available in this join order; SQLITE_CONSTRAINT makes the planner try
        // another one instead of failing the statement.
        if (!c.usable)
            return SQLITE_CONSTRAINT;
        constraintOf[size_t(argument)] = i;
    }
    for (int a = 0; a < arguments; ++a) {
        if (constraintOf[size_t(a)] < 0) {
            // SQLite frees zErrMsg itself, so it must come from sqlite3_mprintf, and an earlier
            // message is freed first.
            sqlite3_free(vtab->zErrMsg);
            vtab->zErrMsg = sqlite3_mprintf("%s wants %d arguments", table->Function->Name.toUtf8().constData(), arguments);
            return SQLITE_ERROR;
        }
        // argvIndex counts from 1, so argument 0 arrives in Filter as argv[0] and is bound to ?1.
        // With omit set, SQLite need not check the equality again.
        info->aConstraintUsage[constraintOf[size_t(a)]].argvIndex = a + 1;
        info->aConstraintUsage[constraintOf[size_t(a)]].omit = 1;
    }
    info->estimatedCost = 1000;
    info->estimatedRows = 100;
    return SQLITE_OK;
}

int Open(sqlite3_vtab*, sqlite3_vtab_cursor** out)
{
    *out = new TCursor();
    return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor* cursor)
{
    auto* c = static_cast<TCursor*>(cursor);
    c->Clear();
    delete c;
    return SQLITE_OK;
}

// Runs the body to its end and keeps all its rows, so no statement stays open between calls.
// SQLite may call it again on the same cursor, for instance once per outer row of a join, hence
// the Clear at the start.
int Filter(sqlite3_vtab_cursor* cursor, int, const char*, int argc, sqlite3_value** argv)
{
    auto* c = static_cast<TCursor*>(cursor);
    auto* table = static_cast<TTable*>(cursor->pVtab);
    TFunction* function = table->Function;
    c->Clear();
    for (int i = 0; i < argc; ++i)
        c->Arguments.push_back(sqlite3_value_dup(argv[i]));
    sqlite3_stmt* body = nullptr;
    int rc = sqlite3_prepare_v2(function->Db, function->Body.constData(), int(function->Body.size()), &body, nullptr);
    // Takes the message before finalizing the statement and drops the rows read so far.
    const auto fail = [&](int code) {
        sqlite3_free(table->zErrMsg);
        table->zErrMsg = sqlite3_mprintf("%s: %s", function->Name.toUtf8().constData(), sqlite3_errmsg(function->Db));
        sqlite3_finalize(body);
        c->Clear();
        return code;
    };
    if (rc != SQLITE_OK)
        return fail(rc);
    // A body with fewer parameters than arguments ignores the surplus; parameters beyond the
    // arguments stay NULL.
    for (int i = 0; i < argc && i < sqlite3_bind_parameter_count(body); ++i)
        if ((rc = sqlite3_bind_value(body, i + 1, argv[i])) != SQLITE_OK)
            return fail(rc);
    // Register can replace the body after Connect has declared the columns. Surplus columns of the
    // new body are dropped, and missing ones stay null pointers, which Column returns as NULL.
    const int columns = std::min(table->Columns, sqlite3_column_count(body));
    while ((rc = sqlite3_step(body)) == SQLITE_ROW) {
        std::vector<sqlite3_value*> row(size_t(table->Columns), nullptr);
        // A column value is valid only until the next step, so the row needs its own copies.
        for (int i = 0; i < columns; ++i)
            row[size_t(i)] = sqlite3_value_dup(sqlite3_column_value(body, i));
        c->Rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        return fail(rc);
    sqlite3_finalize(body);
    return SQLITE_OK;
}

int Next(sqlite3_vtab_cursor* cursor)
{
    ++static_cast<TCursor*>(cursor)->At;
    return SQLITE_OK;
}

int Eof(sqlite3_vtab_cursor* cursor)
{
    auto* c = static_cast<TCursor*>(cursor);
    return c->At >= c->Rows.size();
}

// Numbers below the body's column count read the current row, the rest the arguments: with 8 body
// columns, column 9 is argument 1.
int Column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int column)
{
    auto* c = static_cast<TCursor*>(cursor);
    const int columns = static_cast<TTable*>(cursor->pVtab)->Columns;
    sqlite3_value* value = nullptr;
    if (column < columns)
        value = c->Rows[c->At][size_t(column)];
    else if (size_t(column - columns) < c->Arguments.size())
        value = c->Arguments[size_t(column - columns)];
    if (value)
        sqlite3_result_value(context, value);
    else
        sqlite3_result_null(context);
    return SQLITE_OK;
}

int RowId(sqlite3_vtab_cursor* cursor, sqlite3_int64* id)
{
    *id = sqlite3_int64(static_cast<TCursor*>(cursor)->At) + 1;
    return SQLITE_OK;
}

// Eponymous only: no xCreate, so the function is no table a statement makes.
const sqlite3_module& Module()
{
    // Static because SQLite keeps the pointer for as long as the module is registered. Methods not
    // set here stay null.
    static const sqlite3_module module = [] {
        sqlite3_module m{};
        m.xConnect = Connect;
        m.xBestIndex = BestIndex;
        m.xDisconnect = Disconnect;
        m.xOpen = Open;
        m.xClose = Close;
        m.xFilter = Filter;
        m.xNext = Next;
        m.xEof = Eof;
        m.xColumn = Column;
        m.xRowid = RowId;
        return m;
    }();
    return module;
}

} // namespace

bool SqliteBookFunctions::Register(sqlite3* db, const QString& name, const QStringList& arguments, const QString& body)
{
    if (!db || name.isEmpty())
        return false;
    {
        const std::lock_guard<std::mutex> lock(RegistryMutex());
        const auto found = Registry().find({db, name.toLower()});
        if (found != Registry().end()) {
            // Updated in place, since the module and its connected tables hold this pointer;
            // SQLite isn't called again.
            found->second->Arguments = arguments;
            found->second->Body = body.toUtf8();
            return true;
        }
    }
    auto* function = new TFunction{db, name, arguments, body.toUtf8()};
    {
        // The lock must be released before the module is created: on failure SQLite calls
        // DestroyFunction at once, which takes the same mutex.
        const std::lock_guard<std::mutex> lock(RegistryMutex());
        Registry()[{db, name.toLower()}] = function;
    }
    // The module owns the function from here, also when registering fails.
    return sqlite3_create_module_v2(db, name.toUtf8().constData(), &Module(), function, DestroyFunction) == SQLITE_OK;
}

bool SqliteBookFunctions::RegisterProgramFunctions(sqlite3* db)
{
    return Register(db, QStringLiteral("Fn_Host_MortgagePlan"), {QStringLiteral("LoanMonth"), QStringLiteral("HostIID")},
                    QString::fromLatin1(kMortgagePlanBody));
}

// A database without a TableFunction table counts as success with nothing to load. The first
// function that can't be registered ends the loading; those registered before it stay.
bool SqliteBookFunctions::Load(sqlite3* db, QString* error)
{
    if (!db)
        return false;
    sqlite3_stmt* st = nullptr;
    const auto fail = [&] {
        if (error)
            *error = SqliteDatabase::ErrorText(db, sqlite3_errcode(db));
        sqlite3_finalize(st);
        return false;
    };
    if (sqlite3_prepare_v2(db, "select count(*) from sqlite_master where type='table' and name='TableFunction';", -1, &st,
                           nullptr)
            != SQLITE_OK
        || sqlite3_step(st) != SQLITE_ROW)
        return fail();
    const bool present = sqlite3_column_int(st, 0) > 0;
    sqlite3_finalize(st);
    // Cleared so that a later fail doesn't finalize the same statement twice.
    st = nullptr;
    if (!present)
        return true;
    if (sqlite3_prepare_v2(db, "select Name, Arguments, Body from TableFunction;", -1, &st, nullptr) != SQLITE_OK)
        return fail();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto text = [&](int i) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
        QStringList arguments;
        // Splits a comma-separated list: "LoanMonth, HostIID," gives LoanMonth and HostIID.
        for (const QString& argument : text(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            arguments << argument.trimmed();
        if (!Register(db, text(0), arguments, text(2)))
            return fail();
    }
    // The loop also ends on an error, which SQLITE_DONE tells apart from the end of the rows.
    if (rc != SQLITE_DONE)
        return fail();
    sqlite3_finalize(st);
    return true;
}

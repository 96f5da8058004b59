#include "data/SQLVoucherOP.h"

#include <climits>
#include <utility>

#include "core/BuffPool.h"
#include "core/DateTimeText.h"
#include "core/EditFormRun.h"
#include "core/Guid.h"
#include "core/OrvikDataView.h"
#include "core/Program.h"
#include "data/OwnRowSql.h"
#include "data/DataLog.h"
#include "data/RvDatabaseModel.h"
#include "data/SqlAccountBookElement.h"
#include "data/SqlBookOp.h"
#include "data/SqlReadAbleElementOp.h"
#include "data/RegisterRefs.h"
#include "data/RowGuard.h"
#include "data/VoucherSaveRule.h"
#include "data/VoucherScope.h"
#include "data/WriteGate.h"
#include "platform/CaughtException.h"
#include "platform/ProgramClock.h"

namespace {

constexpr int kKeepStatus = INT_MIN;
constexpr int kAskFlags = MsgBox::YesNo | MsgBox::IconWarning;  // 52

// "%1" (and "%2") of a message filled in one pass, so that a number holding
// "%1" stays as it is.
QString Fill(const QString& format, const QString& a)
{
    return format.arg(a);
}

QString Fill(const QString& format, const QString& a, const QString& b)
{
    return format.arg(a, b);
}

bool IsInvalidStatus(int status)
{
    return status == VoucherStatus::InvalidDraft || status == VoucherStatus::InvalidPosted
           || status == VoucherStatus::InvalidRechecked;
}

// Runs the change probe `probe`: `changed` when it counts none or fails.
HResult RunProbe(ISqlDataConn* conn, const QString& probe, bool& changed)
{
    changed = false;
    if (probe.isEmpty())
        return S_OK;
    // A probe that fails or gives no row counts as changed.
    changed = true;
    if (!conn)
        return E_FAIL;
    QVariant value;
    const HResult r = conn->QueryScalar(probe, value);
    if (r == S_OK && !value.isNull())
        changed = value.toLongLong() == 0;
    return r;
}

// The stored row as read for a check, with the change probe's answer.
struct TProbedRow {
    int status = INT_MIN;
    bool changed = false;  // the probe counted none (or failed)
    bool hasSerial = false;
    QString serial;        // its number, when the row has the column
};

// Reads the document's row by `select`: its status and number, and, with
// `probe` and while the row has `expectedStatus`, whether it changed since
// the copy was read: from the row itself where the kind's declared probe
// says it is the probe's row, otherwise by the probe's statement. 1 when
// there is no row.
HResult ReadStoredRow(ISQLVoucherElement& hooks, ISqlDataConn& conn, const QString& select, int expectedStatus,
                      bool probe, TProbedRow& probed)
{
    const TCopyProbe declared = probe ? hooks.GetChangeProbe() : TCopyProbe{};
    int counted = -1;
    const HResult r = conn.ReadOneRow(select, [&](const ISqlFields& f) {
        if (f.Count() > 1 && !f.IsNull(1))
            probed.status = f.AsInt(1);
        const int serial = f.IndexOf(QStringLiteral("SN"));
        probed.hasSerial = serial >= 0;
        if (probed.hasSerial)
            probed.serial = f.AsString(serial);
        if (!declared.IsEmpty())
            counted = declared.CountFromRow(conn, f);
        return true;
    });
    if (r != S_OK || probed.status != expectedStatus || !probe)
        return r;
    if (counted >= 0) {
        probed.changed = counted == 0;
        return r;
    }
    const QString unchanged = hooks.GetUnchangedSql();
    return RunProbe(&conn, unchanged, probed.changed) == E_FAIL ? E_FAIL : S_OK;
}

} // namespace

// ---- Reaching the document and its book ----------------------------------------------

Ref<ISQLVoucherElement> TSQLVoucherOP::Hooks()
{
    return query<ISQLVoucherElement>(Controller());
}

Ref<ISqlAccountBookElement> TSQLVoucherOP::SqlBook(ISQLVoucherElement& hooks)
{
    auto syntax = hooks.GetAccountBookSyntax();
    return syntax ? query<ISqlAccountBookElement>(syntax->GetAccountBook()) : nullptr;
}

Ref<ISqlDataConn> TSQLVoucherOP::Conn(ISQLVoucherElement& hooks)
{
    auto book = SqlBook(hooks);
    return book ? book->GetDataConn() : nullptr;
}

QString TSQLVoucherOP::GetCaption()
{
    auto h = Hooks();
    return h ? h->GetCaption() : QString();
}

QString TSQLVoucherOP::GetHint()
{
    auto h = Hooks();
    return h ? h->GetHint() : QString();
}

QString TSQLVoucherOP::GetTypeName()
{
    auto h = Hooks();
    return h ? h->GetTypeName() : QString();
}

bool TSQLVoucherOP::Allowed(ISQLVoucherElement& hooks, int check, const QString& refusal, const QString& caption,
                            bool quiet, QString& text)
{
    text.clear();
    if (hooks.CanDoAction(check, text))
        return true;
    if (!quiet)
        Refuse(Fill(refusal, hooks.GetCaption(), text), Fill(caption, hooks.GetTypeName()));
    return false;
}

bool TSQLVoucherOP::Confirm(const QString& text, const QString& caption)
{
    return ProgramMessageBox(text, caption, kAskFlags) == MsgBox::IdYes;
}

void TSQLVoucherOP::Refuse(const QString& text, const QString& caption)
{
    ProgramMessageBox(text, caption, MsgBox::IconStop);
}

void TSQLVoucherOP::TellChangedByOther()
{
    ProgramMessageBox(QStringLiteral("该单据已被其它操作员更改\r\n操作已被中止!"), QStringLiteral("操作被中止"),
                      MsgBox::IconWarning);
}

bool TSQLVoucherOP::ToldChangedBefore(bool quiet)
{
    if (quiet)
        return false;
    bool changed = false;
    IsChangedByOther(changed);
    if (changed)
        TellChangedByOther();
    return changed;
}

void TSQLVoucherOP::TellNumberTaken(ISQLVoucherElement& hooks)
{
    ProgramMessageBox(Fill(QStringLiteral("单据编号 %1 已被其它%2使用,该单据没有保存。"), hooks.GetSN(), hooks.GetTypeName()),
                      hooks.GetTypeName(), MsgBox::IconStop);
}

void TSQLVoucherOP::TellOutOfRange(const QString& place)
{
    ProgramMessageBox(TVoucherScope::RefusalText(place), TVoucherScope::RefusalCaption(), MsgBox::IconStop);
}

HResult TSQLVoucherOP::InRange(ISQLVoucherElement& hooks, bool quiet, Ref<ISqlAccountBookElement> book)
{
    if (!book)
        book = SqlBook(hooks);
    auto conn = book ? book->GetDataConn() : nullptr;
    if (!conn)
        return E_FAIL;
    QString place;
    const HResult r = TVoucherScope(book, *conn, hooks.GetTypeIID()).MayWrite(hooks.GetIID(), place);
    if (r == S_FALSE && !quiet)
        TellOutOfRange(place);
    return r;
}

// ---- Reading ------------------------------------------------------------------------------------

void TSQLVoucherOP::Apply(ISQLVoucherElement& hooks, const TRowValues& row)
{
    for (int i = 1; i < row.size(); ++i)
        hooks.SetFieldFromRow(i, row[i]);
}

HResult TSQLVoucherOP::Synchronize(int kind, const Ref<IInterface>&)
{
    if (kind != 0)
        return S_FALSE;
    return Guarded(lcData(), HResult(E_FAIL), [&]() -> HResult {
        auto h = Hooks();
        auto book = h ? SqlBook(*h) : nullptr;
        auto conn = book ? book->GetDataConn() : nullptr;
        if (!conn)
            return E_FAIL;
        // A document of a sale place outside the user's range is not his to
        // read: for every look-up, card and link it does not exist.
        const HResult seen = TVoucherScope(book, *conn, h->GetTypeIID()).Sees(h->GetIID());
        if (seen != S_OK)
            return seen;
        TRowValues row;
        const HResult r = conn->ReadOneRow(h->GetSelectSql(), [&row](const ISqlFields& f) {
            row = ReadRowValues(f);
            return true;
        });
        if (r != S_OK)
            return r;
        Apply(*h, row);
        state_ = SyncStateDone;
        return S_OK;
    });
}

void TSQLVoucherOP::TakeRow(const TRowValues& row)
{
    if (auto h = Hooks()) {
        Apply(*h, row);
        state_ = SyncStateDone;
    }
}

bool TSQLVoucherOP::IsChanged()
{
    return Guarded(lcData(), false, [&]() -> bool {
        auto h = Hooks();
        const QString sql = h ? h->GetUnchangedSql() : QString();
        if (sql.size() <= 5)
            return false;
        return TSQLReadAbleElementOp::ProbeCountsNone(Conn(*h).get(), sql);
    });
}

HResult TSQLVoucherOP::IsSaved(bool& saved)
{
    saved = false;
    auto h = Hooks();
    auto conn = h ? Conn(*h) : nullptr;
    if (!conn)
        return E_FAIL;
    QVariant value;
    const HResult r = conn->QueryScalar(h->GetIsSavedSql(), value);
    saved = r == S_OK && !value.isNull() && value.toLongLong() != 0;
    return r;
}

HResult TSQLVoucherOP::IsChangedByOther(bool& changed)
{
    changed = false;
    auto h = Hooks();
    if (!h)
        return E_FAIL;
    auto conn = Conn(*h);
    return RunProbe(conn.get(), h->GetUnchangedSql(), changed);
}

// ---- Saving ---------------------------------------------------------------------------------------

void TSQLVoucherOP::GetNewLogSql(QString& text)
{
    text.clear();
    auto h = Hooks();
    auto book = h ? SqlBook(*h) : nullptr;
    if (book)
        text = book->GetNewLogSql(h->GetIID());
}

QString TSQLVoucherOP::InsertText(ISQLVoucherElement& hooks, ISqlDataConn& conn)
{
    QString newLog;
    GetNewLogSql(newLog);
    return conn.JoinSql({hooks.GetInsertSql(), newLog});
}

HResult TSQLVoucherOP::GetSaveSql(QString& text)
{
    text.clear();
    auto h = Hooks();
    auto conn = h ? Conn(*h) : nullptr;
    if (!conn)
        return E_FAIL;
    if (h->GetIID().isNull()) {
        h->SetElementIID(NewGUID());
        text = InsertText(*h, *conn);
        return S_OK;
    }
    bool saved = false;
    const HResult r = IsSaved(saved);
    if (r != S_OK)
        return r;
    text = saved ? h->GetUpdateSql() : InsertText(*h, *conn);
    return S_OK;
}

HResult TSQLVoucherOP::RunInTransaction(ISqlDataConn& conn, const QString& statements)
{
    // The write transaction around it is the batch: a failure undoes all of
    // it, so the statements need no transaction or savepoint of their own.
    return conn.ExecuteNoRecords(statements);
}

HResult TSQLVoucherOP::SerialFree(ISQLVoucherElement& hooks, ISqlDataConn& conn, TRefused& refused)
{
    const QString inUse = hooks.GetSNInUseSql(hooks.GetSN());
    if (inUse.isEmpty())
        return S_OK;
    QVariant count;
    if (conn.QueryScalar(inUse, count) != S_OK)
        return E_FAIL;
    if (count.isNull() || count.toLongLong() == 0)
        return S_OK;
    serialTaken_ = true;
    refused.why = TBlock::Number;
    return S_FALSE;
}

// The status of the copy written to its row when the row holds another one:
// a post of a draft stores Posted whatever columns the kind's own update
// rewrites (many keep the status out of it). A plain save, whose probe found
// the row with the copy's status, and a kind whose update writes the status
// need no statement of their own (an empty update writes nothing).
QString TSQLVoucherOP::StatusTable(ISQLVoucherElement& hooks, const TStoredRow& stored, const QString& update)
{
    if ((stored.seen && stored.status == hooks.GetStatus()) || (hooks.UpdateWritesStatus() && !update.isEmpty()))
        return QString();
    auto sqlBook = SqlBook(hooks);
    auto model = sqlBook ? query<IDataBaseModel>(sqlBook->GetDataBaseModel()) : nullptr;
    return model ? model->GetViewName(hooks.GetTypeIID()) : QString();
}

QString TSQLVoucherOP::StatusWrite(ISQLVoucherElement& hooks, ISqlDataConn& conn, const TStoredRow& stored,
                                   const QString& update)
{
    const QString view = StatusTable(hooks, stored, update);
    if (view.isEmpty())
        return QString();
    const QString status = conn.IntToSql(hooks.GetStatus());
    return QStringLiteral("update %1 set Status=%2 where IID=%3 and Status<>%2;")
        .arg(view, status, conn.GuidToSql(hooks.GetIID()));
}

HResult TSQLVoucherOP::WriteSave(ISQLVoucherElement& hooks, ISqlDataConn& conn, const TStoredRow& stored,
                                 TRefused& refused)
{
    if (stored.deferred && !hooks.GetIID().isNull()) {
        // The copy's own update, made only while the row is as the copy shows
        // it; the status the action gives the row is set by the same
        // statement when it is of the same table (one statement a post).
        const QString update = hooks.GetUpdateSql();
        TStoredRow fresh;
        fresh.seen = true;
        fresh.status = stored.copyStatus;
        const QString statusTable = StatusTable(hooks, fresh, update);
        const bool statusHere = !statusTable.isEmpty() && statusTable.compare(stored.table, Qt::CaseInsensitive) == 0;
        const QString status = statusHere ? QLatin1String("Status=") + conn.IntToSql(hooks.GetStatus()) : QString();
        // The change time the book's clock gives (getdate() reads the same
        // clock), written by the program where the update writes nothing
        // else the data base works out.
        TRowTime time;
        QString timeText;
        if (stored.timeIndex > 1) {
            timeText = DateTimeText(TProgramClock::Now());
            time = TRowTime{stored.timeColumn, u"getdate()", conn.QuotedStr(timeText)};
        }
        const QString guarded = GuardOwnRowUpdate(update, stored.table, QStringLiteral("IID"),
                                                  conn.GuidToSql(hooks.GetIID()), stored.guard, status, &time);
        if (!guarded.isEmpty()) {
            int changed = 0;
            if (const HResult r = conn.ExecuteNoRecords(guarded, &changed); r != S_OK)
                return r;
            if (changed == 1) {
                const QString statusWrite = statusHere ? QString() : StatusWrite(hooks, conn, fresh, update);
                const HResult r = statusWrite.isEmpty() ? S_OK : RunInTransaction(conn, statusWrite);
                if (r == S_OK && time.Set)
                    written_ = TRowWritten{stored.timeIndex, timeText};
                return r;
            }
            if (changed != 0)
                return E_FAIL;
        }
        // No such row (stale, gone, never saved, or another number), or an
        // update the guard cannot take: the row is read and the save goes on
        // as it does with the row read first.
        TStoredRow probed;
        if (const HResult fresh = ProbeStored(hooks, conn, stored.insertNew, stored.copyStatus, probed); fresh != S_OK)
            return fresh;
        return WriteSave(hooks, conn, probed, refused);
    }
    if (!hooks.GetIID().isNull()) {
        // A kind whose row alone makes it saved needs no second look once
        // the change probe of this transaction counted the row, nor does a
        // document the probe found neither the row nor the making-log row of.
        bool saved = stored.seen && hooks.IsSavedWhenRowExists();
        if (!saved && !stored.neverMade && IsSaved(saved) != S_OK)
            return E_FAIL;
        if (saved) {
            // An edit that gives the document another number takes it only while it is free.
            if (stored.hasSerial && stored.serial != hooks.GetSN())
                if (const HResult free = SerialFree(hooks, conn, refused); free != S_OK)
                    return free;
            const QString update = hooks.GetUpdateSql();
            QStringList statements{update, StatusWrite(hooks, conn, stored, update)};
            statements.removeAll(QString());
            return RunInTransaction(conn, conn.JoinSql(statements));
        }
    } else {
        hooks.SetElementIID(NewGUID());
    }
    QString table;
    if (!hooks.TakesNewSerial(table)) {
        // A number of its own: refused while a live document of the kind has it.
        if (const HResult free = SerialFree(hooks, conn, refused); free != S_OK)
            return free;
        return RunInTransaction(conn, InsertText(hooks, conn));
    }
    auto syntax = hooks.GetAccountBookSyntax();
    auto book = syntax ? query<IOrvikAccountBookElement>(syntax->GetAccountBook()) : nullptr;
    if (!book)
        return E_FAIL;
    QString serial;
    return TSqlBookOp::StoreWithNewDocumentSerial(
        conn, table, book->GetOpNow(),
        [&](const QString& drawn) {
            hooks.SetSN(drawn);
            return InsertText(hooks, conn);
        },
        serial);
}

HResult TSQLVoucherOP::ReadBack(ISQLVoucherElement& hooks, ISqlDataConn& conn, const TExpected& expected,
                                TRowValues& row)
{
    row.clear();
    if (written_.IsSet() && !expected.gone) {
        // The statement that wrote the row, in this transaction, holds it
        // as the copy shows it, with the status and the change time it set.
        row.resize(written_.timeIndex + 1);
        row[1] = hooks.GetStatus();
        row[written_.timeIndex] = written_.time;
        return !expected.checkStatus || (expected.anyInvalid ? IsInvalidStatus(hooks.GetStatus())
                                                             : hooks.GetStatus() == expected.status)
                   ? S_OK
                   : S_FALSE;
    }
    // The select the action made of the same row, or a new one.
    const QString sql = actionSelect_.isEmpty() ? hooks.GetSelectSql() : actionSelect_;
    if (!IsSqlPresent(sql))
        return S_OK;
    const HResult r = conn.ReadOneRow(sql, [&row](const ISqlFields& f) {
        row = ReadRowValues(f);
        return true;
    });
    if (r == E_FAIL)
        return E_FAIL;
    const bool exists = r == S_OK;
    if (expected.gone) {
        if (exists)
            row.clear();
        return exists ? S_FALSE : S_OK;
    }
    if (!exists) {
        if (expected.checkStatus)
            return S_FALSE;
        qCWarning(lcData()) << "a saved document cannot be read back:" << hooks.GetTypeName() << hooks.GetCaption();
        return E_FAIL;
    }
    if (!expected.checkStatus)
        return S_OK;
    const int stored = row.size() > 1 && !row[1].isNull() ? FieldValue::ToInt(row[1]) : INT_MIN;
    const bool as = expected.anyInvalid ? IsInvalidStatus(stored) : stored == expected.status;
    return as ? S_OK : S_FALSE;
}

HResult TSQLVoucherOP::CheckBefore(ISQLVoucherElement& hooks, ISqlDataConn& conn, const TExpected& expected)
{
    if (!expected.checkBefore)
        return S_OK;
    const QString sql = hooks.GetSelectSql();
    if (!IsSqlPresent(sql))
        return S_OK;
    TProbedRow probed;
    const HResult r = ReadStoredRow(hooks, conn, sql, expected.before, expected.probe, probed);
    if (r == E_FAIL)
        return E_FAIL;
    if (r != S_OK || probed.status != expected.before)
        return S_FALSE;
    return probed.changed ? S_FALSE : S_OK;
}

HResult TSQLVoucherOP::RunChecked(ISQLVoucherElement& hooks, const Ref<ISqlAccountBookElement>& book, ISqlDataConn& conn,
                                  const TWriteStep& write,
                                  const TExpected& expected, bool quiet)
{
    TRowValues row;
    TRefused refused;
    actionSelect_.clear();
    written_ = TRowWritten();
    writeFailed_ = false;
    TVoucherScope scope(book, conn, hooks.GetTypeIID());
    // A step that refuses says why (a stale row unless it says otherwise);
    // E_FAIL is a failure of its own.
    auto step = [&refused](HResult r, TBlock why) {
        if (r == S_FALSE && refused.why == TBlock::None)
            refused.why = why;
        return r;
    };
    const HResult r = TWriteGate::Run(conn, TCheckedWrite(), [&]() -> HResult {
        // The stored row must be the user's to write, and so must the row as written.
        HResult done = step(scope.MayWrite(hooks.GetIID(), refused.place), TBlock::Place);
        if (done != S_OK)
            return done;
        if ((done = step(CheckBefore(hooks, conn, expected), TBlock::Stale)) != S_OK)
            return done;
        if ((done = step(write(refused), TBlock::Stale)) != S_OK)
            return done;
        if (!expected.gone && (done = step(scope.MayWrite(hooks.GetIID(), refused.place), TBlock::WrittenPlace)) != S_OK)
            return done;
        return step(ReadBack(hooks, conn, expected, row), TBlock::Stale);
    });
    actionSelect_.clear();
    const TRowWritten written = std::exchange(written_, TRowWritten());
    if (r != S_OK) {
        mendable_ = Mendable(refused.why);
        if (!quiet) {
            switch (refused.why) {
            case TBlock::Stale: TellChangedByOther(); break;
            case TBlock::Place:
            case TBlock::WrittenPlace: TellOutOfRange(refused.place); break;
            case TBlock::Number: TellNumberTaken(hooks); break;
            case TBlock::Rule:
                // The kind's own save rule says its refusal; the declared rules keep theirs.
                if (!refused.text.isEmpty())
                    Refuse(refused.text, refused.caption);
                else
                    refusal_.Tell(hooks.GetTypeName());
                break;
            default: break;
            }
        }
        writeFailed_ = refused.why == TBlock::None;
        return writeFailed_ ? E_FAIL : S_FALSE;
    }
    // Committed: a copy in memory that cannot take the row stays unread.
    state_ = SyncStateNone;
    GuardedRun(lcData(), [&] {
        if (written.IsSet() && row.size() > written.timeIndex) {
            // The copy holds the rest of the row as it wrote it.
            hooks.SetFieldFromRow(written.timeIndex, row[written.timeIndex]);
        } else {
            Apply(hooks, row);
        }
        state_ = row.isEmpty() ? SyncStateNone : SyncStateDone;
    });
    return S_OK;
}

HResult TSQLVoucherOP::RunCallerStep(const std::function<HResult(ISqlDataConn&)>& step, ISqlDataConn& conn,
                                     TRefused& refused)
{
    const HResult r = step(conn);
    if (r == S_FALSE)
        refused.why = TBlock::Caller;
    return r;
}

HResult TSQLVoucherOP::CheckSource(const Ref<IInterface>& source, ISqlDataConn& conn, TRefused& refused)
{
    auto hooks = query<ISQLVoucherElement>(source);
    if (!hooks)
        return E_FAIL;
    // The source is written with it (what is left of it, its links): it
    // must be the user's to write, and still stand as its copy shows it.
    const HResult range = TVoucherScope(SqlBook(*hooks), conn, hooks->GetTypeIID()).MayWrite(hooks->GetIID(), refused.place);
    if (range != S_OK) {
        if (range == S_FALSE)
            refused.why = TBlock::Place;
        return range;
    }
    TExpected expected;
    expected.checkBefore = true;
    expected.before = hooks->GetStatus();
    const HResult r = CheckBefore(*hooks, conn, expected);
    if (r == S_FALSE)
        refused.why = TBlock::Stale;
    return r;
}

HResult TSQLVoucherOP::ProbeStored(ISQLVoucherElement& hooks, ISqlDataConn& conn, bool insertNew, int copyStatus,
                                  TStoredRow& stored)
{
    stored = TStoredRow{};
    if (hooks.GetIID().isNull())
        return S_OK;
    const QString select = hooks.GetSelectSql();
    TProbedRow probed;
    HResult r = S_FALSE;
    if (IsSqlPresent(select))
        r = ReadStoredRow(hooks, conn, select, copyStatus, true, probed);
    if (r == E_FAIL)
        return E_FAIL;
    if (r == S_OK) {
        stored.seen = true;
        stored.status = probed.status;
        stored.hasSerial = probed.hasSerial;
        stored.serial = probed.serial;
        // Another program posted, voided or rechecked it meanwhile.
        if (probed.status != copyStatus)
            return S_FALSE;
        return probed.changed ? S_FALSE : S_OK;
    }
    // No row: a document that was never saved is inserted (when the action
    // saves a new one at all); one that was (its making-log row is there)
    // was deleted by another program.
    if (!insertNew)
        return S_FALSE;
    QVariant made;
    r = conn.QueryScalar(QStringLiteral("select Count(1) from LNewLog where VIID=") + conn.GuidToSql(hooks.GetIID()), made);
    if (r == E_FAIL)
        return E_FAIL;
    if (!made.isNull() && made.toLongLong() > 0)
        return S_FALSE;
    stored.neverMade = r == S_OK && IsSqlPresent(select);
    return S_OK;
}

bool TSQLVoucherOP::DeferProbe(ISQLVoucherElement& hooks, ISqlDataConn& conn, bool insertNew, TStoredRow& stored)
{
    stored = TStoredRow{};
    if (conn.GetDbKind() != kDbKindSqlite || hooks.GetIID().isNull() || !hooks.IsSavedWhenRowExists())
        return false;
    const TCopyProbe probe = hooks.GetChangeProbe();
    if (probe.IsEmpty() || !probe.RowIsProbed)
        return false;
    // The guard compares what the probe and the status check compare, on
    // columns the kind's select reads (the columns they are read from).
    actionSelect_ = hooks.GetSelectSql();
    int places[3];  // Status, the time column, SN
    SelectedNamePlaces(actionSelect_, {u"Status", probe.Declared.TimeColumn, u"SN"}, places);
    if (places[0] < 0 || places[1] < 0)
        return false;
    QString& guard = stored.guard;
    guard.reserve(96);
    guard.append(QLatin1String(" and Status="))
        .append(conn.IntToSql(hooks.GetStatus()))
        .append(QLatin1String(" and "))
        .append(probe.Declared.TimeColumn)
        .append(QLatin1Char('='))
        .append(conn.DateTimeToSql(probe.Time));
    // A number of its own is tested only when it differs from the stored one.
    if (places[2] >= 0)
        guard.append(QLatin1String(" and SN=")).append(conn.QuotedStr(hooks.GetSN()));
    stored.deferred = true;
    stored.copyStatus = hooks.GetStatus();
    stored.insertNew = insertNew;
    stored.table = probe.Declared.Table;
    stored.timeColumn = probe.Declared.TimeColumn;
    if (places[0] == 1)
        stored.timeIndex = places[1];
    return true;
}

HResult TSQLVoucherOP::StaleBeforeRefusal(ISQLVoucherElement& hooks, ISqlDataConn& conn, const TStoredRow& stored)
{
    if (!stored.deferred)
        return S_OK;
    TStoredRow probed;
    return ProbeStored(hooks, conn, stored.insertNew, stored.copyStatus, probed);
}

HResult TSQLVoucherOP::CheckSaveRule(ISQLVoucherElement& hooks, ISqlDataConn& conn, TRefused& refused)
{
    auto rule = query<IVoucherSaveRule>(Controller());
    if (!rule)
        return S_OK;
    QString caption, text;
    const HResult r = rule->CheckSaveRule(conn, caption, text);
    if (r == S_FALSE) {
        refused.why = TBlock::Rule;
        refused.caption = caption.isEmpty() ? hooks.GetTypeName() : caption;
        refused.text = text.isEmpty() ? QStringLiteral("%1%2没有保存。").arg(hooks.GetTypeName(), hooks.GetCaption()) : text;
    }
    return r;
}

HResult TSQLVoucherOP::Store(ISQLVoucherElement& hooks, const TExpected& expected, bool probe, bool quiet, int newStatus,
                             const TDerivation* from, Ref<ISqlAccountBookElement> book)
{
    writeFailed_ = false;
    if (!book)
        book = SqlBook(hooks);
    const auto conn = book ? book->GetDataConn() : nullptr;
    if (!conn)
        return E_FAIL;
    // A kind refuses what it will never store (and tells the user why)
    // before anything is written: a check of the document's own fields.
    mendable_ = false;
    if (const int ready = hooks.BeforeSave(); ready != S_OK) {
        mendable_ = ready != E_FAIL;
        return ready == E_FAIL ? E_FAIL : S_FALSE;
    }
    serialTaken_ = false;
    refusal_ = TRuleRefusal();
    TKindRules rules(book, *conn, hooks.GetTypeIID());
    TRegisterRefCheck named(book, hooks.GetTypeIID());
    const QUuid oldIID = hooks.GetIID();
    const QString oldSN = hooks.GetSN();
    const int oldStatus = hooks.GetStatus();
    const HResult r = RunChecked(
        hooks, book, *conn,
        [&](TRefused& refused) -> HResult {
            if (from && from->before)
                if (const HResult before = RunCallerStep(from->before, *conn, refused); before != S_OK)
                    return before;
            if (from && from->source)
                if (const HResult source = CheckSource(from->source, *conn, refused); source != S_OK)
                    return source;
            TStoredRow stored;
            const bool insertNew = newStatus == kKeepStatus;
            if (probe && !DeferProbe(hooks, *conn, insertNew, stored)) {
                const HResult fresh = ProbeStored(hooks, *conn, insertNew, hooks.GetStatus(), stored);
                if (fresh != S_OK)
                    return fresh;
            }
            if (newStatus != kKeepStatus)
                hooks.SetStatus(newStatus);
            if (const HResult rule = CheckSaveRule(hooks, *conn, refused); rule != S_OK) {
                if (rule == S_FALSE)
                    if (const HResult stale = StaleBeforeRefusal(hooks, *conn, stored); stale != S_OK) {
                        refused = TRefused{};
                        return stale;
                    }
                return rule;
            }
            const HResult written = WriteUnderRules(rules, hooks, *conn, stored, refused, [&]() -> HResult {
                if (!from || !from->after)
                    return S_OK;
                // The caller's step may write the row too: it is read back whole.
                written_ = TRowWritten();
                return RunCallerStep(from->after, *conn, refused);
            });
            if (written != S_OK)
                return written;
            // Every register row the stored document names is still there
            // (a register counts the live documents in its delete's transaction).
            const HResult held = named.Check(*conn, hooks.GetIID());
            if (held == S_FALSE) {
                refusal_ = TRuleRefusal{TRegisterRefCheck::RefusalTitle(), TRegisterRefCheck::RefusalText(named.Missing()), QString()};
                refused = TRefused{TBlock::Rule, QString(), refusal_.Title, refusal_.Text};
            }
            return held;
        },
        expected, quiet);
    if (r != S_OK) {
        if (hooks.GetStatus() != oldStatus)
            hooks.SetStatus(oldStatus);
        if (hooks.GetIID() != oldIID)
            hooks.SetElementIID(oldIID);
        if (hooks.GetSN() != oldSN)
            hooks.SetSN(oldSN);
    } else if (from && from->source) {
        derivedFrom_.reset();
    }
    return r;
}

HResult TSQLVoucherOP::WriteUnderRules(TKindRules& rules, ISQLVoucherElement& hooks, ISqlDataConn& conn,
                                       const TStoredRow& stored, TRefused& refused, const std::function<HResult()>& then)
{
    if (rules.IsEmpty()) {
        const HResult written = WriteSave(hooks, conn, stored, refused);
        return written == S_OK ? then() : written;
    }
    // A new document gets its IID here, so that the rules test the row it becomes.
    if (hooks.GetIID().isNull())
        hooks.SetElementIID(NewGUID());
    const Ref<IInterface> document = RefOf(Controller());
    HResult r = rules.BeforeWrite(document, hooks.GetIID(), hooks.GetStatus());
    if (r == S_FALSE)
        if (const HResult stale = StaleBeforeRefusal(hooks, conn, stored); stale != S_OK)
            return stale;
    if (r == S_OK) {
        r = WriteSave(hooks, conn, stored, refused);
        if (r == S_FALSE)
            return r; // refused by the save itself (its number)
        if (r == E_FAIL) {
            // The data base refused the row for one of the rules: the kind's message.
            if (!rules.ExplainFailure(document, conn.GetLastError()))
                return E_FAIL;
            r = S_FALSE;
        } else {
            // What goes with the save first (its own refusals say more), then
            // the limits on the row as it is finally stored.
            if ((r = then()) != S_OK)
                return r;
            r = rules.AfterWrite(hooks.GetIID());
        }
    }
    if (r == S_FALSE) {
        refusal_ = rules.Refusal();
        refused.why = TBlock::Rule;
    }
    return r;
}

HResult TSQLVoucherOP::Save(bool quiet)
{
    return Save(quiet, TDerivation{.source = derivedFrom_.lock()});
}

HResult TSQLVoucherOP::Save(bool quiet, const TDerivation& from)
{
    return Guarded(lcData(), HResult(E_FAIL), [&]() -> HResult {
        auto h = Hooks();
        if (!h)
            return E_FAIL;
        return Store(*h, TExpected{}, true, quiet, kKeepStatus, &from);
    });
}

// ---- Status actions ---------------------------------------------------------------------------------

HResult TSQLVoucherOP::RunStatusBatch(ISQLVoucherElement& hooks, const QStringList& statements,
                                      const TExpected& expected, bool quiet)
{
    return RunStatusStep(
        hooks, [&](ISqlDataConn& conn, TRefused&) { return RunInTransaction(conn, conn.JoinSql(statements)); }, expected,
        quiet);
}

HResult TSQLVoucherOP::RunStatusStep(ISQLVoucherElement& hooks, const TConnStep& write, const TExpected& expected,
                                     bool quiet)
{
    writeFailed_ = false;
    const auto book = SqlBook(hooks);
    const auto conn = book ? book->GetDataConn() : nullptr;
    if (!conn)
        return E_FAIL;
    // No action from a stale copy: the stored row must still have the
    // status and the change time of the copy the user acts on.
    TExpected checked = expected;
    checked.checkBefore = true;
    checked.before = hooks.GetStatus();
    checked.probe = true;
    return RunChecked(hooks, book, *conn, [&](TRefused& refused) { return write(*conn, refused); }, checked, quiet);
}

HResult TSQLVoucherOP::RunCommand(const QStringList& statements, bool quiet)
{
    return Guarded(lcData(), HResult(E_FAIL), [&]() -> HResult {
        auto h = Hooks();
        if (!h || h->GetIID().isNull())
            return E_FAIL;
        TExpected expected;
        expected.checkStatus = true;
        expected.status = h->GetStatus();
        return RunStatusBatch(*h, statements, expected, quiet);
    });
}

HResult TSQLVoucherOP::RunCommand(const std::function<HResult(ISqlDataConn&)>& write, bool quiet)
{
    return Guarded(lcData(), HResult(E_FAIL), [&]() -> HResult {
        auto h = Hooks();
        if (!h || h->GetIID().isNull() || !write)
            return E_FAIL;
        TExpected expected;
        expected.checkStatus = true;
        expected.status = h->GetStatus();
        return RunStatusStep(
            *h, [&](ISqlDataConn& conn, TRefused& refused) { return RunCallerStep(write, conn, refused); }, expected,
            quiet);
    });
}

int TSQLVoucherOP::Told(ISQLVoucherElement& hooks, int result, bool quiet, const QString& verb)
{
    if (result != E_FAIL || quiet || !std::exchange(writeFailed_, false))
        return result;
    auto conn = Conn(hooks);
    TellNotDone(QStringLiteral("%1%2没有%3。").arg(hooks.GetTypeName(), hooks.GetSN(), verb), hooks.GetTypeName(),
                conn ? conn->GetLastError() : QString());
    return result;
}

int TSQLVoucherOP::Post(bool quiet)
{
    return Guarded(lcData(), int(E_FAIL), [&]() -> int {
        auto h = Hooks();
        if (!h)
            return E_FAIL;
        QString reason;
        if (!Allowed(*h, VoucherCheck::Post, QStringLiteral("无法过账%1:%2"), QStringLiteral("过账%1提示"), quiet, reason))
            return S_FALSE;
        // A quiet post asks nobody between its checks and its write: one look-up of the book serves both.
        const auto book = quiet ? SqlBook(*h) : nullptr;
        if (const HResult range = InRange(*h, quiet, book); range != S_OK)
            return range;
        // Before asking the user, so that nobody confirms a change that
        // cannot be kept; the probe is made again in the write transaction,
        // which is all a quiet post needs.
        if (ToldChangedBefore(quiet))
            return S_FALSE;
        if (!quiet
            && !Confirm(Fill(QStringLiteral("确认要过账%1\r\n"), h->GetCaption()),
                        Fill(QStringLiteral("确认%1过账"), h->GetTypeName())))
            return S_FALSE;
        TExpected expected;
        expected.checkStatus = true;
        expected.status = VoucherStatus::Posted;
        return Told(*h, Store(*h, expected, true, quiet, VoucherStatus::Posted, nullptr, book), quiet, QStringLiteral("过账"));
    });
}

bool TSQLVoucherOP::CanRecheck(QString& text)
{
    text.clear();
    auto h = Hooks();
    return h && h->CanDoAction(VoucherCheck::Recheck, text);
}

int TSQLVoucherOP::Recheck(bool quiet)
{
    return RecheckOrUnCheck(true, quiet);
}

bool TSQLVoucherOP::CanUnCheck(QString& text)
{
    text.clear();
    auto h = Hooks();
    return h && h->CanDoAction(VoucherCheck::UnCheck, text);
}

int TSQLVoucherOP::UnCheck(bool quiet)
{
    return RecheckOrUnCheck(false, quiet);
}

int TSQLVoucherOP::RecheckOrUnCheck(bool recheck, bool quiet)
{
    return Guarded(lcData(), int(E_FAIL), [&]() -> int {
        auto h = Hooks();
        auto book = h ? SqlBook(*h) : nullptr;
        auto conn = book ? book->GetDataConn() : nullptr;
        if (!conn)
            return E_FAIL;
        QString text;
        if (!Allowed(*h, recheck ? VoucherCheck::Recheck : VoucherCheck::UnCheck,
                     QStringLiteral("无法复核%1:%2\r\n\r\n请检查是否可复核"), QStringLiteral("复核%1提示"), quiet, text))
            return S_FALSE;
        if (const HResult range = InRange(*h, quiet); range != S_OK)
            return range;
        if (ToldChangedBefore(quiet))
            return S_FALSE;
        const QString caption = recheck ? QStringLiteral("确认%1复核") : QStringLiteral("确认%1反核");
        if (!quiet && !Confirm(text, Fill(caption, h->GetTypeName())))
            return S_FALSE;
        // Rechecking writes the recheck-log row, unchecking drops it.
        const QStringList statements =
            recheck ? QStringList{h->GetRecheckSql(), book->GetRecheckLogSql(h->GetIID())}
                    : QStringList{h->GetUnCheckSql(), QStringLiteral("delete From LRecheckLog Where VIID=")
                                                          + conn->GuidToSql(h->GetIID()) + QLatin1Char(';')};
        TExpected expected;
        expected.checkStatus = true;
        expected.status = recheck ? VoucherStatus::Rechecked : VoucherStatus::Posted;
        const HResult r = RunStatusBatch(*h, statements, expected, quiet);
        if (r == S_OK)
            h->SetStatus(expected.status);
        return Told(*h, r, quiet, recheck ? QStringLiteral("复核") : QStringLiteral("反核"));
    });
}

int TSQLVoucherOP::InValid(bool quiet)
{
    return Guarded(lcData(), int(E_FAIL), [&]() -> int {
        auto h = Hooks();
        auto book = h ? SqlBook(*h) : nullptr;
        if (!book)
            return E_FAIL;
        QString text;
        if (!Allowed(*h, VoucherCheck::InValid, QStringLiteral("无法作废%1:%2\r\n\r\n请检查是否可作废"),
                     QStringLiteral("作废%1提示"), quiet, text))
            return S_FALSE;
        if (const HResult range = InRange(*h, quiet); range != S_OK)
            return range;
        if (ToldChangedBefore(quiet))
            return S_FALSE;
        if (!quiet) {
            auto program = GetProgram();
            QString reason;
            const QString caption = Fill(QStringLiteral("确认%1作废"), h->GetTypeName());
            const bool yes = program ? program->AskYesNo(text, caption, reason) : Confirm(text, caption);
            if (!yes)
                return S_FALSE;
        }
        const int before = h->GetStatus();
        TExpected expected;
        expected.checkStatus = true;
        expected.anyInvalid = true;
        const HResult r = RunStatusBatch(
            *h, {h->GetInValidSql(), book->GetInValidLogSql(h->GetIID(), QString())}, expected, quiet);
        if (r != S_OK)
            return Told(*h, r, quiet, QStringLiteral("作废"));
        LeavePools(*h);
        int voided = before;
        VoidedStatus(before, voided);
        h->SetStatus(voided);
        return S_OK;
    });
}

int TSQLVoucherOP::Red(bool quiet)
{
    return Guarded(lcData(), int(E_FAIL), [&]() -> int {
        auto h = Hooks();
        auto book = h ? SqlBook(*h) : nullptr;
        if (!book)
            return E_FAIL;
        if (const HResult range = InRange(*h, quiet); range != S_OK)
            return range;
        if (ToldChangedBefore(quiet))
            return S_FALSE;
        if (!quiet
            && !Confirm(Fill(QStringLiteral("确认要冲红%1\r\n"), h->GetCaption()),
                        Fill(QStringLiteral("确认%1冲红"), h->GetTypeName())))
            return S_FALSE;
        TExpected expected;
        expected.checkStatus = true;
        expected.status = VoucherStatus::RedSource;
        const HResult r = RunStatusBatch(
            *h, {h->GetRedSql(), book->GetInValidLogSql(h->GetIID(), QString())}, expected, quiet);
        if (r == S_OK)
            h->SetStatus(VoucherStatus::RedSource);
        return Told(*h, r, quiet, QStringLiteral("冲红"));
    });
}

bool TSQLVoucherOP::CanDelete(QString& text)
{
    text.clear();
    auto h = Hooks();
    return h && h->CanDoAction(VoucherCheck::Delete, text);
}

int TSQLVoucherOP::Delete(bool quiet)
{
    return Guarded(lcData(), int(E_FAIL), [&]() -> int {
        auto h = Hooks();
        if (!h)
            return E_FAIL;
        QString text;
        if (!Allowed(*h, VoucherCheck::Delete, QStringLiteral("无法删除%1:%2\r\n\r\n请检查是否可删除"),
                     QStringLiteral("删除%1提示"), quiet, text))
            return S_FALSE;
        if (const HResult range = InRange(*h, quiet); range != S_OK)
            return range;
        if (ToldChangedBefore(quiet))
            return S_FALSE;
        if (!quiet
            && !Confirm(Fill(QStringLiteral("确认要删除%1\r\n警告:该删除操作将不可恢复!"), h->GetCaption()),
                        Fill(QStringLiteral("确认%1删除"), h->GetTypeName())))
            return S_FALSE;
        TExpected expected;
        expected.gone = true;
        const HResult r = RunStatusBatch(*h, {h->GetDeleteSql()}, expected, quiet);
        if (r == S_OK) {
            LeavePools(*h);
            h->SetStatus(VoucherStatus::Deleted);
        }
        return Told(*h, r, quiet, QStringLiteral("删除"));
    });
}

QString TSQLVoucherOP::CommentLogSql(ISqlDataConn& conn, const Ref<IAccountElement>& account, const QUuid& document,
                                     const QUuid& kind, const QString& content)
{
    return conn.InsertSql(QStringLiteral("LAddCommentLog"),
                          {QStringLiteral("IID"), QStringLiteral("VIID"), QStringLiteral("Content"), QStringLiteral("UserName"),
                           QStringLiteral("UserIID"), QStringLiteral("VtypeIID")},
                          {conn.GuidToSql(NewGUID()), conn.GuidToSql(document), conn.QuotedStr(content),
                           conn.QuotedStr(account ? account->GetUserName() : QString()),
                           conn.GuidToSql(account ? account->GetIID() : QUuid()), conn.GuidToSql(kind)});
}

int TSQLVoucherOP::AddComment(bool quiet)
{
    return Guarded(lcData(), int(E_FAIL), [&]() -> int {
        auto h = Hooks();
        auto conn = h ? Conn(*h) : nullptr;
        auto syntax = h ? h->GetAccountBookSyntax() : nullptr;
        auto book = syntax ? query<IOrvikAccountBookElement>(syntax->GetAccountBook()) : nullptr;
        if (!conn || !book || h->GetIID().isNull())
            return E_FAIL;
        // A comment is written as every change of the document is.
        return RunCommand({CommentLogSql(*conn, book->GetAccount(), h->GetIID(), h->GetTypeIID(), QString())}, quiet);
    });
}

void TSQLVoucherOP::LeavePools(ISQLVoucherElement& hooks)
{
    GuardedRun(lcData(), [&] {
        auto syntax = hooks.GetAccountBookSyntax();
        auto owner = syntax ? query<IPoolOwner>(syntax->GetAccountBook()) : nullptr;
        if (!owner)
            return;
        QList<QUuid> ids{hooks.GetIID()};
        if (auto companions = query<IPooledCompanions>(Controller()))
            ids << companions->GetPooledCompanions();
        owner->ForgetPooled(ids);
    });
}

// ---- Edit forms ----------------------------------------------------------------------------------------

HResult TSQLVoucherOP::ShowEditor(ISQLVoucherElement& hooks, const std::function<HResult()>& store)
{
    auto prepared = query<IEditUI2>(hooks.GetEditor());
    if (!prepared || prepared->ReadFrom(hooks.GetObject()) != S_OK)
        return E_FAIL;
    int flags = 0;
    return RunForm(*prepared, [&] { return prepared->ShowPrepared(0); }, store, flags);
}

HResult TSQLVoucherOP::RunForm(IEditUI& form, const std::function<int()>& show, int& flags)
{
    return RunForm(form, show, [this] { return Save(false); }, flags);
}

HResult TSQLVoucherOP::RunForm(IEditUI& form, const std::function<int()>& show, const std::function<HResult()>& store,
                               int& flags)
{
    auto h = Hooks();
    if (!h)
        return E_FAIL;
    TEditFormRun run;
    run.show = show;
    run.store = [&]() -> HResult {
        mendable_ = false;
        const HResult r = store();
        return r == S_FALSE && mendable_ ? StoreAnswer::Mendable : r;
    };
    run.tellFailure = [&] {
        auto conn = Conn(*h);
        TellNotStored(h->GetTypeName() + h->GetSN(), h->GetTypeName(), conn ? conn->GetLastError() : QString());
    };
    return run.Run(form, h->GetObject(), flags);
}

int TSQLVoucherOP::NewOne()
{
    return EditNewAndSave();
}

int TSQLVoucherOP::EditNewAndSave()
{
    return EditNew([this] { return Save(false); });
}

int TSQLVoucherOP::EditNew(const std::function<HResult()>& store)
{
    return Guarded(lcData(), int(E_FAIL), [&]() -> int {
        auto h = Hooks();
        return h && store ? ShowEditor(*h, store) : E_FAIL;
    });
}

int TSQLVoucherOP::Edit()
{
    return Guarded(lcData(), int(E_FAIL), [&]() -> int {
        auto h = Hooks();
        if (!h || h->GetIID().isNull())
            return E_FAIL;
        if (h->GetAllowedActions() & VoucherAction::Edit) {
            if (const HResult range = InRange(*h, false); range != S_OK)
                return range;
            auto form = query<IEditUI>(h->GetEditor());
            if (!form || form->ReadFrom(h->GetObject()) != S_OK)
                return E_FAIL;
            int flags = 0;
            return RunForm(*form, [&] { return form->ShowEdit(0); }, flags);
        }
        QString format;
        switch (h->GetStatus()) {
        case VoucherStatus::Posted:
            format = QStringLiteral("该单据%1已经过账,不能编辑\r\n提示：如果该单据有误，请作废该单据");
            break;
        case VoucherStatus::Rechecked:
            format = QStringLiteral("该单据%1已经复核,不能编辑和作废\r\n提示：如果该单据有误，请冲该单据红票");
            break;
        case VoucherStatus::RedSource:
        case VoucherStatus::RedCopy: format = QStringLiteral("该单据%1已经冲红票,不能编辑"); break;
        case VoucherStatus::InvalidDraft:
        case VoucherStatus::InvalidPosted:
        case VoucherStatus::InvalidRechecked: format = QStringLiteral("该单据%1已经作废,不能编辑"); break;
        default: format = QStringLiteral("该单据%1不能编辑"); break;
        }
        auto program = GetProgram();
        ProgramMessageBox(Fill(format, h->GetCaption()), program ? program->GetTitle() : QString(), MsgBox::IconWarning);
        return E_FAIL;
    });
}

/*
 * Reads a base record and runs its writes: status changes, delete and save. The writes go through
 * RunChecked, which in one pass of the write gate compares the stored row with the copy, asks for
 * the user's right and only then calls the statement it was given. What stopped a write comes back
 * as a TRefusal beside the result, and the caller tells it after the gate has returned. The
 * record's status and stored values follow only after success, except that telling a changed or
 * deleted row also brings the record up to date.
 */
#include "data/SqlBaseElementOp.h"

#include "core/BaseElement.h"
#include "core/EditFormRun.h"
#include "core/Program.h"
#include "data/DataLog.h"
#include "data/WriteGate.h"

TSQLBaseElementOP::TSQLBaseElementOP(IInterface* element) : TSQLReadAbleElementOp(element)
{
    // The assertion is compiled out of release builds, so the methods still test BaseHooks for
    // null themselves.
    Q_ASSERT_X(dynamic_cast<ISqlBaseElement*>(element), "TSQLBaseElementOP", "不支持ISQLBaseElement");
}

Ref<ISqlBaseElement> TSQLBaseElementOP::BaseHooks()
{
    return query<ISqlBaseElement>(Controller());
}

// ---- Reading ----------------------------------------------------------------------------

HResult TSQLBaseElementOP::Synchronize(int kind, const Ref<IInterface>& parameter)
{
    // Whether the copy stood for a stored row is worked out before the inherited read, which may
    // change the state and the fields this depends on. Only such a copy can lose its row: a new
    // record with a null IID that finds nothing is not marked as gone.
    auto h = BaseHooks();
    // A copy made from a row, or read from one, held a stored row.
    const bool stored = h && !h->GetIID().isNull()
                        && (GetSyncState() == SyncStateDone || h->GetCommonFields().ModifiedTime.isValid());
    const HResult r = TSQLReadAbleElementOp::Synchronize(kind, parameter);
    if (kind == 0 && r == S_FALSE && stored)
        h->RowGone();
    return r;
}

bool TSQLBaseElementOP::IsChanged()
{
    auto record = query<IBaseElement>(Controller());
    // A record whose row is gone reports no changes, whatever the inherited test would say. A
    // controller without IBaseElement goes by the inherited test alone.
    return !(record && record->IsGone()) && TSQLReadAbleElementOp::IsChanged();
}

// ---- The checked write ----------------------------------------------------------------

HResult TSQLBaseElementOP::StoredAsRead(ISqlBaseElement& hooks, ISqlDataConn& conn,
                                        const TOrvikDataView::TPathBaseElementPrem& copy, bool& exists)
{
    // Two answers leave this method: exists says whether a row was found, the result whether it
    // matches the copy. A row with Status 1 against a copy with 0 gives S_FALSE with exists true;
    // a missing row for a copy once read gives S_FALSE with exists false.
    exists = false;
    // The common columns the register's select names (a register without
    // folders has no PathIID), each compared with the copy's.
    bool same = true;
    const HResult r = conn.ReadOneRow(hooks.GetSelectSql(), [&](const ISqlFields& fields) {
        auto column = [&](const char* name) { return fields.IndexOf(QLatin1String(name)); };
        // A Null status counts as 0, and a column missing from the select is not compared at all.
        if (const int i = column("Status"); i >= 0)
            same = same && (fields.IsNull(i) ? 0 : fields.AsInt(i)) == copy.Status;
        // Unlike the other two columns, a Null PathIID is skipped and not held against the copy.
        if (const int i = column("PathIID"); i >= 0 && !fields.IsNull(i))
            same = same && FieldValue::ToGuid(fields.Value(i)) == copy.PathIID;
        // Null becomes an invalid QDateTime, which differs from the valid time of a copy that was
        // read.
        if (const int i = column("ModifiedTime"); i >= 0)
            same = same && (fields.IsNull(i) ? QDateTime() : FieldValue::ToDateTime(fields.Value(i))) == copy.ModifiedTime;
        return true;
    });
    // A failed read must not pass for a missing row, or the caller would report the record as
    // deleted.
    if (r == E_FAIL)
        return E_FAIL;
    exists = r == S_OK;
    // A copy that was never read has nothing to compare.
    if (!copy.ModifiedTime.isValid())
        return S_OK;
    return exists && same ? S_OK : S_FALSE;
}

HResult TSQLBaseElementOP::IsStoredAsRead(ISqlDataConn& conn)
{
    auto h = BaseHooks();
    if (!h)
        return E_FAIL;
    bool exists = false;
    const HResult r = StoredAsRead(*h, conn, h->GetCommonFields(), exists);
    // StoredAsRead accepts a never-read copy even without a row; here the row must exist too, so
    // that case becomes S_FALSE.
    return r == S_OK && !exists ? S_FALSE : r;
}

HResult TSQLBaseElementOP::RunChecked(int right, TRow row, const TWrite& write, TRefusal& refused,
                                      const TOrvikDataView::TPathBaseElementPrem* copy)
{
    // Cleared first, because the caller's variable decides at the end between a refusal and a
    // failure.
    refused = TRefusal::None;
    auto h = BaseHooks();
    auto conn = h ? ListDataConn(h.get()) : nullptr;
    if (!conn || !write)
        return E_FAIL;
    const HResult r = TWriteGate::Run(*conn, TCheckedWrite(), [&]() -> HResult {
        bool exists = false;
        // TRow::New skips the comparison and leaves exists false. TRow::Stored demands a row.
        // TRow::Saved accepts a missing row, but only for a copy that was never read, and the
        // write then learns from exists that it has to insert.
        if (row != TRow::New) {
            // The caller may hand in an earlier copy to compare with; otherwise the record's
            // present fields serve.
            const HResult stored = StoredAsRead(*h, *conn, copy ? *copy : h->GetCommonFields(), exists);
            if (stored == E_FAIL)
                return E_FAIL;
            if (stored != S_OK || (!exists && row == TRow::Stored)) {
                // The comparison failed with a row present, so someone changed it; with no row, it
                // was deleted.
                refused = exists ? TRefusal::Changed : TRefusal::Gone;
                return S_FALSE;
            }
        }
        // A record that has no row yet is new: the right to enter one.
        if (!h->UserHolds(exists ? right : BaseOperation::New)) {
            refused = TRefusal::Right;
            return S_FALSE;
        }
        // The write gets the gate's connection and the exists found in this same pass, so its
        // choice of statement matches the row just looked at.
        const HResult written = write(*conn, exists);
        // S_FALSE from the write means that its own rule stopped it. Naming this as Rule keeps it
        // apart from the refusals above.
        if (written == S_FALSE && refused == TRefusal::None)
            refused = TRefusal::Rule;
        return written;
    });
    if (r == S_OK)
        return S_OK;
    // S_FALSE leaves here only with a reason in refused; any other unsuccessful end is reported as
    // E_FAIL.
    return refused == TRefusal::None ? E_FAIL : S_FALSE;
}

void TSQLBaseElementOP::TellRefusal(TRefusal refused, const QString& operation)
{
    auto h = BaseHooks();
    if (!h)
        return;
    // Rule and None fall through to the default without a message. Delete catches Rule before it
    // comes here, since only it holds the reason text.
    switch (refused) {
    case TRefusal::Right:
        ShowNoRightMessage(Controller(), operation);
        break;
    case TRefusal::Changed: {
        // Taken before the read below, which may bring in another caption: the message names the
        // record as the user knew it.
        const QString caption = h->GetCaption();
        // The record shows the row as it is now (a row that is gone leaves it as it was).
        Synchronize(0, nullptr);
        ProgramMessageBox(QStringLiteral("该基本信息%1已被其它操作员更改\r\n操作已被中止!").arg(caption), ProgramTitle(),
                          MsgBox::IconWarning);
        break;
    }
    case TRefusal::Gone:
        // Nothing is left to read: the record is deleted, as after a delete of its own.
        h->SetStatus(BaseStatus::Voided);
        ProgramMessageBox(QStringLiteral("该基本信息%1已被其它操作员删除\r\n操作已被中止!").arg(h->GetCaption()),
                          ProgramTitle(), MsgBox::IconWarning);
        break;
    default: break;
    }
}

// ---- Disable, enable, delete --------------------------------------------------------------

void TSQLBaseElementOP::TellFailure(const QString& verb)
{
    auto h = BaseHooks();
    if (!h)
        return;
    auto conn = ListDataConn(h.get());
    // The connection's last error goes along as the detail, so this has to run before another
    // statement on that connection can replace it.
    TellNotDone(QStringLiteral("%1%2没有%3。").arg(h->GetTypeName(), h->GetCaption(), verb), h->GetTypeName(),
                conn ? conn->GetLastError() : QString());
}

int TSQLBaseElementOP::RunStatusSql(const QString& sql, int status, const QString& operation, const QString& verb)
{
    auto h = BaseHooks();
    if (!h)
        return E_FAIL;
    TRefusal refused = TRefusal::None;
    // TRow::Stored makes sure that the row exists, so the write ignores its second argument.
    const HResult r =
        RunChecked(BaseOperation::Change, TRow::Stored, [&](ISqlDataConn& conn, bool) { return conn.ExecuteBatch(sql); },
                   refused);
    if (r == S_OK)
        h->SetStatus(status);
    else if (r == S_FALSE)
        TellRefusal(refused, operation);
    else
        TellFailure(verb);
    return r;
}

int TSQLBaseElementOP::Hide()
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        auto h = BaseHooks();
        // The first text names the operation when the right is missing; the second is the verb of
        // the failure message.
        return h ? RunStatusSql(h->GetHideSql(), BaseStatus::Disabled, QStringLiteral("编辑 禁用"), QStringLiteral("禁用")) : E_FAIL;
    });
}

int TSQLBaseElementOP::DisHide()
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        auto h = BaseHooks();
        return h ? RunStatusSql(h->GetShowSql(), BaseStatus::InUse, QStringLiteral("编辑 启用"), QStringLiteral("启用")) : E_FAIL;
    });
}

bool TSQLBaseElementOP::CanDelete(QString& message)
{
    // Cleared outside the guarded part, so no text from an earlier call survives even when the
    // check fails.
    message.clear();
    return Guarded<bool>(lcData(), false, [&]() -> bool {
        auto h = BaseHooks();
        return h && h->CanDoAction(BaseCheck::Delete, message);
    });
}

int TSQLBaseElementOP::Delete(bool quiet)
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        auto h = BaseHooks();
        if (!h)
            return E_FAIL;
        auto cannot = [&](const QString& reason) {
            if (!quiet)
                ProgramMessageBox(QStringLiteral("无法删除%1:%2\r\n\r\n请检查是否可删除").arg(h->GetCaption(), reason),
                                  QStringLiteral("删除%1提示").arg(h->GetTypeName()), MsgBox::IconStop);
            return S_FALSE;
        };
        // Told before the question when it can be; asked again after it.
        QString reason;
        // Asked outside the gate, so this answer can be out of date by the time the user confirms.
        if (!h->CanDoAction(BaseCheck::Delete, reason))
            return cannot(reason);
        // The record the user is asked about: the list may read it again
        // while the question is open.
        const TOrvikDataView::TPathBaseElementPrem asked = h->GetCommonFields();
        // Declining answers S_FALSE, the same as a refusal, and nothing has been written by then.
        if (!quiet
            && ProgramMessageBox(QStringLiteral("确认要删除%1\r\n警告:该操作不可恢复!").arg(h->GetCaption()),
                                 QStringLiteral("确认%1删除").arg(h->GetTypeName()), MsgBox::YesNo | MsgBox::IconWarning)
                   != MsgBox::IdYes)
            return S_FALSE;
        TRefusal refused = TRefusal::None;
        // Comparing with asked and not with the present fields ties the delete to what the user
        // confirmed. If the list read a newer row during the question, the times differ and the
        // delete ends as Changed.
        const HResult r = RunChecked(
            BaseOperation::Change, TRow::Stored,
            [&](ISqlDataConn& conn, bool) -> HResult {
                // The uses counted in the same transaction as the delete: a
                // document saved meanwhile keeps the row.
                if (!h->CanDoAction(BaseCheck::Delete, reason))
                    return S_FALSE;
                return conn.ExecuteBatch(h->GetDeleteSql());
            },
            refused, &asked);
        if (r == S_OK) {
            h->SetStatus(BaseStatus::Voided);
            return S_OK;
        }
        // The check inside the gate has put its text into reason, so the message gives the cause
        // found last and not the one from before the question.
        if (refused == TRefusal::Rule)
            return cannot(reason);
        // A quiet delete skips TellRefusal altogether, and with it the reading again or voiding of
        // the record that goes with the message.
        if (!quiet && r == S_FALSE)
            TellRefusal(refused, QStringLiteral("删除"));
        else if (!quiet)
            TellFailure(QStringLiteral("删除"));
        return r;
    });
}

int TSQLBaseElementOP::Edit()
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        auto h = BaseHooks();
        if (!h || h->GetIID().isNull())
            return E_FAIL;
        // The allowed actions are a bit mask; the status below only picks the text that explains
        // the refusal.
        if (!(h->GetAllowedActions() & BaseAction::Edit)) {
            const int status = h->GetStatus();
            const QString text = status == BaseStatus::Voided     ? QStringLiteral("该基本信息%1已经作废,不能编辑")
                                 : status == BaseStatus::Disabled ? QStringLiteral("该基本信息%1已经停用,不能编辑")
                                                          : QStringLiteral("该基本信息%1不能编辑");
            ProgramMessageBox(text.arg(h->GetCaption()), ProgramTitle(), MsgBox::IconWarning);
            return E_FAIL;
        }
        auto editor = h->GetEditor();
        // The editor is filled before the form opens; one that cannot read the record ends the
        // edit with nothing shown.
        if (!editor || editor->ReadFrom(h->GetObject()) != S_OK)
            return E_FAIL;
        int flags = 0;
        return RunForm(*editor, false, flags);
    });
}

HResult TSQLBaseElementOP::RunForm(IEditUI& form, bool asNew, int& flags)
{
    auto h = BaseHooks();
    if (!h)
        return E_FAIL;
    // The form calls Save while it is still open. The reason for a failure is fetched through h,
    // captured by reference, so run must be finished before this method returns.
    const auto run = TEditFormRun::OfRecord(form, asNew, [this] { return Save(); }, h, [&h] {
        auto conn = ListDataConn(h.get());
        return conn ? conn->GetLastError() : QString();
    });
    return run.Run(form, h->GetObject(), flags);
}

// ---- Save ---------------------------------------------------------------------------------

HResult TSQLBaseElementOP::Save()
{
    return Guarded<HResult>(lcData(), E_FAIL, [&]() -> HResult {
        auto h = BaseHooks();
        if (!h || !ListDataConn(h.get()))
            return E_FAIL;
        // Runs before the IID is made and the statements are built, so both work with the checked
        // fields.
        h->CheckFields();
        // Read before the IID is set, since afterwards a new record could no longer be told from a
        // saved one.
        const bool isNew = h->GetIID().isNull();
        if (isNew)
            h->SetElementIID(QUuid::createUuid());
        TRefusal refused = TRefusal::None;
        const HResult r = RunChecked(
            BaseOperation::Change, isNew ? TRow::New : TRow::Saved,
            [&](ISqlDataConn& conn, bool stored) {
                // A new record always inserts. One that has an IID updates when its row was found
                // and inserts when it was never read and has none.
                return conn.ExecuteBatch(stored ? h->GetUpdateSql() : h->GetInsertSql());
            },
            refused);
        if (r != S_OK) {
            // The null IID returns, so that the next attempt counts as new again and not as a
            // record whose row is missing.
            if (isNew)
                h->SetElementIID(QUuid());
            // Only refusals are told here. A failure goes back as E_FAIL, and RunForm supplies the
            // connection's error for it.
            if (r == S_FALSE)
                TellRefusal(refused, QStringLiteral("编辑"));
            return r;
        }
        // The stored row (times and defaults) becomes the record's.
        Synchronize(0, nullptr);
        return S_OK;
    });
}

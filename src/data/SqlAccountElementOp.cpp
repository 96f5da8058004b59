/*
 * Carries out the actions on one user account by asking the controller for its account interface
 * and, through the account's book, for a connection; when either is missing, the action ends with
 * E_FAIL, false or an empty text. The writes meet in RunChecked, which runs the account's own
 * check and the statement in one pass of the write gate. The account in memory follows only after
 * the gate has answered S_OK: a save or a password form reads the row again, the other actions set
 * the status. RunChecked also leaves mendable_ behind, which RunForm reads straight after Save to
 * decide whether the form may stay open.
 */
#include "data/SqlAccountElementOp.h"

#include <QDebug>
#include <QLineEdit>

#include "core/BaseElement.h"
#include "core/EditFormRun.h"
#include "core/PasswordDialog.h"
#include "core/Program.h"
#include "data/SqlAccountBookElement.h"
#include "data/DataLog.h"
#include "data/WriteGate.h"

namespace {

const QString kPasswordTitle = QStringLiteral("修改密码");

// The operation codes of the user right (IAuthorityAble) that the actions need.
namespace AccountOperation {
// CheckWrite receives these numbers, so they must stay equal to the codes it knows. A negative
// code never reaches it, because RunChecked then skips the check.
constexpr int New = 1;
constexpr int Delete = 9;
constexpr int Disable = 11;
constexpr int Enable = 12;
constexpr int Edit = 14;
} // namespace AccountOperation

// Why an account that something refers to is not deleted.
QString InUseText(const QString& caption)
{
    return QStringLiteral("%1已被该系统使用").arg(caption);
}

// True when the value is a number equal to 0 (Null and texts are not).
bool IsNumberZero(const QVariant& value)
{
    // A Null that still carries a numeric type converts to 0 with ok true, so without this test an
    // unknown count would pass for "no uses".
    if (value.isNull())
        return false;
    bool ok = false;
    // A text such as "abc" also converts to 0.0 but leaves ok false. A count of 0 passes, a count
    // of 3 does not.
    const double n = value.toDouble(&ok);
    return ok && n == 0.0;
}

} // namespace

Ref<ISqlAccountElement> TSQLAccountElementOP::Hooks()
{
    // Null when the controller does not offer the account interface, so callers test the result
    // before using it.
    return query<ISqlAccountElement>(Controller());
}

Ref<ISqlDataConn> TSQLAccountElementOP::Conn(ISqlAccountElement& hooks)
{
    // Looked up on each call and not kept. The answer is null when the book does not offer
    // ISqlAccountBookElement.
    auto book = query<ISqlAccountBookElement>(hooks.GetAccountBook());
    return book ? book->GetDataConn() : nullptr;
}

QString TSQLAccountElementOP::GetCaption()
{
    auto h = Hooks();
    return h ? h->GetCaption() : QString();
}

QString TSQLAccountElementOP::GetHint()
{
    auto h = Hooks();
    return h ? h->GetHint() : QString();
}

QString TSQLAccountElementOP::GetTypeName()
{
    auto h = Hooks();
    return h ? h->GetTypeName() : QString();
}

HResult TSQLAccountElementOP::Synchronize(int kind, const Ref<IInterface>&)
{
    if (kind != 0)
        return S_FALSE;
    const HResult r = Load();
    // Set whatever Load answered: a missing row or a failed read counts as synchronized too, and
    // only the result tells them apart.
    state_ = SyncStateDone;
    return r;
}

HResult TSQLAccountElementOP::Load()
{
    return Guarded(lcData(), E_FAIL, [&] {
        auto h = Hooks();
        auto conn = h ? Conn(*h) : nullptr;
        if (!conn)
            return E_FAIL;
        ISqlAccountElement* hooks = h.get();
        // Columns are matched by position: with columns 0 to 3, SetFieldValue is called for 1, 2
        // and 3. The order of the select list and the meaning of the index must therefore change
        // together. A Null column arrives as an empty QVariant.
        return conn->ReadOneRow(h->GetSelectSql(), [hooks](const ISqlFields& f) {
            // Column 0 is the IID the row was asked for.
            for (int i = 1; i < f.Count(); ++i)
                hooks->SetFieldValue(i, f.IsNull(i) ? QVariant() : f.Value(i));
            return true;
        });
    });
}

HResult TSQLAccountElementOP::RunChecked(ISqlAccountElement& hooks, ISqlDataConn& conn, int code, bool quiet,
                                         const std::function<HResult()>& write)
{
    TAccountRefusal refusal;
    // Check and write share one pass of the gate, so the statement acts on the row the check has
    // just compared. A check that answers anything but S_OK ends the pass before the write.
    const HResult r = TWriteGate::Run(conn, TCheckedWrite(), [&]() -> HResult {
        if (code >= 0)
            if (const HResult checked = hooks.CheckWrite(conn, code, refusal); checked != S_OK)
                return checked;
        return write();
    });
    // Each checked run overwrites the flag, so it has to be read before the next one starts.
    mendable_ = r == S_FALSE && refusal.mendable;
    // Told after the gate has returned, so that no write transaction waits for the user to close
    // the box.
    if (r == S_FALSE && !quiet && !refusal.text.isEmpty())
        ProgramMessageBox(refusal.text, refusal.caption, MsgBox::IconWarning);
    return r;
}

HResult TSQLAccountElementOP::Save(bool quiet)
{
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        auto h = Hooks();
        auto conn = h ? Conn(*h) : nullptr;
        if (!conn)
            return E_FAIL;
        // Comes before a new IID is made, so a stop here leaves nothing to undo.
        if (const HResult ready = h->BeforeSave(); ready != S_OK)
            return ready;
        // A new account gets its IID before the check runs and the statements are built. The old
        // value is kept to be put back on failure.
        const QUuid oldIID = h->GetIID();
        if (oldIID.isNull())
            h->SetIID(QUuid::createUuid());
        bool inserted = false;
        // A copy read from the book is only ever updated: its row gone means
        // another program deleted it, and the check refuses.
        const HResult r = RunChecked(*h, *conn, h->IsReadFromBook() ? AccountOperation::Edit : AccountOperation::New, quiet,
                                     [&]() -> HResult {
                                         // A copy that was not read from the book may still have a
                                         // row, so the count decides: 0 leads to an insert, 1 to
                                         // an update. A probe that answers neither S_OK nor E_FAIL
                                         // leads to an insert as well.
                                         bool update = h->IsReadFromBook();
                                         if (!update) {
                                             QVariant count;
                                             const HResult probe = conn->QueryScalar(h->GetExistsSql(), count);
                                             if (probe == E_FAIL)
                                                 return E_FAIL;
                                             update = probe == S_OK && !IsNumberZero(count);
                                         }
                                         inserted = !update;
                                         return conn->ExecuteNoRecords(update ? h->GetUpdateSql() : h->GetInsertSql());
                                     });
        if (r != S_OK) {
            // With the null IID back, another attempt from the open form starts as a new account
            // again and draws a fresh IID.
            if (oldIID.isNull())
                h->SetIID(oldIID);
            return r;
        }
        // The copy is the stored row from now on.
        if (Load() != S_OK)
            qCWarning(lcData()) << "a saved account cannot be read back:" << h->GetCaption() << (inserted ? "(new)" : "");
        // The write has succeeded by now, so a failed read back is only logged and does not turn
        // the save into a failure.
        return S_OK;
    });
}

int TSQLAccountElementOP::RunStatusSql(ISqlAccountElement& hooks, const QString& sql, int status, int code)
{
    auto conn = Conn(hooks);
    if (!conn)
        return E_FAIL;
    const HResult r = RunChecked(hooks, *conn, code, false, [&] { return conn->ExecuteNoRecords(sql); });
    // A refused or failed statement leaves the status in memory as it was, in step with the row.
    if (r == S_OK)
        hooks.SetStatus(status);
    return r;
}

int TSQLAccountElementOP::AskThenSetStatus(const QString& question, const QString& title, int declined, bool disable)
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        auto h = Hooks();
        if (!h)
            return E_FAIL;
        // Cancel returns the caller's own answer: Hide passes S_FALSE for it, DisHide passes S_OK.
        if (ProgramMessageBox(question.arg(h->GetCaption()), title, MsgBox::OKCancel | MsgBox::IconQuestion) != MsgBox::IdOK)
            return declined;
        // Statement, status and operation code hang on the same flag and must stay a matching set.
        return RunStatusSql(*h, disable ? h->GetDisableSql() : h->GetEnableSql(),
                            disable ? BaseStatus::Disabled : BaseStatus::InUse,
                            disable ? AccountOperation::Disable : AccountOperation::Enable);
    });
}

int TSQLAccountElementOP::Hide()
{
    return AskThenSetStatus(QStringLiteral("确实要停用该账户%1吗!"), QStringLiteral("确认停用"), S_FALSE, true);
}

int TSQLAccountElementOP::DisHide()
{
    return AskThenSetStatus(QStringLiteral("确实要启用该账户%1吗!"), QStringLiteral("确认启用"), S_OK, false);
}

bool TSQLAccountElementOP::CanDelete(QString& message)
{
    return Guarded(lcData(), false, [&] {
        auto h = Hooks();
        auto conn = h ? Conn(*h) : nullptr;
        if (!conn)
            return false;
        // Anything but a numeric 0 blocks the delete, a Null count included: 0 clears the message
        // and allows it, 2 gives the in-use text.
        if (IsNumberZero(conn->QueryValue(h->GetRefCountSql()))) {
            message.clear();
            return true;
        }
        message = InUseText(h->GetCaption());
        return false;
    });
}

int TSQLAccountElementOP::Delete(bool quiet)
{
    return Guarded(lcData(), int(E_FAIL), [&]() -> int {
        auto h = Hooks();
        if (!h)
            return E_FAIL;
        auto conn = Conn(*h);
        if (!conn)
            return E_FAIL;
        // Quiet suppresses the box only; the S_FALSE answer stays the same.
        auto cannot = [&](const QString& reason) {
            if (!quiet)
                ProgramMessageBox(QStringLiteral("无法删除%1:%2\r\n\r\n请检查是否可删除").arg(h->GetCaption(), reason),
                                  QStringLiteral("删除%1提示").arg(h->GetTypeName()), MsgBox::IconStop);
            return S_FALSE;
        };
        QString reason;
        // This early count spares the user a pointless question. It cannot settle the matter,
        // since new uses may appear while the question is open.
        if (!CanDelete(reason))
            return cannot(reason);
        if (!quiet) {
            const int answer =
                ProgramMessageBox(QStringLiteral("确认要删除%1\r\n警告:该操作不可恢复!").arg(h->GetCaption()),
                                  QStringLiteral("确认%1删除").arg(h->GetTypeName()), MsgBox::YesNo | MsgBox::IconWarning);
            if (answer != MsgBox::IdYes)
                return S_OK;
        }
        // The uses are counted again once the row is gone, in the delete's
        // transaction: a login (which needs the row) or a document of the
        // user's made meanwhile keeps the account.
        bool inUse = false;
        const HResult r = RunChecked(*h, *conn, AccountOperation::Delete, quiet, [&]() -> HResult {
            // The row goes first and the count follows. Any answer but S_OK after this point has
            // to take the delete back too, which is why both steps belong to one pass of the gate.
            if (const HResult deleted = conn->ExecuteNoRecords(h->GetDeleteSql()); deleted != S_OK)
                return deleted;
            QVariant uses;
            if (conn->QueryScalar(h->GetRefCountSql(), uses) == E_FAIL)
                return E_FAIL;
            // With 2 uses left, inUse becomes true and S_FALSE ends the pass. The flag then tells
            // this refusal from one by CheckWrite, which RunChecked has already told the user
            // about.
            inUse = !IsNumberZero(uses);
            return inUse ? S_FALSE : S_OK;
        });
        if (r == S_OK)
            h->SetStatus(BaseStatus::Voided);
        else if (inUse)
            return cannot(InUseText(h->GetCaption()));
        return r;
    });
}

int TSQLAccountElementOP::Edit()
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        auto h = Hooks();
        // A null IID means there is no stored row to edit.
        if (!h || h->GetIID().isNull())
            return E_FAIL;
        if (!h->IsEditable()) {
            const int status = h->GetStatus();
            const QString text = status == BaseStatus::Voided     ? QStringLiteral("用户帐户 %1 已经删除,不能编辑")
                                 : status == BaseStatus::Disabled ? QStringLiteral("用户帐户 %1 已经停用,不能编辑,请先启用后才能修改权限")
                                                          : QStringLiteral("用户帐户 %1 不能编辑");
            ProgramMessageBox(text.arg(h->GetCaption()), ProgramTitle(), MsgBox::IconWarning);
            return E_FAIL;
        }
        auto editor = h->GetEditUI();
        if (!editor)
            return E_NOTIMPL;
        // The form is filled before it is shown, and the same target goes on to RunForm, so
        // reading and writing back concern one object.
        auto target = h->GetEditTarget();
        if (editor->ReadFrom(target) != S_OK)
            return E_FAIL;
        int flags = 0;
        return RunForm(*editor, target, false, flags);
    });
}

HResult TSQLAccountElementOP::RunForm(IEditUI& form, const Ref<IInterface>& target, bool asNew, int& flags)
{
    auto h = Hooks();
    if (!h)
        return E_FAIL;
    const auto store = [this]() -> HResult {
        // Save can answer S_FALSE from BeforeSave, before RunChecked sets the flag. Without this
        // reset, a true left by an earlier attempt would make such a refusal look mendable.
        mendable_ = false;
        const HResult r = Save();
        // Only S_FALSE together with the flag becomes Mendable; S_OK, E_FAIL and the other
        // refusals pass unchanged.
        return r == S_FALSE && mendable_ ? StoreAnswer::Mendable : r;
    };
    // The error callback holds h by reference, so run must not outlive this method. It asks for
    // the connection only when a reason is wanted.
    const auto run = TEditFormRun::OfRecord(form, asNew, store, h, [this, &h] {
        auto conn = Conn(*h);
        return conn ? conn->GetLastError() : QString();
    });
    return run.Run(form, target, flags);
}

HResult TSQLAccountElementOP::WritePassword(const QString& sql, bool asReset, int* rows)
{
    auto h = Hooks();
    auto conn = h ? Conn(*h) : nullptr;
    if (!conn)
        return E_FAIL;
    // Only a refusal is told here. Success is not announced and the row is not read again, so the
    // caller judges the outcome by the result and rows.
    return RunChecked(*h, *conn, asReset ? AccountOperation::Edit : -1, false,
                      [&] { return conn->ExecuteNoRecords(sql, rows); });
}

int TSQLAccountElementOP::RunPasswordSql(ISqlAccountElement& hooks, const QString& sql, int code)
{
    auto conn = Conn(hooks);
    int rows = 0;
    // A missing connection is treated as a failed write, so the user still gets the failure
    // message, with no detail.
    const HResult r = conn ? RunChecked(hooks, *conn, code, false, [&] { return conn->ExecuteNoRecords(sql, &rows); }) : E_FAIL;
    if (r == S_FALSE)
        return S_FALSE;
    if (r != S_OK) {
        ProgramMessageBox(QStringLiteral("密码修改失败"), kPasswordTitle, MsgBox::IconWarning,
                          conn ? conn->GetLastError() : QString());
        return E_FAIL;
    }
    // The statement ran but matched no row: a change names the old digest, so a wrong old password
    // finds nothing to update.
    if (rows == 0) {
        ProgramMessageBox(QStringLiteral("原有密码错误,密码修改操作取消"), kPasswordTitle, MsgBox::IconWarning);
        return S_FALSE;
    }
    // The stored digest changed: read the row again.
    Load();
    ProgramMessageBox(QStringLiteral("密码修改成功"), kPasswordTitle, MsgBox::IconInformation);
    return S_OK;
}

// Defined in this source file, so its instances have to be made here, one for each password form.
// The statement is a plain function pointer, so the lambdas passed for it must capture nothing.
template <class Form>
int TSQLAccountElementOP::RunPasswordForm(QString (*statement)(ISqlAccountElement& hooks, Form& form), int code)
{
    return Guarded<int>(lcData(), E_FAIL, [&]() -> int {
        auto h = Hooks();
        if (!h)
            return E_FAIL;
        Form form;
        // Stored from the open form: a failed write keeps it open with the reason.
        HResult stored = S_OK;
        // Each confirmation builds the statement again from the form's present text, and stored
        // keeps the answer of the latest attempt.
        form.SetStoreStep([&] { return stored = RunPasswordSql(*h, statement(*h, form), code); });
        // A form closed without acceptance reports E_FAIL only if its last attempt failed.
        // Cancelling at once, or after a wrong old password (S_FALSE), gives S_OK.
        if (form.exec() != QDialog::Accepted)
            return stored == E_FAIL ? E_FAIL : S_OK;
        return stored;
    });
}

int TSQLAccountElementOP::ChangePassword()
{
    // The user's own password: knowing the old one is the check.
    return RunPasswordForm<TFmChangePass>(
        [](ISqlAccountElement& h, TFmChangePass& form) {
            return h.GetChangePassSql(form.EOldPass->text(), form.EPassWrd->text());
        },
        -1);
}

int TSQLAccountElementOP::ResetPassword()
{
    // No old password vouches for the user here, so the reset runs under the check for the edit
    // code.
    return RunPasswordForm<TFmResetPass>(
        [](ISqlAccountElement& h, TFmResetPass& form) { return h.GetResetPassSql(form.EPassWrd->text()); },
        AccountOperation::Edit);
}

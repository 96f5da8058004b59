// The data-base operations of a user account (a row of the book's user
// table): loading, saving through an editor, disabling and enabling,
// deleting, and changing or resetting the password. The operation object
// owns no SQL: the account element hands it every statement and it runs them
// on the account book's connection, asks the user and reports the outcome.
#pragma once

#include <QVariant>

#include "core/AggregatedUniqueElement.h"
#include "core/BaseElement.h"
#include "core/CellSetInterfaces.h"
#include "core/NoPowerOp.h"
#include "data/DataConn.h"

// A user's own password change: asks the old and the new password.
// 0 changed or cancelled, 1 the old password was wrong, E_FAIL failed.
class IChangePassAble : public virtual IInterface {
public:
    virtual int ChangePassword() = 0;
};

// An administrator's reset of a user's password: asks the new password
// only; the results of IChangePassAble.
class IResetPassAble : public virtual IInterface {
public:
    virtual int ResetPassword() = 0;
};

// Why an action on a user account was refused, as the user is told.
struct TAccountRefusal {
    QString text, caption;
    // The cause can be mended in the account's form (its login name,
    // which another user has): the form stays open.
    bool mendable = false;
};

// What the operation object asks of a user account.
class ISqlAccountElement : public virtual IElement, public virtual IUniqueObject {
public:
    virtual QString GetUserName() = 0;
    virtual QString GetNikeName() = 0;
    virtual void SetIID(const QUuid& id) = 0;
    // The account book; its connection runs the statements.
    virtual Ref<IInterface> GetAccountBook() = 0;
    virtual void SetAccountBook(const Ref<IInterface>& book) = 0;
    // -2 deleted, -1 disabled, other values active.
    virtual int GetStatus() = 0;
    // Sets the status in memory only.
    virtual void SetStatus(int status) = 0;
    virtual bool IsEditable() = 0;
    // The editor form of accounts; null while the program has none.
    virtual Ref<IEditUI> GetEditUI() = 0;
    // The element the editor reads and writes.
    virtual Ref<IInterface> GetEditTarget() = 0;
    // Prepares the values before a save; 0 when the save may go on.
    virtual HResult BeforeSave() = 0;
    // One field from column `index` of the select statement's row (0 the IID).
    virtual void SetFieldValue(int index, const QVariant& value) = 0;
    virtual QString GetInsertSql() = 0;
    virtual QString GetUpdateSql() = 0;
    // The account's row: column 0 the IID, then the fields.
    virtual QString GetSelectSql() = 0;
    virtual QString GetDeleteSql() = 0;
    virtual QString GetDisableSql() = 0;
    virtual QString GetEnableSql() = 0;
    // The count of rows that refer to the account.
    virtual QString GetRefCountSql() = 0;
    // The count of the account's own row.
    virtual QString GetExistsSql() = 0;
    virtual QString GetResetPassSql(const QString& newPassword) = 0;
    virtual QString GetChangePassSql(const QString& oldPassword, const QString& newPassword) = 0;
    // Whether the copy was read from the book (or stored there): it is
    // updated, never inserted again.
    virtual bool IsReadFromBook() = 0;
    // Inside the write transaction of an action on the account (on `conn`):
    // 0 when the logged-in user holds the operation `code` (IAuthorityAble's
    // code of the user right) and, for a copy read from the book, the stored
    // row is as the copy was read (the columns an edit writes, and the
    // status), for a new one no other user has its name; 1 when not
    // (`refusal` says why); E_FAIL.
    virtual HResult CheckWrite(ISqlDataConn& conn, int code, TAccountRefusal& refusal) = 0;
};

class TSQLAccountElementOP : public TAggregatedUniqueElement,
                             public virtual ISynchronizationAble,
                             public virtual IElement,
                             public virtual IDisHideAble,
                             public virtual IHideAble,
                             public virtual IDelAble,
                             public virtual IEditable,
                             public virtual IChangePassAble,
                             public virtual IResetPassAble {
public:
    using TAggregatedUniqueElement::TAggregatedUniqueElement;

    // ISynchronizationAble: kind 0 loads (0 read, 1 no row, E_FAIL failed)
    // and marks the account read; other kinds answer 1.
    HResult Synchronize(int kind, const Ref<IInterface>& parameter) override;
    int GetSyncState() override { return state_; }
    void SetSyncState(int state) override { state_ = state; }
    bool IsChanged() override { return false; }

    // IElement: those of the account.
    QString GetCaption() override;
    QString GetHint() override;
    QString GetTypeName() override;

    // Enable and disable after the user's confirmation; 0 done.
    int DisHide() override;
    int Hide() override;
    // Allowed exactly when nothing refers to the account.
    bool CanDelete(QString& message) override;
    // Deletes the account after CanDelete and (unless quiet) the user's
    // confirmation; its uses are counted again inside the delete's write
    // transaction, so that a login or a document of the user's made
    // meanwhile keeps the account (refused as in use).
    int Delete(bool quiet) override;
    // The editor's edit mode, then the save; E_FAIL when refused or cancelled,
    // E_NOTIMPL while the program has no editor of accounts.
    int Edit() override;
    int ChangePassword() override;
    int ResetPassword() override;

    // Reads the account's row: 0 read, 1 no row, E_FAIL failed.
    HResult Load();
    // Writes the account (insert for a new one, else update) in the write
    // gate, after the checks of the account (ISqlAccountElement::CheckWrite:
    // the user right, a copy not older than the stored row, the name of a
    // new one free): 0 saved (the row read back), 1 refused (unless quiet,
    // told), E_FAIL.
    HResult Save(bool quiet = false);
    // Shows the account's form (as new or for an edit) over `target` and
    // saves through its "确定" while it is open (TEditFormRun): a save that
    // fails is told with the data base's reason and keeps the form open, the
    // account as stored, and so does a refusal of its name. The save's
    // answer, E_FAIL when cancelled; `flags` the form's answer.
    HResult RunForm(IEditUI& form, const Ref<IInterface>& target, bool asNew, int& flags);
    // A password statement the account runs without a form, in the write
    // gate: a reset (`asReset`: set without the old password) after the
    // checks of the reset (the user right's edit, the copy as read); a
    // change names the old digest in its statement, which is its check.
    // 0, 1 refused (told), E_FAIL; `rows` the rows it changed.
    HResult WritePassword(const QString& sql, bool asReset, int* rows = nullptr);

private:
    Ref<ISqlAccountElement> Hooks();
    Ref<ISqlDataConn> Conn(ISqlAccountElement& hooks);
    // Runs a password statement and tells the outcome under "修改密码".
    // in the write gate after the checks of the operation `code` (none for a
    // negative code).
    int RunPasswordSql(ISqlAccountElement& hooks, const QString& sql, int code);
    // Shows the password form modally; confirmed, runs the statement made from it.
    template <class Form>
    int RunPasswordForm(QString (*statement)(ISqlAccountElement& hooks, Form& form), int code);
    // Runs a status statement in the write gate after the checks of the
    // operation `code`; on success the status in memory.
    int RunStatusSql(ISqlAccountElement& hooks, const QString& sql, int status, int code);
    // Runs `write` in the write gate after the checks of the operation
    // `code` (none for a negative code): its result, 1 when refused (told
    // unless quiet; `mendable_` says whether the form may mend it). A
    // refusal of `write` itself is its caller's to tell.
    HResult RunChecked(ISqlAccountElement& hooks, ISqlDataConn& conn, int code, bool quiet,
                       const std::function<HResult()>& write);
    // Asks the question (OK and Cancel) with the account's caption, then
    // disables or enables; `declined` when the user cancels.
    int AskThenSetStatus(const QString& question, const QString& title, int declined, bool disable);

    int state_ = SyncStateNone;
    // The last checked write was refused for a cause the account's form can mend.
    bool mendable_ = false;
};

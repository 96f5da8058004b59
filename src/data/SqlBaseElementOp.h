// The operation object of a basic-data record (a row of a register table):
// it reads the row, saves it (insert or update), disables, enables and
// deletes it, and edits it through the register's form. The register class
// hands it every statement (ISqlBaseElement).
#pragma once

#include <functional>

#include "core/BaseElement.h"
#include "core/NoPowerOp.h"
#include "core/OrvikDataView.h"
#include "data/SqlReadAbleElementOp.h"

// Action bits of a basic-data record.
namespace BaseAction {
constexpr int Edit = 1;
constexpr int Hide = 2;
constexpr int Delete = 4;
constexpr int Show = 8;
}  // namespace BaseAction

// Operation codes of a record's right (IAuthorityAble.MapOperation): entering
// a new record, and every change of a stored one (edit, disable, enable,
// delete: "编辑(禁启用)").
namespace BaseOperation {
constexpr int New = 1;
constexpr int Change = 2;
}  // namespace BaseOperation

// Codes of ISqlBaseElement.CanDoAction: the checks asked before an action.
namespace BaseCheck {
constexpr int Action1 = 1;  // a register's first check of its own (CanDoCode1)
constexpr int Delete = 2;   // may the record be deleted (CanDelete)
constexpr int Action3 = 3;  // a register's third check of its own (CanDoCode3)
}  // namespace BaseCheck

// What a basic-data record tells its operation object. The reading hooks
// (GetSelectSql, GetUnchangedSql, SetFieldFromRow) are ISqlReadAbleElement's.
class ISqlBaseElement : public virtual ISqlReadAbleElement {
public:
    // 0 active, -1 disabled, -2 deleted (in memory).
    virtual int GetStatus() = 0;
    virtual void SetStatus(int status) = 0;
    // BaseAction bits allowed in the record's state.
    virtual int GetAllowedActions() = 0;
    // The register's edit form; null when there is none.
    virtual Ref<IEditUI> GetEditor() = 0;
    // The record itself, as the form reads and writes it.
    virtual Ref<IInterface> GetObject() = 0;
    // Trims or completes the fields before a save; 0.
    virtual int CheckFields() = 0;
    virtual QString GetInsertSql() = 0;
    virtual QString GetUpdateSql() = 0;
    virtual QString GetDeleteSql() = 0;
    virtual QString GetHideSql() = 0;
    virtual QString GetShowSql() = 0;
    // The count of the rows with the record's IID.
    virtual QString GetExistsSql() = 0;
    // The BaseCheck of `code`; any other code true.
    virtual bool CanDoAction(int code, QString& reason) = 0;
    // Whether the logged-in user holds the operation of the record's right
    // that the operation code maps to (1 new, 2 edit, disable, enable and
    // delete); true when no right guards the record.
    virtual bool UserHolds(int code) = 0;
    // The common columns as the record holds them: what was read, and what
    // its own writes changed since.
    virtual const TOrvikDataView::TPathBaseElementPrem& GetCommonFields() = 0;
    // A read found the row of the record, read before, gone: another
    // program deleted it. The record allows nothing from now on.
    virtual void RowGone() = 0;
};

class TSQLBaseElementOP : public TSQLReadAbleElementOp,
                          public virtual IDisHideAble,
                          public virtual IHideAble,
                          public virtual IDelAble,
                          public virtual IEditable {
public:
    // `element` answers ISqlBaseElement.
    explicit TSQLBaseElementOP(IInterface* element);

    // Every write below is a checked write of the record (RunChecked): one
    // write transaction of the gate that tests the user's right and the
    // stored row as the copy read it before it writes; a refusal is told
    // (unless quiet) and nothing is written.

    // Enables the record (status 0) without asking; the status in memory
    // changes only when the statement succeeded. The statement's result, 1
    // when refused; a refusal or a failure is told.
    int DisHide() override;
    // Disables the record (status -1), likewise.
    int Hide() override;
    bool CanDelete(QString& message) override;
    // Deletes the row after the register's check and (unless quiet) the
    // user's confirmation; the check is made again in the delete's write
    // transaction, so that a document saved meanwhile keeps the row, and the
    // row must still be as the record was when the user was asked (a copy
    // read again meanwhile does not make another program's change his).
    // Status -2 in memory when it went. 0 deleted; a refusal or a failure
    // (unless quiet) is told.
    int Delete(bool quiet) override;
    // Edits the record through its form and saves it; E_FAIL when the record
    // may not be edited, the form is missing, the user cancelled or the save
    // failed.
    int Edit() override;
    // Shows the record's form (as new or for an edit) and saves through its
    // "确定" while it is open (TEditFormRun): a save that fails is told with
    // the data base's reason and keeps the form open, the record as stored.
    // The save's answer, E_FAIL when cancelled; `flags` the form's answer.
    HResult RunForm(IEditUI& form, bool asNew, int& flags);

    // Writes the record: a new one (null IID) gets a GUID and is inserted; a
    // stored one is updated when its row exists, and inserted when it has
    // no row and was never read. A record whose row another program changed
    // or deleted since it was read is not written: the user is told, the
    // record is read again and 1 answered.
    HResult Save();

    // Reads the row (TSQLReadAbleElementOp); a record read before whose row
    // is gone learns it (ISqlBaseElement::RowGone), and answers 1.
    HResult Synchronize(int kind, const Ref<IInterface>& parameter) override;
    // As the read-only element's change probe, until the row is found gone:
    // nothing is left to follow then.
    bool IsChanged() override;

    // Why a checked write did not write: the user's right, the stored row
    // changed or gone (deleted by another program), a rule of the write.
    enum class TRefusal { None, Right, Changed, Gone, Rule };
    // What a checked write does once the checks passed; `stored` tells
    // whether the record's row is there. Its S_FALSE is a refusal of its
    // own (TRefusal::Rule).
    using TWrite = std::function<HResult(ISqlDataConn& conn, bool stored)>;
    // What a checked write expects of the record's row.
    enum class TRow {
        Stored,  // stored as the copy read it (status, folder, change time)
        Saved,   // the same, or not there for a copy that was never read
        New,     // a record that has just been given its IID: nothing to compare
    };
    // Runs `write` as the record's checked write: in one write transaction
    // of the gate, the stored row as `row` expects it (refused when it is
    // gone or changed), the user's right (operation code `right`;
    // BaseOperation::New for a row that is not there yet), then `write`.
    // The row is compared with `copy` when given (the common columns as the
    // user saw them when he was asked), else with the record's own.
    // 0 written; 1 refused (`refused` says why); E_FAIL failed (nothing
    // written).
    HResult RunChecked(int right, TRow row, const TWrite& write, TRefusal& refused,
                       const TOrvikDataView::TPathBaseElementPrem* copy = nullptr);
    // Tells the user why a checked write was refused: the rights message
    // with `operation`, the change message (the record is read again), or
    // that another program deleted the row (the record is deleted in
    // memory).
    void TellRefusal(TRefusal refused, const QString& operation);
    // For a checked write that takes several records (a move into a
    // folder), inside its transaction: S_OK when the record's row is there
    // as the copy read it, S_FALSE when it is gone or changed, E_FAIL.
    HResult IsStoredAsRead(ISqlDataConn& conn);

private:
    Ref<ISqlBaseElement> BaseHooks();
    int RunStatusSql(const QString& sql, int status, const QString& operation, const QString& verb);
    // Tells that `verb` ("删除") was not done to the record, with the book's reason.
    void TellFailure(const QString& verb);
    // Inside the transaction: S_OK when the row is stored as `copy` holds
    // it (a copy that was never read compares nothing but the row being
    // there); S_FALSE when it is gone or changed; E_FAIL when it cannot be
    // read. `exists` tells whether a row was found.
    static HResult StoredAsRead(ISqlBaseElement& hooks, ISqlDataConn& conn,
                                const TOrvikDataView::TPathBaseElementPrem& copy, bool& exists);
};

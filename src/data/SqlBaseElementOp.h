// The operation object of a basic-data record (a row of a register table):
// it reads the row, saves it (insert or update), disables, enables and
// deletes it, and edits it through the register's form. The register class
// hands it every statement (ISqlBaseElement).
#pragma once

#include "core/BaseElement.h"
#include "core/NoPowerOp.h"
#include "data/SqlReadAbleElementOp.h"

// Action bits of a basic-data record.
namespace BaseAction {
constexpr int Edit = 1;
constexpr int Hide = 2;
constexpr int Delete = 4;
constexpr int Show = 8;
}  // namespace BaseAction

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
};

class TSQLBaseElementOP : public TSQLReadAbleElementOp,
                          public virtual IDisHideAble,
                          public virtual IHideAble,
                          public virtual IDelAble,
                          public virtual IEditable {
public:
    // `element` answers ISqlBaseElement.
    explicit TSQLBaseElementOP(IInterface* element);

    // Enables the record (status 0) without asking; the status in memory
    // changes only when the statement succeeded. The statement's result.
    int DisHide() override;
    // Disables the record (status -1), likewise.
    int Hide() override;
    bool CanDelete(QString& message) override;
    // Deletes the row after the register's check and (unless quiet) the
    // user's confirmation; status -2 in memory when it went. 0 deleted.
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
    // stored one is updated when its row exists and inserted when not. A
    // record whose row another program changed since it was read is not
    // written: the user is told, the record is read again and 1 answered.
    HResult Save();

private:
    Ref<ISqlBaseElement> BaseHooks();
    int RunStatusSql(ISqlBaseElement& hooks, const QString& sql, int status);
    // True when the row was changed by another program since it was read
    // (the change probe counts no row as read).
    bool ChangedSinceRead(ISqlBaseElement& hooks, ISqlDataConn& conn);
};

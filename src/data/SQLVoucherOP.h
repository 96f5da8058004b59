// The operation object that does every data-base action on one document:
// it reads the row, tells whether the row changed since, saves a new or
// changed document, and posts, rechecks, unchecks, invalidates, red-reverses
// and deletes it. Each action asks the user first (unless quiet), writes its
// statements and its log row in one write transaction, and changes the
// document in memory only once that transaction committed. Every statement
// comes from the document (ISQLVoucherElement) or from the account book's
// log statements; the object keeps no state but its sync state.
#pragma once

#include <functional>
#include <memory>

#include "core/AggregatedUniqueElement.h"
#include "core/NoPowerOp.h"
#include "core/SynchronizeRoutines.h"
#include "data/DataConn.h"
#include "data/KindRules.h"
#include "data/VoucherInterfaces.h"

class IAccountElement;
class ISqlAccountBookElement;

// A document written together with the one it is made from (a split, a
// document derived or built from another): inside the save's write
// transaction the source's stored row must still be in the user's
// sale-place range and have the status of the copy it was made from, and
// `after` runs what goes with the save (what is left lowered, the link
// rows) in the same transaction.
struct TDerivation {
    // The document it is made from (answering ISQLVoucherElement); null: none.
    Ref<IInterface> source;
    // After the document's own statements: S_OK goes on, S_FALSE refuses
    // (its caller tells the user why), E_FAIL fails; nothing is kept
    // unless all of it passes.
    std::function<HResult(ISqlDataConn&)> after{};
    // The same before them and before the source is checked (the caller's
    // own checks of the source, which say more than the change message, and
    // those the new row would disturb); none when empty.
    std::function<HResult(ISqlDataConn&)> before{};
};

class TSQLVoucherOP : public TAggregatedUniqueElement,
                      public virtual ISynchronizationAble,
                      public virtual IAddCommentable,
                      public virtual IDelAble,
                      public virtual IElement,
                      public virtual IUnCheckAble,
                      public virtual IRecheckAble,
                      public virtual IInValidAble,
                      public virtual IRedable,
                      public virtual IPostAble,
                      public virtual IEditable,
                      public virtual INewOneAble {
public:
    using TAggregatedUniqueElement::TAggregatedUniqueElement;

    // ISynchronizationAble: kind 0 reads the row (0 read, 1 no such row or
    // another kind, E_FAIL failed).
    HResult Synchronize(int kind, const Ref<IInterface>& parameter) override;
    int GetSyncState() override { return state_; }
    void SetSyncState(int state) override { state_ = state; }
    // True when the change probe counts no row as it was read.
    bool IsChanged() override;
    // The document as Synchronize reads it, from its row read with others
    // (the select's columns in its order): applied and marked read.
    void TakeRow(const TRowValues& row);

    // IElement: the document's.
    QString GetCaption() override;
    QString GetHint() override;
    QString GetTypeName() override;

    // The actions: 0 done (committed, the document changed in memory), 1 not
    // done (refused by a check, declined, or changed by another program
    // meanwhile), E_FAIL failed (nothing written, nothing changed). Unless
    // quiet, a refusal is told, and so is a write the book failed
    // ("<kind><number>没有复核。" with the book's reason: another program's
    // lock waited for in vain or given up, a full disk …).
    bool CanAddComment() override { return true; }
    int AddComment(bool quiet) override;
    bool CanDelete(QString& text) override;
    int Delete(bool quiet) override;
    bool CanUnCheck(QString& text) override;
    int UnCheck(bool quiet) override;
    bool CanRecheck(QString& text) override;
    int Recheck(bool quiet) override;
    int InValid(bool quiet) override;
    int Red(bool quiet) override;
    int Post(bool quiet) override;
    int Edit() override;
    int NewOne() override;
    int EditNew(const std::function<HResult()>& store) override;
    int EditNewAndSave() override;

    // Saves the document with its in-memory values: a new one (null IID, or
    // no making-log row yet) is inserted with its making-log row, under a
    // number drawn in the same transaction when it takes one; a saved one is
    // updated. In the same write transaction a saved one is first compared
    // with its stored row (change probe and status): a copy that another
    // program changed, or whose row another program deleted, is not written
    // (1; unless quiet, the change message), and a row is never inserted
    // again once it was saved. A document for a sale place outside the
    // user's range is not written either (1; unless quiet, the refusal), nor
    // one its kind's save rule refuses (IVoucherSaveRule, checked on the rows
    // as stored then; 1; unless quiet, the rule's refusal), nor one that
    // breaks a declared rule of its kind (a second live document of its key,
    // an amount outside its limits: 1; unless quiet, the kind's message;
    // RuleRefusal says which). On failure the document keeps its IID, number
    // and status.
    HResult Save(bool quiet = true);
    // The same save of a document made from another one (see TDerivation).
    // A refusal of the source's range, its status or the number is told
    // unless quiet; a refusal of `after` never (its caller tells).
    HResult Save(bool quiet, const TDerivation& from);
    // The new document is made from `source` (kept without owning it): its
    // first save checks the source as Save(quiet, {source}) does.
    void DeriveFrom(const Ref<IInterface>& source) { derivedFrom_ = source; }
    // A batch command on the stored document: the statements in one write
    // transaction after the checks of a status action (the user's sale
    // places, the stored status and the change probe), the row read back.
    // 0 done, 1 refused (unless quiet, told), E_FAIL failed.
    HResult RunCommand(const QStringList& statements, bool quiet);
    // The same command whose writes depend on what the book holds inside
    // its transaction: `write` runs after the checks and before the row is
    // read back. Its S_FALSE refuses and is its caller's to tell; E_FAIL fails.
    HResult RunCommand(const std::function<HResult(ISqlDataConn&)>& write, bool quiet);
    // The save text with the document's current number: insert and making
    // log, or update. A document with the null IID gets a new IID.
    HResult GetSaveSql(QString& text);
    HResult IsSaved(bool& saved);
    // False without a change probe; true when the probe counts 0 rows or fails.
    HResult IsChangedByOther(bool& changed);
    // The last save was refused because a live document of the kind has
    // the number the document brought (nothing was written).
    bool SerialTaken() const { return serialTaken_; }
    // Why the last save or post was refused by a rule of the kind (one-live
    // rule or limit); empty when it was not.
    const TRuleRefusal& RuleRefusal() const { return refusal_; }
    // The last save or post was refused for a cause the user can mend in the
    // document's form (see Mendable).
    bool RefusalIsMendable() const { return mendable_; }
    void GetNewLogSql(QString& text);
    // A row of the document's comment log (LAddCommentLog) by `account`.
    static QString CommentLogSql(ISqlDataConn& conn, const Ref<IAccountElement>& account, const QUuid& document,
                                 const QUuid& kind, const QString& content);
    // What the checked actions tell, for a caller step of RunCommand whose
    // refusal is its caller's to tell: a row another program changed or
    // deleted meanwhile, and a sale place outside the user's range.
    static void TellChangedByOther();
    static void TellOutOfRange(const QString& place);
    // Shows the document's form (`show`) and saves through its "确定" while
    // it is open (TEditFormRun): a save that fails is told ("<kind><number>
    // 没有保存。" with the data base's reason) and keeps the form open, the
    // document as stored; so does a refusal the user can mend in the form
    // (a register row gone, a number in use, a rule of its fields), while a
    // stale copy's refusal closes it. The save's answer, E_FAIL when
    // cancelled; `flags` the form's answer.
    HResult RunForm(IEditUI& form, const std::function<int()>& show, int& flags);
    // The same with a store of the caller's (a document made from another
    // one, saved with what goes with it).
    HResult RunForm(IEditUI& form, const std::function<int()>& show, const std::function<HResult()>& store, int& flags);

private:
    Ref<ISQLVoucherElement> Hooks();
    // An action's answer, told first (unless quiet) when the book failed its
    // write: "<kind><number>没有<verb>。" with the book's reason.
    int Told(ISQLVoucherElement& hooks, int result, bool quiet, const QString& verb);
    Ref<ISqlAccountBookElement> SqlBook(ISQLVoucherElement& hooks);
    Ref<ISqlDataConn> Conn(ISQLVoucherElement& hooks);
    // The check of an action (VoucherCheck); when it refuses, the refusal
    // box (`refusal` with the caption and the reason, `caption` with the
    // type name) unless quiet. `text` gets the check's question or reason.
    static bool Allowed(ISQLVoucherElement& hooks, int check, const QString& refusal, const QString& caption,
                        bool quiet, QString& text);
    // Asks yes or no (flags 52); true for yes.
    static bool Confirm(const QString& text, const QString& caption);
    static void Refuse(const QString& text, const QString& caption);
    // Unless quiet, the change probe before the user is asked: true (and
    // the message) when another program changed the row since it was read.
    bool ToldChangedBefore(bool quiet);
    // The refusal of a number a live document of the kind has.
    static void TellNumberTaken(ISQLVoucherElement& hooks);
    // The user's sale places against the document's stored row: 0 when he
    // may write it, 1 when not (unless quiet, the refusal), E_FAIL.
    // `book`: the document's book when the caller has it already.
    HResult InRange(ISQLVoucherElement& hooks, bool quiet, Ref<ISqlAccountBookElement> book = nullptr);
    // How the row must look once a batch ran.
    struct TExpected {
        bool checkBefore = false; // before the batch the row must still have
        int before = 0;           // this status
        bool probe = false;       // and pass the change probe
        bool gone = false;       // the row no longer exists
        bool checkStatus = false;
        int status = 0;          // the stored status
        bool anyInvalid = false; // any invalid status will do
    };
    // Why a step inside a write transaction refused (S_FALSE), so that the
    // user is told once it rolled back: the stored row changed or is gone,
    // its sale place or that of the row as written is outside the user's
    // range, the number is in use, a caller's step or a rule of the kind.
    enum class TBlock { None, Stale, Place, WrittenPlace, Number, Caller, Rule };
    // Whether the user can mend a refusal in the document: what he chose
    // (its sale place, its number, a register row it names, the fields a
    // rule or limit tests), not a stale copy or a source that changed.
    static bool Mendable(TBlock why) { return why == TBlock::WrittenPlace || why == TBlock::Number || why == TBlock::Rule; }
    struct TRefused {
        TBlock why = TBlock::None;
        QString place; // the sale place of a Place refusal
        QString caption, text; // what a Rule refusal tells
    };
    using TWriteStep = std::function<HResult(TRefused&)>;
    // Runs the statements and reads the row back in one write transaction;
    // the row read is applied to the document after the commit. 1 when the
    // row is not as expected or a step refused (nothing is kept).
    // `book` is the document's (SqlBook), `conn` its connection.
    HResult RunChecked(ISQLVoucherElement& hooks, const Ref<ISqlAccountBookElement>& book, ISqlDataConn& conn,
                       const TWriteStep& write, const TExpected& expected,
                       bool quiet);
    // The document a new one is made from, inside its save's transaction:
    // in the user's range and stored with the status of its copy.
    HResult CheckSource(const Ref<IInterface>& source, ISqlDataConn& conn, TRefused& refused);
    // A step of the caller inside the transaction; its S_FALSE is the caller's to tell.
    static HResult RunCallerStep(const std::function<HResult(ISqlDataConn&)>& step, ISqlDataConn& conn,
                                 TRefused& refused);
    HResult ReadBack(ISQLVoucherElement& hooks, ISqlDataConn& conn, const TExpected& expected, TRowValues& row);
    // 0 when the row still has the status the document shows; 1 when it
    // has another or is gone.
    HResult CheckBefore(ISQLVoucherElement& hooks, ISqlDataConn& conn, const TExpected& expected);
    void Apply(ISQLVoucherElement& hooks, const TRowValues& row);
    // Runs statements inside the write transaction of an action.
    static HResult RunInTransaction(ISqlDataConn& conn, const QString& statements);
    // What the change probe of a save saw of the stored row.
    struct TStoredRow {
        bool seen = false;     // the row is there
        int status = 0;        // its status, when seen
        bool neverMade = false; // neither the row nor its making-log row is there
        bool hasSerial = false;
        QString serial;        // its number, when the row has the column
        // Not read yet: the update is made only for the row as the copy shows
        // it (`guard`: its status, change time and number, on the probe's
        // `table`), and the row is read (ProbeStored) only when that update
        // finds no such row or the save is refused before it.
        bool deferred = false;
        int copyStatus = 0;
        bool insertNew = false;
        QString table, guard;
        // The probe's time column and its place in the kind's select (-1
        // when the select does not read it with the status second).
        QString timeColumn;
        int timeIndex = -1;
    };
    // The row as the guarded update of the copy's own row wrote it, when
    // that update set every column from the copy, its status and its change
    // time to literals: all the change check of the next action compares
    // (the status, and `time`, the text of column `timeIndex` of the select)
    // is known without reading it back.
    struct TRowWritten {
        int timeIndex = -1;
        QString time;
        bool IsSet() const { return timeIndex > 1; }
    };
    // The deferred probe of a save (TStoredRow::deferred) where the copy
    // allows it: the book's engine answers the changed rows of an update, the
    // kind's row alone makes it saved, and its declared probe is its own row.
    bool DeferProbe(ISQLVoucherElement& hooks, ISqlDataConn& conn, bool insertNew, TStoredRow& stored);
    // The deferred probe made now, before a refusal is told: S_FALSE when
    // the copy is stale (so that the user hears that first), S_OK when it is
    // not or the probe was made already, E_FAIL.
    HResult StaleBeforeRefusal(ISQLVoucherElement& hooks, ISqlDataConn& conn, const TStoredRow& stored);
    // The table the status of the copy must be written to, its row holding
    // another one (a post of a draft); empty when the row already holds it or
    // the kind's update writes it.
    QString StatusTable(ISQLVoucherElement& hooks, const TStoredRow& stored, const QString& update);
    // The statement that writes it (StatusTable); empty when none is needed.
    QString StatusWrite(ISQLVoucherElement& hooks, ISqlDataConn& conn, const TStoredRow& stored, const QString& update);
    // Writes the save statements of the document (numbering it when it takes
    // a number); a number of its own, new or changed, that a live document of
    // the kind has refuses (Number).
    HResult WriteSave(ISQLVoucherElement& hooks, ISqlDataConn& conn, const TStoredRow& stored, TRefused& refused);
    // 0 while no other live document of the kind has the document's number.
    HResult SerialFree(ISQLVoucherElement& hooks, ISqlDataConn& conn, TRefused& refused);
    // The stored row against the copy in memory, inside the write
    // transaction: 1 when it changed (change probe, status) or is gone
    // although the document was saved once, or is missing while the action
    // saves no new document (`insertNew` false).
    // `copyStatus` is the status the copy was read with.
    HResult ProbeStored(ISQLVoucherElement& hooks, ISqlDataConn& conn, bool insertNew, int copyStatus,
                        TStoredRow& stored);
    // Save with an optional new status and change probe, all in one transaction.
    // `book`: the document's book when the caller has it already.
    HResult Store(ISQLVoucherElement& hooks, const TExpected& expected, bool probe, bool quiet, int newStatus,
                  const TDerivation* from = nullptr, Ref<ISqlAccountBookElement> book = nullptr);
    HResult RunStatusBatch(ISQLVoucherElement& hooks, const QStringList& statements, const TExpected& expected,
                           bool quiet);
    // The same with the writes of `write`, a step inside the transaction.
    using TConnStep = std::function<HResult(ISqlDataConn&, TRefused&)>;
    HResult RunStatusStep(ISQLVoucherElement& hooks, const TConnStep& write, const TExpected& expected, bool quiet);
    // Recheck (true) or uncheck (false): the check, the question, the
    // status statement with its recheck-log statement in one transaction.
    int RecheckOrUnCheck(bool recheck, bool quiet);
    // The form filled by the document's source, storing with `store`.
    HResult ShowEditor(ISQLVoucherElement& hooks, const std::function<HResult()>& store);
    // The kind's own rule (IVoucherSaveRule) on the document as it is about
    // to be written, inside the write transaction: 0 kept (or no rule), 1
    // refused (the refusal kept for the user), E_FAIL.
    HResult CheckSaveRule(ISQLVoucherElement& hooks, ISqlDataConn& conn, TRefused& refused);
    // A voided or deleted document, and what goes with it, leaves the pools of the login.
    void LeavePools(ISQLVoucherElement& hooks);
    QString InsertText(ISQLVoucherElement& hooks, ISqlDataConn& conn);
    // The save statements of the document between the tests of its kind's
    // rules, all inside the write transaction, with `then` (what goes with
    // the save) between the statements and the test of the limits: 1 (Rule,
    // RuleRefusal set) when a rule refuses it, also when the data base
    // refused the row for one of them.
    HResult WriteUnderRules(TKindRules& rules, ISQLVoucherElement& hooks, ISqlDataConn& conn, const TStoredRow& stored,
                            TRefused& refused, const std::function<HResult()>& then);

    // The select of the document's row as the running action made it (its
    // read-back takes it again); empty outside an action.
    QString actionSelect_;
    // Set by the write of the running action when the row it wrote is known.
    TRowWritten written_;
    int state_ = SyncStateNone;
    bool serialTaken_ = false;
    TRuleRefusal refusal_;
    // The last save or post was refused for a cause the user can mend in
    // the document (Mendable; a kind's own check before the write as well).
    bool mendable_ = false;
    // The last checked write failed in the book (no check refused it).
    bool writeFailed_ = false;
    std::weak_ptr<IInterface> derivedFrom_;
};

// What a business document is made of on the data-base side: the actions
// each status allows (the codes are core/BaseElement.h's), the hooks through which the
// document's SQL operation object reaches the document's statements, and the
// document capabilities that are not shared with other elements.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <QVariant>

#include "core/BaseElement.h"
#include "data/ChangeProbe.h"
#include "data/RvInterfaces.h"
#include "data/SqlCollectionOp.h"

// Action bits of a status (GetAllowedActions).
namespace VoucherAction {
constexpr int Edit = 1;
constexpr int InValid = 2;
constexpr int Post = 4;
constexpr int Recheck = 8;
constexpr int UnCheck = 16;
constexpr int Red = 32;
constexpr int Delete = 64;
} // namespace VoucherAction

// Codes of ISQLVoucherElement.CanDoAction: the checks asked before an action.
namespace VoucherCheck {
constexpr int NoCheck = 0;   // no check asked for: always refused
constexpr int InValid = 1;
constexpr int Post = 2;
constexpr int Recheck = 3;
constexpr int UnCheck = 4;
constexpr int Unused = 5;    // a code without a check of its own: always refused
constexpr int Delete = 6;
} // namespace VoucherCheck

// Operation codes handed to IAuthorityAble.MapOperation when a capability is
// asked for.
namespace VoucherOperation {
constexpr int New = 1;
constexpr int Edit = 2;
constexpr int InValid = 3;
constexpr int Post = 4;
constexpr int Recheck = 5;
constexpr int UnCheckOwn = 6;    // uncheck a recheck made by the same user
constexpr int UnCheckOther = 7;  // uncheck a recheck made by another user
constexpr int Red = 8;
constexpr int Delete = 9;
} // namespace VoucherOperation

// The type GUID every document answers through ITypedElement.
inline const QUuid DocumentTypeIID{QStringLiteral("{25B911A6-4205-4F55-83A7-79FFBE1C9815}")};

// The edit form of a kind whose documents can be made from other documents:
// it shows a new document already filled by its source.
class IEditUI2 : public virtual IEditUI {
public:
    // The flags of IEditUI.ShowNew (2: accepted).
    virtual int ShowPrepared(int flags) = 0;
};

// Comments added to a document (a row of LAddCommentLog).
class IAddCommentable : public virtual IInterface {
public:
    virtual bool CanAddComment() = 0;
    virtual int AddComment(bool quiet) = 0;
};

// A document that can be the destination of a work-flow link (a document
// made from another one).
class IInWorkFlowElement : public virtual IElement, public virtual IUniqueObject {
public:
    // The link whose destination is this document; null when none.
    virtual Ref<IWorkFlowLog> GetSourceWorkFlowLog() = 0;
    // Always null.
    virtual Ref<IInterfaceList> GetDestWorkFlowLogs() = 0;
};

// A business document as other subsystems see it.
class IVoucherElement : public virtual IElement, public virtual IUniqueObject {
public:
    virtual QString GetSN() = 0;
    virtual QDateTime GetVrDate() = 0;
    virtual int GetStatus() = 0;
    virtual QString GetComments() = 0;
    // The kind's type GUID (the GUID of its row in the document registry).
    virtual QUuid GetTypeIID() = 0;
    // The user name of the document's making-log row; empty without one.
    virtual QString GetMakerName() = 0;
};

// The hooks through which a document's SQL operation object reaches the
// document. Every statement comes from the document; an empty statement
// means the document has none.
class ISQLVoucherElement : public virtual ISqlElement {
public:
    virtual int GetStatus() = 0;
    virtual void SetStatus(int status) = 0;
    virtual QString GetInsertSql() = 0;
    virtual QString GetUpdateSql() = 0;
    virtual QString GetRedSql() = 0;
    virtual QString GetInValidSql() = 0;
    virtual QString GetDeleteSql() = 0;
    // The row with the common columns first (IID, Status, Comments, SN,
    // VrDate, EstablishTime, ModifiedTime), then the kind's own.
    virtual QString GetSelectSql() = 0;
    virtual QString GetRecheckSql() = 0;
    virtual QString GetUnCheckSql() = 0;
    // Counts 0 while the document has not been saved.
    virtual QString GetIsSavedSql() = 0;
    // True when GetIsSavedSql counts the document's own row (so a row found
    // by the change probe means saved); false when it counts another table.
    virtual bool IsSavedWhenRowExists() = 0;
    // Counts 0 when the row changed since it was read; empty: no probe.
    virtual QString GetUnchangedSql() = 0;
    // The declared change probe of the copy, of which GetUnchangedSql is the
    // statement; empty: none declared (the statement is the kind's own and
    // always runs).
    virtual TCopyProbe GetChangeProbe() { return {}; }
    // True when GetUpdateSql writes the document's status itself, so a post
    // needs no status statement of its own; false: the save adds one.
    virtual bool UpdateWritesStatus() { return false; }
    // The kind's edit form (IEditUI, and IEditUI2 for kinds made from others).
    virtual Ref<IInterface> GetEditor() = 0;
    virtual QUuid GetTypeIID() = 0;
    virtual int GetAllowedActions() = 0;
    // The check of an action code (VoucherCheck): whether the status allows
    // it; `text` gets the question to ask, or the reason of the refusal.
    virtual bool CanDoAction(int code, QString& text) = 0;
    // The document object the edit form reads and writes.
    virtual Ref<IInterface> GetObject() = 0;
    // Before every save (and post): anything but S_OK refuses it, nothing written.
    virtual int BeforeSave() = 0;
    // One column of the document's row (column 0, the IID, is never passed).
    virtual void SetFieldFromRow(int column, const QVariant& value) = 0;

    // Numbering at the first save: true with the table whose numbers of the
    // business date the document's number continues, when the document's
    // number is still the one the program proposed (or none); false when the
    // document keeps the number it has.
    virtual bool TakesNewSerial(QString& table) = 0;
    virtual QString GetSN() = 0;
    virtual void SetSN(const QString& serial) = 0;
    // Counts the live documents (draft, posted, rechecked) of the kind other
    // than this one that carry the number; empty: numbers are not checked.
    virtual QString GetSNInUseSql(const QString& serial) = 0;
};

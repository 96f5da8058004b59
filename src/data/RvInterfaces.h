// The interfaces through which the account book hands out its documents,
// their logs, work-flow links and relation diagrams, the approval state of a
// request, the registry of document kinds and the converters of the lists.
// The document framework and the approval flow serve most of them; the
// account book only names them.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/CoreInterfaces.h"
#include "core/ProgressTaskCallback.h"
#include "data/ElementConvert.h"
#include "data/RvDatabaseModel.h"
#include "data/SqlCollectionOp.h"

// ---- Logs ---------------------------------------------------------------------

// The replies or attachments of one document, read from their log table.
class IReplyLogItems : public virtual ICollection {
public:
    virtual Ref<ISynchronizationAble> GetSynchronizationAble() = 0;
    // "<br>" followed by the rows' blocks, the newest row first.
    virtual HResult GetHtml(QString& text) = 0;
};

// The two documents joined by a work-flow link (one row of RWorkFlowLog):
// the "checked" lookups give the no-rights page to a user without the view
// right of the document's kind.
class IClueLine : public virtual IInterface {
public:
    virtual Ref<IInterface> GetSourceVoucherChecked() = 0;
    virtual Ref<IInterface> GetDestVoucherChecked() = 0;
    // The element at the line's start and the one at its end.
    virtual Ref<IInterface> GetFromElement() = 0;
    virtual Ref<IInterface> GetToElement() = 0;
};

// A work-flow link: a document created from another one.
class IWorkFlowLog : public virtual IInterface {
public:
    virtual Ref<IInterface> GetSourceVoucherChecked() = 0;
    virtual Ref<IInterface> GetDestVoucherChecked() = 0;
    virtual Ref<IInterface> GetSourceVoucher() = 0;
    virtual Ref<IInterface> GetDestVoucher() = 0;
    // Every link that starts at the same source document, this one included.
    virtual HResult Query_SourceWorkFlowLogList(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) = 0;
};

// An element drawn in a relation diagram with the documents around it.
class IClueElement : public virtual IElement, public virtual IUniqueObject {
public:
    // The link whose destination is this element; null when none.
    virtual Ref<IClueLine> GetSourceLine() = 0;
    // The related elements.
    virtual HResult GetFriends(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) = 0;
    virtual HResult GetOtherLines(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) = 0;
    // The links whose source is this element.
    virtual HResult GetLines(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) = 0;
    // Following elements that no link leads to; null when none.
    virtual HResult GetDestElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) = 0;
};

// ---- Approval flow ------------------------------------------------------------

// One step of an approval flow: its handler.
class IFlowRow : public virtual IUniqueObject {
public:
    virtual int GetIndex() = 0;
    virtual Ref<IInterface> GetLinkMan() = 0;
    virtual QString GetLinkManName() = 0;
    virtual QUuid GetLinkManIID() = 0;
};

// The approval state of one request (its CFlow row and steps).
class IApprovalProcess : public virtual IInterface {
public:
    virtual QDateTime GetModifiedTime() = 0;
    virtual QUuid GetStepIID() = 0;
    virtual Ref<IFlowRow> GetNextStep() = 0;
    virtual Ref<IFlowRow> GetPriorStep() = 0;
    virtual Ref<IFlowRow> GetCurrentStep() = 0;
    // 0 invalid, 1 running or returned, 2 approved, 3 rejected.
    virtual int GetStatusCode() = 0;
    virtual Ref<IInterfaceList> GetSteps() = 0;
    virtual bool IsApproved() = 0;
    virtual bool IsFinished() = 0;
    virtual QString GetStatusText() = 0;
    virtual QString GetStatusHtml() = 0;
    virtual QString GetFlowXML() = 0;
    virtual QString GetHtml() = 0;
};

// A request in an approval flow as the approval centre and the request lists
// see it.
class IRequestElement : public virtual IElement {
public:
    // Whether the logged-in user's link man has an open turn of the request.
    virtual bool IsWaitingForCurrentUser() = 0;
    // The reply dialog for the current turn: 0 replied, 1 not (cancelled,
    // refused or no flow), E_FAIL failed.
    virtual HResult HandleRequest() = 0;
};

// ---- Document kinds and converters -------------------------------------------

// The converter of one document kind.
class IVoucherConvert : public virtual IMarshalConvert {
public:
    // The document with that IID, read at once; null when there is none.
    virtual Ref<IInterface> CreateVoucher(const QUuid& iid) = 0;
    // A blank document with the null IID, not read.
    virtual Ref<IInterface> CreateNew() = 0;
    virtual QUuid GetTypeIID() = 0;
};


// The rows of the approval centre's lists: one handler turn of LFlowLog (a
// request waiting for the user's reply, or one he has replied to). A row
// stands for its request (following it opens the request) and shows who
// asks, what, of which kind, when and, read on first ask, who made the
// request and when.
#pragma once

#include <QDateTime>

#include "core/ListItemInterfaces.h"
#include "core/RowColumns.h"
#include "core/UniqueElement.h"
#include "data/SqlCollectionOp.h"

// The type GUID of every flow row and request-log row.
inline const QUuid FlowRowElementTypeIID{QStringLiteral("{E47918CA-FCA6-4309-8BF1-2FFE4C7D3561}")};

class TFlowElement : public TUniqueElement,
                     public virtual ITypedElement,
                     public virtual IShortCutElement,
                     public virtual IAccountBookSyntax,
                     public virtual IPriorityListItem {
public:
    QUuid GetIID() override { return TUniqueElement::GetIID(); }
    // ITypedElement
    QUuid GetTypeIID() override { return FlowRowElementTypeIID; }
    // IElement: the request's title; the type name is its kind's caption.
    QString GetCaption() override { return reqTitle_; }
    QString GetHint() override { return reqTitle_; }
    QString GetTypeName() override { return GetKindCaption(); }
    // IShortCutElement: the request; null when it cannot be found.
    Ref<IInterface> GetTarget() override;
    // IAccountBookSyntax: the book is held without keeping it alive.
    Ref<IInterface> GetAccountBook() override { return book_.lock(); }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }

    // The columns of the waiting list's select (IID, VIID, VtypeIID, ReqHref,
    // ReqFrom, ReqTitle, EstablishTime, ModifiedTime, DoStatus, Completed);
    // the handled list's add HandlingStatus.
    static const TRowColumns<TFlowElement>& Columns();
    static const TRowColumns<TFlowElement>& HandledColumns();
    // Column i of the list's select sets the field of declared column i;
    // Null changes nothing.
    void SetFieldFromRow(const TRowValues& row);
    // The caption of the request's kind in the book's registry, read once.
    QString GetKindCaption();
    // The request's new-document log, read once: its maker and first save.
    void LoadNewLog();
    QString NewLogUserName();
    QDateTime NewLogTime();

    QUuid GetVIID() const { return viid_; }
    QUuid GetVtypeIID() const { return vtypeIID_; }
    QString GetReqHref() const { return reqHref_; }
    QString GetReqFrom() const { return reqFrom_; }
    QString GetReqTitle() const { return reqTitle_; }
    QDateTime GetEstablishTime() const { return establishTime_; }
    QDateTime GetModifiedTime() const { return modifiedTime_; }
    int GetDoStatus() const { return doStatus_; }
    bool IsCompleted() const { return completed_; }
    // The reply carried by the row: HandlingStatus when it was read, else DoStatus.
    int GetReplyStatus() const { return hasHandlingStatus_ ? handlingStatus_ : doStatus_; }

    // The captions of a request's kind and the request itself, as the rows of
    // the centre find them through a book.
    static QString KindCaptionOf(const Ref<IInterface>& book, const QUuid& kind);
    static Ref<IInterface> RequestOf(const Ref<IInterface>& book, const QUuid& kind, const QUuid& request);

protected:
    HResult DoLoad() override { return S_OK; }

private:
    std::weak_ptr<IInterface> book_;
    QUuid viid_, vtypeIID_;
    QString reqHref_, reqFrom_, reqTitle_;
    QDateTime establishTime_, modifiedTime_;
    int doStatus_ = 0;
    int handlingStatus_ = -1;
    bool hasHandlingStatus_ = false;
    bool completed_ = false;
    QString kindCaption_;
    bool kindCaptionRead_ = false;
    bool newLogRead_ = false;
    QString newLogUser_;
    QDateTime newLogTime_;
};

// A turn that waits for the user: the quick action of column 3 replies to it.
class TToHandingFlowElement : public TFlowElement, public virtual IRichListItem {
public:
    int GetColumnCount() override { return 8; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    int GetColumnKind(int index) override;
    unsigned GetColumnFlags(int index) override;
    QVariant GetDisplayValue(int column) override;

    // Opens the reply dialog when the request still waits for the user;
    // otherwise marks the row handled.
    void QuickHandle();
    bool IsHandled() const { return handled_; }
    // Whole hours between the turn's hand-over and `now`, never negative.
    qint64 DelayedHours(const QDateTime& now) const;

private:
    bool handled_ = false;
    Ref<IInterface> quickAction_;
};

// A turn the user has replied to.
class THandedFlowElement : public TFlowElement {
public:
    int GetColumnCount() override { return 9; }
    QString GetColumnCaption(int index) override;
    QVariant GetValue(int index) override;
    int GetColumnKind(int index) override;
    unsigned GetColumnFlags(int index) override;
    // "同意", "不同意", "弃权", "加签", "退回重新处理", "暂停处理" for 0 to 5; empty otherwise.
    static QString ReplyText(int status);
};

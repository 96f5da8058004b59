// The document base bound to a document kind: the view, field list and
// caption come from the account book's document registry through the kind's
// type GUID, and from them every statement the document operation object
// runs (read, delete, invalidate, recheck, uncheck, the existence and the
// unchanged probe). It narrows the actions a document offers, guards them by
// the kind's right, and adds attachments, the document's reply log and its
// work-flow links for the relation diagram. Business documents derive from
// it and supply their type GUID, row reader, insert and update statements.
#pragma once

#include "core/BaseElement.h"
#include "data/AttachmentUploader.h"
#include "data/DBCollection.h"
#include "data/DBVoucher.h"
#include "data/OwnRowSql.h"
#include "data/RvInterfaces.h"

class IRvAccountBookElement;

class TRaveltoVoucher : public TDBVoucher,
                        public virtual IAuthorityAble,
                        public virtual IInWorkFlowElement,
                        public virtual IClueElement,
                        public virtual IHrefElement,
                        public virtual IHrefIconElement {
public:
    // The statement formats of one data-base kind.
    struct TVrOpFmt {
        QString Delete, Recheck, UnCheck, Exists, Unchanged;
    };
    // The Access set for kind 1; the SQL Server set for kinds 0, 2 and 3
    // (SQLite books run the SQL Server texts); empty texts for any other.
    static TVrOpFmt OpFormats(int dbKind);
    TVrOpFmt GetOpFormats();

    // ---- The kind ----
    QUuid GetTypeIID() override = 0;
    // The registry's caption, view and field list of the kind.
    QString GetTypeName() override;
    virtual QString GetViewName();
    virtual QString GetFieldList();
    // The right that guards the kind: the registry's right of the kind (its
    // type GUID unless the registry declares another).
    virtual QUuid GetAuthorityIID();
    // Whether the logged-in user may enter documents for a sale place (the
    // forms ask it before the save does); `caption` gets the place's name.
    bool MayEnterFor(const QUuid& salePlace, QString& caption);
    // The next number of the kind on the business date (see TDBVoucher::GetNewSN).
    using TDBVoucher::GetNewSN;
    HResult GetNewSN(QString& serial) { return TDBVoucher::GetNewSN(GetViewName(), serial); }
    QString GetSerialTable() override { return GetViewName(); }

    // ---- Actions and rights ----
    // StatusActions::Plain.
    int GetActionsOfStatus(int status) override;
    // Operation code -> index of the kind's right; -1: not guarded.
    static int GetRightIndex(int code);
    int MapOperation(int code) override { return GetRightIndex(code); }
    QUuid GetRights() override { return GetAuthorityIID(); }

    // ---- Statements ----
    QString GetSelectSql() override;
    // Only drafts and invalidated drafts are deleted.
    QString GetDeleteSql() override;
    // The common void of the document's row as its kind declares it
    // (DocumentVoidStatements), then what the kind adds; a kind never writes its
    // own instead.
    QString GetInValidSql() final;
    // How the kind's void differs from the common one.
    virtual TDocumentVoid DeclaredVoid() { return {}; }
    // What the kind's void writes besides, appended to `statements`; false:
    // the void cannot be written (and nothing is).
    virtual bool AddToVoid(ISqlDataConn& conn, QStringList& statements) { return true; }
    QString GetRecheckSql() override;
    QString GetUnCheckSql() override;
    // The document counts as saved when its row exists.
    QString GetIsSavedSql() override;
    bool IsSavedWhenRowExists() override { return true; }
    // The statement of the kind's declared probe (GetChangeProbe).
    QString GetUnchangedSql() override;
    // The registry's probe of the kind (the plain one: its view by IID with
    // ModifiedTime) with the copy's IID and change time; the row the
    // document's select reads answers it when it is the probe's row (the
    // kind's view by IID).
    TCopyProbe GetChangeProbe() override;
    // The live documents of the view other than this one with the number.
    // Whether a live document of the kind holds the number, by the kind's
    // declared number rule; empty for a kind that declares none.
    QString GetSNInUseSql(const QString& serial) override;
    // Adds (or, negative, subtracts) to the attachment count; empty for 0
    // and for a kind that keeps no count (CountsAttachments).
    virtual QString GetAttachmentCntSql(int count);
    // The attachment rows deleted and, where the kind keeps it, the count set to 0.
    virtual QString GetClearAttachmentsSql();
    // Whether the kind's table keeps the attachment count (AttachmentCnt in
    // its registered field list).
    bool CountsAttachments();
    // The row of one sending of files, written by the logged-in user.
    QString AttachmentLogSql(ISqlDataConn& conn, const TAttachmentSending& sending);
    // Stamps the document's change time: a new or a cleared attachment
    // changes the document for every other copy's change probe.
    QString AttachmentStampSql();

    // ---- Pages, links, logs ----
    // "<type GUID>.items[<IID>]".
    QString GetHref() override;
    QString GetIconUrl() override { return QString(); }
    virtual QString GetVReplyHtml();
    virtual QString GetAttachmentsHtml();
    // The menu of the page adds the attachment items for posted and
    // rechecked documents.
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;

    // ---- Attachments ----
    int GetAttachmentCnt() const { return attachmentCnt_; }
    void SetAttachmentCnt(int count) { attachmentCnt_ = count; }
    // Whether LAttachmentLog holds rows of the document (asked each time).
    bool HasAttachments();
    // Shows the upload form (with the new or edit right of the kind); what
    // it sent is stored as every change of the document is
    // (StoreAttachments). 0 stored, 1 cancelled or refused (told), E_FAIL
    // failed (told). E_NOTIMPL while no upload form is registered.
    int UploadAttachments();
    // The row of a sending, the count (where the kind keeps one) and the
    // change stamp, in the document's checked write (TSQLVoucherOP::
    // RunCommand: the user's sale places, the stored status and change
    // stamp of the copy); the copy then shows the row as stored. 0, 1
    // refused (told), E_FAIL.
    HResult StoreAttachments(const TAttachmentSending& sending);
    // Deletes every attachment row after a question, in the document's
    // checked write, which records who cleared them (a comment-log row
    // "清除附件"); the count becomes 0. 0 cleared, 1 declined or refused
    // (told), E_FAIL failed (told).
    int ClearAttachments();

    // ---- Work-flow links (IInWorkFlowElement, IClueElement) ----
    Ref<IWorkFlowLog> GetSourceWorkFlowLog() override;
    Ref<IInterfaceList> GetDestWorkFlowLogs() override { return nullptr; }
    Ref<IClueLine> GetSourceLine() override;
    HResult GetFriends(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override
    {
        return GetFriendElements(progress, list);
    }
    HResult GetOtherLines(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;
    HResult GetLines(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override
    {
        return Query_DestLineList(progress, list);
    }
    HResult GetDestElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override
    {
        return GetExtraDestLines(progress, list);
    }
    // The documents related to this one, and the following ones without a link.
    virtual HResult GetFriendElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list);
    virtual HResult GetExtraDestLines(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list);
    // The links whose source is this document, read now.
    virtual HResult Query_DestLineList(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list);

    // The kind's number rule in the registry.
    TNumberRule NumberRule();

protected:
    // Tells the user what was not done, with the book's reason; E_FAIL.
    int TellNotDone(const QString& text);

private:
    Ref<IDataBaseModel> Registry();
    Ref<IRvAccountBookElement> RvBook();
    // Whether the user may add or clear attachments; the rights message otherwise.
    bool MayChangeAttachments(const QString& operation);
    QString SourceLinkSql();

    int attachmentCnt_ = 0;
    Ref<IReplyLogItems> replies_;
    Ref<IReplyLogItems> attachments_;
};

// The reply and attachment logs of one document as read-only lists: the
// replies to a request in its approval flow (LReqReplyLog), the replies on an
// ordinary document (LVReplyLog) and the files sent with a document
// (LAttachmentLog). Each list is re-read when the newest row's time changed,
// and gives the HTML of its rows, newest first, for the document's page.
#pragma once

#include "data/DBCollection.h"
#include "data/RvInterfaces.h"

class TReplyLogItem;

class TReplyLogCollection : public TDBReadAbleCollection,
                            public virtual IReplyLogItems,
                            public virtual IInnerHtmlElement {
public:
    // The document the rows belong to (their VIID).
    QUuid GetDocumentIID() const { return document_; }

    // ISqlReadAbleCollection
    QString GetSelectSql() override;
    QString GetCountSql() override;
    QString GetModifiedTimeSql() override;
    QString GetItemTypeName() override { return itemTypeName_; }
    HResult CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element) override;
    // IReplyLogItems
    Ref<IInterfaceList> GetItems() override;
    Ref<ISynchronizationAble> GetSynchronizationAble() override { return TDBListBase::GetSynchronizationAble(); }
    HResult GetHtml(QString& text) override;
    // IInnerHtmlElement: the same text as GetHtml.
    HResult GetInnerHtml(QString& text) override { return GetHtml(text); }

protected:
    TReplyLogCollection(const QUuid& document, const QString& table, const QString& selectFormat,
                        const QString& itemTypeName);
    virtual Ref<TReplyLogItem> NewRow() = 0;

private:
    QString DocumentLiteral();

    QUuid document_;
    QString table_;
    QString selectFormat_;
    QString itemTypeName_;
};

// The replies to a request within its approval flow.
class TReqReplyCollection : public TReplyLogCollection {
public:
    explicit TReqReplyCollection(const QUuid& request);

protected:
    Ref<TReplyLogItem> NewRow() override;
};

// The replies on an ordinary document.
class TVReplyCollection : public TReplyLogCollection {
public:
    explicit TVReplyCollection(const QUuid& document);

protected:
    Ref<TReplyLogItem> NewRow() override;
};

// The files sent with a document.
class TAttachmentCollection : public TReplyLogCollection {
public:
    explicit TAttachmentCollection(const QUuid& document);

protected:
    Ref<TReplyLogItem> NewRow() override;
};

// One row of a document's reply or attachment log, with the block of HTML it
// adds under the document's card: a reply to a request in its approval flow
// (LReqReplyLog), a reply on an ordinary document (LVReplyLog), or the files
// sent with a document at one time (LAttachmentLog).
#pragma once

#include "core/RowColumns.h"
#include "core/UniqueElement.h"
#include "data/SqlCollectionOp.h"
#include "data/VoucherLog.h"

// The columns every log row starts with; column 0 is the row's IID.
class TReplyLogItem : public TUniqueElement, public virtual ILogItem, public virtual IInnerHtmlElement {
public:
    QUuid GetIID() override { return TUniqueElement::GetIID(); }
    QUuid GetUserIID() override { return userIID_; }
    QString GetUserName() override { return userName_; }
    QDateTime GetEstablishTime() override { return time_; }
    HResult GetInnerHtml(QString& text) override
    {
        text = GetHtml();
        return S_OK;
    }
    QUuid GetVIID() const { return viid_; }

    // Column i of the list's select sets the field of declared column i; a
    // Null value changes nothing. A GUID column whose text is no GUID raises
    // TConversionError.
    void SetFromRow(const TRowValues& row);

protected:
    // The columns every log row starts with: IID, VIID, UserName, UserIID, EstablishTime.
    static const TRowColumns<TReplyLogItem>& HeadColumns();
    virtual void ReadRow(const TRowValues& row) = 0;
    HResult DoLoad() override { return S_OK; }
    // The row's block: the title bar (colour, "who: what  when") over the body.
    QString Block(const QString& colour, const QString& what, const QString& body) const;

    QUuid viid_;
    QString userName_;
    QUuid userIID_;
    QDateTime time_;
};

// A reply: the common columns, then HandlingStatus, Title, InfoTxt,
// InfoHtml and Comments.
class TReplyLog : public TReplyLogItem {
public:
    static const TRowColumns<TReplyLog>& Columns();
    int GetHandlingStatus() const { return handlingStatus_; }
    QString GetTitle() const { return title_; }
    QString GetInfoTxt() const { return infoTxt_; }
    QString GetInfoHtml() const { return infoHtml_; }
    QString GetComments() const { return comments_; }
    QString GetHtml() override;

protected:
    void ReadRow(const TRowValues& row) override { Columns().ReadRow(*this, row); }

private:
    int handlingStatus_ = 0;
    QString title_, infoTxt_, infoHtml_, comments_;
};

// A reply to a request within its approval flow.
class TReqReplayLog : public TReplyLog {};
// A reply on an ordinary document.
class TVReplyLog : public TReplyLog {};

// The files sent with a document at one time: the common columns, then
// Title, Comments and AttachmentXML.
class TAttachmentLog : public TReplyLogItem {
public:
    static const TRowColumns<TAttachmentLog>& Columns();
    QString GetTitle() const { return title_; }
    QString GetComments() const { return comments_; }
    QString GetAttachmentXML() const { return xml_; }
    // The block with one download link per file; no links when the XML does not parse.
    QString GetHtml() override;
    // "<br>" and a download link per Row element of the text, in order.
    static QString FileLinks(const QString& attachmentXml);

protected:
    void ReadRow(const TRowValues& row) override { Columns().ReadRow(*this, row); }

private:
    QString title_, comments_, xml_;
};

/*
 * Reads the log rows that belong to one document. The base class builds the select, the row count
 * and the latest time around the document's IID; a derived log supplies the table, the select
 * text, the item caption and, through NewRow, the type of its rows. CreateElementFromRow has
 * NewRow make an empty item and lets that item fill itself from the row, so the base stays free of
 * the concrete type.
 */
#include "data/ReplyLogCollection.h"

#include "data/ReplyLogItem.h"

TReplyLogCollection::TReplyLogCollection(const QUuid& document, const QString& table, const QString& selectFormat,
                                         const QString& itemTypeName)
    : document_(document), table_(table), selectFormat_(selectFormat), itemTypeName_(itemTypeName)
{
}

QString TReplyLogCollection::DocumentLiteral()
{
    return GuidToSql(document_);
}

QString TReplyLogCollection::GetSelectSql()
{
    // Built by concatenation: the literal goes in as it is.
    const int at = selectFormat_.indexOf(QStringLiteral("%0"));
    // The format must hold %0; its first occurrence is cut out (the 2 is its length) and the
    // literal put there, so "VIID=%0 order" becomes "VIID=<literal> order".
    return selectFormat_.left(at) + DocumentLiteral() + selectFormat_.mid(at + 2);
}

QString TReplyLogCollection::GetCountSql()
{
    // Filters by VIID as the selects of the three logs do, so the count agrees with the rows they
    // read.
    return QStringLiteral("Select Count(1) From ") + table_ + QStringLiteral(" where VIID=") + DocumentLiteral()
        + QLatin1Char(';');
}

QString TReplyLogCollection::GetModifiedTimeSql()
{
    // Max over no rows gives null, so a document without log rows has no time here.
    return QStringLiteral("Select Max(EstablishTime) From ") + table_ + QStringLiteral(" where  VIID=")
        + DocumentLiteral() + QLatin1Char(';');
}

HResult TReplyLogCollection::CreateElementFromRow(const TRowValues& row, Ref<IInterface>& element)
{
    auto item = NewRow();
    item->SetFromRow(row);
    element = item;
    return S_OK;
}

Ref<IInterfaceList> TReplyLogCollection::GetItems()
{
    return GetReadOp().GetItems();
}

HResult TReplyLogCollection::GetHtml(QString& text)
{
    QString inner;
    const HResult r = GetReadAbleCollectionOP().GetInnerHtml(inner);
    // The line break goes in front even when there is nothing to show or the call failed, so only
    // the result tells a failure.
    text = QStringLiteral("<br>") + inner;
    return r;
}

// ---- The three logs ---------------------------------------------------------------

TReqReplyCollection::TReqReplyCollection(const QUuid& request)
    : TReplyLogCollection(request, QStringLiteral("LReqReplyLog"),
                          QStringLiteral("Select ") + TReplyLog::Columns().FieldList()
                              + QStringLiteral(" From LReqReplyLog where VIID=%0 order by EstablishTime Asc;"),
                          QStringLiteral("批复"))
{
}

Ref<TReplyLogItem> TReqReplyCollection::NewRow()
{
    return std::make_shared<TReqReplayLog>();
}

// Shares the field list of TReplyLog with the request log, so a column added there reaches both
// selects and must exist in both tables.
TVReplyCollection::TVReplyCollection(const QUuid& document)
    : TReplyLogCollection(document, QStringLiteral("LVReplyLog"),
                          QStringLiteral("Select ") + TReplyLog::Columns().FieldList()
                              + QStringLiteral("  From LVReplyLog where VIID=%0 order by EstablishTime Asc;"),
                          QStringLiteral("批复"))
{
}

Ref<TReplyLogItem> TVReplyCollection::NewRow()
{
    return std::make_shared<TVReplyLog>();
}

// The field list comes from TAttachmentLog, the same class NewRow makes, so the columns selected
// and the item that reads them belong together.
TAttachmentCollection::TAttachmentCollection(const QUuid& document)
    : TReplyLogCollection(document, QStringLiteral("LAttachmentLog"),
                          QStringLiteral("Select ") + TAttachmentLog::Columns().FieldList()
                              + QStringLiteral(" From LAttachmentLog where VIID=%0 order by EstablishTime Asc;"),
                          QStringLiteral("附件"))
{
}

Ref<TReplyLogItem> TAttachmentCollection::NewRow()
{
    return std::make_shared<TAttachmentLog>();
}

/*
 * Turns one row of a reply or attachment log into fields and the fields into the row's HTML block.
 * SetFromRow passes the row to the derived ReadRow, which reads it through that class's static
 * column table; GetHtml later puts the fields into the frame that Block builds. Columns are
 * matched by position, so a table here and the select that feeds it must change together.
 */
#include "data/ReplyLogItem.h"

#include <QDomDocument>


// Derived tables append these five first, so they hold positions 0 to 4 and a derived class's own
// columns start at 5.
const TRowColumns<TReplyLogItem>& TReplyLogItem::HeadColumns()
{
    static const TRowColumns<TReplyLogItem> columns = TRowColumns<TReplyLogItem>()
        .Identity("IID")
        ("VIID", &TReplyLogItem::viid_)
        ("UserName", &TReplyLogItem::userName_)
        ("UserIID", &TReplyLogItem::userIID_)
        ("EstablishTime", &TReplyLogItem::time_);
    return columns;
}

void TReplyLogItem::SetFromRow(const TRowValues& row)
{
    // A malformed GUID raises here, before the row is marked as loaded.
    ReadRow(row);
    SetLoaded(true);
}

// Escapes only the user name and the time. The colour, what and body go in as they are, so a
// caller must escape plain text itself, as TReplyLog::GetHtml does with the title.
QString TReplyLogItem::Block(const QString& colour, const QString& what, const QString& body) const
{
    return QStringLiteral("<div style=\"POSITION: relative;background: ") + colour
        + QStringLiteral(";WIDTH: 648px; HEIGHT: 25px;top: 4px;left:4px;\"><strong>") + userName_.toHtmlEscaped()
        + QStringLiteral(":</strong> ") + what + QStringLiteral("  ") + UserDateTimeText(time_).toHtmlEscaped()
        + QStringLiteral("</div><Div style=\"POSITION: relative;WIDTH: 648px; HEIGHT: 30px;top: 4px;left:4px;\">") + body
        + QStringLiteral("</Div>");
}

// ---- TReplyLog -------------------------------------------------------------------

const TRowColumns<TReplyLog>& TReplyLog::Columns()
{
    static const TRowColumns<TReplyLog> columns = TRowColumns<TReplyLog>()
        .Append(HeadColumns())
        ("HandlingStatus", &TReplyLog::handlingStatus_)
        ("Title", &TReplyLog::title_)
        ("InfoTxt", &TReplyLog::infoTxt_)
        ("InfoHtml", &TReplyLog::infoHtml_)
        ("Comments", &TReplyLog::comments_);
    return columns;
}

QString TReplyLog::GetHtml()
{
    // The reply's body is stored as HTML and shown as it is.
    return Block(QStringLiteral("#bbb"), title_.toHtmlEscaped(), infoHtml_);
}

// ---- TAttachmentLog -------------------------------------------------------------

const TRowColumns<TAttachmentLog>& TAttachmentLog::Columns()
{
    static const TRowColumns<TAttachmentLog> columns = TRowColumns<TAttachmentLog>()
        .Append(HeadColumns())
        ("Title", &TAttachmentLog::title_)
        ("Comments", &TAttachmentLog::comments_)
        ("AttachmentXML", &TAttachmentLog::xml_);
    return columns;
}

QString TAttachmentLog::FileLinks(const QString& attachmentXml)
{
    QDomDocument doc;
    if (!doc.setContent(attachmentXml))
        return QString();
    QString links;
    // Finds Row elements at any depth, in document order.
    const QDomNodeList rows = doc.elementsByTagName(QStringLiteral("Row"));
    for (int i = 0; i < rows.count(); ++i) {
        const QDomElement row = rows.at(i).toElement();
        const QString file = row.attribute(QStringLiteral("FileName")).toHtmlEscaped();
        const QString stored = row.attribute(QStringLiteral("SrvFileName")).toHtmlEscaped();
        // The stored name stands before the bar and the shown name after it: FileName a.txt with
        // SrvFileName 17.dat gives the target edown:17.dat|a.txt.
        links += QStringLiteral("<br><A title=\"") + file + QStringLiteral("\"  href=\"edown:") + stored
            + QLatin1Char('|') + file + QStringLiteral("\">") + file + QStringLiteral("</A>");
    }
    return links;
}

QString TAttachmentLog::GetHtml()
{
    return Block(QStringLiteral("#C1CC9D"), QStringLiteral("发送附件"), FileLinks(xml_));
}

#include "data/ReplyLogItem.h"

#include <QDomDocument>

#include "core/OrvikDataView.h"

void TReplyLogItem::SetFromRow(const TRowValues& row)
{
    for (int i = 0; i < row.size(); ++i) {
        const QVariant& v = row[i];
        if (v.isNull())
            continue;
        switch (i) {
        case 0: SetIID(FieldValue::ToGuid(v)); break;
        case 1: viid_ = FieldValue::ToGuid(v); break;
        case 2: userName_ = FieldValue::ToText(v); break;
        case 3: userIID_ = FieldValue::ToGuid(v); break;
        case 4: time_ = FieldValue::ToDateTime(v); break;
        default: SetColumn(i, v); break;
        }
    }
    SetLoaded(true);
}

QString TReplyLogItem::Block(const QString& colour, const QString& what, const QString& body) const
{
    return QStringLiteral("<div style=\"POSITION: relative;background: ") + colour
        + QStringLiteral(";WIDTH: 648px; HEIGHT: 25px;top: 4px;left:4px;\"><strong>") + userName_.toHtmlEscaped()
        + QStringLiteral(":</strong> ") + what + QStringLiteral("  ") + UserDateTimeText(time_).toHtmlEscaped()
        + QStringLiteral("</div><Div style=\"POSITION: relative;WIDTH: 648px; HEIGHT: 30px;top: 4px;left:4px;\">") + body
        + QStringLiteral("</Div>");
}

// ---- TReplyLog -------------------------------------------------------------------

void TReplyLog::SetColumn(int index, const QVariant& value)
{
    switch (index) {
    case 5: handlingStatus_ = FieldValue::ToInt(value); break;
    case 6: title_ = FieldValue::ToText(value); break;
    case 7: infoTxt_ = FieldValue::ToText(value); break;
    case 8: infoHtml_ = FieldValue::ToText(value); break;
    case 9: comments_ = FieldValue::ToText(value); break;
    default: break;
    }
}

QString TReplyLog::GetHtml()
{
    // The reply's body is stored as HTML and shown as it is.
    return Block(QStringLiteral("#bbb"), title_.toHtmlEscaped(), infoHtml_);
}

// ---- TAttachmentLog -------------------------------------------------------------

void TAttachmentLog::SetColumn(int index, const QVariant& value)
{
    switch (index) {
    case 5: title_ = FieldValue::ToText(value); break;
    case 6: comments_ = FieldValue::ToText(value); break;
    case 7: xml_ = FieldValue::ToText(value); break;
    default: break;
    }
}

QString TAttachmentLog::FileLinks(const QString& attachmentXml)
{
    QDomDocument doc;
    if (!doc.setContent(attachmentXml))
        return QString();
    QString links;
    const QDomNodeList rows = doc.elementsByTagName(QStringLiteral("Row"));
    for (int i = 0; i < rows.count(); ++i) {
        const QDomElement row = rows.at(i).toElement();
        const QString file = row.attribute(QStringLiteral("FileName")).toHtmlEscaped();
        const QString stored = row.attribute(QStringLiteral("SrvFileName")).toHtmlEscaped();
        links += QStringLiteral("<br><A title=\"") + file + QStringLiteral("\"  href=\"edown:") + stored
            + QLatin1Char('|') + file + QStringLiteral("\">") + file + QStringLiteral("</A>");
    }
    return links;
}

QString TAttachmentLog::GetHtml()
{
    return Block(QStringLiteral("#C1CC9D"), QStringLiteral("发送附件"), FileLinks(xml_));
}

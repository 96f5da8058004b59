/*
 * Converts a row's attributes to and from child tags, either as DOM elements or as text. Each
 * operation asks the controller for its row and walks the attributes by index, using their names
 * as tag names. The two readers differ on a missing tag: the DOM one keeps the attribute, the text
 * one sets it to an empty string.
 */
#include "core/TagXmlOp.h"

#include <QStringList>

#include "core/CoreLog.h"
#include "core/TagScanner.h"

Ref<IXmlAttrObject> TTagXmlOp::Row()
{
    return query<IXmlAttrObject>(Controller());
}

QDomElement TTagXmlOp::GetXmlNode(QDomDocument& document)
{
    return Guarded(lcCore(), QDomElement(), [&]() -> QDomElement {
        auto row = Row();
        if (!row)
            return QDomElement();
        QDomElement element = document.createElement(row->GetTagName());
        for (int i = 0, n = row->GetAttrCount(); i < n; ++i) {
            QDomElement child = document.createElement(row->GetAttrName(i));
            // The raw value goes in here, because the DOM escapes text nodes itself when the
            // document is written out.
            child.appendChild(document.createTextNode(XmlValueText(row->GetAttrValue(i))));
            element.appendChild(child);
        }
        return element;
    });
}

HResult TTagXmlOp::LoadFromXmlNode(const QDomNode& node)
{
    return Guarded(lcCore(), E_FAIL, [&]() -> HResult {
        auto row = Row();
        if (!row)
            return E_FAIL;
        for (int i = 0, n = row->GetAttrCount(); i < n; ++i) {
            const QDomElement child = node.firstChildElement(row->GetAttrName(i));
            // An element that is present but empty does overwrite the attribute, with an empty
            // string.
            if (!child.isNull())
                row->SetAttrValue(i, child.text());
        }
        return S_OK;
    });
}

QString TTagXmlOp::Get_XMLValue()
{
    return Guarded(lcCore(), QString(), [&]() -> QString {
        auto row = Row();
        if (!row)
            return QString();
        QStringList pieces;
        for (int i = 0, n = row->GetAttrCount(); i < n; ++i) {
            const QString name = row->GetAttrName(i);
            // The two-argument arg fills both markers in one step, so a "%1" inside a value is not
            // taken for a marker.
            pieces.append(QStringLiteral("<%1>%2</%1>").arg(name, XmlEscapeText(XmlValueText(row->GetAttrValue(i)))));
        }
        return pieces.join(QStringLiteral("\r\n"));
    });
}

HResult TTagXmlOp::Set_XMLValue(const QString& text)
{
    return Guarded(lcCore(), E_FAIL, [&]() -> HResult {
        auto row = Row();
        if (!row)
            return E_FAIL;
        // The tag is cut out before its value is unescaped. The other way round, an escaped
        // "</Name>" inside a value would become a real close tag and end it early.
        for (int i = 0, n = row->GetAttrCount(); i < n; ++i)
            row->SetAttrValue(i, XmlUnescapeText(GetXmlTagValue(row->GetAttrName(i), text)));
        return S_OK;
    });
}

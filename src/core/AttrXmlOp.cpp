#include "core/AttrXmlOp.h"

#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>

#include "core/CoreLog.h"
#include "core/TagScanner.h"

namespace {

// The attributes of the first element of an XML text; false when the text
// has no element or is not well-formed up to it.
bool ReadFirstElementAttributes(const QString& text, QHash<QString, QString>& values)
{
    values.clear();
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            for (const auto& a : reader.attributes())
                values.insert(a.name().toString(), a.value().toString());
            return !reader.hasError();
        }
    }
    return false;
}

} // namespace

Ref<IXmlAttrObject> TAttrXmlOp::Row()
{
    return query<IXmlAttrObject>(Controller());
}

QDomElement TAttrXmlOp::GetXmlNode(QDomDocument& document)
{
    return Guarded(lcCore(), QDomElement(), [&]() -> QDomElement {
        auto row = Row();
        if (!row)
            return QDomElement();
        QDomElement element = document.createElement(row->GetTagName());
        for (int i = 0, n = row->GetAttrCount(); i < n; ++i)
            element.setAttribute(row->GetAttrName(i), XmlSafeText(XmlValueText(row->GetAttrValue(i))));
        return element;
    });
}

HResult TAttrXmlOp::LoadFromXmlNode(const QDomNode& node)
{
    return Guarded(lcCore(), E_FAIL, [&]() -> HResult {
        auto row = Row();
        if (!row)
            return E_FAIL;
        const QDomElement element = node.toElement();
        if (element.isNull())
            return S_OK;
        for (int i = 0, n = row->GetAttrCount(); i < n; ++i) {
            const QString name = row->GetAttrName(i);
            if (element.hasAttribute(name))
                row->SetAttrValue(i, element.attribute(name));
        }
        return S_OK;
    });
}

QString TAttrXmlOp::Get_XMLValue()
{
    return Guarded(lcCore(), QString(), [&]() -> QString {
        auto row = Row();
        if (!row)
            return QString();
        QStringList pairs;
        for (int i = 0, n = row->GetAttrCount(); i < n; ++i) {
            // Single-quoted and escaped, without the characters XML cannot
            // carry (one of them would make the whole row unreadable), so the
            // text is well-formed XML.
            pairs.append(QStringLiteral("%1='%2'").arg(
                row->GetAttrName(i), XmlEscapeText(XmlSafeText(XmlValueText(row->GetAttrValue(i))))));
        }
        return QStringLiteral("<row %1/>").arg(pairs.join(QLatin1Char(' ')));
    });
}

HResult TAttrXmlOp::Set_XMLValue(const QString& text)
{
    return Guarded(lcCore(), E_FAIL, [&]() -> HResult {
        auto row = Row();
        if (!row)
            return E_FAIL;
        // The first element of the text; its attributes are the values. A
        // row stored with characters XML cannot carry is read without them.
        QHash<QString, QString> values;
        if (!ReadFirstElementAttributes(text, values) && !ReadFirstElementAttributes(XmlSafeText(text), values))
            return S_FALSE;
        for (int i = 0, n = row->GetAttrCount(); i < n; ++i) {
            const auto it = values.constFind(row->GetAttrName(i));
            if (it != values.constEnd())
                row->SetAttrValue(i, *it);
        }
        return S_OK;
    });
}

/*
 * Writes a list as XML and reads it back, knowing the list only through the IXmlList interface of
 * its controller. Get_XMLValue joins the items' elements and Get_DocumentXml wraps that text in
 * the root tag. Set_XMLValue looks for the items beneath a root, so the wrapped form is the one it
 * reads back.
 */
#include "core/XmlListOp.h"

#include "core/CoreLog.h"
#include "core/TagScanner.h"

Ref<IXmlList> TXmlListOp::List()
{
    return query<IXmlList>(Controller());
}

QString TXmlListOp::Get_XMLValue()
{
    return Guarded(lcCore(), QString(), [&]() -> QString {
        auto list = List();
        if (!list)
            return QString();
        auto items = list->GetItems();
        if (!items)
            return QString();
        const QString child = list->GetChildTag();
        QString text;
        for (int i = 0, n = items->Count(); i < n; ++i) {
            if (!list->ItemIncluded(i))
                continue;
            auto item = query<IXmlAble>(items->Get(i));
            // An item without IXmlAble is left out of the text and does not stop the rest.
            if (!item)
                continue;
            // The item's XML is markup already: its own values are escaped.
            text += QStringLiteral("<%1>%2</%1>").arg(child, item->Get_XMLValue());
        }
        return text;
    });
}

QString TXmlListOp::Get_DocumentXml()
{
    return Guarded(lcCore(), QString(), [&]() -> QString {
        auto list = List();
        if (!list)
            return QString();
        // Both values go in through one arg() call, so a "%2" inside the items' text is kept as it
        // is and not taken for a placeholder.
        return QStringLiteral("<%2>%1</%2>\r\n").arg(Get_XMLValue(), list->GetRootTag());
    });
}

HResult TXmlListOp::Set_XMLValue(const QString& text)
{
    return Guarded(lcCore(), E_FAIL, [&]() -> HResult {
        auto list = List();
        if (!list)
            return E_FAIL;
        auto items = list->GetItems();
        if (!items)
            return E_FAIL;
        // The list is emptied before the text is parsed, so its former items are gone even when no
        // root is found.
        items->Clear();
        TSimpleXmlParser parser;
        parser.SetXml(text);
        auto root = parser.GetRoot();
        if (!root)
            return S_FALSE;
        auto children = root->FindChild(list->GetChildTag());
        for (int i = 0, n = children->Count(); i < n; ++i) {
            auto node = query<IXmlNode>(children->Get(i));
            if (!node)
                continue;
            // A child for which no item can be made is skipped and the result is still S_OK, so
            // the list may end up shorter than the number of tags.
            if (auto item = list->NewItemFromXml(node->GetValue()))
                items->Add(item);
        }
        return S_OK;
    });
}

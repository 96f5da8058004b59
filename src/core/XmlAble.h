// Elements stored as XML (rows and lists kept in data-base columns, rights
// items) describe themselves through these interfaces; the XML operation
// objects (TAttrXmlOp, TTagXmlOp, TXmlListOp) write and read them.
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QString>
#include <QVariant>

#include "core/CoreInterfaces.h"

// An element as a DOM node.
class IXmlNodeAble : public virtual IInterface {
public:
    virtual HResult LoadFromXmlNode(const QDomNode& node) = 0;
    // A new element made in `document` (not appended to it).
    virtual QDomElement GetXmlNode(QDomDocument& document) = 0;
};

// An element as XML text.
class IXmlAble : public virtual IInterface {
public:
    virtual QString Get_XMLValue() = 0;
    virtual HResult Set_XMLValue(const QString& text) = 0;
    virtual QString Get_DocumentXml() = 0;
    virtual HResult Set_DocumentXml(const QString& text) = 0;
};

// A row's values as a small attribute table, indexes 0 .. count - 1.
class IXmlAttrObject : public virtual IInterface {
public:
    virtual QString GetNodeName() = 0;
    virtual QString GetAttrName(int index) = 0;
    virtual QVariant GetAttrValue(int index) = 0;
    virtual void SetAttrValue(int index, const QVariant& value) = 0;
    virtual int GetAttrCount() = 0;
};

// A list's items as XML.
class IXmlList : public virtual IInterface {
public:
    virtual QString GetListTag() = 0;
    virtual QString GetItemTag() = 0;
    // A new item of the list's kind read from its XML text, or null.
    virtual Ref<IInterface> NewItemFromXml(const QString& text) = 0;
    virtual bool IsItemSaved(int index) = 0;
    virtual Ref<IInterfaceList> GetItems() = 0;
};

// The text of a value as it is written to XML: money with '.', Booleans as
// "True"/"False", numbers without the locale.
QString XmlValueText(const QVariant& value);

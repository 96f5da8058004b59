// A row written as child tags, one tag per value:
//   <Name>value</Name>\r\n<Price>12.5</Price>
// Values are escaped on write and unescaped on read, so any text (markup
// characters, Chinese) comes back unchanged.
#pragma once

#include "core/XmlAble.h"

class TTagXmlOp : public TContainedObject, public virtual IXmlNodeAble, public virtual IXmlAble {
public:
    using TContainedObject::TContainedObject;

    HResult LoadFromXmlNode(const QDomNode& node) override;
    QDomElement GetXmlNode(QDomDocument& document) override;
    QString Get_XMLValue() override;
    HResult Set_XMLValue(const QString& text) override;
    QString Get_DocumentXml() override { return Get_XMLValue(); }
    HResult Set_DocumentXml(const QString& text) override { return Set_XMLValue(text); }

private:
    Ref<IXmlAttrObject> Row();
};

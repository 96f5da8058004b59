// A row written as one element whose values are attributes:
//   <row a='1' b='it''s'/>
#pragma once

#include "core/XmlAble.h"

class TAttrXmlOp : public TContainedObject, public virtual IXmlNodeAble, public virtual IXmlAble {
public:
    using TContainedObject::TContainedObject;

    HResult LoadFromXmlNode(const QDomNode& node) override;
    QDomElement GetXmlNode(QDomDocument& document) override;
    QString Get_XMLValue() override;
    // Reads each "name=" piece up to the next blank (the quotes stay part of
    // the value; a piece of one character or less is not taken).
    HResult Set_XMLValue(const QString& text) override;
    // The document forms are not served by the attribute form.
    QString Get_DocumentXml() override { return QString(); }
    HResult Set_DocumentXml(const QString&) override { return S_FALSE; }

private:
    Ref<IXmlAttrObject> Row();
};

// A list written as a root tag holding one tag per included item, each
// item's own XML inside:
//   <Hosts><Host>...</Host><Host>...</Host></Hosts>\r\n
#pragma once

#include "core/XmlAble.h"

class TXmlListOp : public TContainedObject, public virtual IXmlAble {
public:
    using TContainedObject::TContainedObject;

    QString Get_XMLValue() override;
    // Empties the list, then adds one item per child tag of the text's root,
    // in order; a text without a root leaves the list empty (S_FALSE).
    HResult Set_XMLValue(const QString& text) override;
    QString Get_DocumentXml() override;
    HResult Set_DocumentXml(const QString& text) override { return Set_XMLValue(text); }

private:
    Ref<IXmlList> List();
};

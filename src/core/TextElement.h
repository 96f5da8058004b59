// A plain caption among the navigation items of an element (a label between
// the links of the smart bar).
#pragma once

#include "core/SmartElement.h"

class ITextElement : public virtual IElement, public virtual IUniqueObject {};

class TTextElement : public TInterfacedElement, public virtual ITextElement {
public:
    explicit TTextElement(QString caption) : caption_(std::move(caption)) {}

    // A label has no identity and no kind.
    QUuid GetIID() override { return QUuid(); }
    QString GetCaption() override { return caption_; }
    QString GetHint() override { return caption_; }
    QString GetTypeName() override { return QString(); }

private:
    QString caption_;
};

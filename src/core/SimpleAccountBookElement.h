// The first layer of an open account book: its identity, caption and locator,
// taken from the book's information element.
#pragma once

#include <optional>

#include "core/AccountBookElement.h"
#include "core/AggregateParentUniqueElement.h"

class TSimpleAccountBookElement : public TAggregateParentUniqueElement,
                                  public virtual ISimpleAccountBookElement,
                                  public virtual ITypedElement {
public:
    QUuid GetIID() override { return TAggregateParentUniqueElement::GetIID(); }

    // ITypedElement: every account book has the same type.
    QUuid GetTypeIID() override { return AccountBookTypeIID; }
    // The book's locator is the default one of the program options (computed once).
    virtual bool IsDefault();

    // IElement
    QString GetCaption() override;
    QString GetHint() override;
    QString GetTypeName() override { return QStringLiteral("账套"); }

    // ISimpleAccountBookElement
    bool CheckBookType() override { return false; }
    bool CheckBookVersion() override { return true; }
    Ref<IAccountBookInfoElement> GetInfoElement() override { return info_; }
    QString GetUNC() override { return QString(); }

protected:
    // The information element of the book; none in this layer.
    virtual Ref<IAccountBookInfoElement> CreateInfoElement() { return nullptr; }
    void SetInfoElement(const Ref<IAccountBookInfoElement>& info);

private:
    Ref<IAccountBookInfoElement> info_;
    std::optional<QString> caption_, hint_;
    std::optional<bool> isDefault_;
};

/*
 * Answers for one row on behalf of its subclass, which supplies captions, attribute names and
 * text. XML requests go to operation objects built on first demand over the row's IXmlAttrObject
 * side; elements are looked up through the bound account book. That book therefore has to be set
 * before a reference is read.
 */
#include "product/XmlRow.h"

#include <QDebug>

#include "product/TavAccountBookElement.h"
#include "product/ProductLog.h"

TXmlRow::TXmlRow() = default;

TXmlRow::~TXmlRow()
{
    tagOp_.reset();
    attrOp_.reset();
}

Ref<IInterface> TXmlRow::QueryInterface(const InterfaceId& id)
{
    if (id.Is<IXmlNodeAble>()) {
        if (!attrOp_)
            attrOp_ = std::make_unique<TAttrXmlOp>(static_cast<IXmlAttrObject*>(this));
        return Aggregate(attrOp_.get());
    }
    if (id.Is<IXmlAble>()) {
        if (!HasTaggedText())
            return nullptr;
        if (!tagOp_)
            tagOp_ = std::make_unique<TTagXmlOp>(static_cast<IXmlAttrObject*>(this));
        return Aggregate(tagOp_.get());
    }
    return TAggregateParentUniqueElement::QueryInterface(id);
}

QString TXmlRow::GetColumnCaption(int column)
{
    const QStringList& captions = ColumnCaptions();
    return column >= 0 && column < captions.size() ? captions[column] : QString();
}

QString TXmlRow::GetAttrName(int index)
{
    const QStringList& names = AttrNames();
    return index >= 0 && index < names.size() ? names[index] : QString();
}

HResult TXmlRow::GetText(const Ref<IProgressTaskCallback>&, QString& text)
{
    return Guarded(lcProduct(), E_FAIL, [&]() -> HResult {
        text = RowText();
        return S_OK;
    });
}

quint32 TXmlRow::ElementFlags(bool found, const QString& typed)
{
    // A found element wins over whatever was typed.
    if (found)
        return FoundFlags;
    return typed.isEmpty() ? PickFlags : TypedFlags;
}

QString TXmlRow::ShortText(const QString& name, const QString& value)
{
    // "Mortgage" and "12" give "Mor=12". Both places are filled in one pass, so a "%2" inside the
    // name stays plain text.
    return QStringLiteral("%1=%2").arg(name.left(3), value);
}

Ref<ITavAccountBookElement> TXmlRow::Book()
{
    return query<ITavAccountBookElement>(book_);
}

Ref<IModelElement> TXmlRow::ReadModel(TRowElementRef<IModelElement>& model)
{
    // A null answer is kept for the GUID too, even when the cause was a missing book.
    return model.Read([this](const QUuid& id) {
        auto book = Book();
        return book ? book->GetModel(id) : nullptr;
    });
}

bool TXmlRow::IsModelNamed(TRowElementRef<IModelElement>& model, const QString& typed, Ref<IModelElement>& found)
{
    auto current = ReadModel(model);
    // `found` is left untouched on this path, so callers may use it only after false.
    if (current && current->GetModelName() == typed)
        return true;
    auto book = Book();
    found = book && !typed.isEmpty() ? book->FindModelByName(typed) : nullptr;
    return false;
}

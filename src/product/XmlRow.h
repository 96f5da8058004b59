// The shared part of the rows of fee sets, host lists, model sets and host
// charge sets: an editable row (IRow with hints and colours) that knows its
// account book, names a register element by GUID and caches it, and is
// stored as the attributes of one XML element (IXmlAttrObject, served as
// IXmlNodeAble) and, for the sets that have one, as tagged text (IXmlAble).
#pragma once

#include <QStringList>
#include <functional>
#include <memory>

#include "core/AggregateParentUniqueElement.h"
#include "core/AttrXmlOp.h"
#include "core/CellBits.h"
#include "core/Syntax.h"
#include "core/TagXmlOp.h"
#include "product/RowSetInterfaces.h"

class ITavAccountBookElement;

// The element a row names: its GUID, and the element read for it, kept
// until the GUID changes. A GUID that named nothing is not asked again.
template <class E>
class TRowElementRef {
public:
    QUuid Id() const { return id_; }
    void SetId(const QUuid& id) { id_ = id; }
    // The element of the GUID; `fetch` is asked when nothing is kept for it.
    Ref<E> Read(const std::function<Ref<E>(const QUuid&)>& fetch)
    {
        if (id_.isNull())
            return nullptr;
        if (!(asked_ && askedId_ == id_)) {
            cached_ = fetch ? fetch(id_) : nullptr;
            askedId_ = id_;
            asked_ = true;
        }
        return cached_;
    }
    // Binds another element; the one already bound changes nothing, null
    // clears the GUID. True when another element was bound.
    bool Rebind(const Ref<E>& element)
    {
        if (!element) {
            id_ = QUuid();
            return false;
        }
        if (element->GetIID() == id_)
            return false;
        Bind(element);
        return true;
    }
    // Binds an element: its GUID is kept and the element with it. Null
    // clears the GUID.
    void Bind(const Ref<E>& element)
    {
        if (!element) {
            id_ = QUuid();
            return;
        }
        id_ = element->GetIID();
        cached_ = element;
        askedId_ = id_;
        asked_ = true;
    }

private:
    QUuid id_;
    QUuid askedId_;
    bool asked_ = false;
    Ref<E> cached_;
};

class TXmlRow : public TAggregateParentUniqueElement,
                public virtual IHintRow,
                public virtual IColorRow,
                public virtual ITextAble,
                public virtual IAccountBookSyntax,
                public virtual IXmlAttrObject {
public:
    // The flag words of the cell that names an element: plain text when the
    // element can be read; else a picker cell, marked unresolved when the
    // user typed a text that named nothing.
    static constexpr quint32 FoundFlags = CellBit::Text;
    static constexpr quint32 TypedFlags = CellBit::Text | CellBit::Ellipsis | CellBit::Unresolved;
    static constexpr quint32 PickFlags = CellBit::Text | CellBit::Ellipsis;

    TXmlRow();
    ~TXmlRow() override;

    // IXmlNodeAble from the attribute form, IXmlAble from the tagged form
    // when the row has one.
    Ref<IInterface> QueryInterface(const InterfaceId& id) override;

    // IAccountBookSyntax: the book the row reads its elements from.
    Ref<IInterface> GetAccountBook() override { return book_; }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }

    // IRow: the columns are the row's captions.
    int GetColumnCount() override { return static_cast<int>(ColumnCaptions().size()); }
    QString GetColumnCaption(int column) override;
    // IRow defaults of the rows: no caption, no display value, no hints,
    // the default colour.
    QString GetCaption() override { return QString(); }
    QVariant GetDisplayHtml(int) override { return QString(); }
    QString GetCellHint(int) override { return QString(); }
    quint32 GetColor(int) override { return 0; }

    // IXmlAttrObject names; the values are the row's.
    QString GetTagName() override { return TagName(); }
    QString GetAttrName(int index) override;
    int GetAttrCount() override { return static_cast<int>(AttrNames().size()); }

    // ITextAble: "name=value" with the first three characters of the
    // element's name, or empty (RowText).
    HResult GetText(const Ref<IProgressTaskCallback>& progress, QString& text) override;

    // The flag word of an element cell.
    static quint32 ElementFlags(bool found, const QString& typed);
    // "%s=%s" with the first three characters of `name`.
    static QString ShortText(const QString& name, const QString& value);

protected:
    virtual const QStringList& ColumnCaptions() const = 0;
    virtual QString TagName() const = 0;
    virtual const QStringList& AttrNames() const = 0;
    virtual bool HasTaggedText() const { return true; }
    virtual QString RowText() = 0;

    // The product account book the row is bound to; null when none.
    Ref<ITavAccountBookElement> Book();
    // The model of the row's reference, read through the book and kept.
    Ref<IModelElement> ReadModel(TRowElementRef<IModelElement>& model);
    // True when the model of `model` is already the one named `typed`;
    // otherwise `found` is the book's model of that name (null for none).
    bool IsModelNamed(TRowElementRef<IModelElement>& model, const QString& typed, Ref<IModelElement>& found);

private:
    Ref<IInterface> book_;
    std::unique_ptr<TAttrXmlOp> attrOp_;
    std::unique_ptr<TTagXmlOp> tagOp_;
};

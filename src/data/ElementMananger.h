// The navigator node of one kind of basic data or log: an HTML page with one
// row per list of the kind (this week's rows, this month's ... all rows). A
// subclass supplies the kind's converter, its IID (the kind's type GUID) and
// the lists, made with the list builder from the converter and the book.
#pragma once

#include "core/BaseElement.h"
#include "core/ListItemInterfaces.h"
#include "data/ElementCollectionBuilder.h"

class TElementMananger : public TVisualSimpleFolder,
                         public virtual IAccountBookSyntax,
                         public virtual IContextMenuAble {
public:
    // The kind's converter, made on first use and kept.
    Ref<IElementConvert> GetConverter();
    // The converter's caption.
    QString GetTitleText() override;
    QString GetCaption() override { return GetTitleText(); }
    QString GetHint() override { return GetTitleText(); }
    QString GetTypeName() override { return GetTitleText(); }

    // IAccountBookSyntax: the book is held weakly (the book holds its modules).
    Ref<IInterface> GetAccountBook() override { return book_.lock(); }
    void SetAccountBook(const Ref<IInterface>& book) override { book_ = book; }
    // IContextMenuAble: "刷新(&R)" and "自定义查询(&S)".
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;
    // ISynchronizationAble: the first read makes the kind's lists; a later
    // one keeps them and has each read again when next shown, as the
    // document kinds' nodes do.
    HResult Synchronize(int kind, const Ref<IInterface>& parameter) override;
    // The year query of the kind, made by the book's element-list factory.
    Ref<IInterface> CreateQueryView();
    // "自定义查询": asks for a year; 0 when a list or chart was shown, else 1.
    HResult QueryAndShow();

protected:
    // A new converter of the kind holding the manager's book.
    virtual Ref<IElementConvert> CreateConverter() = 0;
    // A builder of the kind's lists over the book; `id` is the IID of the
    // list made (null: a fresh one).
    TElementCollectionBuilder Builder(const QUuid& id = QUuid());
    // Lets the old children go (they leave the book) before the load body
    // adds the new ones.
    HResult BeginLoad() override;
    // Hands the book to every child that takes one.
    HResult EndLoad() override;

private:
    Ref<IElementConvert> converter_;
    std::weak_ptr<IInterface> book_;
};

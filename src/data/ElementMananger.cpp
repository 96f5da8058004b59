/*
 * Runs the navigator node of one kind: it keeps the kind's converter, ties the child lists to the
 * account book and offers refresh and a custom query in the context menu. A load is bracketed by
 * BeginLoad, which releases the old children, and EndLoad, which hands the book to the new ones.
 * Builder passes the same converter and book to the lists a subclass makes.
 */
#include "data/ElementMananger.h"
#include "data/DBSimpleFolder.h"
#include "data/DataLog.h"

#include <QMenu>
#include <QtDebug>

#include "core/Guid.h"
#include "data/RvAccountBookElement.h"

Ref<IElementConvert> TElementMananger::GetConverter()
{
    // If no converter could be made, converter_ stays null and the next call tries again.
    if (!converter_) {
        GuardedRun(lcData(), [&] {
            converter_ = CreateConverter();
        });
    }
    return converter_;
}

QString TElementMananger::GetTitleText()
{
    auto converter = GetConverter();
    return converter ? converter->GetCaption() : QString();
}

TElementCollectionBuilder TElementMananger::Builder(const QUuid& id)
{
    return TElementCollectionBuilder{id, GetConverter(), GetAccountBook()};
}

HResult TElementMananger::BeginLoad()
{
    ReleaseChildren(GetItems());
    return S_OK;
}

HResult TElementMananger::EndLoad()
{
    auto book = GetAccountBook();
    auto items = GetItems();
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
        if (auto link = query<IAccountBookSyntax>(items->Get(i)))
            link->SetAccountBook(book);
    return S_OK;
}

HResult TElementMananger::Synchronize(int kind, const Ref<IInterface>& parameter)
{
    // Only kind 0 on a loaded node is handled here; the first load and other kinds go to the base
    // class.
    if (kind != 0 || !IsLoaded())
        return TVisualSimpleFolder::Synchronize(kind, parameter);
    return Guarded(lcData(), E_FAIL, [&] {
        ReadListsAgainWhenShown(GetItems());
        return S_OK;
    });
}

HResult TElementMananger::AddMenuItems(QMenu& menu, const InterfaceId&, int, int)
{
    return Guarded(lcData(), E_FAIL, [&] {
        // Both handlers capture owner so that the node outlives the menu's actions, since they
        // call it through a plain this. With the menu as context, the connections end when it is
        // destroyed.
        auto owner = SelfRef();
        QAction* refresh = menu.addAction(QStringLiteral("刷新(&R)"));
        QObject::connect(refresh, &QAction::triggered, &menu, [this, owner] { Synchronize(0, nullptr); });
        menu.addSeparator();
        QAction* search = menu.addAction(QStringLiteral("自定义查询(&S)"));
        QObject::connect(search, &QAction::triggered, &menu, [this, owner] { QueryAndShow(); });
        return S_OK;
    });
}

Ref<IInterface> TElementMananger::CreateQueryView()
{
    // The book is held weakly and may be gone, or may not offer this interface; no query view is
    // made then.
    auto book = query<IRvAccountBookElement>(GetAccountBook());
    return book ? book->CreateElementCollection(ElementListQueryView, GetConverter(), ::NewGUID()) : nullptr;
}

HResult TElementMananger::QueryAndShow()
{
    return Guarded(lcData(), E_FAIL, [&] {
        return AskAndShow(CreateQueryView(), GetAccountBook());
    });
}

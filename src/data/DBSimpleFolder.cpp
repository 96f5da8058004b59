/*
 * Hands the folder's account book down to its children, asks them to resolve path segments, and
 * leads elements to the book's login window. The folder holds the book weakly, so a book that has
 * expired reaches the children as null. Children are reached through interface queries, and one
 * without the interface asked for is skipped.
 */
#include "data/DBSimpleFolder.h"

#include "core/AccountBookElement.h"
#include "core/History.h"
#include "core/ViewElement.h"
#include "core/ViewWindow.h"
#include "data/DataLog.h"

HResult TDBSimpleFolder::EndLoad()
{
    return Guarded(lcData(), E_FAIL, [&] {
        auto book = GetAccountBook();
        auto items = GetItems();
        for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
            if (auto child = query<IAccountBookSyntax>(items->Get(i)))
                child->SetAccountBook(book);
        return S_OK;
    });
}

Ref<IInterface> TDBSimpleFolder::AskChildren(const QString& segment)
{
    // A path may be asked for before the folder was shown, when its list could still be empty.
    EnsureLoaded();
    auto items = GetItems();
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
        if (auto syntax = query<ISyntax>(items->Get(i)))
            if (auto found = syntax->GetChild(segment))
                return found;
    return nullptr;
}

void ReleaseChildren(const Ref<IInterfaceList>& items)
{
    // The book is withdrawn before the list is cleared, since afterwards the list no longer leads
    // to the children, and one still held elsewhere would keep its book.
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
        if (auto link = query<IAccountBookSyntax>(items->Get(i)))
            link->SetAccountBook(nullptr);
    if (items)
        items->Clear();
}

void ReadListsAgainWhenShown(const Ref<IInterfaceList>& items)
{
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
        if (auto list = query<IDisActiveAble>(items->Get(i)))
            list->DisActive();
}

void ShowInLoginWindow(const Ref<IInterface>& book, const Ref<IInterface>& element)
{
    auto dated = query<IOrvikAccountBookElement>(book);
    if (auto window = dated ? query<IViewWindow>(dated->GetLoginWindow()) : nullptr)
        if (auto route = window->GetCurrent())
            route->Add(element);
}

HResult AskAndShow(const Ref<IInterface>& view, const Ref<IInterface>& book)
{
    auto asking = query<IUIParamElement>(view);
    if (!asking || asking->Execute() != S_OK)
        return S_FALSE;
    auto result = asking->GetResult();
    if (!query<IViewElement>(result))
        return S_FALSE;
    ShowInLoginWindow(book, result);
    return S_OK;
}

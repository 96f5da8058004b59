#include "data/ElementMananger.h"
#include "data/DBSimpleFolder.h"
#include "data/DataLog.h"

#include <QtDebug>

Ref<IElementConvert> TElementMananger::GetConverter()
{
    if (!converter_) {
        try {
            converter_ = CreateConverter();
        } catch (...) {
            LogCaughtException(lcData(), "element manager: the converter could not be made");
        }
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

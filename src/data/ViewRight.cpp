/*
 * Decides whether a user may see an element, and builds what is shown when he may not. Of turns an
 * element into the right that guards it, Holds tests that right against the account logged in to
 * the book, and Permits joins the two. RefusalPage and MayPickFrom both ask Permits; one answers
 * with a page, the other with a message.
 */
#include "data/ViewRight.h"

#include "core/AccountBookElement.h"
#include "core/NoPowerOp.h"
#include "core/Syntax.h"
#include "data/DBCollection.h"
#include "data/DataLog.h"
#include "data/NowPowserViewElement.h"
#include "data/RvDBPathFolder.h"
#include "data/RvDbVoucherCollection.h"
#include "data/VoucherInterfaces.h"

QUuid TViewRight::Of(const Ref<IInterface>& element)
{
    // An element that answers IAuthorityAble has the last word, even with a null right; the folder
    // branch is reached only without that interface.
    if (auto rights = query<IAuthorityAble>(element))
        return rights->GetRights();
    // A register's folders and manager answer their right only for the
    // commands some registers guard; viewing is guarded for all of them.
    if (auto folder = std::dynamic_pointer_cast<TRVDBPathFolder>(element))
        return folder->GetRightIID();
    return QUuid();
}

bool TViewRight::Permits(const Ref<IInterface>& book, const Ref<IInterface>& element)
{
    return Holds(book, Of(element));
}

bool TViewRight::Holds(const Ref<IInterface>& book, const QUuid& right)
{
    if (right.isNull())
        return true;
    auto orvik = query<IOrvikAccountBookElement>(book);
    auto account = orvik ? orvik->GetAccount() : nullptr;
    return !account || account->CheckRight(right, 0);
}

bool TViewRight::MayPickFrom(const Ref<IInterface>& source)
{
    return Guarded(lcData(), false, [&]() -> bool {
        auto syntax = query<IAccountBookSyntax>(source);
        if (Permits(syntax ? syntax->GetAccountBook() : nullptr, source))
            return true;
        auto shown = query<IElement>(source);
        ShowNoRightMessage(source.get(), QStringLiteral("查阅") + (shown ? shown->GetCaption() : QString()));
        return false;
    });
}

Ref<IInterface> TViewRight::RefusalPage(const Ref<IInterface>& book, const Ref<IInterface>& element)
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&]() -> Ref<IInterface> {
        if (!element || Permits(book, element))
            return nullptr;
        auto shown = query<IElement>(element);
        const QString caption = shown ? shown->GetCaption() : QString();
        // A document or a list of documents is named by its kind: a type name X gives "无权查看 X
        // 类型单据". Other elements are named by their caption, which stays the page's own caption in
        // both cases.
        QString what = caption;
        if (auto document = query<IVoucherElement>(element))
            what = document->GetTypeName() + QStringLiteral(" 类型单据");
        else if (auto list = std::dynamic_pointer_cast<TRvDbVoucherCollection>(element))
            what = list->GetItemTypeName() + QStringLiteral(" 类型单据");
        return std::make_shared<TNowPowserViewElement>(caption, QStringLiteral("无权查看 %1").arg(what));
    });
}

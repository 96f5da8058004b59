// The items of a navigation bar of one kind's lists and charts: "主页" (the
// kind's manager node), labels, and links whose target a list builder of the
// kind makes each time the link is followed. The links hold the book without
// keeping it alive.
#pragma once

#include <functional>

#include "core/AccountBookElement.h"
#include "core/Guid.h"
#include "core/ShortCutBuilder.h"
#include "data/DataLog.h"
#include "platform/CaughtException.h"

template <class Builder, class Converter>
class TKindNavBar {
public:
    TKindNavBar(const Ref<Converter>& converter, const Ref<IInterface>& book) : converter_(converter), book_(book) {}

    // "主页": the element the book resolves for the kind's type GUID.
    void AddHome(const Ref<IInterfaceList>& list) const
    {
        const QUuid kind = converter_ ? converter_->GetTypeIID() : QUuid();
        std::weak_ptr<IInterface> weakBook = book_;
        list->Add(TShortCutBuilder{QStringLiteral("主页"),
                                   [weakBook, kind]() -> Ref<IInterface> {
                                       Ref<IInterface> node;
                                       if (auto book = query<IOrvikAccountBookElement>(weakBook.lock()))
                                           book->GetSyntax(GUIDToString(kind), node);
                                       return node;
                                   },
                                   {}}
                      .Build());
    }

    void AddLabel(const Ref<IInterfaceList>& list, const QString& caption) const
    {
        list->Add(TShortCutBuilder{caption, {}, {}}.BuildText());
    }

    void AddLink(const Ref<IInterfaceList>& list, const QString& caption,
                 std::function<Ref<IInterface>(Builder&)> make) const
    {
        std::weak_ptr<IInterface> weakBook = book_;
        auto converter = converter_;
        list->Add(TShortCutBuilder{caption,
                                   [weakBook, converter, make]() -> Ref<IInterface> {
                                       return Guarded<Ref<IInterface>>(lcData(), nullptr, [&] {
                                           Builder builder{QUuid(), converter, weakBook.lock()};
                                           return make(builder);
                                       });
                                   },
                                   {}}
                      .Build());
    }

private:
    Ref<Converter> converter_;
    std::weak_ptr<IInterface> book_;
};

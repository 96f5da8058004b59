// The links a document puts on its navigation bar. A link asks the document
// when it is followed and does not keep it alive: once the document is gone
// the link opens nothing. TSelf is the document's class; it answers
// GetAccountBook, SelfRef, GetHost and, for the ledger, GetCust.
#pragma once

#include <functional>
#include <memory>

#include <QUuid>

#include "core/CoreInterfaces.h"
#include "core/ShortCutBuilder.h"
#include "data/SqlAccountBookElement.h"
#include "product/OrganInterfaces.h"
#include "product/RegisterElementInterfaces.h"

template <class TSelf>
class TDocumentNavLinks {
public:
    using TTarget = std::function<Ref<IInterface>(TSelf&)>;

    TDocumentNavLinks(const Ref<IInterfaceList>& list, const Ref<IInterface>& self) : list_(list), self_(self) {}

    // A link to what `target` finds for the document.
    void Link(const QString& caption, TTarget target)
    {
        TShortCutBuilder builder;
        builder.Caption = caption;
        builder.Target = [weakSelf = self_, target = std::move(target)]() -> Ref<IInterface> {
            auto self = std::dynamic_pointer_cast<TSelf>(weakSelf.lock());
            return self ? target(*self) : nullptr;
        };
        list_->Add(builder.Build());
    }
    // The document's own place on the bar: a caption without a link.
    void Caption(const QString& caption)
    {
        TShortCutBuilder builder;
        builder.Caption = caption;
        list_->Add(builder.BuildText());
    }
    // "关系图": the relation diagram of the document.
    void ClueView()
    {
        Link(QStringLiteral("关系图"), [](TSelf& self) -> Ref<IInterface> {
            auto sqlBook = query<ISqlAccountBookElement>(self.GetAccountBook());
            return sqlBook ? sqlBook->GetClueView(self.SelfRef()) : nullptr;
        });
    }
    // The host's document of `kind`.
    void HostDocument(const QString& caption, const QUuid& kind)
    {
        Link(caption, [kind](TSelf& self) -> Ref<IInterface> {
            auto host = self.GetHost();
            return host ? host->GetDocumentView(kind) : nullptr;
        });
    }
    // "总账": the ledger of the document's customer.
    void CustLedger()
    {
        Link(QStringLiteral("总账"), [](TSelf& self) -> Ref<IInterface> {
            auto cust = query<ICustElement>(self.GetCust());
            Ref<IInterface> ledger;
            if (cust)
                cust->GetCustLedger(ledger);
            return ledger;
        });
    }

private:
    Ref<IInterfaceList> list_;
    std::weak_ptr<IInterface> self_;
};

// What the provider-side documents share on top of their document base: the
// actions of each status, a fresh document under the next number, and the
// provider and capital account they name are looked up once and kept while
// the IID stays. (A save the data base refuses is told by the form, which
// stays open then: TEditFormRun.)
#pragma once

#include "core/InterfaceList.h"
#include "core/Program.h"
#include "data/StatusActions.h"
#include "hosts/HostsLog.h"
#include "product/OrganInterfaces.h"
#include "product/RegisterElementInterfaces.h"
#include "product/TavAccountBookElement.h"
#include "product/TavVoucher.h"

template <class TBase>
class TProviderVoucher : public TBase {
public:
    // What the kind's row declares; else a posted document is no longer
    // edited (StatusActions::FixedOncePosted).
    int GetActionsOfStatus(int status) override
    {
        return TTavVoucher::KindActionsOfStatus(this->GetTypeIID(), status, StatusActions::FixedOncePosted);
    }
    // Starts a new document of the kind; with `numbered`, under the next
    // number of the business date.
    void StartNew(bool numbered)
    {
        this->InitNew();
        QString serial;
        if (numbered && this->GetNewSN(serial) == S_OK)
            this->SetSN(serial);
    }

protected:
    // The relation diagram's neighbour: the host's live document of the kind.
    HResult ListHostDocument(const QUuid& kind, Ref<IInterfaceList>& list,
                             const std::source_location& where = std::source_location::current())
    {
        list = std::make_shared<TInterfaceList>();
        return Guarded(lcHosts(), E_FAIL, [&]() -> HResult {
            auto host = this->GetHost();
            if (auto document = host ? host->GetDocumentView(kind) : nullptr)
                list->Add(document);
            return S_OK;
        }, where);
    }
    Ref<IProviderElement> ProviderOf(const QUuid& id)
    {
        if (provider_ && provider_->GetIID() == id)
            return provider_;
        auto book = query<ITavAccountBookElement>(this->GetAccountBook());
        provider_ = book && !id.isNull() ? book->GetProvider(id) : nullptr;
        return provider_;
    }
    Ref<ICapitalAccountElement> CapitalAccountOf(const QUuid& id)
    {
        auto unique = query<IUniqueObject>(capitalAccount_);
        if (unique && unique->GetIID() == id)
            return capitalAccount_;
        auto book = query<ITavAccountBookElement>(this->GetAccountBook());
        capitalAccount_ = book && !id.isNull() ? book->GetCapitalAccount(id) : nullptr;
        return capitalAccount_;
    }

private:
    Ref<IProviderElement> provider_;
    Ref<ICapitalAccountElement> capitalAccount_;
};

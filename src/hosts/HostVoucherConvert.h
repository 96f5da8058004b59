// The converter of a host document kind, given its element class and its
// list-row and search-row classes (both derived from the element): list
// rows (search rows for a non-zero flag), one document read, blank
// documents. A kind's converter derives from it and names itself for the log.
#pragma once

#include <memory>

#include "core/Interface.h"
#include "core/SynchronizeRoutines.h"
#include "data/RvInterfaces.h"
#include "hosts/HostsLog.h"

template <class TElement, class TAdv, class TSrch>
class THostVoucherConvert : public TInterfacedObject, public virtual IVoucherConvert {
public:
    THostVoucherConvert(const Ref<IInterface>& book, const char* name) : book_(book), name_(name) {}

    HResult CreateFromRow(const TRowValues& row, int flag, Ref<IInterface>& element) override
    {
        const auto place = [&] { return QString::fromLatin1(name_) + QStringLiteral("::CreateFromRow"); };
        return Guarded(lcHosts(), place, E_FAIL, [&]() -> HResult {
            std::shared_ptr<TElement> document;
            if (flag != 0)
                document = std::make_shared<TSrch>();
            else
                document = std::make_shared<TAdv>();
            document->SetAccountBook(book_.lock());
            for (int i = 0; i < row.size(); ++i)
                document->SetFieldFromRow(i, row[i]);
            if (auto sync = query<ISynchronizationAble>(document))
                sync->SetSyncState(SyncStateDone);
            element = document;
            return S_OK;
        });
    }
    // Null when no document of the kind has that IID.
    Ref<IInterface> CreateVoucher(const QUuid& iid) override
    {
        const auto place = [&] { return QString::fromLatin1(name_) + QStringLiteral("::CreateVoucher"); };
        return Guarded<Ref<IInterface>>(lcHosts(), place, nullptr, [&]() -> Ref<IInterface> {
            auto document = std::make_shared<TAdv>();
            document->SetAccountBook(book_.lock());
            document->SetIID(iid);
            auto sync = query<ISynchronizationAble>(document);
            if (sync && sync->Synchronize(0, nullptr) == S_OK)
                return document;
            document->SetAccountBook(nullptr);
            return nullptr;
        });
    }
    Ref<IInterface> CreateNew() override
    {
        auto document = std::make_shared<TAdv>();
        document->SetAccountBook(book_.lock());
        document->InitNew();
        return document;
    }
    QUuid GetTypeIID() override { return TElement::TypeIID; }

private:
    std::weak_ptr<IInterface> book_;
    const char* name_;
};

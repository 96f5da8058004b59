// The navigator node of a provider-side document kind: its IID is the
// kind's type GUID, its converter is the kind's, and its lists are those of
// this week, this month, the prior month and this year of the business date,
// the query view (a fresh IID at every load) and all documents, each with
// the fixed IID that links to it keep.
#pragma once

#include <QUuid>

#include "core/Interface.h"
#include "core/Result.h"
#include "data/RvInterfaces.h"
#include "data/VoucherManager.h"
#include "hosts/HostsLog.h"

// The lists' IIDs: the standard ones, and the kind's own prior month.
struct TKindListIds {
    QUuid ThisWeek = StandardLists::ThisWeek;
    QUuid ThisMonth = StandardLists::ThisMonth;
    QUuid PriorMonth;
    QUuid ThisYear = StandardLists::ThisYear;
    QUuid All = StandardLists::All;
};

template <class TBase, class TConvert>
class TKindListsManager : public TBase {
public:
    TKindListsManager(const QUuid& kind, const TKindListIds& ids) : ids_(ids) { this->SetIID(kind); }
    const TKindListIds& ListIds() const { return ids_; }

protected:
    Ref<IVoucherConvert> CreateConverter() override { return std::make_shared<TConvert>(this->GetAccountBook()); }
    // The lists a kind shows before the standard ones (none here).
    virtual void AddLeadingLists() {}
    HResult DoLoad() override
    {
        const auto place = [&] { return QStringLiteral("%1::DoLoad").arg(this->GetKindCaption()); };
        return Guarded(lcHosts(), place, E_FAIL, [&]() -> HResult {
            AddLeadingLists();
            this->AddList(this->CreateThisWeekVouchers(ids_.ThisWeek));
            this->AddList(this->CreateThisMonthVouchers(ids_.ThisMonth));
            this->AddList(this->CreatePriorMonthVouchers(ids_.PriorMonth));
            this->AddList(this->CreateThisYearVouchers(ids_.ThisYear));
            this->AddList(this->CreateQueryVoucherView());
            this->AddList(this->CreateAllVouchers(ids_.All));
            return S_OK;
        });
    }

private:
    TKindListIds ids_;
};

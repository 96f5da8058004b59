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
#include "hosts/HostsLog.h"

struct TKindListIds {
    QUuid ThisWeek{QStringLiteral("{2D395868-8F37-4319-A835-BF966861CDAB}")};
    QUuid ThisMonth{QStringLiteral("{C78FB280-8410-4104-889B-027E87EE47A7}")};
    QUuid PriorMonth;
    QUuid ThisYear{QStringLiteral("{E9E827CE-A248-48C9-A3B2-C274AD895AD9}")};
    QUuid All{QStringLiteral("{6F251A4C-3AE9-4B83-B7F1-997FFEB19E28}")};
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

// The converters and the navigator folders of the delivery, general and fee
// requests: the requests waiting for a flow and those in their flow (and,
// for the delivery request, the approved ones still to be carried out), then
// the lists of this week, this month, the prior month and this year, the
// query view and all requests.
#pragma once

#include "crm/CommRequestElement.h"
#include "crm/FeesRequestElement.h"
#include "crm/HostToCustRequestElement.h"
#include "hosts/HostVoucherConvert.h"
#include "hosts/KindListsManager.h"
#include "product/TavHostVoucherManager.h"
#include "product/TavVoucherManager.h"

class TCommRequestConvert
    : public THostVoucherConvert<TCommRequestElement, TAdvCommRequestElement, TAdvCommRequestElement> {
public:
    explicit TCommRequestConvert(const Ref<IInterface>& book) : THostVoucherConvert(book, "TCommRequestConvert") {}
};

class TFeesRequestConvert
    : public THostVoucherConvert<TFeesRequestElement, TAdvFeesRequestElement, TAdvFeesRequestElement> {
public:
    explicit TFeesRequestConvert(const Ref<IInterface>& book) : THostVoucherConvert(book, "TFeesRequestConvert") {}
};

class THostToCustRequestConvert
    : public THostVoucherConvert<THostToCustRequestElement, TAdvHostToCustRequestElement, TSrchHostToCustRequestElement> {
public:
    explicit THostToCustRequestConvert(const Ref<IInterface>& book)
        : THostVoucherConvert(book, "THostToCustRequestConvert")
    {
    }
};

namespace RequestQueues {
inline const QUuid ToSetFlow{QStringLiteral("{5651EBC4-5EBB-44E3-B8C6-47F964A93944}")};
inline const QUuid OnHanding{QStringLiteral("{BC896619-40BD-494C-8D50-EADDFD93EB0F}")};
inline const QUuid AgreeNeed{QStringLiteral("{260958DB-C9C8-4927-8769-9211BA6885DE}")};
} // namespace RequestQueues

// A request kind's folder: its approval queues over the views named after
// the kind ("R_ToSetFlow<name>", "R_OnHanding<name>"), then the standard
// lists. A kind whose requests name a host takes the host manager as its
// base, so the search by host lists them too.
template <class TConvert, class TBase = TTavVoucherManager>
class TRequestKindManager : public TKindListsManager<TBase, TConvert> {
public:
    TRequestKindManager(const QUuid& kind, const TKindListIds& ids, const QString& viewSuffix, bool agreedQueue = false)
        : TKindListsManager<TBase, TConvert>(kind, ids), suffix_(viewSuffix), agreed_(agreedQueue)
    {
    }

protected:
    void AddLeadingLists() override
    {
        this->AddList(this->CreateToSetFlowReqs(QStringLiteral("R_ToSetFlow") + suffix_, RequestQueues::ToSetFlow));
        this->AddList(this->CreateOnHandingReqs(QStringLiteral("R_OnHanding") + suffix_, RequestQueues::OnHanding));
        if (agreed_)
            this->AddList(this->CreateAgreedNeedDoReqs(QStringLiteral("R_AgreeNeed") + suffix_, RequestQueues::AgreeNeed));
    }

private:
    QString suffix_;
    bool agreed_ = false;
};

inline TKindListIds CommRequestListIds()
{
    TKindListIds ids;
    ids.PriorMonth = QUuid(QStringLiteral("{19989785-E5A9-4561-AA68-188DB6A93333}"));
    ids.All = QUuid(QStringLiteral("{B209F3D2-FE0B-44B4-AE27-A8A89A11EB0F}"));
    return ids;
}

inline TKindListIds FeesRequestListIds()
{
    TKindListIds ids;
    ids.PriorMonth = QUuid(QStringLiteral("{19989785-E5A9-4561-AA68-188DB6A93333}"));
    return ids;
}

class TCommRequestManager : public TRequestKindManager<TCommRequestConvert> {
public:
    TCommRequestManager()
        : TRequestKindManager(TCommRequestElement::TypeIID, CommRequestListIds(), QStringLiteral("CommRequest"))
    {
    }
};

class TFeesRequestManager : public TRequestKindManager<TFeesRequestConvert> {
public:
    TFeesRequestManager()
        : TRequestKindManager(TFeesRequestElement::TypeIID, FeesRequestListIds(), QStringLiteral("FeesRequest"))
    {
    }
};

class THostToCustRequestManager : public TRequestKindManager<THostToCustRequestConvert, TTavHostVoucherManager> {
public:
    THostToCustRequestManager()
        : TRequestKindManager(THostToCustRequestElement::TypeIID, FeesRequestListIds(), QStringLiteral("HostToCustRequest"), true)
    {
    }
};

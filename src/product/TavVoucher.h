// The product's layer over the framework's document, request and plan
// classes. TTavHostVoucher is the base of every document that names one host:
// it fetches the host object once through the account book and shows the
// host's model, serial number, engine model, engine number and configuration
// as the fifteen columns of the host-document search rows.
#pragma once

#include <functional>
#include <optional>
#include <type_traits>

#include <QHash>

#include "core/BuffPool.h"
#include "core/CellSetInterfaces.h"
#include "core/ListItemInterfaces.h"

#include "data/RaveltoRequest.h"
#include "data/RaveltoVoucher.h"
#include "data/StatusActions.h"
#include "product/HostInterfaces.h"
#include "product/HostNavBars.h"

// Every document of the product renders its card (IDoc) from its view data,
// so a list of any kind shows its documents in "单据模式".
class TTavVoucher : public TRaveltoVoucher, public virtual IDoc {
public:
    QString GetDocHtml() override;
    // What the status allows, as the kind's row declares it; a kind that
    // declares nothing keeps the framework's.
    int GetActionsOfStatus(int status) override;
    // What a status of the kind allows: its row's declaration, else `otherwise`.
    static int KindActionsOfStatus(const QUuid& kind, int status, const TStatusActions& otherwise);
};

class TTavPlan : public TRaveltoVoucher {};

class TTavRequest : public TRaveltoRequest {
public:
    // What the status allows, as the kind's row declares it; else the framework's.
    int GetActionsOfStatus(int status) override;
};

// A request that names one host; its card has the host's navigation bar
// (THostNavBars), as the host documents below.
class TTavHostRequest : public TTavRequest, public virtual IRowPageReader, public virtual IViewElement2 {
public:
    virtual QUuid GetHostIID() = 0;
    // The hosts of a list's first rows, read at once.
    void ReadForRows(const QList<Ref<IInterface>>& rows) override;
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    virtual void Init_NavBars(const Ref<IInterfaceList>& list);
    // The host's documents the bar leads to; THostNavBars::DefaultLinks here.
    virtual QList<THostNavLink> GetNavLinks() { return THostNavBars::DefaultLinks(); }
};

// Every document kind that names one host derives from this class and so has
// the host's navigation bar above its card: "关系图", "主机" (the host's card)
// and the host's other documents (THostNavBars). A kind changes the links it
// offers by overriding GetNavLinks.
class TTavHostVoucher : public TTavVoucher,
                        public virtual IHostVoucherElement,
                        public virtual IPooledCompanions,
                        public virtual IRowPageReader,
                        public virtual IViewElement2 {
public:
    // The hosts of a list's first rows, read at once.
    void ReadForRows(const QList<Ref<IInterface>>& rows) override;
    // A voided or deleted host document takes its host out of the login's
    // pools too: the host is read again (or found gone) at the next look-up.
    QList<QUuid> GetPooledCompanions() override { return {GetHostIID()}; }
    // The Host_IID column of the document's row.
    QUuid GetHostIID() override = 0;
    // The held host while its IID is the document's Host_IID; else the
    // account book's host of that IID, held (also when there is none).
    Ref<IHostElement> GetHost() override;
    QString GetSN() override { return TTavVoucher::GetSN(); }

    // ---- IViewElement2: the navigation bar above the card ----
    void GetNavBars(const Ref<IInterfaceList>& list) override { Init_NavBars(list); }
    virtual void Init_NavBars(const Ref<IInterfaceList>& list);
    // The host's documents the bar leads to; THostNavBars::DefaultLinks here.
    virtual QList<THostNavLink> GetNavLinks() { return THostNavBars::DefaultLinks(); }

    Ref<IModelElement> GetHostModel();
    QString GetModelName();
    QString GetHostNo();
    QString GetEngineModel();
    QString GetEngineNo();
    QString GetConfiguration();

    // The fifteen columns of the host-document search rows.
    static int GetHostColumnCount() { return 15; }
    static QString GetHostColumnCaption(int column);
    // Columns 6 and 7 answer their own captions: the search rows replace them.
    QVariant GetHostColumnValue(int column);
    // -1 (hidden) for columns 3 to 5 and any index outside 0 .. 14.
    static int GetHostColumnKind(int column);
    static unsigned GetHostColumnAttr(int column);

    // The relation diagram: the documents shown before this one (the
    // diagram's related elements) and after it (those no link leads to).
    // Each fills a new list, empty here; a kind adds the documents of its
    // host that exist.
    virtual HResult GetSourceElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list);
    HResult GetDestElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override;
    HResult GetFriendElements(const Ref<IProgressTaskCallback>& progress, Ref<IInterfaceList>& list) override
    {
        return GetSourceElements(progress, list);
    }

protected:
    // A figure of the document's host that a column shows, kept in the
    // member `Kept` of T (PageFigure, keyed by the host): `alone` reads it
    // for this row's host; `none` without a host.
    template <auto Kept, class T, class V = typename std::remove_cvref_t<decltype(std::declval<T&>().*Kept)>::value_type>
    const V& HostFigure(const std::type_identity_t<V>& none,
                        const std::function<std::optional<QHash<QUuid, std::type_identity_t<V>>>(const QList<QUuid>&)>& together,
                        const std::function<std::type_identity_t<V>(IHostElement&)>& alone)
    {
        return PageFigure<Kept, T, V>(
            [](T& row) {
                auto host = row.GetHost();
                return host ? host->GetIID() : QUuid();
            },
            none, together,
            [&]() -> V {
                auto host = GetHost();
                return host ? alone(*host) : none;
            });
    }

private:
    Ref<IHostElement> host_;
};

// The product's approval centre on the home page: the framework's centre
// with the commands that start a new delivery, fee or general request (as
// link words and as context-menu items) and the navigation bar beside it
// (to-do, to-check and the yearly report, as the user's rights allow).
// The request kinds plug in through RegisterRequestKind; a kind that is not
// registered yet answers plainly that it is not there.
#pragma once

#include <functional>

#include "core/ListItemInterfaces.h"
#include "core/ViewElement.h"
#include "data/ReqManager.h"

class TRaveltoVoucher;

enum class TTavRequestKind { HostToCust, Comm, Fees };

// What a request kind gives the centre: its new, unbound document and the
// defaults of its own (a general request's catalogue, a fee request's sale
// place), applied after the book, IID, date, status and number are set.
struct TTavRequestKindMaker {
    std::function<Ref<TRaveltoVoucher>()> Create;
    std::function<void(TRaveltoVoucher&)> Defaults;
};

// The to-check list node shares its identity with the to-check right (TavRights::ToCheck).
namespace TavReqCentre {
inline const QUuid ToDoListIID{QStringLiteral("{F7166369-FE42-4E47-94F9-27B308B463F5}")};
inline const QUuid BusinessReportRight{QStringLiteral("{5AF17DB9-C4AE-4E78-8684-B8D26E5E6BCF}")};
}  // namespace TavReqCentre

class TTavReqManager : public TReqManager, public virtual IViewElement2, public virtual IContextMenuAble {
public:
    // ISyntax: "buildtocustreq", "buildCommRequest", "buildFeesRequest" (any
    // letter case) give the action that creates that request; other words
    // the folder's own lookup.
    Ref<IInterface> GetChild(const QString& segment) override;
    // IContextMenuAble: "-" and the three "发起 …" items.
    HResult AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b) override;
    // IViewElement2: "审批中心", then "待办事项", "待查事项", "年报" as the rights allow.
    void GetNavBars(const Ref<IInterfaceList>& list) override;

    // A new request of the kind, edited and saved, then added to the login
    // window's history: 0 done, 1 refused or cancelled, E_NOTIMPL when the
    // kind is not there yet, else the editor's result.
    int NewRequest(TTavRequestKind kind);
    int NewHostToCustRequest() { return NewRequest(TTavRequestKind::HostToCust); }
    int NewCommRequest() { return NewRequest(TTavRequestKind::Comm); }
    int NewFeesRequest() { return NewRequest(TTavRequestKind::Fees); }
    // The caption of a kind as the commands name it.
    static QString KindCaption(TTavRequestKind kind);

    // The request kinds register here; an empty maker takes the kind away.
    static void RegisterRequestKind(TTavRequestKind kind, TTavRequestKindMaker maker);
    // The centre and its three lists in the product's module tree.
    static void Register();

private:
    Ref<IInterface> NewRequestAction(TTavRequestKind kind);
};

// The links of a customer's card and where they lead: the link line (the
// customer ledger, then the relationship plan or the button that starts
// one, by the user's relationship right; no button for a customer another
// program deleted), the "self.<segment>" targets with the pages that say
// why something is not shown, and the command that starts a relationship
// plan. One per customer, owned by it.
#pragma once

#include <QString>

#include "core/AccountBookElement.h"
#include "core/CoreInterfaces.h"
#include "core/Result.h"

class TCustElement;

class TCustCardLinks {
public:
    explicit TCustCardLinks(TCustElement& cust) : cust_(cust) {}

    QString GetLinkLine();
    HResult GetAttrbute(const QString& segment, Ref<IInterface>& element);
    HResult NewCRMRelationship(const Ref<IInterface>& sender);
    // The live plans' count: 1 or more, 0 without, -1 when it cannot be read.
    int CountLivePlans();
    // The page shown in place of the customer's ledger and plan when his
    // live relationship plan is kept by a sale place outside the user's
    // range (`page` null when it is not); the plan's row is read as stored,
    // since a plan the user may not see does not exist for him. E_FAIL,
    // with no page, when the row cannot be read.
    HResult KeptElsewherePage(Ref<IInterface>& page);

private:
    // The customer's row is gone: another program deleted it (as a read
    // found), or this one did.
    bool IsGone();
    // Reads the customer again unless he is known gone; when his row is
    // gone the user is told so ("该基本信息…已被其它操作员删除") and true
    // answered.
    bool FoundGone();
    // The logged-in user of the customer's book; none without one.
    Ref<IAccountElement> LoggedInUser();
    // The page shown in place of a plan kept by `salePlace`.
    Ref<IInterface> OtherSalePlacePage(const QUuid& salePlace);

    TCustElement& cust_;
    Ref<IInterface> buildCommand_;
};

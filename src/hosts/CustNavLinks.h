// The links to what belongs to a customer, as the customer's documents and
// lists put them on their bars: the relationship plan, the ledger, the
// pre-received balance, the receivables.
#pragma once

#include "core/ShortCutBuilder.h"
#include "product/HostInterfaces.h"
#include "product/OrganInterfaces.h"
#include "product/TavAccountElement.h"
#include "product/TavVoucherKinds.h"

namespace CustNavLinks {

// What the customer's getter answers, asked again each time the link is followed.
inline Ref<IShortCutElement> Link(const QString& caption, const Ref<ICustElement>& cust,
                                  HResult (ICustElement::*get)(Ref<IInterface>&))
{
    return TShortCutBuilder{caption,
                            [cust, get]() {
                                Ref<IInterface> target;
                                ((*cust).*get)(target);
                                return target;
                            },
                            {}}
        .Build();
}

// Whether a document of the customer offers the ledger ("总账"): a user whose
// sale places hold the customer's relationship plan; without a plan, a user
// with a right on customer agreements.
inline bool LedgerOffered(const Ref<ICustElement>& cust, const Ref<ITavAccountElement>& account)
{
    if (!cust || !account)
        return false;
    Ref<IInterface> plan;
    cust->GetCRMRelationship(plan);
    auto relationship = query<ICRMRelationshipElement>(plan);
    return relationship ? account->InSalePlaceRange(relationship->GetSalePlaceIID())
                        : account->HasAnyRight(TavKinds::HostCustAgreement);
}

} // namespace CustNavLinks

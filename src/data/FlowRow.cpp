/*
 * Resolves a flow step's handler through the account book and reuses the element until
 * SetLinkManIID names another; a null answer is not reused, so the next call asks again.
 */
#include "data/FlowRow.h"

#include "data/DataLog.h"
#include "data/RvAccountBookElement.h"

TFlowRow::TFlowRow(const Ref<IInterface>& book) : book_(book)
{
    SetLoaded(true);
}

Ref<IInterface> TFlowRow::GetLinkMan()
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&]() -> Ref<IInterface> {
        auto kept = query<IUniqueObject>(linkMan_);
        if (kept && kept->GetIID() == linkManIID_)
            return linkMan_;
        auto book = query<IRvAccountBookElement>(book_);
        linkMan_ = book ? book->GetLinkMan(linkManIID_) : nullptr;
        return linkMan_;
    });
}

/*
 * Copies one customer agreement into a plain struct, going through the agreement's interfaces; an
 * element that is no agreement leaves the defaults.
 */
#include "sales/AgreementFacts.h"

#include "product/HostCustAgreementInterfaces.h"
#include "sales/MoneyInLog.h"

TAgreementFacts TAgreementFacts::Read(const Ref<IInterface>& element, const QDateTime& at)
{
    TAgreementFacts facts;
    GuardedRun(lcMoneyIn(), [&] {
        auto agreement = query<IHostCustAgreementElement>(element);
        if (!agreement)
            return;
        // Set before the other reads, so Exists tells that the element is an agreement, not that
        // its place or customer was found.
        facts.Exists = true;
        facts.PayStyleText = agreement->GetPayStyleText();
        facts.SalePlaceIID = agreement->GetSalePlaceIID();
        if (auto place = query<IElement>(agreement->GetSalePlace()))
            facts.SalePlaceCaption = place->GetCaption();
        facts.CustName = agreement->GetCustName();
        if (auto cust = query<IUniqueObject>(agreement->GetCust()))
            facts.CustIID = cust->GetIID();
        facts.HostPrice = agreement->GetHostPrice();
        facts.ChargePrice = agreement->GetChargePrice();
        facts.EmployeeName = agreement->GetEmployeeName();
        // Without a valid day no due date is asked for and DueDate stays invalid.
        if (at.isValid())
            facts.DueDate = agreement->GetCurrentDueDateAt(at);
    });
    return facts;
}

#include "sales/AgreementFacts.h"

#include "product/HostCustAgreementInterfaces.h"
#include "sales/MoneyInLog.h"

TAgreementFacts TAgreementFacts::Read(const Ref<IInterface>& element, const QDateTime& at)
{
    TAgreementFacts facts;
    try {
        auto agreement = query<IHostCustAgreementElement>(element);
        if (!agreement)
            return facts;
        facts.Exists = true;
        facts.PayStyleText = agreement->GetPayStyleText();
        (void)at;
    } catch (...) {
        LogCaughtException(lcMoneyIn(), "TAgreementFacts::Read");
    }
    return facts;
}

/*
 * Fills the navigator node with its six lists: DoLoad creates each through FreightList and adds
 * it. The node takes the IID of the invoice kind.
 */
#include "hosts/FreightInVocieReceivedManager.h"

#include "hosts/FreightInVocieReceivedCollection.h"
#include "hosts/HostsLog.h"
#include "hosts/QueryDateRangeParamFreightInVocieReceived.h"

TFreightInVocieReceivedManager::TFreightInVocieReceivedManager()
{
    SetIID(TFreightInVocieReceivedElement::TypeIID);
}

Ref<IVoucherConvert> TFreightInVocieReceivedManager::CreateConverter()
{
    return std::make_shared<TFreightInVocieReceivedConvert>(GetAccountBook());
}

namespace {

// The book is set before the list is handed out, since the period lists ask it for the business
// date. The cast picks one interface as the way to IInterface; TList needs a default constructor.
template <class TList>
Ref<IInterface> FreightList(const Ref<IInterface>& book)
{
    auto list = std::make_shared<TList>();
    list->SetAccountBook(book);
    return std::static_pointer_cast<IAccountBookSyntax>(list);
}

} // namespace

HResult TFreightInVocieReceivedManager::DoLoad()
{
    return Guarded(lcHosts(), E_FAIL, [&] {
        const Ref<IInterface> book = GetAccountBook();
        AddList(FreightList<TThisWeekFreightInVocieReceived>(book));
        AddList(FreightList<TThisMonthFreightInVocieReceived>(book));
        AddList(FreightList<TPriorMonthFreightInVocieReceived>(book));
        AddList(FreightList<TThisYearFreightInVocieReceived>(book));
        AddList(FreightList<TQueryDateRangeParamFreightInVocieReceived>(book));
        AddList(FreightList<TAllFreightInVocieReceived>(book));
        return S_OK;
    });
}

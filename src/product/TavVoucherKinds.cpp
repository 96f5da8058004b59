#include "product/TavVoucherKinds.h"

#include <QHash>

#include "platform/Registrations.h"
#include "product/ProductLog.h"

namespace {

struct TKindClassName {
    const char* kind;
    const char* className;
};

// The element class of every kind of the document registry, in its order.
const TKindClassName kTavKindClassNames[] = {
    {"{E70A6F42-6941-41F0-B3D3-04236103191E}", "THostInStorageElement"},
    {"{F1FFD0F2-225D-4C23-A02C-0C96DFB05CF2}", "THostMoveStorageElement"},
    {"{BFDF21C7-4872-4EDA-8E9D-3F9081BBCF4B}", "THostToCustElement"},
    {"{871492D4-C25F-4384-9D0B-0E730D556BE5}", "THostCustAgreementElement"},
    {"{656A19D9-C8F7-44D3-94A8-FE83106F60EE}", "THostFactorExtPriceElement"},
    {"{1F492B35-9FF2-47C0-81F2-55099CC360A1}", "TPreReceivedElement"},
    {"{DA9A45E6-1BA5-4B77-B3FD-12AEA76F7855}", "THostReceiveMoneyElement"},
    {"{D43EBEB7-5BBA-4C64-9FDB-A47E56D6A3BE}", "THostInVocieOutElement"},
    {"{C8B0F7E5-AFF4-4A84-B174-C5ACFECFBEA2}", "THostProviderAgreementElement"},
    {"{C65759BA-BA13-43AD-8369-622A4402BCE7}", "THostChargeAgreementElement"},
    {"{8A0D685C-836C-4BA8-8C19-F52ECB65053F}", "TPrepaidElement"},
    {"{4DEAC571-6E20-425E-9EBA-C9ECCA745F31}", "THostPayMoneyElement"},
    {"{E2E575E8-E8FD-4368-8874-B2B983A46B1E}", "THostInVocieReceivedElement"},
    {"{EE6DE080-F777-4E29-B406-BBFC1C83C7C7}", "TFreightInVocieReceivedElement"},
    {"{DBF1CA02-1E4E-498D-917A-06D1F60EEEB2}", "THostJournalAccountElement"},
    {"{C95B2E89-5EA4-4991-9D31-9112DD31B182}", "TCommJournalAccountElement"},
    {"{042D169E-58E6-45B5-8F45-BCCFB7335BB1}", "THostMortgageAgreementElement"},
    {"{9D6E391D-7785-49EA-B502-D7F3B16FFE80}", "THostToCustRequestElement"},
    {"{9A992A1C-33E1-4A88-A597-3D3F0F26C3EC}", "THostLoanStepLogElement"},
    {"{CA6CF96A-6527-4141-8F78-94C153E0D1BB}", "THostMortgageReceiveMoneyElement"},
    {"{E5D35836-A88F-4ADE-AA72-CE290928BA71}", "THostLeasingReceivedElement"},
    {"{A15A83C9-3931-47A6-80BF-8DB72998BF38}", "TCRMIntentionElement"},
    {"{6A863F92-F07A-47F0-AA96-9751FAB1D5CF}", "TCRMDebtElement"},
    {"{E1B6D30D-10EA-4B3D-8A53-2151A6614144}", "TCRMHostCheckElement"},
    {"{51A7D294-FD4D-4BC2-B00F-6DDDE453BB64}", "TCRMRelationshipElement"},
    {"{F4FB002C-2B2F-47E8-AB5E-7CAC646D3957}", "TFeesRequestElement"},
    {"{96C66B78-D16D-4D4D-AC0F-2FCDAA294E2A}", "TCommRequestElement"},
};

QHash<QUuid, TTavVoucherClass>& TavRegisteredKinds()
{
    static QHash<QUuid, TTavVoucherClass> classes;
    return classes;
}

std::function<Ref<IInterface>()>& TavRegisteredHost()
{
    static std::function<Ref<IInterface>()> maker;
    return maker;
}

TTavVoucherClasses::THostSearchMaker& TavRegisteredHostSearch()
{
    static TTavVoucherClasses::THostSearchMaker maker;
    return maker;
}

QHash<QString, TTavVoucherClasses::TListMaker>& TavRegisteredLists()
{
    static QHash<QString, TTavVoucherClasses::TListMaker> makers;
    return makers;
}

std::function<Ref<IInterface>()>& TavRegisteredFilterHost()
{
    static std::function<Ref<IInterface>()> maker;
    return maker;
}

} // namespace

QString TTavVoucherClasses::ElementClassName(const QUuid& kind)
{
    for (const auto& row : kTavKindClassNames)
        if (QUuid(QString::fromLatin1(row.kind)) == kind)
            return QString::fromLatin1(row.className);
    return QString();
}

bool TTavVoucherClasses::IsBuilt(const QUuid& kind)
{
    return Find(kind) != nullptr;
}

const TTavVoucherClass* TTavVoucherClasses::Find(const QUuid& kind)
{
    auto& classes = TavRegisteredKinds();
    auto it = classes.constFind(kind);
    return it == classes.constEnd() ? nullptr : &it.value();
}

void TTavVoucherClasses::Register(const QUuid& kind, const TTavVoucherClass& cls)
{
    TRegistrations::Keep(TavRegisteredKinds());
    // An empty class takes the kind out of the program again.
    if (!cls.NewRowElement && !cls.NewConverter)
        TavRegisteredKinds().remove(kind);
    else
        TavRegisteredKinds().insert(kind, cls);
}

Ref<IInterface> TTavVoucherClasses::NewRowElement(const QUuid& kind)
{
    const TTavVoucherClass* cls = Find(kind);
    if (!cls || !cls->NewRowElement) {
        qCInfo(lcProduct()) << "the document kind" << ElementClassName(kind) << kind.toString()
                            << "is not in the program yet";
        return nullptr;
    }
    return cls->NewRowElement();
}

Ref<IVoucherConvert> TTavVoucherClasses::NewConverter(const QUuid& kind, const Ref<IInterface>& book)
{
    const TTavVoucherClass* cls = Find(kind);
    if (!cls || !cls->NewConverter) {
        qCInfo(lcProduct()) << "the document kind" << ElementClassName(kind) << kind.toString()
                            << "is not in the program yet";
        return nullptr;
    }
    return cls->NewConverter(book);
}

void TTavVoucherClasses::RegisterHost(const std::function<Ref<IInterface>()>& newHost)
{
    TRegistrations::Keep(TavRegisteredHost());
    TavRegisteredHost() = newHost;
}

Ref<IInterface> TTavVoucherClasses::NewHost()
{
    auto& maker = TavRegisteredHost();
    if (!maker) {
        qCInfo(lcProduct()) << "the host object is not in the program yet";
        return nullptr;
    }
    return maker();
}

void TTavVoucherClasses::RegisterHostSearch(const THostSearchMaker& newList,
                                            const std::function<Ref<IInterface>()>& newRow)
{
    TRegistrations::Keep(TavRegisteredHostSearch());
    TRegistrations::Keep(TavRegisteredFilterHost());
    TavRegisteredHostSearch() = newList;
    TavRegisteredFilterHost() = newRow;
}

Ref<IInterface> TTavVoucherClasses::NewHostSearch(const QString& text, int column, bool contains)
{
    auto& maker = TavRegisteredHostSearch();
    if (!maker) {
        qCInfo(lcProduct()) << "the host search is not in the program yet";
        return nullptr;
    }
    return maker(text, column, contains);
}

Ref<IInterface> TTavVoucherClasses::NewFilterHost()
{
    auto& maker = TavRegisteredFilterHost();
    if (!maker) {
        qCInfo(lcProduct()) << "the host search's rows are not in the program yet";
        return nullptr;
    }
    return maker();
}

void TTavVoucherClasses::RegisterList(const QString& className, const TListMaker& newList)
{
    TRegistrations::Keep(TavRegisteredLists());
    TavRegisteredLists().insert(className, newList);
}

Ref<IInterface> TTavVoucherClasses::NewList(const QString& className, const Ref<IInterface>& owner)
{
    const TListMaker maker = TavRegisteredLists().value(className);
    if (!maker) {
        qCInfo(lcProduct()).noquote() << "the list" << className << "is not in the program yet";
        return nullptr;
    }
    return maker(owner);
}

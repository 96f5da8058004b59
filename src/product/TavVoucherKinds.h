// The document kinds of the product by type GUID, and the classes that the
// folders above the product register for them at start-up: the host object
// and, per kind, its list-row element and its converter. The product's look-ups
// make elements only through these; a kind whose folder is not in the program
// yet has no class, and its look-ups answer none.
#pragma once

#include <functional>

#include <QString>
#include <QUuid>

#include "core/CoreInterfaces.h"
#include "data/RvInterfaces.h"

namespace TavKinds {
inline const QUuid HostInStorage{QStringLiteral("{E70A6F42-6941-41F0-B3D3-04236103191E}")};
inline const QUuid HostMoveStorage{QStringLiteral("{F1FFD0F2-225D-4C23-A02C-0C96DFB05CF2}")};
inline const QUuid HostToCust{QStringLiteral("{BFDF21C7-4872-4EDA-8E9D-3F9081BBCF4B}")};
inline const QUuid HostCustAgreement{QStringLiteral("{871492D4-C25F-4384-9D0B-0E730D556BE5}")};
inline const QUuid HostFactorExtPrice{QStringLiteral("{656A19D9-C8F7-44D3-94A8-FE83106F60EE}")};
inline const QUuid PreReceived{QStringLiteral("{1F492B35-9FF2-47C0-81F2-55099CC360A1}")};
inline const QUuid HostReceiveMoney{QStringLiteral("{DA9A45E6-1BA5-4B77-B3FD-12AEA76F7855}")};
inline const QUuid HostInVocieOut{QStringLiteral("{D43EBEB7-5BBA-4C64-9FDB-A47E56D6A3BE}")};
inline const QUuid HostProviderAgreement{QStringLiteral("{C8B0F7E5-AFF4-4A84-B174-C5ACFECFBEA2}")};
inline const QUuid HostChargeAgreement{QStringLiteral("{C65759BA-BA13-43AD-8369-622A4402BCE7}")};
inline const QUuid Prepaid{QStringLiteral("{8A0D685C-836C-4BA8-8C19-F52ECB65053F}")};
inline const QUuid HostPayMoney{QStringLiteral("{4DEAC571-6E20-425E-9EBA-C9ECCA745F31}")};
inline const QUuid HostInVocieReceived{QStringLiteral("{E2E575E8-E8FD-4368-8874-B2B983A46B1E}")};
inline const QUuid FreightInVocieReceived{QStringLiteral("{EE6DE080-F777-4E29-B406-BBFC1C83C7C7}")};
inline const QUuid HostJournalAccount{QStringLiteral("{DBF1CA02-1E4E-498D-917A-06D1F60EEEB2}")};
inline const QUuid CommJournalAccount{QStringLiteral("{C95B2E89-5EA4-4991-9D31-9112DD31B182}")};
inline const QUuid HostMortgageAgreement{QStringLiteral("{042D169E-58E6-45B5-8F45-BCCFB7335BB1}")};
inline const QUuid HostToCustRequest{QStringLiteral("{9D6E391D-7785-49EA-B502-D7F3B16FFE80}")};
inline const QUuid HostLoanStepLog{QStringLiteral("{9A992A1C-33E1-4A88-A597-3D3F0F26C3EC}")};
inline const QUuid HostMortgageReceiveMoney{QStringLiteral("{CA6CF96A-6527-4141-8F78-94C153E0D1BB}")};
inline const QUuid HostLeasingReceived{QStringLiteral("{E5D35836-A88F-4ADE-AA72-CE290928BA71}")};
inline const QUuid CRMIntention{QStringLiteral("{A15A83C9-3931-47A6-80BF-8DB72998BF38}")};
inline const QUuid CRMDebt{QStringLiteral("{6A863F92-F07A-47F0-AA96-9751FAB1D5CF}")};
inline const QUuid CRMHostCheck{QStringLiteral("{E1B6D30D-10EA-4B3D-8A53-2151A6614144}")};
inline const QUuid CRMRelationship{QStringLiteral("{51A7D294-FD4D-4BC2-B00F-6DDDE453BB64}")};
inline const QUuid FeesRequest{QStringLiteral("{F4FB002C-2B2F-47E8-AB5E-7CAC646D3957}")};
inline const QUuid CommRequest{QStringLiteral("{96C66B78-D16D-4D4D-AC0F-2FCDAA294E2A}")};
// The type GUID of the host object itself.
inline const QUuid Host{QStringLiteral("{C8B69E49-CC94-4F00-990A-453AAB1DD078}")};
} // namespace TavKinds

// What a folder registers for one document kind.
struct TTavVoucherClass {
    // A new list-row element of the kind (IID null, no book).
    std::function<Ref<IInterface>()> NewRowElement;
    // A converter of the kind bound to the book.
    std::function<Ref<IVoucherConvert>(const Ref<IInterface>& book)> NewConverter;
};

class TTavVoucherClasses {
public:
    // The name of the element class of a kind in the document registry
    // ("THostInStorageElement"); empty for a GUID the registry does not list.
    static QString ElementClassName(const QUuid& kind);
    // Whether the class of the kind is in the program.
    static bool IsBuilt(const QUuid& kind);
    // The registered class of a kind; null while the kind is not there yet.
    static const TTavVoucherClass* Find(const QUuid& kind);
    // Puts the class of a kind in the program; an empty class takes it out.
    static void Register(const QUuid& kind, const TTavVoucherClass& cls);
    // A new list-row element of the kind; null, with a log line saying that
    // the kind is not there yet, while no class is registered.
    static Ref<IInterface> NewRowElement(const QUuid& kind);
    static Ref<IVoucherConvert> NewConverter(const QUuid& kind, const Ref<IInterface>& book);

    // The host object's class (a new, empty host); null while none is registered.
    static void RegisterHost(const std::function<Ref<IInterface>()>& newHost);
    static Ref<IInterface> NewHost();

    // The host search's list (text, searched column 0 serial, 1 guarantee,
    // 2 engine number, contains) and its row class (a new, empty host of the
    // search's columns); null, with a log line, while none is registered.
    using THostSearchMaker = std::function<Ref<IInterface>(const QString& text, int column, bool contains)>;
    static void RegisterHostSearch(const THostSearchMaker& newList, const std::function<Ref<IInterface>()>& newRow);
    static Ref<IInterface> NewHostSearch(const QString& text, int column, bool contains);
    static Ref<IInterface> NewFilterHost();

    // The lists the book hands out for one element (a host's price
    // adjustments, a customer's mortgage agreements …), by the list's class
    // name: a new list of the element, not bound; null, with a log line
    // saying that the list is not there yet, while none is registered.
    using TListMaker = std::function<Ref<IInterface>(const Ref<IInterface>& owner)>;
    static void RegisterList(const QString& className, const TListMaker& newList);
    static Ref<IInterface> NewList(const QString& className, const Ref<IInterface>& owner);
};

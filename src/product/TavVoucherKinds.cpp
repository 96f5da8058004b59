/*
 * Keeps the makers that other folders register and creates elements, converters, hosts and lists
 * through them, so the product needs no link to the concrete classes. Each table or maker lives in
 * a function-local static: the Register functions write it and the New functions read it.
 * Registration therefore has to come before the first look-up that needs it. A look-up without a
 * maker writes a log line and answers null, which callers must expect.
 */
#include "product/TavVoucherKinds.h"

#include <QHash>

#include "platform/Registrations.h"
#include "product/ProductLog.h"
#include "product/TavKindRegistry.h"

namespace {

QHash<QUuid, TTavVoucherClass>& TavRegisteredKinds()
{
    // Built at the first call, so a registration that runs during static initialisation still
    // finds a ready table. The other holders below work the same way.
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
    const TTavKindRow* row = TavKindRegistry::Find(kind);
    // A kind the registry does not list gives an empty name, which is why the log lines below
    // print the GUID as well.
    return row ? row->ClassName : QString();
}

bool TTavVoucherClasses::IsBuilt(const QUuid& kind)
{
    // True as soon as one of the two makers is there, so NewRowElement or NewConverter can still
    // answer null for a built kind.
    return Find(kind) != nullptr;
}

const TTavVoucherClass* TTavVoucherClasses::Find(const QUuid& kind)
{
    auto& classes = TavRegisteredKinds();
    auto it = classes.constFind(kind);
    // The pointer leads into the table itself. A later Register or removal can make it invalid, so
    // use it at once and do not store it.
    return it == classes.constEnd() ? nullptr : &it.value();
}

// A new class replaces the earlier one as a whole. Registering a kind first with both makers and
// then with only NewConverter leaves it without NewRowElement.
void TTavVoucherClasses::Register(const QUuid& kind, const TTavVoucherClass& cls)
{
    // Keep is given the table before the change; called afterwards it would meet the new content.
    // The other Register functions hold to this order.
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
    // Covers a kind that was never registered and one registered with a converter only.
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
    // The book is handed to the maker unchecked, so a null book is the maker's to deal with.
    return cls->NewConverter(book);
}

void TTavVoucherClasses::RegisterHost(const std::function<Ref<IInterface>()>& newHost)
{
    TRegistrations::Keep(TavRegisteredHost());
    // An empty function takes the host out again, and NewHost then answers null.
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
    // The list and its row class are set in one call, so a new search never runs with the rows of
    // an earlier registration.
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
    // Text and column go on unchecked; an unknown column number has to be handled by the
    // registered maker.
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
    // A second registration under the same class name replaces the first. An empty maker stays in
    // the table but counts as missing in NewList.
    TavRegisteredLists().insert(className, newList);
}

Ref<IInterface> TTavVoucherClasses::NewList(const QString& className, const Ref<IInterface>& owner)
{
    // value() gives an empty function for an unknown name, so one test covers unknown and empty
    // makers. It is also a copy, which stays valid if the maker registers another list while it
    // runs.
    const TListMaker maker = TavRegisteredLists().value(className);
    if (!maker) {
        qCInfo(lcProduct()).noquote() << "the list" << className << "is not in the program yet";
        return nullptr;
    }
    return maker(owner);
}

// The framework's basic element interfaces. Later subsystems declare theirs
// beside this header in their own folders.
#pragma once

#include <chrono>
#include <cstdint>

#include <QString>
#include <QUuid>
#include <typeinfo>

#include "core/Interface.h"
#include "core/Result.h"

// Identity of every element.
class IUniqueObject : public virtual IInterface {
public:
    virtual QUuid GetIID() = 0;
};

// An element whose class can be asked for (the class name keys stored
// column layouts and held menus).
class IParentUniqueElement : public virtual IUniqueObject {
public:
    virtual const std::type_info& GetClassType() = 0;
};

// A list of interfaces.
class IInterfaceList : public virtual IInterface {
public:
    virtual Ref<IInterface> Get(int index) = 0;
    virtual int GetCapacity() = 0;
    virtual int Count() = 0;
    virtual void Put(int index, const Ref<IInterface>& item) = 0;
    virtual void SetCapacity(int capacity) = 0;
    virtual void SetCount(int count) = 0;
    virtual void Clear() = 0;
    virtual void Delete(int index) = 0;
    virtual void Exchange(int a, int b) = 0;
    virtual Ref<IInterface> First() = 0;
    virtual int IndexOf(const Ref<IInterface>& item) = 0;
    virtual int Add(const Ref<IInterface>& item) = 0;
    virtual void Insert(int index, const Ref<IInterface>& item) = 0;
    virtual Ref<IInterface> Last() = 0;
    virtual int Remove(const Ref<IInterface>& item) = 0;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};

// A list whose items are read as they are asked for: the items read so far
// are there at once; Count(), Get() past them, Last(), IndexOf() and every
// change read the rest first, so a caller of the list sees every item.
class IPartialList : public virtual IInterface {
public:
    // The items there now (reads none).
    virtual int ReadCount() = 0;
    virtual bool IsComplete() = 0;
    // Reads up to `items` more; false when none were left.
    virtual bool ReadMore(int items) = 0;
    // Which read the items are of: it counts on each time the list is read
    // anew, so that a row number kept from one read is not taken for a row
    // of the next.
    virtual std::uint64_t ReadNumber() { return 0; }
    // Items first..last (read already) are about to be painted: those not
    // shown before read what they show of other tables together, a page at
    // a time, instead of once a row as each is drawn.
    virtual void ShowingRows(int /*first*/, int /*last*/) {}
};

// The items a list has without reading more: ReadCount() of a partial list,
// else Count().
inline int AvailableCount(IInterfaceList* list)
{
    if (!list)
        return 0;
    if (auto* partial = InterfaceCast<IPartialList>(list))
        return partial->ReadCount();
    return list->Count();
}
// True when the list has an item at `index`, reading no further than it.
inline bool HasItemAt(IInterfaceList* list, int index)
{
    if (!list || index < 0)
        return false;
    if (index < AvailableCount(list))
        return true;
    return index < list->Count();
}

// Reads on, `step` items at a time, until about `milliseconds` have passed
// or nothing is left: a window reading from its event loop keeps answering.
inline void ReadOnAWhile(IPartialList* partial, int milliseconds, int step)
{
    if (!partial || partial->IsComplete())
        return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (partial->ReadMore(step) && std::chrono::steady_clock::now() < until) {
    }
}

// An element holding a list of child elements.
class ICollection : public virtual IInterface {
public:
    virtual Ref<IInterfaceList> GetItems() = 0;
};

// An element that can sit inside containers.
class IInnerELement : public virtual IUniqueObject {
public:
    // The containers the element is attached to.
    virtual Ref<IInterfaceList> GetParentList() = 0;
};

class ILifeManager;

// An element that a life manager ends together with others.
class ILifeELement : public virtual IInterface {
public:
    virtual Ref<IInterface> GetSelf() { return QueryInterface(InterfaceId::Of<IInterface>()); }
    virtual HResult RegisterLife(ILifeManager& manager);
    virtual HResult EndLife() = 0;
};

class ILifeManager : public virtual IInterface {
public:
    virtual void Add(const Ref<IInterface>& element) = 0;
    virtual void EndAll() = 0;
    virtual HResult Kill(const Ref<IInterface>& element) = 0;
};

inline HResult ILifeELement::RegisterLife(ILifeManager& manager)
{
    manager.Add(GetSelf());
    return S_OK;
}

// A displayable element.
class IElement : public virtual IInterface {
public:
    virtual QString GetCaption() = 0;
    virtual QString GetHint() { return QString(); }
    virtual QString GetTypeName() { return QString(); }
};

// An element reachable by an internal link; the text is its path.
class IHrefElement : public virtual IInterface {
public:
    virtual QString GetHref() = 0;
};

// An element that can be re-read.
class IRefreshElement : public virtual IInterface {
public:
    virtual HResult Refresh() = 0;
};

// An element that tells the kind of element it is or holds.
class ITypedElement : public virtual IInterface {
public:
    virtual QUuid GetTypeIID() = 0;
    // The element's state within its kind (a document's status, whether a
    // book is the default one); 0 when the kind has none.
    virtual int GetState() { return 0; }
};

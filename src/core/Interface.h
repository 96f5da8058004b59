// The object model's root: reference-counted objects reached through small
// capability interfaces.
//
// Every interface derives virtually from IInterface. Objects are owned by
// std::shared_ptr (Ref<T>). A capability is asked for with query<I>(obj): the
// object answers the object that serves I for it, which is the object itself,
// an operation object it aggregates (sharing its owner's lifetime through the
// aliasing form of shared_ptr), or nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>

class IInterface;

template <class T>
using Ref = std::shared_ptr<T>;

// dynamic_cast<I*>(object), remembered per class. The answer depends only on
// the class of the object (read from its virtual table pointer), so each
// thread keeps the last answers per interface: a list of a hundred thousand
// rows of one class asks the language run-time once, not once per row.
template <class I, class From>
I* InterfaceCast(From* object)
{
    if (!object)
        return nullptr;
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    struct Slot {
        const void* table = nullptr;
        std::ptrdiff_t offset = kNone;
    };
    static thread_local Slot answers[32];
    const void* table = *reinterpret_cast<const void* const*>(object);
    Slot& slot = answers[(reinterpret_cast<std::uintptr_t>(table) >> 4) % 32];
    char* const base = reinterpret_cast<char*>(object);
    if (slot.table != table) {
        I* cast = dynamic_cast<I*>(object);
        slot.table = table;
        slot.offset = cast ? reinterpret_cast<char*>(cast) - base : kNone;
    }
    return slot.offset == kNone ? nullptr : reinterpret_cast<I*>(base + slot.offset);
}

// Names an interface in a capability query: its type and a test whether a
// given object implements it.
//
// There is exactly one id per interface, the one Of<I>() answers: ids are
// never copied, so an id is recognised by its address. Every library of the
// program is linked statically into each executable, and the linker keeps a
// single instance of each template's function-local static, so the compare is
// one pointer compare instead of a type_info compare (which falls back to a
// string compare on every mismatch, and a query walks many mismatches).
struct InterfaceId {
    const std::type_info& type;
    bool (*implementedBy)(IInterface* object);

    InterfaceId(const InterfaceId&) = delete;
    InterfaceId& operator=(const InterfaceId&) = delete;

    template <class I>
    static const InterfaceId& Of()
    {
        static constinit const InterfaceId id{typeid(I), [](IInterface* o) { return InterfaceCast<I>(o) != nullptr; }};
        return id;
    }
    template <class I>
    bool Is() const { return this == &Of<I>(); }

private:
    // constexpr: each id is made when the program is loaded, in every unit
    // alike (a unit that made it at run time would write into the copy another
    // unit left in read-only memory).
    constexpr InterfaceId(const std::type_info& t, bool (*test)(IInterface*)) : type(t), implementedBy(test) {}
};

class IInterface {
public:
    virtual ~IInterface() = default;
    // The object that serves interface `id` for this one, or null.
    virtual Ref<IInterface> QueryInterface(const InterfaceId& id) = 0;
};

// Root of the reference-counted classes. Instances must be owned by a
// shared_ptr (std::make_shared) before they are queried.
class TInterfacedObject : public virtual IInterface, public std::enable_shared_from_this<TInterfacedObject> {
public:
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        return id.implementedBy(this) ? SelfRef() : nullptr;
    }
    // This object as a counted reference; null while no shared_ptr owns it.
    Ref<IInterface> SelfRef()
    {
        auto self = weak_from_this().lock();
        return self ? Ref<IInterface>(self, static_cast<IInterface*>(this)) : nullptr;
    }

protected:
    // A reference to `inner`, an object this one owns, that keeps this one alive.
    Ref<IInterface> Aggregate(IInterface* inner)
    {
        auto self = weak_from_this().lock();
        return self && inner ? Ref<IInterface>(self, inner) : nullptr;
    }
    // The same, as the interface `inner` is known by (no cast at run time).
    template <class I>
    Ref<I> AggregateAs(I* inner)
    {
        auto self = weak_from_this().lock();
        return self && inner ? Ref<I>(self, inner) : nullptr;
    }
};

// Asks `object` for interface I.
template <class I>
Ref<I> query(IInterface* object)
{
    if (!object)
        return nullptr;
    Ref<IInterface> answer = object->QueryInterface(InterfaceId::Of<I>());
    I* cast = InterfaceCast<I>(answer.get());
    return cast ? Ref<I>(std::move(answer), cast) : nullptr;
}

template <class I, class T>
Ref<I> query(const Ref<T>& object)
{
    return query<I>(static_cast<IInterface*>(object.get()));
}

// The counted reference of an object known only by pointer.
inline Ref<IInterface> RefOf(IInterface* object)
{
    return query<IInterface>(object);
}

// Base of operation objects aggregated into an element: no lookup and no
// count of their own; every query goes to the controller, and they live
// exactly as long as it.
class TAggregatedObject : public virtual IInterface {
public:
    explicit TAggregatedObject(IInterface* controller) : controller_(controller) {}
    TAggregatedObject(const TAggregatedObject&) = delete;
    TAggregatedObject& operator=(const TAggregatedObject&) = delete;

    IInterface* Controller() const { return controller_; }
    Ref<IInterface> QueryInterface(const InterfaceId& id) override { return controller_->QueryInterface(id); }
    // This object as a reference that keeps its controller alive.
    Ref<IInterface> SelfRef()
    {
        auto owner = RefOf(controller_);
        return owner ? Ref<IInterface>(owner, static_cast<IInterface*>(this)) : nullptr;
    }

private:
    IInterface* controller_;
};

// Base of contained operation objects: they answer their own interfaces
// themselves and pass other queries to the controller; references count on
// the controller.
class TContainedObject : public TAggregatedObject {
public:
    using TAggregatedObject::TAggregatedObject;
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        if (id.implementedBy(this))
            return SelfRef();
        return Controller()->QueryInterface(id);
    }
};

// The per-element cache of computed results. Each entry is keyed by the
// method that computes it and the object it was computed for, so one cache
// can hold the same method's values for several objects. Entries keep their
// place; Invalidate retires an entry (it never matches again) and the next
// request appends a fresh one.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>

#include "core/Currency.h"

struct TSmartKey {
    const void* code = nullptr;
    const void* object = nullptr;
    bool operator==(const TSmartKey&) const = default;
};

// A distinct address for each method: the code half of a cache key.
template <auto Method>
const void* MethodTag()
{
    static const char tag = 0;
    return &tag;
}

template <auto Method, class Obj>
TSmartKey SmartKeyOf(const Obj* object)
{
    return TSmartKey{MethodTag<Method>(), object};
}

struct TSmartValue {
    QVariant value;
    std::int64_t startTick = 0;  // tick taken just before the value was last computed
    TSmartKey key;
};

class TSmartBuff {
public:
    int GetInteger(TSmartKey key, const std::function<int()>& compute);
    QString GetString(TSmartKey key, const std::function<QString()>& compute);
    Currency GetCurrency(TSmartKey key, const std::function<Currency()>& compute);
    bool GetBoolean(TSmartKey key, const std::function<bool()>& compute);
    QDateTime GetDateTime(TSmartKey key, const std::function<QDateTime()>& compute);
    Currency GetCurrencyTimed(TSmartKey key, std::uint32_t intervalMs, const std::function<Currency()>& compute);
    bool GetBooleanTimed(TSmartKey key, std::uint32_t intervalMs, const std::function<bool()>& compute);
    void RunOnce(TSmartKey key, const std::function<void()>& run);
    void RunTimed(TSmartKey key, std::uint32_t intervalMs, const std::function<void()>& run);
    Currency RecalcCurrency(TSmartKey key, const std::function<Currency()>& compute);
    QDateTime RecalcDateTime(TSmartKey key, const std::function<QDateTime()>& compute);
    void Invalidate(TSmartKey key);
    bool InvalidateValue(TSmartKey key);
    int IndexOf(TSmartKey key) const;
    bool Contains(TSmartKey key) const { return IndexOf(key) >= 0; }
    void Clear() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }

    // Typed forms: the key is the method itself and the object it runs on.
    template <auto M, class O>
    int GetInteger(O* o) { return GetInteger(SmartKeyOf<M>(o), [o] { return (o->*M)(); }); }
    template <auto M, class O>
    QString GetString(O* o) { return GetString(SmartKeyOf<M>(o), [o] { return (o->*M)(); }); }
    template <auto M, class O>
    Currency GetCurrency(O* o) { return GetCurrency(SmartKeyOf<M>(o), [o] { return (o->*M)(); }); }
    template <auto M, class O>
    bool GetBoolean(O* o) { return GetBoolean(SmartKeyOf<M>(o), [o] { return (o->*M)(); }); }
    template <auto M, class O>
    QDateTime GetDateTime(O* o) { return GetDateTime(SmartKeyOf<M>(o), [o] { return (o->*M)(); }); }
    template <auto M, class O>
    Currency GetCurrencyTimed(O* o, std::uint32_t ms) { return GetCurrencyTimed(SmartKeyOf<M>(o), ms, [o] { return (o->*M)(); }); }
    template <auto M, class O>
    bool GetBooleanTimed(O* o, std::uint32_t ms) { return GetBooleanTimed(SmartKeyOf<M>(o), ms, [o] { return (o->*M)(); }); }
    template <auto M, class O>
    void RunOnce(O* o) { RunOnce(SmartKeyOf<M>(o), [o] { (o->*M)(); }); }
    template <auto M, class O>
    void RunTimed(O* o, std::uint32_t ms) { RunTimed(SmartKeyOf<M>(o), ms, [o] { (o->*M)(); }); }
    template <auto M, class O>
    void Invalidate(O* o) { Invalidate(SmartKeyOf<M>(o)); }

private:
    // The entry for `key`, appended when missing; `fresh` tells which.
    TSmartValue& Entry(TSmartKey key, bool& fresh);
    template <class T>
    T Compute(TSmartValue& e, const std::function<T()>& compute);

    QList<TSmartValue> entries_;
};

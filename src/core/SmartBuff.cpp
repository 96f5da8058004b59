/*
 * Looks up results by key in a flat list and runs the caller's function when an entry is new, too
 * old or to be recalculated. The getters go through Entry and then either Compute, which stores
 * the result, or StoredAs, which reads it back. The timed forms also compare the entry's start
 * tick with the interval. Retired entries stay in the list under a null key until Clear.
 */
#include "core/SmartBuff.h"

#include "core/TickCount.h"

int TSmartBuff::IndexOf(TSmartKey key) const
{
    // Retired entries carry the null key, so without this test a null key would match one of them.
    if (key.code == nullptr && key.object == nullptr)
        return -1;
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_[i].key == key)
            return i;
    return -1;
}

TSmartValue& TSmartBuff::Entry(TSmartKey key, bool& fresh)
{
    const int i = IndexOf(key);
    fresh = i < 0;
    if (fresh) {
        // The reference handed out holds only until the next append, which may move the entries.
        entries_.append(TSmartValue{QVariant(), 0, key});
        return entries_.last();
    }
    return entries_[i];
}

template <class T>
T TSmartBuff::Compute(TSmartValue& e, const std::function<T()>& compute)
{
    // The entry may move when `compute` itself appends to this cache, so
    // remember its key and find it again afterwards.
    const TSmartKey key = e.key;
    const std::int64_t start = GetTickCount64();
    // The entry is already listed while `compute` runs, so a nested untimed request for the same
    // key gets a default value instead of recursing.
    e.startTick = start;
    T value = compute();
    // Nothing is found when `compute` invalidated this key or cleared the cache; the value is then
    // returned but not stored.
    const int i = IndexOf(key);
    if (i >= 0) {
        entries_[i].value = QVariant::fromValue(value);
        entries_[i].startTick = start;
    }
    return value;
}

namespace {
template <class T>
T StoredAs(const QVariant& v)
{
    return v.value<T>();
}
}

#define TAV_SMART_GET(Name, T)                                                        \
    T TSmartBuff::Name(TSmartKey key, const std::function<T()>& compute)             \
    {                                                                                  \
        bool fresh = false;                                                            \
        TSmartValue& e = Entry(key, fresh);                                            \
        return fresh ? Compute<T>(e, compute) : StoredAs<T>(e.value);                  \
    }

TAV_SMART_GET(GetInteger, int)
TAV_SMART_GET(GetString, QString)
TAV_SMART_GET(GetCurrency, Currency)
TAV_SMART_GET(GetBoolean, bool)
TAV_SMART_GET(GetDateTime, QDateTime)
#undef TAV_SMART_GET

namespace {
bool Expired(const TSmartValue& e, std::uint32_t intervalMs)
{
    // The age must exceed the interval: with start 5000 and interval 1000, tick 6000 is still
    // fresh and 6001 is expired.
    return GetTickCount64() - e.startTick > static_cast<std::int64_t>(intervalMs);
}
}

Currency TSmartBuff::GetCurrencyTimed(TSmartKey key, std::uint32_t intervalMs, const std::function<Currency()>& compute)
{
    bool fresh = false;
    TSmartValue& e = Entry(key, fresh);
    if (fresh || Expired(e, intervalMs))
        return Compute<Currency>(e, compute);
    return StoredAs<Currency>(e.value);
}

bool TSmartBuff::GetBooleanTimed(TSmartKey key, std::uint32_t intervalMs, const std::function<bool()>& compute)
{
    bool fresh = false;
    TSmartValue& e = Entry(key, fresh);
    if (fresh || Expired(e, intervalMs))
        return Compute<bool>(e, compute);
    return StoredAs<bool>(e.value);
}

void TSmartBuff::RunOnce(TSmartKey key, const std::function<void()>& run)
{
    bool fresh = false;
    TSmartValue& e = Entry(key, fresh);
    if (fresh) {
        // The tick is set before the call because `run` may append to the cache and leave `e`
        // dangling; it also keeps a nested call from running again within the interval.
        e.startTick = GetTickCount64();
        run();
    }
}

void TSmartBuff::RunTimed(TSmartKey key, std::uint32_t intervalMs, const std::function<void()>& run)
{
    bool fresh = false;
    TSmartValue& e = Entry(key, fresh);
    if (fresh || Expired(e, intervalMs)) {
        e.startTick = GetTickCount64();
        run();
    }
}

Currency TSmartBuff::RecalcCurrency(TSmartKey key, const std::function<Currency()>& compute)
{
    bool fresh = false;
    // Whether the entry is fresh does not matter here: it is computed either way, and later plain
    // reads get the new value.
    return Compute<Currency>(Entry(key, fresh), compute);
}

QDateTime TSmartBuff::RecalcDateTime(TSmartKey key, const std::function<QDateTime()>& compute)
{
    bool fresh = false;
    return Compute<QDateTime>(Entry(key, fresh), compute);
}

void TSmartBuff::Invalidate(TSmartKey key)
{
    const int i = IndexOf(key);
    // Blanking the key instead of removing the entry keeps the other indexes valid, also for a
    // Compute in progress; Count still includes it.
    if (i >= 0)
        entries_[i].key = TSmartKey{};
}

bool TSmartBuff::InvalidateValue(TSmartKey key)
{
    const int i = IndexOf(key);
    if (i >= 0)
        entries_[i].key = TSmartKey{};
    return i >= 0;
}

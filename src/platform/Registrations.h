// What a program registers once for its whole run lives in static storage:
// document kinds, list makers, factories and the hooks an upper layer sets
// for a lower one. A registry calls TRegistrations::Keep on its storage just
// before it changes it. While a scope is open (TRegistrations::TScope, which
// the test programs open around every case), the first change of each
// storage is remembered, and closing the scope puts every storage back as it
// was when the scope opened, newest scope first. Without a scope, Keep does
// nothing: the program itself registers for good.
#pragma once

#include <functional>

class TRegistrations {
public:
    // Remembers `storage` as it is now, once per open scope.
    template <class T>
    static void Keep(T& storage)
    {
        if (!Recording())
            return;
        Remember(&storage, [&storage, before = T(storage)]() mutable { storage = std::move(before); });
    }

    // For a registration that runs once: true the first time (the flag
    // then set), false while that registration stands. The flag is kept
    // like the storages, so the registration runs again once a scope has
    // put them back.
    static bool FirstTime(bool& done)
    {
        if (done)
            return false;
        Keep(done);
        done = true;
        return true;
    }

    // Restores what was registered while it was open.
    class TScope {
    public:
        TScope();
        ~TScope();
        TScope(const TScope&) = delete;
        TScope& operator=(const TScope&) = delete;

    private:
        int depth_ = 0;
    };

private:
    static bool Recording();
    static void Remember(const void* storage, std::function<void()> restore);
};

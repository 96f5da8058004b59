// Busy flags keep a handler from running again while it runs (re-entry
// through message pumping).
#pragma once

// False when the flag is already set; otherwise sets it and answers true.
inline bool TryLockFlag(bool& flag)
{
    if (flag)
        return false;
    flag = true;
    return true;
}

inline void UnlockFlag(bool& flag)
{
    flag = false;
}

inline void ResetFlag(bool& flag)
{
    flag = false;
}

// Holds a flag for a scope; `Locked()` tells whether it got it.
class TBusyFlagLock {
public:
    explicit TBusyFlagLock(bool& flag) : flag_(flag), locked_(TryLockFlag(flag)) {}
    ~TBusyFlagLock()
    {
        if (locked_)
            UnlockFlag(flag_);
    }
    TBusyFlagLock(const TBusyFlagLock&) = delete;
    TBusyFlagLock& operator=(const TBusyFlagLock&) = delete;
    bool Locked() const { return locked_; }

private:
    bool& flag_;
    bool locked_;
};

// While it lives, no file of this process grows beyond `bytes`: a write
// past that fails with "File too large", as on a full disk. The signal of
// such a write is taken as the program takes it (platform/FileSizeSignal.h,
// set by the test programs' start): counted, the process going on. Held
// back (`EFileSizeSignal::Held`), the signal reaches no handler while the
// limit lives (it is blocked in this thread, and a pending one is taken away
// at the end): a failed write then tells only through its own result, as a
// write to a full disk does.
#pragma once

#include <csignal>
#include <ctime>
#include <sys/resource.h>

enum class EFileSizeSignal { Counted, Held };

class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes, EFileSizeSignal signal = EFileSizeSignal::Counted)
        : held_(signal == EFileSizeSignal::Held)
    {
        if (held_) {
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, SIGXFSZ);
            pthread_sigmask(SIG_BLOCK, &set, &mask_);
        }
        ::getrlimit(RLIMIT_FSIZE, &was_);
        rlimit small = was_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~TFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &was_);
        if (held_) {
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, SIGXFSZ);
            const timespec now = {0, 0};
            while (sigtimedwait(&set, nullptr, &now) == SIGXFSZ) {
            }
            pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
        }
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit was_{};
    bool held_ = false;
    sigset_t mask_{};
};

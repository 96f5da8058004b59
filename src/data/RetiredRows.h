// The rows of a list's earlier read, let go of a part at a time from the
// event loop: a list read again shows its new first screen without first
// freeing the whole read it replaces (a million rows take seconds to free),
// and their memory is free again within moments of idle. Without an
// application object (no event loop) they go at once.
#pragma once

#include <QList>
#include <memory>

#include "core/Interface.h"

class TRetiredRows {
public:
    TRetiredRows();
    // What is left goes now.
    ~TRetiredRows();
    TRetiredRows(const TRetiredRows&) = delete;
    TRetiredRows& operator=(const TRetiredRows&) = delete;

    // The rows go from the event loop, some milliseconds' worth at a time.
    void Retire(QList<Ref<IInterface>> rows);
    // True while rows wait to go.
    bool IsEmpty() const;

private:
    struct TBin;
    // Lets go of rows for about a slice's time; true when some are left.
    static bool Release(TBin& bin);
    static void Schedule(const std::shared_ptr<TBin>& bin);

    std::shared_ptr<TBin> bin_;
};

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
    // The same for rows taken out of a list with their entries naming
    // `container` left in them (TSqlItemList::TakeAllEntered): a row that
    // someone else still holds when it goes has its entry taken out then.
    void Retire(QList<Ref<IInterface>> rows, IInterface* container);
    // True while rows wait to go.
    bool IsEmpty() const;

private:
    struct TBin;
    struct TRows;
    // Lets go of rows for about a slice's time; true when some are left.
    static bool Release(TBin& bin);
    // Lets go of the rows past `keep`.
    static void LetGo(TRows& rows, qsizetype keep);
    static void Schedule(const std::shared_ptr<TBin>& bin);

    std::shared_ptr<TBin> bin_;
};

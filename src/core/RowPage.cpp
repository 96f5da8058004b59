/*
 * Holds the rows of a page weakly and runs each keyed read at most once, over the rows that still
 * exist.
 */
#include "core/RowPage.h"

TRowPage::TRowPage(const QList<Ref<IInterface>>& rows)
{
    rows_.reserve(rows.size());
    for (const auto& row : rows)
        rows_ << row;
}

void TRowPage::ReadOnce(const void* what, const std::function<void(const QList<Ref<IInterface>>&)>& read)
{
    if (read_.contains(what))
        return;
    // Noted before the read runs, so one that throws is not tried again.
    read_ << what;
    QList<Ref<IInterface>> alive;
    alive.reserve(rows_.size());
    for (const auto& weak : rows_)
        if (auto row = weak.lock())
            alive << row;
    read(alive);
}

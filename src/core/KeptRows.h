// Which lists a window lets keep their rows. The page shown and the pages
// the clerk left just before it keep theirs, so that going back to them
// shows them as he left them; a list left further back lets its rows go
// (IRowsReleaseAble), and is read again from its first screen when he comes
// back to it. The lists left also keep no more than a budget of rows
// together, the newest left first: past it a list left lets its rows go
// however recent, so that a long list left goes at once. Every list a clerk
// clicks through in a day would otherwise stay in memory until the book is
// closed.
#pragma once

#include <memory>
#include <vector>

#include "core/CoreInterfaces.h"

class TKeptRows {
public:
    // The page shown and the two left before it.
    static constexpr int kPages = 3;
    // The rows the lists left may keep together: one long document list
    // of a dealer's book (100,000 rows take near 200 MB with their page).
    static constexpr int kLeftRows = 100000;

    explicit TKeptRows(int pages = kPages, int leftRows = kLeftRows) : pages_(pages), leftRows_(leftRows) {}

    // `element` is shown now: it keeps its rows, the lists left keep theirs
    // while they are among the last pages and within the budget, and the
    // others let theirs go.
    void Shown(const Ref<IInterface>& element);
    // Forgets the pages shown (their lists keep what they hold).
    void Clear() { recent_.clear(); }

private:
    int pages_;
    int leftRows_;
    // The pages shown, the newest first; not kept alive.
    std::vector<std::weak_ptr<IInterface>> recent_;
};

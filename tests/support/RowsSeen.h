// The rows a list held at each of its reads, noted without keeping them: a
// test of a list read again and again asks how many of them are alive, which
// is the rows of one read when the reads before were let go of.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "core/CoreInterfaces.h"

class TRowsSeen {
public:
    // Notes the rows the list holds now (every row: the rest is read).
    void Note(ICollection& list)
    {
        auto items = list.GetItems();
        for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
            seen_.push_back(items->Get(i));
    }
    int Alive() const
    {
        std::set<IInterface*> alive;
        for (const auto& row : seen_)
            if (auto kept = row.lock())
                alive.insert(kept.get());
        return int(alive.size());
    }

private:
    std::vector<std::weak_ptr<IInterface>> seen_;
};

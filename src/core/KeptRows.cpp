/*
 * Rebuilds the list of recent pages with the shown one in front, then walks it from new to old and
 * releases the rows of lists that are too far back or over the budget.
 */
#include "core/KeptRows.h"

#include "core/CoreLog.h"
#include "core/InterfaceList.h"
#include "core/ViewElement.h"

void TKeptRows::Shown(const Ref<IInterface>& element)
{
    GuardedRun(lcCore(), [&] {
        const Ref<IInterface> shown = RefOf(element.get());
        std::vector<Ref<IInterface>> pages;
        if (shown)
            pages.push_back(shown);
        for (const auto& entry : recent_)
            if (auto page = entry.lock(); page && page != shown)
                pages.push_back(std::move(page));
        int kept = 0;
        recent_.clear();
        for (std::size_t i = 0; i < pages.size(); ++i) {
            auto list = query<IRowsReleaseAble>(pages[i]);
            if (i > 0 && list) {
                const int rows = list->HeldRows();
                // With the default budget, left lists of 60,000 and 50,000 rows keep the first and
                // release the second. A released list adds nothing to `kept`, so a shorter one
                // behind it may still fit.
                if (int(i) >= pages_ || kept + rows > leftRows_)
                    list->ReleaseRows();
                else
                    kept += rows;
            }
            if (int(i) < pages_)
                recent_.push_back(pages[i]);
        }
    });
}

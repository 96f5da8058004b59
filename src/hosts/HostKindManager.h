// The navigator node of a host document kind whose lists are the standard
// six: this week's, this month's, the prior month's and this year's
// documents, the query view (a fresh IID at every load) and all documents,
// each with the fixed IID the kind gives it, so that links to them stay
// valid from one load to the next.
#pragma once

#include "product/TavHostVoucherManager.h"

// The lists' IIDs: the standard ones, and the kind's own prior month.
struct THostKindLists {
    QUuid ThisWeek = StandardLists::ThisWeek;
    QUuid ThisMonth = StandardLists::ThisMonth;
    QUuid PriorMonth;
    QUuid ThisYear = StandardLists::ThisYear;
    QUuid All = StandardLists::All;
};

class THostKindManager : public TTavHostVoucherManager {
protected:
    // Adds the six lists in their order; `where` names the manager for the log.
    HResult LoadStandardLists(const THostKindLists& lists,
                              const std::source_location& where = std::source_location::current());
};

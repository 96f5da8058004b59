// The builder of the business charts' reports as the product's nodes reach
// it: the charts register their builder at start-up. While none is
// registered a report asked for answers null and says so in the log.
#pragma once

#include <functional>

#include "core/Interface.h"

class TRptBuilder {
public:
    // Makes the yearly business report of `year` under the account book.
    using TYearReportMaker = std::function<Ref<IInterface>(const Ref<IInterface>& book, int year)>;

    static void RegisterYearReport(TYearReportMaker maker);
    // The yearly report of `year`, built anew; null while no builder is registered.
    static Ref<IInterface> AddYearRpt(const Ref<IInterface>& book, int year);
};

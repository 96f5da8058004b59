/*
 * Holds one set of report makers for the whole program and sends each request for a report or
 * parameter object to the matching one. The Register functions fill the set and must run before
 * the first request, since an empty maker yields null and a warning. Reports then pass through
 * Identified, which gives them the builder's IID; parameter objects skip that step.
 */
#include "product/RptBuilder.h"

#include "data/SqlCollectionOp.h"
#include "platform/CaughtException.h"
#include "platform/ProgramClock.h"
#include "platform/Registrations.h"
#include "product/ProductLog.h"

namespace {

struct TReportMakers {
    TRptBuilder::TYearReportMaker Year;
    TRptBuilder::TMonthReportMaker Month;
    TRptBuilder::TParamMaker WhatMonth, WhatYear;
};

TReportMakers& ReportMakers()
{
    // Created on first use, so a registration made during static initialisation finds it ready.
    static TReportMakers makers;
    return makers;
}

// Testing the maker first gives a missing one its own log line; calling an empty std::function
// would throw instead. The text in `what` serves the log only.
template <class TMaker, class... Args>
Ref<IInterface> MakeReportOf(const TMaker& maker, const char* what, Args&&... args)
{
    if (!maker) {
        qCWarning(lcProduct()) << what << "is not there yet: no report builder is registered";
        return nullptr;
    }
    return Guarded<Ref<IInterface>>(lcProduct(), nullptr, [&] {
        return maker(std::forward<Args>(args)...);
    });
}

} // namespace

void TRptBuilder::RegisterYearReport(TYearReportMaker maker)
{
    // Keep is called before the assignment and so sees the makers as they were until now. A later
    // registration replaces the earlier one.
    TRegistrations::Keep(ReportMakers());
    ReportMakers().Year = std::move(maker);
}

void TRptBuilder::RegisterMonthReport(TMonthReportMaker maker)
{
    TRegistrations::Keep(ReportMakers());
    ReportMakers().Month = std::move(maker);
}

void TRptBuilder::RegisterParams(TParamMaker whatMonth, TParamMaker whatYear)
{
    TRegistrations::Keep(ReportMakers());
    ReportMakers().WhatMonth = std::move(whatMonth);
    ReportMakers().WhatYear = std::move(whatYear);
}

Ref<IInterface> TRptBuilder::AddYearRpt(const Ref<IInterface>& book, int year)
{
    // The null GUID makes Identified leave the report's IID alone.
    return TRptBuilder(QUuid(), book).AddYearRpt(year);
}

Ref<IInterface> TRptBuilder::Identified(const Ref<IInterface>& report) const
{
    // A report that offers no ISqlElement is returned unchanged, without the wanted IID.
    if (!IID.isNull())
        if (auto element = query<ISqlElement>(report))
            element->SetElementIID(IID);
    return report;
}

Ref<IInterface> TRptBuilder::AddMonthRpt(int year, int month) const
{
    return Identified(MakeReportOf(ReportMakers().Month, "the monthly business report", AccountBook, year, month));
}

Ref<IInterface> TRptBuilder::AddYearRpt(int year) const
{
    return Identified(MakeReportOf(ReportMakers().Year, "the yearly business report", AccountBook, year));
}

Ref<IInterface> TRptBuilder::AddThisMonthRpt() const
{
    // The clock is read once so that year and month belong together. Two reads around midnight on
    // 31 December could pair the old year with month 1, a report eleven months off.
    const QDate today = TProgramClock::Now().date();
    return AddMonthRpt(today.year(), today.month());
}

Ref<IInterface> TRptBuilder::AddThisYearRpt() const
{
    return AddYearRpt(TProgramClock::Now().date().year());
}

Ref<IInterface> TRptBuilder::AddWhatMonthRpt() const
{
    return MakeReportOf(ReportMakers().WhatMonth, "the month parameter of the business reports", AccountBook);
}

Ref<IInterface> TRptBuilder::AddWhatYearRpt() const
{
    return MakeReportOf(ReportMakers().WhatYear, "the year parameter of the business reports", AccountBook);
}

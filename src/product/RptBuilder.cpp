#include "product/RptBuilder.h"

#include "data/SqlCollectionOp.h"
#include "platform/CaughtException.h"
#include "platform/ProgramClock.h"
#include "product/ProductLog.h"

namespace {

struct TMakers {
    TRptBuilder::TYearReportMaker Year;
    TRptBuilder::TMonthReportMaker Month;
    TRptBuilder::TParamMaker WhatMonth, WhatYear;
};

TMakers& Makers()
{
    static TMakers makers;
    return makers;
}

template <class TMaker, class... Args>
Ref<IInterface> Make(const TMaker& maker, const char* what, Args&&... args)
{
    if (!maker) {
        qCWarning(lcProduct()) << what << "is not there yet: no report builder is registered";
        return nullptr;
    }
    try {
        return maker(std::forward<Args>(args)...);
    } catch (...) {
        LogCaughtException(lcProduct(), "TRptBuilder");
        return nullptr;
    }
}

} // namespace

void TRptBuilder::RegisterYearReport(TYearReportMaker maker)
{
    Makers().Year = std::move(maker);
}

void TRptBuilder::RegisterMonthReport(TMonthReportMaker maker)
{
    Makers().Month = std::move(maker);
}

void TRptBuilder::RegisterParams(TParamMaker whatMonth, TParamMaker whatYear)
{
    Makers().WhatMonth = std::move(whatMonth);
    Makers().WhatYear = std::move(whatYear);
}

Ref<IInterface> TRptBuilder::AddYearRpt(const Ref<IInterface>& book, int year)
{
    return TRptBuilder(QUuid(), book).AddYearRpt(year);
}

Ref<IInterface> TRptBuilder::Identified(const Ref<IInterface>& report) const
{
    if (!IID.isNull())
        if (auto element = query<ISqlElement>(report))
            element->SetElementIID(IID);
    return report;
}

Ref<IInterface> TRptBuilder::AddMonthRpt(int year, int month) const
{
    return Identified(Make(Makers().Month, "the monthly business report", AccountBook, year, month));
}

Ref<IInterface> TRptBuilder::AddYearRpt(int year) const
{
    return Identified(Make(Makers().Year, "the yearly business report", AccountBook, year));
}

Ref<IInterface> TRptBuilder::AddThisMonthRpt() const
{
    const QDate today = TProgramClock::Now().date();
    return AddMonthRpt(today.year(), today.month());
}

Ref<IInterface> TRptBuilder::AddThisYearRpt() const
{
    return AddYearRpt(TProgramClock::Now().date().year());
}

Ref<IInterface> TRptBuilder::AddWhatMonthRpt() const
{
    return Make(Makers().WhatMonth, "the month parameter of the business reports", AccountBook);
}

Ref<IInterface> TRptBuilder::AddWhatYearRpt() const
{
    return Make(Makers().WhatYear, "the year parameter of the business reports", AccountBook);
}

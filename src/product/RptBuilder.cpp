#include "product/RptBuilder.h"

#include "platform/CaughtException.h"
#include "product/ProductLog.h"

namespace {
TRptBuilder::TYearReportMaker& YearReportMaker()
{
    static TRptBuilder::TYearReportMaker maker;
    return maker;
}
}  // namespace

void TRptBuilder::RegisterYearReport(TYearReportMaker maker)
{
    YearReportMaker() = std::move(maker);
}

Ref<IInterface> TRptBuilder::AddYearRpt(const Ref<IInterface>& book, int year)
{
    if (!YearReportMaker()) {
        qCWarning(lcProduct()) << "the yearly business report is not there yet: no report builder is registered";
        return nullptr;
    }
    try {
        return YearReportMaker()(book, year);
    } catch (...) {
        LogCaughtException(lcProduct(), "TRptBuilder::AddYearRpt");
        return nullptr;
    }
}

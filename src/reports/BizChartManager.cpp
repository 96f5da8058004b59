/*
 * Fills a report folder according to three rights, each checked once and used for two groups of
 * entries. The current month and year reports and the charts come first, then the entries that ask
 * for a period. One builder serves all four month and year reports, and its IID has to be set
 * before the call it applies to.
 */
#include "reports/BizChartManager.h"

#include "product/RptBuilder.h"
#include "reports/HostProfitList.h"
#include "reports/YearHostToCustChartManager.h"
#include "reports/YearHostToCustCharts.h"
#include "reports/YearPriceWithReceivedChart.h"

namespace {

template <class T>
Ref<IInterface> NewBizChild()
{
    // T must derive from IAccountBookSyntax, through which the new object is converted to
    // IInterface.
    return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<T>());
}

} // namespace

const QUuid TBizChartManager::ThisMonthRptIID{QStringLiteral("{9A8ED7DE-AB60-4AD6-9B3C-C0398B2F5532}")};
const QUuid TBizChartManager::ThisYearRptIID{QStringLiteral("{319B636C-112C-463B-B6D0-7F618B0819AF}")};

TBizChartManager::TBizChartManager()
    : TReportFolder(ReportFolders::BizChart, QStringLiteral("主机经营图表"), QStringLiteral("主机经营图表"))
{
}

void TBizChartManager::AddChildren()
{
    using namespace ReportRights;
    TRptBuilder builder(QUuid(), GetAccountBook());
    const bool month = CheckRight(BizReport, MonthReport);
    const bool year = CheckRight(BizReport, YearReport);
    const bool charts = CheckRight(BizReport, AnalysisCharts);
    if (month) {
        builder.IID = ThisMonthRptIID;
        Add(builder.AddThisMonthRpt());
    }
    if (year) {
        builder.IID = ThisYearRptIID;
        Add(builder.AddThisYearRpt());
        Add(NewBizChild<TThisYearHostProfitList>());
    }
    if (charts) {
        Add(NewBizChild<THisYearHostToCustChartManager>());
        Add(NewBizChild<TALLHostToCustChart>());
        Add(NewBizChild<TYearPriceWithReceivedChart>());
    }
    // Clears the fixed IID left by the blocks above, so that the reports for a chosen period do
    // not share it.
    builder.IID = QUuid();
    if (month)
        Add(builder.AddWhatMonthRpt());
    if (year) {
        Add(builder.AddWhatYearRpt());
        Add(std::static_pointer_cast<IUIParamElement>(std::make_shared<TQueryYearHostProfitList>()));
    }
    if (charts)
        Add(std::static_pointer_cast<IUIParamElement>(std::make_shared<TWhatYearParamRptHostToCust>()));
}

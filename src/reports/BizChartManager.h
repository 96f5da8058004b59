// "主机经营图表": the business reports and analysis charts, each followed by
// the parameter objects that open the same for another period. The folder
// makes its children anew each time it loads, only those the logged-in
// user's business reports right allows ("经营月报", "经营年报", "分析图表"),
// so the current month and year follow the computer's clock.
#pragma once

#include "reports/ReportCollection.h"
#include "reports/ReportFolders.h"

class TBizChartManager : public TReportFolder {
public:
    // The fixed IIDs of the current month's and year's reports.
    static const QUuid ThisMonthRptIID;
    static const QUuid ThisYearRptIID;

    TBizChartManager();
    QUuid GetTypeIID() override { return ReportFolders::BizChartType; }

protected:
    void AddChildren() override;
};

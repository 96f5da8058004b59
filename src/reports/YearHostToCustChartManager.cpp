/*
 * Builds the chart folder of one business year and the parameter objects that lead to such charts.
 * The year is fixed when a folder is constructed and passed on to each child it adds, so all its
 * charts agree on it. One parameter object turns a chosen year into a new folder and keeps the
 * last one for later link steps; the other combines its own year with a chosen sale place.
 */
#include "reports/YearHostToCustChartManager.h"

#include "core/Guid.h"
#include "platform/ProgramClock.h"
#include "reports/ReportChart.h"
#include "reports/YearHostToCustCharts.h"

namespace {

template <class T, class... Args>
Ref<IInterface> NewYearChild(Args&&... args)
{
    return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<T>(std::forward<Args>(args)...));
}

// The step of a link that finds what a parameter object built last.
bool IsManagerStep(const QString& segment)
{
    // Matches regardless of case and anywhere in the segment, so "Manager" and "MANAGER[0]" both
    // count.
    return segment.toUpper().contains(QStringLiteral("MANAGER"));
}

} // namespace

// Each folder made this way gets a random IID, so two folders for the same year still differ in
// identity.
TWhatYearHostToCustChartManager::TWhatYearHostToCustChartManager(int year)
    : TWhatYearHostToCustChartManager(year, QUuid::createUuid())
{
}

TWhatYearHostToCustChartManager::TWhatYearHostToCustChartManager(int year, const QUuid& iid)
    : TReportFolder(iid, QStringLiteral("%1年 主机经营分析图表").arg(year), QStringLiteral("%1年 主机经营分析图表").arg(year)),
      year_(year)
{
}

QString TWhatYearHostToCustChartManager::GetIconUrl()
{
    return ReportIconUrl(QStringLiteral("FOLDER.BMP"));
}

void TWhatYearHostToCustChartManager::AddChildren()
{
    Add(NewYearChild<TParamYearHostToCustChart>(year_));
    Add(NewYearChild<TParamYearSalePlaceToCustChart>(year_));
    Add(NewYearChild<TParamYearSaleStyleToCustChart>(year_));
    Add(NewYearChild<TParamYearModelToCustChart>(year_));
    Add(NewYearChild<TParamYearTradeToCustChart>(year_));
    Add(NewYearChild<TParamYearPriceWithReceivedChart>(year_));
    Add(std::static_pointer_cast<IUIParamElement>(std::make_shared<TParamPlaceParamMonthPriceWithReceived>(year_)));
}

const QUuid THisYearHostToCustChartManager::FolderIID{QStringLiteral("{82E4CCD2-6A3F-4BE6-8337-37C1710250EE}")};

// The clock is read once, here: an object kept past New Year stays on the old year.
THisYearHostToCustChartManager::THisYearHostToCustChartManager()
    : TWhatYearHostToCustChartManager(TProgramClock::Now().date().year(), FolderIID)
{
}

QString THisYearHostToCustChartManager::GetHref()
{
    // This link relies on the fixed FolderIID; a random IID would change with each new object.
    return QStringLiteral("%1.FOLDERS[%2]").arg(GUIDToString(ReportFolders::BizChart), GUIDToString(GetIID()));
}

// ---- Parameter objects ----------------------------------------------------------

const QUuid TWhatYearParamRptHostToCust::ParamIID{QStringLiteral("{92A8EEC7-C22F-4D64-8974-35FF38007A03}")};

TWhatYearParamRptHostToCust::TWhatYearParamRptHostToCust()
    : TYearParam(ParamIID, ReportFolders::BizChart, QStringLiteral("图表"), QStringLiteral("FOLDER.BMP"))
{
}

Ref<IInterface> TWhatYearParamRptHostToCust::MakeFor(int year)
{
    return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TWhatYearHostToCustChartManager>(year));
}

Ref<IInterface> TWhatYearParamRptHostToCust::GetChild(const QString& segment)
{
    // Gives null for other segments, and also for a manager step before any folder has been built.
    return IsManagerStep(segment) ? last_ : nullptr;
}

const QUuid TWhatYearSalePlaceParamMonthPriceWithReceived::ParamIID{QStringLiteral("{DFFEB364-AC0E-4886-810E-58EED3482848}")};

TWhatYearSalePlaceParamMonthPriceWithReceived::TWhatYearSalePlaceParamMonthPriceWithReceived(int year)
    : TSalePlaceParam(ParamIID, ReportFolders::BizChart, QStringLiteral("报表"), QStringLiteral("FOLDER.BMP")), year_(year)
{
}

Ref<IInterface> TWhatYearSalePlaceParamMonthPriceWithReceived::MakeFor(const Ref<IInterface>& salePlace)
{
    return std::static_pointer_cast<IAccountBookSyntax>(std::make_shared<TYearSalePlaceMonthPriceWithReceivedChart>(year_, salePlace));
}

QString TParamPlaceParamMonthPriceWithReceived::GetHref()
{
    // ParamIID is the same for each year, so the link is relative to the holding folder, which
    // determines the year.
    return SelfFolderLink(GetIID());
}

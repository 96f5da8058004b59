// The folder of one year's business analysis charts and the parameter
// objects that open them for a year or a sale place: "%s年 主机经营分析图表"
// holds the month receipts and deliveries, the pies by sale place, sale
// style, model and trade, the month due-and-received chart and the sale-place
// parameter, all of its year; the current year's folder is held by the
// business chart folder under a fixed IID.
#pragma once

#include "reports/ReportCollection.h"
#include "reports/ReportFolders.h"

class TWhatYearHostToCustChartManager : public TReportFolder {
public:
    explicit TWhatYearHostToCustChartManager(int year);
    QUuid GetTypeIID() override { return ReportFolders::BizChartType; }
    QString GetIconUrl();
    int Year() const { return year_; }

protected:
    TWhatYearHostToCustChartManager(int year, const QUuid& iid);
    void AddChildren() override;

private:
    int year_;
};

// The year of the computer's clock when made; "<business folder>.FOLDERS[<iid>]".
class THisYearHostToCustChartManager : public TWhatYearHostToCustChartManager {
public:
    static const QUuid FolderIID;
    THisYearHostToCustChartManager();
    QString GetHref() override;
};

// "Ｘ年度 主机经营分析图表": asks for a year (preset to last year), then
// gives that year's chart folder; the step "MANAGER" of a link finds the
// folder it built last.
class TWhatYearParamRptHostToCust : public TYearParam, public virtual ISyntax {
public:
    static const QUuid ParamIID;
    TWhatYearParamRptHostToCust();

    QString GetCaption() override { return QStringLiteral("Ｘ年度 主机经营分析图表"); }
    Ref<IInterface> GetChild(const QString& segment) override;
    std::int64_t GetLastAccess() override { return 0; }

protected:
    Ref<IInterface> MakeFor(int year) override;
    void Built(const Ref<IInterface>& result) override { last_ = result; }

private:
    Ref<IInterface> last_;
};

// "%d年X网点销售货款回收": asks for a sale place, then gives the month
// due-and-received chart of its year at that sale place.
class TWhatYearSalePlaceParamMonthPriceWithReceived : public TSalePlaceParam {
public:
    static const QUuid ParamIID;
    explicit TWhatYearSalePlaceParamMonthPriceWithReceived(int year);

    QString GetCaption() override { return QStringLiteral("%1年X网点销售货款回收").arg(year_); }
    QString GetHint() override { return QStringLiteral("%1年 网点销售货款回收").arg(year_); }

protected:
    Ref<IInterface> MakeFor(const Ref<IInterface>& salePlace) override;

private:
    int year_;
};

// The same inside a year folder: "self.FOLDERS[<iid>]".
class TParamPlaceParamMonthPriceWithReceived : public TWhatYearSalePlaceParamMonthPriceWithReceived {
public:
    using TWhatYearSalePlaceParamMonthPriceWithReceived::TWhatYearSalePlaceParamMonthPriceWithReceived;
    QString GetHref() override;
};

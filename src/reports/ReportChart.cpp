#include "reports/ReportChart.h"

#include "core/Syntax.h"
#include "core/ViewElement.h"
#include "reports/ReportsLog.h"

TReportChart::TReportChart(const QUuid& iid, const QUuid& folder, int viewKind)
    : TReportCollection(iid, QStringLiteral("图表"), folder, TLinkWord::Upper), viewKind_(viewKind)
{
}

void TReportChart::GetViewData(QVariant& data)
{
    data = InterfaceToVariant(GetChartSeries());
}

// The link of a point to the list behind it.
class TChartValueElement::TLink : public TContainedObject, public virtual IShortCutElement {
public:
    explicit TLink(TChartValueElement* point) : TContainedObject(point), point_(point) {}
    Ref<IInterface> GetTarget() override { return point_->DetailList(); }
    QString GetCaption() override { return QString(); }
    QUuid GetIID() override { return QUuid(); }

private:
    TChartValueElement* point_;
};

TChartValueElement::TChartValueElement() = default;
TChartValueElement::~TChartValueElement() = default;

Ref<IInterface> TChartValueElement::QueryInterface(const InterfaceId& id)
{
    if (id.Is<IShortCutElement>()) {
        if (!OpensList())
            return nullptr;
        if (!link_)
            link_ = std::make_unique<TLink>(this);
        return Aggregate(link_.get());
    }
    return TReportRow::QueryInterface(id);
}

Ref<IInterface> TChartValueElement::Bound(const Ref<IInterface>& list)
{
    if (auto syntax = query<IAccountBookSyntax>(list))
        syntax->SetAccountBook(GetAccountBook());
    return list;
}

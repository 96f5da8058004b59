/*
 * Gives report rows the extra interfaces a chart needs. A single-series point answers for a
 * shortcut to its detail list and a multi-series item for its series data, each through a small
 * contained object that is created on first request and owned by the row. Detail lists receive the
 * row's account book in Bound before they are handed out.
 */
#include "reports/ReportChart.h"

#include "core/FormatRoutines.h"
#include "core/Guid.h"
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
    // Keeps a plain pointer to the point, which owns the link through link_, so the link does not
    // outlive what it points to.
    explicit TLink(TChartValueElement* point) : TContainedObject(point), point_(point) {}
    Ref<IInterface> GetTarget() override { return point_->DetailList(); }
    QString GetCaption() override { return QString(); }
    QUuid GetIID() override { return QUuid(); }

private:
    TChartValueElement* point_;
};

TChartValueElement::TChartValueElement() = default;
// Defined here, where TLink is complete, because the unique_ptr that holds it cannot delete an
// incomplete type.
TChartValueElement::~TChartValueElement() = default;

Ref<IInterface> TChartValueElement::QueryInterface(const InterfaceId& id)
{
    if (id.Is<IShortCutElement>()) {
        // A point that opens no list denies the shortcut outright, so callers can tell from the
        // query alone that there is nothing to open.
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
    // A list without IAccountBookSyntax is returned unchanged.
    if (auto syntax = query<IAccountBookSyntax>(list))
        syntax->SetAccountBook(GetAccountBook());
    return list;
}

class TMultiChartValueElement::TSeries : public TContainedObject, public virtual IMutiChartListItem {
public:
    explicit TSeries(TMultiChartValueElement* item) : TContainedObject(item), item_(item) {}
    QString GetLabel() override
    {
        return ReportsGuarded(QString(), [&] { return item_->Label(); });
    }
    // A series number outside the item's range counts as 0.0, and the sibling methods answer it
    // with an empty text or no list, so the derived row is asked only about series it has.
    double GetValue(int series) override { return item_->InSeries(series) ? item_->SeriesValue(series) : 0.0; }
    QString GetSeriesTitle(int series) override { return item_->InSeries(series) ? item_->SeriesTitles().value(series) : QString(); }
    QString GetSeriesHint(int series) override
    {
        if (!item_->InSeries(series))
            return QString();
        return ReportsGuarded(QString(), [&] { return item_->Hint(series); });
    }
    Ref<IInterface> GetDetailCollection(int series) override
    {
        if (!item_->InSeries(series))
            return nullptr;
        return ReportsGuarded(Ref<IInterface>(), [&] {
            auto list = item_->DetailList(series);
            return list ? item_->Bound(list) : nullptr;
        });
    }
    // The titles determine how many series there are; a derived row adds a series by adding its
    // title.
    int GetSeriesCount() override { return int(item_->SeriesTitles().size()); }

private:
    TMultiChartValueElement* item_;
};

TMultiChartValueElement::TMultiChartValueElement() = default;
TMultiChartValueElement::~TMultiChartValueElement() = default;

Ref<IInterface> TMultiChartValueElement::QueryInterface(const InterfaceId& id)
{
    if (id.Is<IMutiChartListItem>()) {
        if (!series_)
            series_ = std::make_unique<TSeries>(this);
        return Aggregate(series_.get());
    }
    return TReportRow::QueryInterface(id);
}

Ref<IInterface> TMultiChartValueElement::Bound(const Ref<IInterface>& list)
{
    if (auto syntax = query<IAccountBookSyntax>(list))
        syntax->SetAccountBook(GetAccountBook());
    return list;
}

QString RecoveryRateText(Currency received, Currency due)
{
    // Tested first because the division below has no meaningful result for a zero amount due.
    if (due.Raw() == 0)
        return QStringLiteral("DIV0");
    // Both raw values carry the same scale, which cancels out: 50 received of 200 due passes 0.25
    // to FormatPercent.
    return FormatPercent(double(received.Raw()) / double(due.Raw()));
}

QString SelfFolderLink(const QUuid& iid)
{
    return QStringLiteral("self.FOLDERS[%1]").arg(GUIDToString(iid));
}

// One bar of a counting chart: its count as the one series, the kind's
// caption as the series title and hint, and the list of the bar's period
// behind it; as a grid row it shows its period and its count. A bar has no
// identity of its own.
#pragma once

#include <functional>

#include "core/CellBits.h"
#include "core/ChartInterfaces.h"
#include "core/ListItemInterfaces.h"
#include "core/SmartElement.h"
#include "data/SqlCollectionOp.h"

class TRvChartBar : public TInterfacedElement, public virtual IPriorityListItem {
public:
    TRvChartBar() : series_(this) {}

    int Count = 0;
    // The kind's caption: the title and hint of series 0.
    QString KindCaption;
    // Makes the list of the bar's period; asked on each click.
    std::function<Ref<IInterface>()> Detail;

    virtual QString GetLabel() = 0;
    // Series 0: the count, its list; any other series: 0 and nothing.
    double GetSeriesValue(int series) { return series == 0 ? Count : 0; }
    Ref<IInterface> GetDetailCollection(int series) { return series == 0 && Detail ? Detail() : nullptr; }

    // IMutiChartListItem is answered by the bar's series part.
    Ref<IInterface> QueryInterface(const InterfaceId& id) override
    {
        return id.Is<IMutiChartListItem>() ? Aggregate(&series_) : TInterfacedElement::QueryInterface(id);
    }

    // The last column is the count (a number); the others text.
    int GetColumnKind(int index) override { return index >= 0 && index < GetColumnCount() ? 0 : -1; }
    unsigned GetColumnFlags(int index) override
    {
        return index == GetColumnCount() - 1 ? CellBit::Number : CellBit::Text;
    }

protected:
    // Stores a row value unless it is Null.
    static void SetInt(const TRowValues& row, int column, int& field)
    {
        if (column < row.size() && !row[column].isNull())
            field = row[column].toInt();
    }

private:
    class TSeries : public TAggregatedObject, public virtual IMutiChartListItem {
    public:
        explicit TSeries(TRvChartBar* bar) : TAggregatedObject(bar), bar_(bar) {}
        QString GetLabel() override { return bar_->GetLabel(); }
        double GetValue(int series) override { return bar_->GetSeriesValue(series); }
        QString GetSeriesTitle(int series) override { return series == 0 ? bar_->KindCaption : QString(); }
        QString GetSeriesHint(int series) override { return series == 0 ? bar_->KindCaption : QString(); }
        Ref<IInterface> GetDetailCollection(int series) override { return bar_->GetDetailCollection(series); }
        int GetSeriesCount() override { return 1; }

    private:
        TRvChartBar* bar_;
    };
    TSeries series_;
};

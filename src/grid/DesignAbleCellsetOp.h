// An element that knows its columns and rows (IDesignAbleCellset) made into a
// table (ICellSet) with the user's column layout, totals texts, automatic
// widths, sorting, filtering and sums.
#pragma once

#include <memory>

#include "core/AggregatedUniqueElement.h"
#include "grid/CellsetFunc.h"
#include "grid/ColumnsAbleOp.h"
#include "grid/SortKeyCache.h"

class TDesignAbleCellsetOP : public TAggregatedUniqueElement,
                             public virtual ICellSet,
                             public virtual ICellsetFunc,
                             public virtual IDesignAbleCellsetOp {
public:
    explicit TDesignAbleCellsetOP(IInterface* controller);
    ~TDesignAbleCellsetOP() override;

    // ICellSet
    QString GetCaption() override;
    Ref<IInterfaceList> GetRows() override;
    QVariant GetCellValue(int column, int row) override;
    QVariant GetCellDisplay(int column, int row) override;
    quint32 GetCellFlags(int column, int row) override;
    quint32 GetCellFlagsAndValue(int column, int row, QVariant& value) override;
    void GetSumText(int first, int last, QString& text) override;
    QString GetSumTextAll() override;
    bool IsSumAble() override;
    Ref<ICellsetFunc> GetCellsetFunc() override;
    Ref<IColumnsAble> GetColumns() override;
    Ref<ISynchronizationAble> GetSynchronizationAble() override;
    // The data side's reader behind the column layout, both looked up once.
    std::unique_ptr<ICellReader> NewCellReader() override;

    // ICellsetFunc
    int GetAutoWidth(const QFontMetrics& metrics, int column, const TKeptTextMeasure* kept = nullptr) override;
    int GetAutoWidthMultiLine(const QFontMetrics& metrics, int column) override;
    bool SumColumn(int reserved, int column, const Ref<IProgressTaskCallback>& progress, QVariant& sum) override;
    bool SumSortColumn(int reserved, const Ref<IProgressTaskCallback>& progress, QVariant& sum) override;
    QVariant SumRange(const QRect& range) override;
    quint32 GetCellFlagsAt(const QPoint& cell) override { return GetCellFlags(cell.x(), cell.y()); }
    int Sort(const TIntegerArray& keys, bool descending, const Ref<IProgressTaskCallback>& progress) override;
    int SortBySortColumn(const Ref<IProgressTaskCallback>& progress) override;
    Ref<IInterface> Filter(const TCellsetFilterData& condition, const Ref<IProgressTaskCallback>& progress) override;
    void ForgetSortKeys() override;

    // IDesignAbleCellsetOp
    HResult AddAdviseSink(const Ref<ICellsetAdviseSink>& sink) override;
    HResult RemoveAdviseSink(const Ref<ICellsetAdviseSink>& sink) override;
    Ref<IColumnsAble> GetColumnsAble() override { return GetColumns(); }

    TColumnsAbleOp& GetColumnsOp();
    // Tells the attached grids that the rows changed / the table changed.
    void NotifyCellsetChanged();
    void NotifyRowsChanged();
    int SinkCount() const { return int(sinks_.size()); }

private:
    Ref<IDesignAbleCellset> Data();
    // GetAutoWidth, or GetAutoWidthMultiLine when `multiLine`.
    int AutoWidthOf(const QFontMetrics& metrics, int column, bool multiLine, const TKeptTextMeasure* kept);
    Currency TotalOf(int first, int last, QString& label);

    std::unique_ptr<TDesignAbleCellsetColumnsAbleOp> columns_;
    std::vector<Ref<ICellsetAdviseSink>> sinks_;
    TSortKeyCache sortKeys_;
    bool loading_ = false;
};

// "%d-%d项 ..." and the all-rows form of a money total.
QString FormatRangeSumText(int first, int last, const QString& label, Currency total);
QString FormatAllSumText(const QString& label, Currency total);

// A folder of the element tree as one table: its child folders, then its
// filed elements, under the columns of whichever of the two it holds.
#pragma once

#include <functional>
#include <memory>

#include "core/AggregatedUniqueElement.h"
#include "core/InterfaceList.h"
#include "grid/CellsetFunc.h"
#include "grid/ColumnsAbleOp.h"
#include "grid/SortKeyCache.h"

class TFolderOp : public TAggregatedUniqueElement,
                  public virtual ICellSet,
                  public virtual ICellsetFunc,
                  public virtual IFilterAble,
                  public virtual ISynchronizationAble {
public:
    // `controller` answers IFolder.
    explicit TFolderOp(IInterface* controller);
    ~TFolderOp() override;

    // ICellSet
    QString GetCaption() override;
    Ref<IInterfaceList> GetRows() override { return rows_; }
    QVariant GetCellValue(int column, int row) override;
    QVariant GetCellDisplay(int column, int row) override;
    quint32 GetCellFlags(int column, int row) override;
    void GetSumText(int, int, QString&) override {}
    QString GetSumTextAll() override { return QString(); }
    bool IsSumAble() override { return false; }
    Ref<ICellsetFunc> GetCellsetFunc() override;
    Ref<IColumnsAble> GetColumns() override;
    Ref<ISynchronizationAble> GetSynchronizationAble() override;

    // ICellsetFunc
    int GetAutoWidth(const QFontMetrics& metrics, int column, const TKeptTextMeasure* kept = nullptr) override;
    int GetAutoWidthMultiLine(const QFontMetrics& metrics, int column) override { return GetAutoWidth(metrics, column); }
    bool SumColumn(int reserved, int column, const Ref<IProgressTaskCallback>& progress, QVariant& sum) override;
    bool SumSortColumn(int reserved, const Ref<IProgressTaskCallback>& progress, QVariant& sum) override;
    QVariant SumRange(const QRect& range) override;
    quint32 GetCellFlagsAt(const QPoint& cell) override { return GetCellFlags(cell.x(), cell.y()); }
    int Sort(const TIntegerArray& keys, bool descending, const Ref<IProgressTaskCallback>& progress) override;
    int SortBySortColumn(const Ref<IProgressTaskCallback>& progress) override;
    Ref<IInterface> Filter(const TCellsetFilterData& condition, const Ref<IProgressTaskCallback>& progress) override;
    void ForgetSortKeys() override;

    // IFilterAble (searches the whole tree below)
    HResult FilterByText(const QString& text, const Ref<IInterface>& parameter, Ref<IInterfaceList>& list) override;
    HResult FilterBy(const Ref<IInterface>& filter, const Ref<IInterface>& parameter, Ref<IInterfaceList>& list) override;
    HResult FindByIID(const QUuid& iid, const Ref<IInterface>& parameter, Ref<IInterface>& element) override;
    HResult FindByIIDNoSync(const QUuid& iid, Ref<IInterface>& element) override;

    // ISynchronizationAble
    HResult Synchronize(int kind, const Ref<IInterface>& parameter) override;
    int GetSyncState() override { return loaded_; }
    void SetSyncState(int state) override { loaded_ = state; }
    // True once loaded when one of the lists it shows (the child folders,
    // the filed elements) is out of date.
    bool IsChanged() override;
    // Why the folder's last load failed: its own row's or a child list's read.
    QString GetSyncError() override { return error_; }

    // 0 elements' columns, 1 folders' columns, -1 none; set again on every ask.
    int CurrentMode();
    TMutiColumnsAbleOp& GetColumnsOp();

private:
    Ref<IFolder> Folder();
    // Cell of source column `column` by the data model of the mode.
    QVariant SourceValue(int column, int row, bool display);
    quint32 SourceFlags(int column, int row);
    HResult Load(const Ref<IInterface>& parameter);
    // One filter over the documents, then over each child folder's tree;
    // everything found gathered in `list`.
    using TTreeFilter = std::function<HResult(IFilterAble& able, Ref<IInterfaceList>& found)>;
    HResult FilterTree(const Ref<IInterface>& parameter, Ref<IInterfaceList>& list, const TTreeFilter& filter);
    // One lookup in the documents, then in each child folder, until found;
    // the child folders are brought up to date first when `syncParameter` is given.
    using TTreeFind = std::function<void(IFilterAble& able, Ref<IInterface>& found)>;
    HResult FindInTree(const Ref<IInterface>* syncParameter, Ref<IInterface>& element, const TTreeFind& find);

    Ref<TInterfaceList> rows_;
    TSortKeyCache sortKeys_;
    int sortMode_ = -1;  // the mode the kept sort keys were read in
    int loaded_ = 0;
    QString error_;
    std::unique_ptr<TMutiColumnsAbleOp> columns_;
};

// A row set (IRowSet) seen as the data side of a table, so that the
// designable cell-set operation can show, print and export it.
#pragma once

#include "core/AggregatedUniqueElement.h"
#include "core/CellSetInterfaces.h"

class TRowsetOP : public TContainedUniqueElement, public virtual IDesignAbleCellset {
public:
    explicit TRowsetOP(IInterface* controller) : TContainedUniqueElement(controller) {}

    QString GetCaption() override;
    int GetColumnCount() override;
    QString GetColumnCaption(int column) override;
    int IsColumnHidden(int) override { return 0; }
    Ref<IInterfaceList> GetRows() override;
    QVariant GetCellDisplay(int column, int row) override;
    QVariant GetCellValue(int column, int row) override;
    quint32 GetCellFlags(int column, int row) override;
    int GetSortColumn() override { return sortColumn_; }
    int GetSortOrder() override { return sortOrder_; }
    Ref<ISynchronizationAble> GetSynchronizationAble() override;

private:
    Ref<IRowSet> RowSet() { return query<IRowSet>(Controller()); }
    int sortColumn_ = -1;
    int sortOrder_ = 0;
};

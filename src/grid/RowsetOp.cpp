/*
 * Answers each question about captions, columns, rows and cells by querying the controller for its
 * IRowSet anew, so no row set is kept between calls and a controller without one reads as an empty
 * table.
 */
#include "grid/RowsetOp.h"

#include "core/InterfaceList.h"

QString TRowsetOP::GetCaption()
{
    auto set = RowSet();
    return set ? set->GetCaption() : QString();
}

int TRowsetOP::GetColumnCount()
{
    auto set = RowSet();
    return set ? set->GetColumnCount() : 0;
}

QString TRowsetOP::GetColumnCaption(int column)
{
    auto set = RowSet();
    return set ? set->GetColumnCaption(column) : QString();
}

Ref<IInterfaceList> TRowsetOP::GetRows()
{
    auto set = RowSet();
    auto items = set ? set->GetItems() : nullptr;
    // Null items are replaced too, so a row set that has none yields an empty list, just as a
    // missing row set does.
    return items ? items : std::make_shared<TInterfaceList>();
}

QVariant TRowsetOP::GetCellDisplay(int column, int row)
{
    auto set = RowSet();
    return set ? set->GetCellDisplay(column, row) : QVariant();
}

QVariant TRowsetOP::GetCellValue(int column, int row)
{
    auto set = RowSet();
    return set ? set->GetCellValue(column, row) : QVariant();
}

quint32 TRowsetOP::GetCellFlags(int column, int row)
{
    auto set = RowSet();
    return set ? set->GetCellFlags(column, row) : CellBit::Text;
}

Ref<ISynchronizationAble> TRowsetOP::GetSynchronizationAble()
{
    return query<ISynchronizationAble>(Controller());
}

#include "core/CellReader.h"

std::unique_ptr<ICellReader> ICellSet::NewCellReader()
{
    return std::make_unique<TCellSetCallReader>(*this);
}

std::unique_ptr<ICellReader> IDesignAbleCellset::NewSourceReader()
{
    return std::make_unique<TSourceCallReader>(*this);
}

TListItemReader::TListItemReader(const Ref<IInterfaceList>& rows, Fallback fallback)
    : rows_(rows), fallback_(fallback), count_(rows ? rows->Count() : 0)
{
}

bool TListItemReader::At(int row)
{
    if (row != row_) {
        row_ = row;
        item_ = row >= 0 && row < count_ ? rows_->Get(row) : nullptr;
        list_ = query<IPriorityListItem>(item_);
        rich_.reset();
        richResolved_ = false;
    }
    return item_ != nullptr;
}

QVariant TListItemReader::Other(int column)
{
    if (fallback_ == Fallback::FolderColumns) {
        if (auto folder = query<IFolder>(item_))
            return folder->GetColumnValue(column);
        return QStringLiteral("未知");
    }
    if (column == 0 && query<IFolder>(item_))
        if (auto element = query<IElement>(item_))
            return element->GetCaption();
    return QString();
}

QVariant TListItemReader::Value(int column, int row)
{
    if (!At(row))
        return QVariant();
    return list_ ? list_->GetValue(column) : Other(column);
}

QVariant TListItemReader::Display(int column, int row)
{
    if (!At(row))
        return QVariant();
    if (!richResolved_) {
        richResolved_ = true;
        rich_ = query<IRichListItem>(item_);
    }
    return rich_ ? rich_->GetDisplayValue(column) : Other(column);
}

quint32 TListItemReader::Flags(int column, int row)
{
    if (!At(row))
        return fallback_ == Fallback::FolderColumns ? 0 : CellBit::Text;
    return list_ ? list_->GetColumnFlags(column) : CellBit::Text;
}

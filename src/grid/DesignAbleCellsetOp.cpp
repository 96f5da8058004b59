/*
 * Presents an element's data side as a table whose columns are positions in the user's layout.
 * Cell calls turn a visible position into a source column through the columns object and then ask
 * the data side; row numbers pass unchanged. Totals and sorting read source columns directly. The
 * data side is looked up on the controller at each call, and without one the cells are empty and
 * there are no rows. Change notices drop the kept sort keys before telling the sinks, so a sink
 * that sorts in its callback does not meet old keys.
 */
#include "grid/DesignAbleCellsetOp.h"

#include <algorithm>

#include "core/FormatRoutines.h"
#include "core/InterfaceList.h"
#include "core/ListItemCollection.h"
#include "core/ViewElement.h"
#include "grid/CellsetRoutines.h"
#include "grid/GridLog.h"

// Indexes count from 0 and the text from 1: first 0 and last 4 print as 1-5项. The three texts go
// in with one multi-argument call, so a percent sign and digit inside the label is not taken for a
// placeholder.
QString FormatRangeSumText(int first, int last, const QString& label, Currency total)
{
    return QStringLiteral("%1-%2项 %3(金额大写):%4  %3(金额小写):%5元  ")
        .arg(first + 1)
        .arg(last + 1)
        .arg(label, MoneyToCapitals(total), FormatMoneyShort(total));
}

QString FormatAllSumText(const QString& label, Currency total)
{
    return QStringLiteral("%1(金额大写):%2  合计(金额小写):%3元  ").arg(label, MoneyToCapitals(total), FormatMoneyShort(total));
}

TDesignAbleCellsetOP::TDesignAbleCellsetOP(IInterface* controller) : TAggregatedUniqueElement(controller) {}

TDesignAbleCellsetOP::~TDesignAbleCellsetOP() = default;

Ref<IDesignAbleCellset> TDesignAbleCellsetOP::Data()
{
    return query<IDesignAbleCellset>(Controller());
}

// Creates the layout on first use and tries to load it on each call until it reports loaded.
TColumnsAbleOp& TDesignAbleCellsetOP::GetColumnsOp()
{
    if (!columns_)
        columns_ = std::make_unique<TDesignAbleCellsetColumnsAbleOp>(Controller());
    // Visible positions mean nothing before the layout is read.
    if (!columns_->IsLoaded() && !loading_) {
        // Stops a load that comes back here from starting a second one; the inner caller gets the
        // layout as far as it is built.
        loading_ = true;
        columns_->EnsureLoaded();
        loading_ = false;
    }
    return *columns_;
}

Ref<IColumnsAble> TDesignAbleCellsetOP::GetColumns()
{
    return std::dynamic_pointer_cast<IColumnsAble>(GetColumnsOp().SelfRef());
}

Ref<ICellsetFunc> TDesignAbleCellsetOP::GetCellsetFunc()
{
    return std::dynamic_pointer_cast<ICellsetFunc>(SelfRef());
}

QString TDesignAbleCellsetOP::GetCaption()
{
    auto data = Data();
    return data ? data->GetCaption() : QString();
}

// Never null: a missing data side or list becomes a new empty list, so callers can count it
// untested.
Ref<IInterfaceList> TDesignAbleCellsetOP::GetRows()
{
    auto data = Data();
    auto rows = data ? data->GetRows() : nullptr;
    return rows ? rows : std::make_shared<TInterfaceList>();
}

// The column is a visible position: with visible sources 2, 0, 5, position 2 reads source column
// 5.
QVariant TDesignAbleCellsetOP::GetCellValue(int column, int row)
{
    auto data = Data();
    return data ? data->GetCellValue(GetColumnsOp().GetSourceIndex(column), row) : QVariant();
}

QVariant TDesignAbleCellsetOP::GetCellDisplay(int column, int row)
{
    auto data = Data();
    return data ? data->GetCellDisplay(GetColumnsOp().GetSourceIndex(column), row) : QVariant();
}

quint32 TDesignAbleCellsetOP::GetCellFlags(int column, int row)
{
    auto data = Data();
    return data ? data->GetCellFlags(GetColumnsOp().GetSourceIndex(column), row) : CellBit::Text;
}

quint32 TDesignAbleCellsetOP::GetCellFlagsAndValue(int column, int row, QVariant& value)
{
    auto data = Data();
    if (!data) {
        value = QVariant();
        return CellBit::Text;
    }
    return data->GetCellFlagsAndValue(GetColumnsOp().GetSourceIndex(column), row, value);
}

namespace {

// Visible positions read through the data side's reader.
class TLayoutReader final : public ICellReader {
public:
    TLayoutReader(const Ref<IDesignAbleCellset>& data, std::vector<int> sources)
        : data_(data), reader_(data->NewSourceReader()), sources_(std::move(sources))
    {
    }
    QVariant Value(int column, int row) override { return reader_->Value(Source(column), row); }
    QVariant Display(int column, int row) override { return reader_->Display(Source(column), row); }
    quint32 Flags(int column, int row) override { return reader_->Flags(Source(column), row); }
    quint32 FlagsAndValue(int column, int row, QVariant& value) override
    {
        return reader_->FlagsAndValue(Source(column), row, value);
    }
    void FlagsAndValues(int row, const int* columns, int count, quint32* flags, QVariant* values) override
    {
        // Loops ask for the same columns row after row: they are found once.
        const size_t n = size_t(qMax(0, count));
        // Sizes are compared first, so std::equal reads no more than count entries. The mapping
        // can be kept because sources_ does not change after construction; with sources 2, 0, 5,
        // asked columns 0, 2 are kept as 2, 5.
        if (askedColumns_.size() != n || !std::equal(askedColumns_.begin(), askedColumns_.end(), columns)) {
            askedColumns_.assign(columns, columns + n);
            sourceColumns_.resize(n);
            for (size_t i = 0; i < n; ++i)
                sourceColumns_[i] = Source(columns[i]);
        }
        reader_->FlagsAndValues(row, sourceColumns_.data(), count, flags, values);
    }

private:
    // As TColumnsAbleOp::GetSourceIndex answers: 0 for a position beyond the layout.
    int Source(int column) const
    {
        return column >= 0 && size_t(column) < sources_.size() ? sources_[size_t(column)] : 0;
    }

    // Declared before reader_ and so destroyed after it: the data side stays referenced as long as
    // its reader exists.
    Ref<IDesignAbleCellset> data_;
    std::unique_ptr<ICellReader> reader_;
    std::vector<int> sources_;
    std::vector<int> askedColumns_, sourceColumns_;  // of the row read last
};

class TNoCellReader final : public ICellReader {
public:
    QVariant Value(int, int) override { return QVariant(); }
    QVariant Display(int, int) override { return QVariant(); }
    quint32 Flags(int, int) override { return CellBit::Text; }
};

}  // namespace

// The layout is copied position by position, so a reader keeps the columns it was made with; a
// later layout change needs a new reader.
std::unique_ptr<ICellReader> TDesignAbleCellsetOP::NewCellReader()
{
    auto data = Data();
    if (!data)
        return std::make_unique<TNoCellReader>();
    TColumnsAbleOp& layout = GetColumnsOp();
    std::vector<int> sources(size_t(qMax(0, layout.GetVisibleCount())));
    for (size_t i = 0; i < sources.size(); ++i)
        sources[i] = layout.GetSourceIndex(int(i));
    return std::make_unique<TLayoutReader>(data, std::move(sources));
}

// Adds rows first to last, both included, cut to the table: with 10 rows, -3 to 99 becomes 0 to 9.
// An empty table makes last -1, so no loop runs and the total is zero.
Currency TDesignAbleCellsetOP::TotalOf(int first, int last, QString& label)
{
    CurrencySum total;
    auto rows = GetRows();
    const int n = rows->Count();
    first = qMax(0, first);
    last = qMin(last, n - 1);
    const int sumColumn = GetColumnsOp().GetPrintSumColumn();
    auto data = Data();
    // Without a print-total column each row gives its own sum, and rows without ISumAble add
    // nothing.
    if (sumColumn < 0 || !data) {
        label = QStringLiteral("合计");
        for (int r = first; r <= last; ++r)
            if (auto s = query<ISumAble>(rows->Get(r)))
                total.Add(s->GetSum());
    } else {
        label = GetColumnsOp().GetPrintSumCaption();
        // The print-total column is a source index, so it is read past the layout and counts even
        // while hidden.
        const auto cells = data->NewSourceReader();
        for (int r = first; r <= last; ++r) {
            Currency amount;
            // A cell that does not read as an amount counts as zero, whatever the failed parse
            // left in the variable.
            if (!TryTextToCurrency(VariantToText(cells->Value(sumColumn, r)), amount))
                amount = Currency();
            total.Add(amount);
        }
    }
    return total.Total();
}

// The text is assigned last, so an exception while totalling leaves the caller's text as it was.
void TDesignAbleCellsetOP::GetSumText(int first, int last, QString& text)
{
    GuardedRun(lcGrid(), [&] {
        QString label;
        const Currency total = TotalOf(first, last, label);
        text = FormatRangeSumText(first, last, label, total);
    });
}

QString TDesignAbleCellsetOP::GetSumTextAll()
{
    return Guarded(lcGrid(), QString(), [&]() -> QString {
        // A table with nothing to total (no print-total column, rows without
        // a sum) has no totals line: no "合计(金额大写)" under a list of hosts.
        if (GetColumnsOp().GetPrintSumColumn() < 0 && !IsSumAble())
            return QString();
        QString label;
        // With a print-total column set, an empty table still gets a line: last is -1 and the
        // total zero.
        const Currency total = TotalOf(0, GetRows()->Count() - 1, label);
        return FormatAllSumText(label, total);
    });
}

// The first row answers for the whole table; an empty table answers false.
bool TDesignAbleCellsetOP::IsSumAble()
{
    auto rows = GetRows();
    return HasItemAt(rows.get(), 0) && query<ISumAble>(rows->Get(0));
}

Ref<ISynchronizationAble> TDesignAbleCellsetOP::GetSynchronizationAble()
{
    auto data = Data();
    return data ? data->GetSynchronizationAble() : nullptr;
}

int TDesignAbleCellsetOP::AutoWidthOf(const QFontMetrics& metrics, int column, bool multiLine,
                                      const TKeptTextMeasure* kept)
{
    return Guarded(lcGrid(), 0, [&]() -> int {
        auto data = Data();
        if (!data)
            return 0;
        TAutoWidthInput input;
        // Translated once here, because both the caption and the cells below come from the data
        // side.
        input.column = GetColumnsOp().GetSourceIndex(column);
        input.caption = data->GetColumnCaption(input.column);
        // The widths look at the first rows only: a table still reading
        // its rows is not read to its end for them.
        auto rows = GetRows();
        // An item at the last sampled index proves there are enough rows, so Count is asked only
        // of shorter tables.
        input.rowCount = HasItemAt(rows.get(), kAutoWidthRows - 1) ? kAutoWidthRows : rows->Count();
        // The table's own cell calls (a reader of its list would count the
        // whole list, which a table still reading its rows must not), each
        // cell's flags and value in one.
        input.source = data.get();
        if (multiLine) {
            input.multiLine = true;
            input.consultNoSpare = false;
        }
        input.kept = kept;
        // The input holds a plain pointer to the data side; the local reference keeps it alive
        // through this call.
        return AutoWidth(metrics, input);
    });
}

int TDesignAbleCellsetOP::GetAutoWidth(const QFontMetrics& metrics, int column, const TKeptTextMeasure* kept)
{
    return AutoWidthOf(metrics, column, false, kept);
}

int TDesignAbleCellsetOP::GetAutoWidthMultiLine(const QFontMetrics& metrics, int column)
{
    return AutoWidthOf(metrics, column, true, nullptr);
}

bool TDesignAbleCellsetOP::SumColumn(int, int column, const Ref<IProgressTaskCallback>& progress, QVariant& sum)
{
    return SumCellColumn(*this, column, progress, sum,
                         {QStringLiteral("开始读取数据"), QStringLiteral("读取数据中"), /*orInput=*/true});
}

bool TDesignAbleCellsetOP::SumSortColumn(int reserved, const Ref<IProgressTaskCallback>& progress, QVariant& sum)
{
    return SumCellSortColumn(*this, GetColumnsOp(), reserved, progress, sum);
}

QVariant TDesignAbleCellsetOP::SumRange(const QRect& range)
{
    return SumCellRange(*this, range);
}

int TDesignAbleCellsetOP::Sort(const TIntegerArray& keys, bool descending, const Ref<IProgressTaskCallback>& progress)
{
    return Guarded(lcGrid(), 1, [&]() -> int {
        auto data = Data();
        if (!data)
            return 0;
        const auto cells = data->NewSourceReader();
        const int result = SortRows(GetRows(), keys, descending, [&cells](int c, int r) { return cells->Value(c, r); },
                                    progress, QString(), &sortKeys_);
        TSortKeyCache::THold keep(sortKeys_);  // the views hear of the sort, not of changed data
        // A change notice raised during this sync would call Forget on the keys just used, so the
        // hold must still be in scope here.
        SyncAttachedCellViews(Controller());
        return result;
    });
}

int TDesignAbleCellsetOP::SortBySortColumn(const Ref<IProgressTaskCallback>& progress)
{
    return SortBySortColumns(*this, GetColumnsOp(), progress);
}

Ref<IInterface> TDesignAbleCellsetOP::Filter(const TCellsetFilterData& condition,
                                             const Ref<IProgressTaskCallback>& progress)
{
    // Made outside the try, so the catch can still hand back the rows matched before an exception.
    auto matches = std::make_shared<TInterfaceList>();
    try {
        GetColumnsOp().EnsureLoaded();
        FilterCellRows(*this, condition, progress, /*orInput=*/true, *matches);
        auto view = query<IViewElement>(Controller());
        if (view && view->GetViewKind() == ViewKindGridView)
            return TFilterViewByGridViewCollection::CreateFromView(matches.get(), Controller());
        return TFilterCollection::CreateFromView(matches.get(), Controller());
    } catch (...) {
        LogCaughtException(lcGrid());
        return TFilterCollection::CreateFromList(matches.get());
    }
}

// The list holds a strong reference, and a sink added twice is told twice.
HResult TDesignAbleCellsetOP::AddAdviseSink(const Ref<ICellsetAdviseSink>& sink)
{
    sinks_.push_back(sink);
    return S_OK;
}

HResult TDesignAbleCellsetOP::RemoveAdviseSink(const Ref<ICellsetAdviseSink>& sink)
{
    // Clears every slot holding the sink, duplicates included. The slots themselves stay, so the
    // notify loops test for null and SinkCount still counts them.
    for (auto& entry : sinks_)
        if (entry == sink)
            entry.reset();
    return S_OK;
}

void TDesignAbleCellsetOP::ForgetSortKeys()
{
    sortKeys_.Forget();
}

void TDesignAbleCellsetOP::NotifyCellsetChanged()
{
    sortKeys_.Forget();
    // Runs over a copy, so a sink may add or remove sinks during its call. One removed meanwhile
    // is still told this time; one added waits for the next notice.
    for (auto sinks = sinks_; auto& s : sinks)
        if (s)
            s->CellsetChanged();
}

void TDesignAbleCellsetOP::NotifyRowsChanged()
{
    sortKeys_.Forget();
    for (auto sinks = sinks_; auto& s : sinks)
        if (s)
            s->RowsChanged();
}

/*
 * Shows a folder's child folders and documents as one table: Load copies both lists into rows_,
 * and the cell readers interpret each row by the current mode. CurrentMode works that mode out
 * from the lists and sets it in the columns object, from where SourceValue and SourceFlags read it
 * back, so it has to run before cells are read. Sorting works on rows_ itself, while Filter
 * gathers its matches in a list of its own. The tree searches bypass rows_ and ask the documents
 * and child folders through IFilterAble.
 */
#include "grid/FolderOp.h"

#include "core/FormatRoutines.h"
#include "core/ListItemCollection.h"
#include "grid/CellsetRoutines.h"
#include "grid/GridLog.h"

TFolderOp::TFolderOp(IInterface* controller) : TAggregatedUniqueElement(controller), rows_(std::make_shared<TInterfaceList>())
{
}

TFolderOp::~TFolderOp() = default;

Ref<IFolder> TFolderOp::Folder()
{
    return query<IFolder>(Controller());
}

QString TFolderOp::GetCaption()
{
    auto element = query<IElement>(Controller());
    return element ? element->GetCaption() : QString();
}

// Builds the columns object on first use and keeps it. The position in `layouts` is the mode
// number, documents at 0 and folders at 1, so swapping them would pair each mode with the other
// list's columns. A missing list still takes its place.
TMutiColumnsAbleOp& TFolderOp::GetColumnsOp()
{
    if (!columns_) {
        QList<Ref<IColumnsAble>> layouts;
        auto folder = Folder();
        auto documents = folder ? folder->GetChildDocuments() : nullptr;
        auto folders = folder ? folder->GetChildFolders() : nullptr;
        layouts << query<IColumnsAble>(documents) << query<IColumnsAble>(folders);
        columns_ = std::make_unique<TMutiColumnsAbleOp>(Controller(), layouts);
    }
    return *columns_;
}

// Documents win when the folder holds both: 3 child folders and 1 document give mode 0, 3 child
// folders alone give 1, and an empty or absent folder gives -1. It is worked out anew on each call
// because the lists may have changed in between.
int TFolderOp::CurrentMode()
{
    auto folder = Folder();
    int mode = -1;
    if (folder) {
        auto documents = folder->GetChildDocuments();
        auto folders = folder->GetChildFolders();
        auto documentItems = documents ? documents->GetItems() : nullptr;
        auto folderItems = folders ? folders->GetItems() : nullptr;
        if (documentItems && documentItems->Count() > 0)
            mode = 0;
        else if (folderItems && folderItems->Count() > 0)
            mode = 1;
    }
    GetColumnsOp().SetMode(mode);
    if (!GetColumnsOp().IsLoaded())
        GetColumnsOp().EnsureLoaded();
    return mode;
}

Ref<IColumnsAble> TFolderOp::GetColumns()
{
    CurrentMode();
    return std::dynamic_pointer_cast<IColumnsAble>(GetColumnsOp().SelfRef());
}

Ref<ICellsetFunc> TFolderOp::GetCellsetFunc()
{
    return std::dynamic_pointer_cast<ICellsetFunc>(SelfRef());
}

Ref<ISynchronizationAble> TFolderOp::GetSynchronizationAble()
{
    return std::dynamic_pointer_cast<ISynchronizationAble>(SelfRef());
}

// Reads a cell under the mode last set by CurrentMode, without working it out again. A row outside
// the table gives an invalid QVariant, a cell with nothing to show in this mode an empty string.
// `column` is a source column, so a visible one must go through GetSourceIndex first.
QVariant TFolderOp::SourceValue(int column, int row, bool display)
{
    if (row < 0 || row >= rows_->Count())
        return QVariant();
    auto item = rows_->Get(row);
    const int mode = GetColumnsOp().GetMode();
    auto list = query<IPriorityListItem>(item);
    auto folder = query<IFolder>(item);
    // With `display` off the lambda uses `list` unchecked, so it may be called only where `list`
    // was tested before, as both branches below do.
    auto value = [&](int c) -> QVariant {
        if (display) {
            auto rich = query<IRichListItem>(item);
            return rich ? rich->GetDisplayValue(c) : QVariant(QString());
        }
        return list->GetValue(c);
    };
    if (mode == 0) {
        if (list)
            return value(column);
        // Under the documents' columns a child folder has just its caption, in column 0; its
        // column 2 reads as an empty string.
        if (folder) {
            auto element = query<IElement>(item);
            return column == 0 && element ? QVariant(element->GetCaption()) : QVariant(QString());
        }
    } else if (mode == 1) {
        // The reverse case: under the folders' columns a document row fills column 0 alone.
        if (list)
            return column == 0 ? value(0) : QVariant(QString());
        if (folder)
            return folder->GetColumnValue(column);
    }
    return QString();
}

quint32 TFolderOp::SourceFlags(int column, int row)
{
    if (GetColumnsOp().GetMode() != 0 || row < 0 || row >= rows_->Count())
        return CellBit::Text;
    auto list = query<IPriorityListItem>(rows_->Get(row));
    return list ? list->GetColumnFlags(column) : CellBit::Text;
}

QVariant TFolderOp::GetCellValue(int column, int row)
{
    CurrentMode();
    return SourceValue(GetColumnsOp().GetSourceIndex(column), row, false);
}

QVariant TFolderOp::GetCellDisplay(int column, int row)
{
    CurrentMode();
    return SourceValue(GetColumnsOp().GetSourceIndex(column), row, true);
}

quint32 TFolderOp::GetCellFlags(int column, int row)
{
    CurrentMode();
    return SourceFlags(GetColumnsOp().GetSourceIndex(column), row);
}

int TFolderOp::GetAutoWidth(const QFontMetrics& metrics, int column, const TKeptTextMeasure* kept)
{
    return Guarded(lcGrid(), 0, [&] {
        CurrentMode();
        GetColumnsOp().EnsureLoaded();
        TAutoWidthInput input;
        // The caption goes by the visible column, the cells by the source column, because the two
        // lambdas hand their column straight to SourceValue and SourceFlags.
        input.caption = GetColumnsOp().GetVisibleCaption(column);
        input.column = GetColumnsOp().GetSourceIndex(column);
        input.rowCount = rows_->Count();
        input.value = [this](int c, int r) { return SourceValue(c, r, false); };
        input.flags = [this](int c, int r) { return SourceFlags(c, r); };
        input.consultNoSpare = false;
        input.kept = kept;
        return AutoWidth(metrics, input);
    });
}

bool TFolderOp::SumColumn(int, int column, const Ref<IProgressTaskCallback>& progress, QVariant& sum)
{
    return SumCellColumn(*this, column, progress, sum, {QStringLiteral("求和"), QStringLiteral("运算中"), /*orInput=*/false});
}

bool TFolderOp::SumSortColumn(int reserved, const Ref<IProgressTaskCallback>& progress, QVariant& sum)
{
    CurrentMode();
    return SumCellSortColumn(*this, GetColumnsOp(), reserved, progress, sum);
}

QVariant TFolderOp::SumRange(const QRect& range)
{
    return SumCellRange(*this, range);
}

int TFolderOp::Sort(const TIntegerArray& keys, bool descending, const Ref<IProgressTaskCallback>& progress)
{
    // The same columns read otherwise in the other mode.
    if (const int mode = CurrentMode(); mode != sortMode_) {
        sortKeys_.Forget();
        sortMode_ = mode;
    }
    // The reader takes source columns and raw values, so the order follows the stored values and
    // not their display text.
    const int result = SortRows(rows_, keys, descending, [this](int c, int r) { return SourceValue(c, r, false); },
                                progress, QStringLiteral("数据排序"), &sortKeys_);
    // The hold lasts to the end of the method and so covers the view update; as an unnamed
    // temporary it would end before that call.
    TSortKeyCache::THold keep(sortKeys_);  // the views hear of the sort, not of changed data
    SyncAttachedCellViews(Controller());
    return result;
}

void TFolderOp::ForgetSortKeys()
{
    sortKeys_.Forget();
}

int TFolderOp::SortBySortColumn(const Ref<IProgressTaskCallback>& progress)
{
    CurrentMode();
    return SortBySortColumns(*this, GetColumnsOp(), progress);
}

Ref<IInterface> TFolderOp::Filter(const TCellsetFilterData& condition, const Ref<IProgressTaskCallback>& progress)
{
    // Created outside the guarded block, so there is a list to wrap below however that block ends.
    auto matches = std::make_shared<TInterfaceList>();
    GuardedRun(lcGrid(), [&] {
        CurrentMode();
        GetColumnsOp().EnsureLoaded();
        FilterCellRows(*this, condition, progress, /*orInput=*/false, *matches);
    });
    return TFilterCollection::CreateWithColumns(matches.get(), GetColumnsOp().GetColumnList());
}

// Gathers the hits of the documents, then of each child folder, in one fresh list. A part that
// lacks IFilterAble, does not answer S_OK or hands back no list adds nothing and does not stop the
// rest, so S_OK means the walk finished, not that something was found.
HResult TFolderOp::FilterTree(const Ref<IInterface>& parameter, Ref<IInterfaceList>& list, const TTreeFilter& filter)
{
    return Guarded(lcGrid(), E_FAIL, [&]() -> HResult {
        list = std::make_shared<TInterfaceList>();
        auto folder = Folder();
        if (!folder)
            return S_OK;
        // A search finds the rows as stored: lists read before another
        // program's write are read again, and the table with them.
        if (loaded_ != SyncStateDone || IsChanged())
            Synchronize(0, parameter);
        auto documents = folder->GetChildDocuments();
        Ref<IInterfaceList> found;
        if (auto able = query<IFilterAble>(documents); able && filter(*able, found) == S_OK && found)
            for (int i = 0; i < found->Count(); ++i)
                list->Add(found->Get(i));
        auto folders = folder->GetChildFolders();
        auto children = folders ? folders->GetItems() : nullptr;
        for (int i = 0, n = children ? children->Count() : 0; i < n; ++i) {
            Ref<IInterfaceList> below;
            if (auto able = query<IFilterAble>(children->Get(i)); able && filter(*able, below) == S_OK && below)
                for (int k = 0; k < below->Count(); ++k)
                    list->Add(below->Get(k));
        }
        return S_OK;
    });
}

HResult TFolderOp::FilterByText(const QString& text, const Ref<IInterface>& parameter, Ref<IInterfaceList>& list)
{
    return FilterTree(parameter, list, [&](IFilterAble& able, Ref<IInterfaceList>& found) {
        return able.FilterByText(text, parameter, found);
    });
}

HResult TFolderOp::FilterBy(const Ref<IInterface>& filterObject, const Ref<IInterface>& parameter, Ref<IInterfaceList>& list)
{
    return FilterTree(parameter, list, [&](IFilterAble& able, Ref<IInterfaceList>& found) {
        return able.FilterBy(filterObject, parameter, found);
    });
}

// The callback reports only through `element`: as soon as it is set the search ends, so a match in
// the documents wins over one in a child folder. S_FALSE means nothing was found.
HResult TFolderOp::FindInTree(const Ref<IInterface>* syncParameter, Ref<IInterface>& element, const TTreeFind& find)
{
    element.reset();
    return Guarded(lcGrid(), E_FAIL, [&]() -> HResult {
        auto folder = Folder();
        if (!folder)
            return S_FALSE;
        if (auto able = query<IFilterAble>(folder->GetChildDocuments())) {
            find(*able, element);
            if (element)
                return S_OK;
        }
        auto folders = folder->GetChildFolders();
        // Reached only when the documents had no match, so a hit there skips this step. The items
        // are fetched afterwards because synchronising may change them.
        if (syncParameter)
            SynchronizeIfNeeded(folders.get(), *syncParameter);
        auto children = folders ? folders->GetItems() : nullptr;
        for (int i = 0, n = children ? children->Count() : 0; i < n; ++i)
            if (auto able = query<IFilterAble>(children->Get(i))) {
                find(*able, element);
                if (element)
                    return S_OK;
            }
        return S_FALSE;
    });
}

HResult TFolderOp::FindByIID(const QUuid& iid, const Ref<IInterface>& parameter, Ref<IInterface>& element)
{
    return FindInTree(&parameter, element,
                      [&](IFilterAble& able, Ref<IInterface>& found) { able.FindByIID(iid, parameter, found); });
}

HResult TFolderOp::FindByIIDNoSync(const QUuid& iid, Ref<IInterface>& element)
{
    return FindInTree(nullptr, element, [&](IFilterAble& able, Ref<IInterface>& found) { able.FindByIIDNoSync(iid, found); });
}

// Brings the folder itself, its child folders and its documents up to date, trying all three even
// if one fails. The rows are rebuilt only when all answer S_OK; otherwise the table keeps its
// former rows. A part without a synchronisation object counts as S_OK.
HResult TFolderOp::Load(const Ref<IInterface>& parameter)
{
    auto folder = Folder();
    if (!folder)
        return E_FAIL;
    auto syncOf = [&parameter](const Ref<ISynchronizationAble>& sync) -> HResult {
        return sync ? SynchronizeIfChanged(sync.get(), parameter) : S_OK;
    };
    auto folders = folder->GetChildFolders();
    auto documents = folder->GetChildDocuments();
    const HResult a = syncOf(folder->GetFolderSynchronizationAble());
    const HResult b = syncOf(query<ISynchronizationAble>(folders));
    const HResult c = syncOf(query<ISynchronizationAble>(documents));
    // Takes the first result other than S_OK in the order folder, child folders, documents: S_OK,
    // S_FALSE, E_FAIL gives S_FALSE.
    const HResult worst = a != S_OK ? a : (b != S_OK ? b : c);
    error_.clear();
    for (const auto& sync : {folder->GetFolderSynchronizationAble(), query<ISynchronizationAble>(folders),
                             query<ISynchronizationAble>(documents)})
        if (error_.isEmpty())
            error_ = SyncFailure(sync.get());
    if (a == S_OK && b == S_OK && c == S_OK) {
        // Refilled in place rather than replaced, since GetRows hands out this very list.
        rows_->Clear();
        for (auto* collection : {folders.get(), documents.get()}) {
            auto items = collection ? collection->GetItems() : nullptr;
            for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
                rows_->Add(items->Get(i));
        }
    }
    return worst;
}

bool TFolderOp::IsChanged()
{
    return Guarded(lcGrid(), false, [&] {
        auto folder = Folder();
        // An unloaded table reports no change, and below a child list counts only once it is
        // itself in the done state.
        if (loaded_ != SyncStateDone || !folder)
            return false;
        for (const auto& list : {folder->GetChildFolders(), folder->GetChildDocuments()}) {
            auto sync = query<ISynchronizationAble>(list);
            if (sync && sync->GetSyncState() == SyncStateDone && sync->IsChanged())
                return true;
        }
        return false;
    });
}

HResult TFolderOp::Synchronize(int kind, const Ref<IInterface>& parameter)
{
    if (kind != 0)
        return S_FALSE;
    return Guarded(lcGrid(), E_FAIL, [&] {
        // When the load is not S_OK but left no error text, loaded_ stays as it was.
        const HResult result = Load(parameter);
        if (result == S_OK)
            loaded_ = SyncStateDone;
        else if (!error_.isEmpty())
            loaded_ = SyncStateAgain;  // failed: read again, and tell why meanwhile
        return result;
    });
}

/*
 * Presents a list of elements as a table whose columns come from the rows themselves. Column
 * questions go to the first row that answers IPriorityListItem, unless MixedKinds finds rows with
 * different captions; then the table falls back to two columns, name and type. Layout, design and
 * export are left to tableOps_, and summing, deleting, HTML and filtering to an operation object
 * made on demand. The subclasses at the end fill such a list from another one and may take over
 * its column layout.
 */
#include "core/ListItemCollection.h"

#include "core/CellReader.h"
#include "core/CollectionOp.h"
#include "core/CoreLog.h"
#include "core/InterfaceList.h"

TLIstItemCollection::TLIstItemCollection()
    : items_(std::make_unique<TContainedinterfacedList>(this)),
      connection_(std::make_shared<TUIConnectionPoint>(QList<QUuid>{IID_ICellView})),
      tableOps_(this)
{
    NewIID();
}

TLIstItemCollection::~TLIstItemCollection()
{
    // The operations go first: they may still read the items.
    tableOps_.Reset();
    collectionOp_.reset();
}

TCollectoinOp& TLIstItemCollection::CollectionOp()
{
    // Made on first need, so a list that is only shown never carries one.
    if (!collectionOp_)
        collectionOp_ = std::make_unique<TCollectoinOp>(this);
    return *collectionOp_;
}

IInterface* TLIstItemCollection::DesignOp()
{
    return tableOps_.Design();
}

IInterface* TLIstItemCollection::ExportOp()
{
    return tableOps_.Export();
}

Ref<ICellSet> TLIstItemCollection::GetCellSet()
{
    // The cell set is asked for with a counted reference to this collection, so a shared_ptr must
    // own the collection before its columns are used.
    return tableOps_.CellSet(SelfRef());
}

Ref<IColumnsAble> TLIstItemCollection::GetColumnModel()
{
    auto cellSet = GetCellSet();
    return cellSet ? cellSet->GetColumns() : nullptr;
}

// The order of the tests matters: the interfaces named here are answered before the base class is
// asked, and tableOps_ serves only what the base class does not.
Ref<IInterface> TLIstItemCollection::QueryInterface(const InterfaceId& id)
{
    if (id.Is<ISumAble>()) {
        // Whether the list can be summed depends on its first row alone. An empty list answers
        // null here and does not go on to the base class.
        auto items = GetItems();
        if (HasItemAt(items.get(), 0) && query<ISumAble>(items->Get(0)))
            return Aggregate(&CollectionOp());
        return nullptr;
    }
    if (id.Is<IDelAble>() || id.Is<IHtmlAble>() || id.Is<IFilterAble>())
        return Aggregate(&CollectionOp());
    if (id.Is<IUIConnectionPoint>())
        return connection_;
    if (id.Is<IColumnsAble>())
        return GetColumnModel();
    if (auto own = TAggregateParentUniqueElement::QueryInterface(id))
        return own;
    return tableOps_.Serve(id, SelfRef());
}

Ref<IInterfaceList> TLIstItemCollection::GetItems()
{
    if (released_)
        return nullptr;
    // The reference counts on the collection, so a caller that holds only the list keeps the whole
    // collection alive.
    return AggregateAs(static_cast<IInterfaceList*>(items_.get()));
}

void TLIstItemCollection::ReleaseItems()
{
    // The remembered row answers are dropped before the rows they were taken from.
    rowItems_.Forget();
    items_->Clear();
    // From here GetItems answers null and AddFrom adds nothing, so a released list differs from
    // one that is merely empty.
    released_ = true;
}

void TLIstItemCollection::AddFrom(IInterfaceList* list)
{
    if (!list || released_)
        return;
    // The count is read once before the loop, so a collection given its own list doubles it
    // instead of growing without end.
    for (int i = 0, n = list->Count(); i < n; ++i)
        items_->Add(list->Get(i));
}

void TLIstItemCollection::ApplyColumns(const TCellColumns& columns)
{
    if (auto cellSet = GetCellSet())
        if (auto layout = cellSet->GetColumns())
            layout->SetColumnList(columns);
}

void TLIstItemCollection::ApplyColumnsOf(IInterface* source)
{
    auto from = query<IColumnsAble>(source);
    // The source may be a column layout itself or a cell set that holds one; both ways lead to the
    // same interface.
    if (!from) {
        auto cellSet = query<ICellSet>(source);
        from = cellSet ? cellSet->GetColumns() : nullptr;
    }
    auto cellSet = GetCellSet();
    auto to = cellSet ? cellSet->GetColumns() : nullptr;
    if (!from || !to)
        return;
    // Only a layout of the rows' own columns: a source that lists other
    // kinds (the partner groups list registers, the rows found are
    // customers) would set its captions over the rows' values. A list
    // without rows (a filter that found none) takes its source's layout.
    const TCellColumns layout = from->GetColumnList();
    // One column that does not fit refuses the whole layout, sorting included. For rows of two
    // columns, a source column with SourceIndex 2 is out of range and ends the call before
    // anything is set.
    if (FirstItem())
        for (const TCellColumn& column : layout)
            if (column.SourceIndex < 0 || column.SourceIndex >= GetColumnCount()
                || column.Caption != GetColumnCaption(column.SourceIndex))
                return;
    to->SetColumnList(layout);
    const int sortColumn = from->GetSortColumn();
    // A negative sort column means the source is unsorted; the target's own sorting then stays as
    // it is.
    if (sortColumn >= 0) {
        to->SetSortColumn(sortColumn);
        to->SetSortOrder(from->GetSortOrder());
    }
}

HResult TLIstItemCollection::AddMenuItems(QMenu& menu, const InterfaceId& view, int, int)
{
    return Guarded(lcCore(), E_FAIL, [&] {
        // The export object may lack the menu interface; the menu is then built without its
        // entries and the call still answers S_OK.
        auto* exporter = dynamic_cast<ICellsetMenu*>(ExportOp());
        if (view.Is<ICellView>()) {
            if (exporter)
                exporter->BuildContextMenu(menu, InterfaceId::Of<IInterface>(), clickHandler_);
        } else if (view.Is<IPrintAble>()) {
            QMenu* sub = menu.addMenu(QStringLiteral("显示列"));
            if (auto cellSet = GetCellSet())
                if (auto layout = cellSet->GetColumns())
                    layout->BuildColumnsMenu(*sub, clickHandler_);
            menu.addSeparator();
            if (exporter)
                exporter->BuildContextMenu(menu, view, clickHandler_);
        }
        return S_OK;
    });
}

Ref<IPriorityListItem> TLIstItemCollection::FirstItem()
{
    auto items = GetItems();
    // Rows without list columns, such as plain folders, are passed over, so the columns come from
    // the first row that has some.
    for (int i = 0; HasItemAt(items.get(), i); ++i)
        if (auto item = query<IPriorityListItem>(items->Get(i)))
            return item;
    return nullptr;
}

Ref<IInterface> TLIstItemCollection::RowAt(int row)
{
    auto items = GetItems();
    if (!HasItemAt(items.get(), row))
        return nullptr;
    return items->Get(row);
}

namespace {

// The captions in column order serve as the mark of a row's kind: two rows with equal lists can
// share one table heading.
QStringList ColumnCaptionsOf(IPriorityListItem& item)
{
    QStringList captions;
    for (int c = 0, n = item.GetColumnCount(); c < n; ++c)
        captions << item.GetColumnCaption(c);
    return captions;
}

// A row of a list of mixed kinds: its name and its kind.
QVariant MixedKindValue(const Ref<IInterface>& item, int column)
{
    auto element = query<IElement>(item);
    if (!element)
        return QString();
    return column == 0 ? element->GetCaption() : column == 1 ? element->GetTypeName() : QString();
}

}  // namespace

// Tells whether the rows disagree about their captions. Rows that do not answer IPriorityListItem
// are skipped, so they never make a list mixed. With captions A,B then A,B then A,C, the third row
// settles it and the walk ends.
bool TLIstItemCollection::MixedKinds()
{
    auto items = GetItems();
    // Looked at again only when the list changed (a list that counts no
    // changes: each time); the rows' answers are those the readers keep.
    const std::uint64_t* counter = ListChangeCounter(items.get());
    // The counter's address alone is not enough, since a new list could lie where an old one was;
    // the weak reference proves that the same list is still alive.
    if (counter && counter == kindsCounter_ && *counter == kindsChanges_ && kindsRows_.lock() == items)
        return mixed_;
    kindsRows_ = items;
    kindsCounter_ = counter;
    // Noted before the walk, so a change made while the rows are read causes a new look at the
    // next call.
    kindsChanges_ = counter ? *counter : 0;
    mixed_ = false;
    if (!items)
        return mixed_;
    rowItems_.Enter(items);
    QStringList first;
    bool seen = false;
    for (int i = 0, count = AvailableCount(items.get()); i < count && !mixed_; ++i) {
        Ref<IPriorityListItem> own;
        if (!counter)
            own = query<IPriorityListItem>(items->Get(i));
        // The kept answers can be trusted only where a counter reveals changes; otherwise `own`
        // holds a fresh answer for the length of this pass.
        IPriorityListItem* item = counter ? rowItems_.Of(i, items->Get(i)) : own.get();
        if (!item)
            continue;
        const QStringList captions = ColumnCaptionsOf(*item);
        // `seen` is needed beside `first`, because a first row without columns has an empty
        // caption list too.
        mixed_ = seen && captions != first;
        if (!seen)
            first = captions;
        seen = true;
    }
    rowItems_.Leave();
    return mixed_;
}

int TLIstItemCollection::GetColumnCount()
{
    if (MixedKinds())
        return 2;
    auto first = FirstItem();
    // Without a row that has columns the table has none, and GetColumnCaption then answers its
    // placeholder for whatever column is asked.
    return first ? first->GetColumnCount() : 0;
}

QString TLIstItemCollection::GetColumnCaption(int column)
{
    if (MixedKinds())
        return column == 0 ? QStringLiteral("名称") : column == 1 ? QStringLiteral("类型") : QString();
    auto first = FirstItem();
    return first ? first->GetColumnCaption(column) : QStringLiteral("未知");
}

int TLIstItemCollection::IsColumnHidden(int column)
{
    if (MixedKinds())
        return 0;
    auto first = FirstItem();
    // Hands on the row's column kind unchanged, so a caller may get other numbers than 0 and 1.
    return first ? first->GetColumnKind(column) : 0;
}

QVariant TLIstItemCollection::GetCellDisplay(int column, int row)
{
    auto item = RowAt(row);
    // A missing row gives an invalid QVariant, while a row that has nothing for the column gives
    // an empty string.
    if (!item)
        return QVariant();
    if (MixedKinds())
        return MixedKindValue(item, column);
    if (auto rich = query<IRichListItem>(item))
        return rich->GetDisplayValue(column);
    // A folder without list columns still shows its name, in the first column only.
    if (column == 0 && query<IFolder>(item))
        if (auto element = query<IElement>(item))
            return element->GetCaption();
    return QString();
}

QVariant TLIstItemCollection::GetCellValue(int column, int row)
{
    auto item = RowAt(row);
    if (!item)
        return QVariant();
    if (MixedKinds())
        return MixedKindValue(item, column);
    // Differs from GetCellDisplay in the interface asked: this is the row's raw value, that one
    // the value made for display.
    if (auto list = query<IPriorityListItem>(item))
        return list->GetValue(column);
    if (column == 0 && query<IFolder>(item))
        if (auto element = query<IElement>(item))
            return element->GetCaption();
    return QString();
}

quint32 TLIstItemCollection::GetCellFlags(int column, int row)
{
    if (MixedKinds())
        return CellBit::Text;
    // A row out of range is null here and ends up with the plain text flag, like a row without
    // list columns.
    if (auto list = query<IPriorityListItem>(RowAt(row)))
        return list->GetColumnFlags(column);
    return CellBit::Text;
}

std::unique_ptr<ICellReader> TLIstItemCollection::NewSourceReader()
{
    // Mixed rows need the name and type answers of this class, so their reader calls back into it.
    // Rows of one kind are read directly, sharing rowItems_ with MixedKinds. The choice is made
    // once, when the reader is created.
    if (MixedKinds())
        return std::make_unique<TSourceCallReader>(*this);
    return std::make_unique<TListItemReader>(GetItems(), TListItemReader::Fallback::CaptionOfFolder, rowItems_);
}

void TLIstItemCollection::GetViewData(QVariant& data)
{
    data = InterfaceToVariant(query<IDesignAbleCellset>(static_cast<IInterface*>(static_cast<ICollection*>(this))));
}

// ---- Subclasses ---------------------------------------------------------------

QString TFilterCollection::GetCaption()
{
    return caption_.isEmpty() ? QStringLiteral("搜索过滤结果") : caption_;
}

Ref<TFilterCollection> TFilterCollection::CreateFromList(IInterfaceList* list, const QString& caption)
{
    auto collection = std::make_shared<TFilterCollection>(caption);
    collection->AddFrom(list);
    return collection;
}

Ref<TFilterCollection> TFilterCollection::CreateWithColumns(IInterfaceList* list, const TCellColumns& columns)
{
    // No caption is passed on, so the list uses the default one.
    auto collection = CreateFromList(list);
    collection->ApplyColumns(columns);
    return collection;
}

Ref<TFilterCollection> TFilterCollection::CreateFromView(IInterfaceList* list, IInterface* source)
{
    // The rows go in before the layout: ApplyColumnsOf checks the source's columns against them,
    // and on an empty list it would accept any layout.
    auto collection = CreateFromList(list);
    if (source)
        collection->ApplyColumnsOf(source);
    return collection;
}

Ref<TFilterViewByGridViewCollection> TFilterViewByGridViewCollection::CreateFromView(IInterfaceList* list,
                                                                                     IInterface* source)
{
    auto collection = std::make_shared<TFilterViewByGridViewCollection>();
    collection->AddFrom(list);
    if (source)
        collection->ApplyColumnsOf(source);
    return collection;
}

Ref<TRecentElementList> TRecentElementList::Create()
{
    auto list = std::make_shared<TRecentElementList>();
    list->NewIID();
    return list;
}

void TRecentElementList::GetViewData(QVariant& data)
{
    // The HTML view gets finished text instead of the cell set object that the base class hands
    // out.
    if (GetViewKind() == ViewKindHtml) {
        QString html;
        CollectionOp().GetHtml(nullptr, html);
        data = html;
        return;
    }
    TLIstItemCollection::GetViewData(data);
}

// Takes over the rows only; no column layout is applied.
Ref<TFilterVoucherElementList> TFilterVoucherElementList::CreateFromList(IInterfaceList* list)
{
    auto collection = std::make_shared<TFilterVoucherElementList>();
    collection->AddFrom(list);
    return collection;
}

/*
 * Answers deletion, HTML, sum, filter and table calls for a collection by walking the children its
 * owner has at the time of the call. The walks get their list from CollectionItems, which may give
 * null, and query the children for the interface the job needs; a child without it is passed over
 * or, in a table, shown with a substitute text. FilterByText, FilterBy and FindByIID synchronise
 * the owner first, while deletion, HTML and sums take the list as it stands. Value and flag reads
 * of list-item tables share the row remembered in lastRow_.
 */
#include "core/CollectionOp.h"

#include "core/CellReader.h"
#include "core/CoreLog.h"
#include "core/InterfaceList.h"
#include "core/ListItemInterfaces.h"
#include "core/Program.h"
#include "core/TickCount.h"

#include <QSet>

// Null when the owner answers no ICollection, so callers check before they walk. The returned
// reference keeps the list alive after the queried collection reference is let go.
Ref<IInterfaceList> CollectionItems(IInterface* owner)
{
    auto collection = query<ICollection>(owner);
    return collection ? collection->GetItems() : nullptr;
}

// ---- TCollectoinOp -------------------------------------------------------

Ref<IInterfaceList> TCollectoinOp::Items()
{
    return CollectionItems(Controller());
}

// One child that answers IDelAble is enough; its own CanDelete is not asked here but in Delete,
// just before its turn. The message is set in advance, so both ways of finding nothing return with
// it filled in.
bool TCollectoinOp::CanDelete(QString& message)
{
    message = QStringLiteral("无可删除的数据");
    auto items = Items();
    if (!items)
        return false;
    for (int i = 0, n = items->Count(); i < n; ++i)
        if (query<IDelAble>(items->Get(i))) {
            message.clear();
            return true;
        }
    return false;
}

// S_OK when the walk reached its end or there is no list, 1 when the user declines, S_FALSE when a
// child refuses, else the child's own result. Children deleted before an interruption stay
// deleted. With quiet set no box is shown, and a refusal is told by the result alone.
int TCollectoinOp::Delete(bool quiet)
{
    return Guarded(lcCore(), E_FAIL, [&]() -> int {
        auto items = Items();
        if (!items)
            return S_OK;
        if (!quiet) {
            const QString text = QStringLiteral("确认要删除这 %1 项\r\n警告:该操作不可恢复!").arg(items->Count());
            if (ProgramMessageBox(text, QStringLiteral("确认删除多项"), MsgBox::YesNo | MsgBox::IconWarning) != MsgBox::IdYes)
                return 1;
        }
        // Backwards, because a deletion moves the later rows down and a forward walk would skip
        // some. If deleting row 4 of 5 leaves only 2 rows, indexes 3 and 2 are skipped and the
        // walk goes on at 1.
        for (int i = items->Count() - 1; i >= 0; --i) {
            if (i >= items->Count())
                continue;  // a deletion took more than one child out
            auto del = query<IDelAble>(items->Get(i));
            if (!del)
                continue;
            QString message;
            if (!del->CanDelete(message)) {
                if (!quiet)
                    ProgramMessageBox(QStringLiteral("删除中断:%1").arg(message), QStringLiteral("删除提示"), MsgBox::IconStop);
                return S_FALSE;  // interrupted: not done
            }
            // Asked quietly, since the one question above already covered all the items.
            const int r = del->Delete(true);
            if (r != S_OK)
                return r;  // a failed or declined deletion ends the walk
        }
        return S_OK;
    });
}

// Joins the HTML of the children that are documents, each preceded by a link when it also has an
// href. A stopped run still returns S_OK; only the notice put before the partial text tells that
// it is incomplete.
HResult TCollectoinOp::GetHtml(const Ref<IProgressTaskCallback>& progress, QString& text)
{
    return Guarded(lcCore(), E_FAIL, [&] {
        text.clear();
        auto items = Items();
        const int n = items ? items->Count() : 0;
        std::int64_t tick = GetTickCount64();
        if (progress)
            progress->BeginTask(QStringLiteral("文本"));
        for (int i = 0; i < n; ++i) {
            auto child = items->Get(i);
            if (auto doc = query<IDoc>(child)) {
                if (auto href = query<IHrefElement>(child)) {
                    auto element = query<IElement>(child);
                    const QString caption = element ? element->GetCaption() : QString();
                    const QString hint = element ? element->GetHint() : QString();
                    // The three texts go into one arg call, which replaces all places in a single
                    // pass, so a "%1" inside a hint or caption is not taken for a placeholder.
                    text += QStringLiteral("<A title=\"%1\" href=\"zuride:%2\">%3</A>")
                                .arg(hint.toHtmlEscaped(), href->GetHref().toHtmlEscaped(), caption.toHtmlEscaped());
                }
                text += doc->GetDocHtml();
            }
            // Progress is reported, and a stop noticed, only when more than 100 ms have passed
            // since the last report, so quick lists are not slowed by it.
            if (progress && GetTickCount64() - tick > 100) {
                progress->SetProgress(unsigned(i + 1), unsigned(n), QStringLiteral("读取"));
                tick = GetTickCount64();
                if (progress->IsStopped()) {
                    // The 64-bit product keeps (i + 1) * 100 from overflowing an int, which it
                    // would from about 21 million rows. Stopped after 50 of 200 rows, the notice
                    // says 25%.
                    text = QStringLiteral("中断读取,%1%的数据%2").arg(qint64(i + 1) * 100 / n).arg(text);
                    break;
                }
            }
        }
        if (progress)
            progress->EndTask();
        return S_OK;
    });
}

// Children that answer no ISumAble add nothing, and without a list the sum is a default Currency.
Currency TCollectoinOp::GetSum()
{
    // A list that knows its total without its rows gives it, and the rows
    // past its first screen stay unread.
    if (auto known = query<IListTotals>(Controller())) {
        TListTotals totals;
        if (known->GetTotals(totals) && totals.HasSum)
            return totals.Sum;
    }
    CurrencySum sum;
    auto items = Items();
    if (!items)
        return Currency();
    for (int i = 0, n = items->Count(); i < n; ++i)
        if (auto s = query<ISumAble>(items->Get(i)))
            sum.Add(s->GetSum());
    return sum.Total();
}

// Two blanks in a row give an empty word between them: "a  b" becomes "a", "" and "b".
QStringList TCollectoinOp::SplitWords(const QString& text)
{
    return text.trimmed().split(QLatin1Char(' '));
}

// Keeps the children, in list order, that match every word; one that answers no IFilterObject is
// left out. The result list is made before the walk, so a collection without items gives an empty
// list, not null.
HResult TCollectoinOp::FilterByText(const QString& text, const Ref<IInterface>& parameter, Ref<IInterfaceList>& list)
{
    return Guarded(lcCore(), E_FAIL, [&] {
        SynchronizeIfNeeded(Controller(), parameter);
        list = std::make_shared<TInterfaceList>();
        const QStringList words = SplitWords(text);
        auto items = Items();
        for (int i = 0, n = items ? items->Count() : 0; i < n; ++i) {
            auto child = items->Get(i);
            auto filter = query<IFilterObject>(child);
            if (!filter)
                continue;
            // The first word that fails settles the child, so the remaining words are not tried.
            bool all = true;
            for (const QString& word : words)
                if (!filter->MatchText(word)) {
                    all = false;
                    break;
                }
            if (all)
                list->Add(child);
        }
        return S_OK;
    });
}

HResult TCollectoinOp::FilterBy(const Ref<IInterface>& filterObject, const Ref<IInterface>& parameter,
                                Ref<IInterfaceList>& list)
{
    return Guarded(lcCore(), E_FAIL, [&] {
        SynchronizeIfNeeded(Controller(), parameter);
        list = std::make_shared<TInterfaceList>();
        auto items = Items();
        for (int i = 0, n = items ? items->Count() : 0; i < n; ++i) {
            auto child = items->Get(i);
            auto filter = query<IFilterObject>(child);
            if (filter && filter->Match(filterObject))
                list->Add(child);
        }
        return S_OK;
    });
}

HResult TCollectoinOp::FindByIID(const QUuid& iid, const Ref<IInterface>& parameter, Ref<IInterface>& element)
{
    // Cleared outside the guarded part, so that a failing synchronisation cannot leave the
    // caller's old element in place.
    element.reset();
    return Guarded(lcCore(), E_FAIL, [&] {
        SynchronizeIfNeeded(Controller(), parameter);
        return FindByIIDNoSync(iid, element);
    });
}

// The first child with the IID wins. S_FALSE with a null element means not found, so callers must
// compare with S_OK and not merely test for failure.
HResult TCollectoinOp::FindByIIDNoSync(const QUuid& iid, Ref<IInterface>& element)
{
    element.reset();
    return Guarded(lcCore(), E_FAIL, [&]() -> HResult {
        auto items = Items();
        for (int i = 0, n = items ? items->Count() : 0; i < n; ++i) {
            auto child = items->Get(i);
            auto unique = query<IUniqueObject>(child);
            if (unique && unique->GetIID() == iid) {
                element = child;
                return S_OK;
            }
        }
        return S_FALSE;
    });
}

// ---- TCollectionCellsetOP ----------------------------------------------------

QString TCollectionCellsetOP::GetCaption()
{
    auto element = query<IElement>(Controller());
    return element ? element->GetCaption() : QString();
}

Ref<IInterfaceList> TCollectionCellsetOP::GetRows()
{
    return CollectionItems(Controller());
}

Ref<ISynchronizationAble> TCollectionCellsetOP::GetSynchronizationAble()
{
    return query<ISynchronizationAble>(Controller());
}

// ---- TLIstItemCollectionOP ---------------------------------------------------

Ref<IPriorityListItem> TLIstItemCollectionOP::FirstItem()
{
    auto items = CollectionItems(Controller());
    // HasItemAt reads a partial list no further than the index asked for, so the columns usually
    // cost one row. Rows that are no list items are stepped over.
    for (int i = 0; HasItemAt(items.get(), i); ++i)
        if (auto item = query<IPriorityListItem>(items->Get(i)))
            return item;
    // No row: the columns come from the list's model row, when it makes one.
    if (!modelItem_)
        if (auto model = query<IListModelItem>(Controller()))
            modelItem_ = model->GetModelItem();
    return modelItem_;
}

Ref<IInterface> TLIstItemCollectionOP::RowAt(int row)
{
    auto items = CollectionItems(Controller());
    if (!HasItemAt(items.get(), row))
        return nullptr;
    return items->Get(row);
}

int TLIstItemCollectionOP::GetColumnCount()
{
    auto first = FirstItem();
    return first ? first->GetColumnCount() : 0;
}

QString TLIstItemCollectionOP::GetColumnCaption(int column)
{
    auto first = FirstItem();
    return first ? first->GetColumnCaption(column) : QStringLiteral("未知");
}

// Passes on the column's kind as the row gives it, so the answer can be more than yes or no.
int TLIstItemCollectionOP::IsColumnHidden(int column)
{
    auto first = FirstItem();
    return first ? first->GetColumnKind(column) : 0;
}

// A missing row gives an invalid value, while an existing row of an unsupported kind gives the
// substitute text. IRichListItem is asked before IFolder, so a row answering both shows its rich
// value.
QVariant TLIstItemCollectionOP::GetCellDisplay(int column, int row)
{
    auto item = RowAt(row);
    if (!item)
        return QVariant();
    if (auto rich = query<IRichListItem>(item))
        return rich->GetDisplayValue(column);
    if (auto folder = query<IFolder>(item))
        return folder->GetColumnValue(column);
    return QStringLiteral("未知");
}

// Looks the row up, or returns the pointer kept from the last call. Reading the flags and then the
// value of row 5 fetches the row once, provided the list and its counter are unchanged. On such a
// hit `item` stays unset, so callers may look at it only after a null result.
IPriorityListItem* TLIstItemCollectionOP::ListItemAt(int row, Ref<IInterfaceList>& rows, Ref<IInterface>& item)
{
    rows = CollectionItems(Controller());
    if (!rows)
        return nullptr;
    TLastRow& last = lastRow_;
    // Comparing owners in both directions tests whether the two share a control block. The weak
    // reference keeps that block from being reused without keeping the list itself alive.
    if (rows.get() != last.list || last.rows.owner_before(rows) || rows.owner_before(last.rows)) {
        // Another list than the one read last (a list made anew at the same
        // place is another list too).
        last = TLastRow();
        last.rows = rows;
        last.list = rows.get();
        last.counter = ListChangeCounter(rows.get());
    }
    // The counter may be null for a list that has none, but last.item is set only when there is
    // one, so testing the item first makes the dereference valid.
    if (last.item && row == last.row && *last.counter == last.changes)
        return last.item;
    // Forgotten before the lookup, so that the early returns below leave no pointer to an older
    // row behind.
    last.item = nullptr;
    last.row = -1;
    if (!HasItemAt(rows.get(), row))
        return nullptr;
    item = rows->Get(row);
    auto list = query<IPriorityListItem>(item);
    if (!list)
        return nullptr;
    // Only an answer that lives as long as its item is kept: the list holds
    // the item while its counter stands.
    if (last.counter && !list.owner_before(item) && !item.owner_before(list)) {
        last.item = list.get();
        last.row = row;
        last.changes = *last.counter;  // after the row was read (a partly read list reads on)
    } else {
        item = list;  // the answer lives while the caller holds it
    }
    return list.get();
}

QVariant TLIstItemCollectionOP::GetCellValue(int column, int row)
{
    Ref<IInterfaceList> rows;
    Ref<IInterface> item;
    if (IPriorityListItem* list = ListItemAt(row, rows, item))
        return list->GetValue(column);
    if (!item)
        return QVariant();
    if (auto folder = query<IFolder>(item))
        return folder->GetColumnValue(column);
    return QStringLiteral("未知");
}

quint32 TLIstItemCollectionOP::GetCellFlags(int column, int row)
{
    // These two references must outlive the use of the raw pointer: one holds the list, the other
    // an answer that is not kept.
    Ref<IInterfaceList> rows;
    Ref<IInterface> item;
    if (IPriorityListItem* list = ListItemAt(row, rows, item))
        return list->GetColumnFlags(column);
    // A row that is no list item counts as text; 0 means there is no such row.
    return item ? CellBit::Text : 0;
}

quint32 TLIstItemCollectionOP::GetCellFlagsAndValue(int column, int row, QVariant& value)
{
    // As GetCellFlags and GetCellValue answer, the row found once.
    Ref<IInterfaceList> rows;
    Ref<IInterface> item;
    if (IPriorityListItem* list = ListItemAt(row, rows, item)) {
        const quint32 flags = list->GetColumnFlags(column);
        value = list->GetValue(column);
        return flags;
    }
    if (!item) {
        value = QVariant();
        return 0;
    }
    auto folder = query<IFolder>(item);
    // The text is wrapped in a QVariant because both branches of the conditional need one type.
    value = folder ? folder->GetColumnValue(column) : QVariant(QStringLiteral("未知"));
    return CellBit::Text;
}

std::unique_ptr<ICellReader> TLIstItemCollectionOP::NewSourceReader()
{
    return std::make_unique<TListItemReader>(CollectionItems(Controller()), TListItemReader::Fallback::FolderColumns, rowItems_);
}

// ---- TChildFolderCollectionOP ----------------------------------------------

Ref<IFolder> TChildFolderCollectionOP::FirstFolder()
{
    auto items = CollectionItems(Controller());
    for (int i = 0; HasItemAt(items.get(), i); ++i)
        if (auto folder = query<IFolder>(items->Get(i)))
            return folder;
    return nullptr;
}

int TChildFolderCollectionOP::GetColumnCount()
{
    auto first = FirstFolder();
    return first ? first->GetColumnCount() : 0;
}

QString TChildFolderCollectionOP::GetColumnCaption(int column)
{
    auto first = FirstFolder();
    return first ? first->GetColumnText(column) : QStringLiteral("未知");
}

int TChildFolderCollectionOP::IsColumnHidden(int column)
{
    auto first = FirstFolder();
    return first ? first->GetColumnInt(column) : 0;
}

QVariant TChildFolderCollectionOP::GetCellValue(int column, int row)
{
    auto items = CollectionItems(Controller());
    if (!items || row < 0 || row >= items->Count())
        return QVariant();
    if (auto folder = query<IFolder>(items->Get(row)))
        return folder->GetColumnValue(column);
    return QStringLiteral("未知");
}

namespace {

// Adds a folder's matching rows first, then those of its subfolders, depth first. `seen` ends
// loops: if A holds B and B holds A, the second visit to A returns at once. It guards folders, not
// rows, so nothing here drops a row that two folders both list.
void FilterFolderTreeInto(const Ref<IInterface>& folder, const QString& text, const Ref<IInterface>& progress,
                          QSet<IInterface*>& seen, TInterfaceList& found)
{
    IInterface* root = RefOf(folder.get()).get();
    auto asFolder = query<IFolder>(folder);
    if (!root || !asFolder || seen.contains(root))
        return;
    seen.insert(root);
    if (auto filter = query<IFilterAble>(asFolder->GetChildDocuments())) {
        Ref<IInterfaceList> part;
        // A folder whose filter gives anything but S_OK adds no rows, yet its subfolders are still
        // searched.
        if (filter->FilterByText(text, progress, part) == S_OK && part)
            for (int i = 0; i < part->Count(); ++i)
                found.Add(part->Get(i));
    }
    auto children = asFolder->GetChildFolders();
    auto items = children ? children->GetItems() : nullptr;
    for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
        FilterFolderTreeInto(items->Get(i), text, progress, seen, found);
}

}  // namespace

Ref<IInterfaceList> FilterFolderTree(const Ref<IInterface>& folder, const QString& text, const Ref<IInterface>& progress)
{
    // Made outside the guarded run, so the caller gets a list whatever happens inside it.
    auto found = std::make_shared<TInterfaceList>();
    GuardedRun(lcCore(), [&] {
        QSet<IInterface*> seen;
        FilterFolderTreeInto(folder, text, progress, seen, *found);
    });
    return found;
}

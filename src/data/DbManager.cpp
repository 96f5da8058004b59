/*
 * Presents a folder's children as one table and runs searches across them. QueryInterface offers
 * the row collection, the table's columns, the folder's own interfaces and last whatever tables_
 * can serve; the cell set and the view data come from that same tables_. The two filters share
 * Gather, which merges the children's lists, while the two IID lookups stop at the first child
 * that answers with an element.
 */
#include "data/DbManager.h"

#include "core/CollectionOp.h"
#include "core/InterfaceList.h"
#include "core/TickCount.h"
#include "data/DataLog.h"

TDbManager::TDbManager() = default;

TDbManager::~TDbManager()
{
    tables_.Reset();
}

Ref<IInterface> TDbManager::QueryInterface(const InterfaceId& id)
{
    if (id.Is<IDesignAbleCellset>())
        return Aggregate(static_cast<IDesignAbleCellset*>(&rowItems_));
    // Answered before the base folder is asked, so the columns are those of the children's table;
    // without a table the answer is null.
    if (id.Is<IColumnsAble>()) {
        auto cells = GetCellSet();
        return cells ? cells->GetColumns() : nullptr;
    }
    if (auto own = TDBSimpleFolder::QueryInterface(id))
        return own;
    // The children's table and its export.
    return tables_.Serve(id, SelfRef());
}

Ref<ICellSet> TDbManager::GetCellSet()
{
    return tables_.CellSet(SelfRef());
}

void TDbManager::GetViewData(QVariant& data)
{
    data = InterfaceToVariant(GetCellSet());
}

Ref<IInterface> TDbManager::FindByLink(const QString& link)
{
    return Guarded<Ref<IInterface>>(lcData(), nullptr, [&]() -> Ref<IInterface> {
        if (auto child = TDBSimpleFolder::FindByLink(link))
            return child;
        LastAccessTick = GetTickCount64();
        return AskChildren(link);
    });
}

HResult TDbManager::Gather(Ref<IInterfaceList>& list,
                           const std::function<HResult(IFilterAble&, Ref<IInterfaceList>&)>& search, const QString* text,
                           const Ref<IInterface>& parameter)
{
    return Guarded(lcData(), E_FAIL, [&] {
        list.reset();
        EnsureLoaded();
        auto items = GetItems();
        for (int i = 0, n = items ? items->Count() : 0; i < n; ++i) {
            Ref<IInterfaceList> found;
            if (auto able = query<IFilterAble>(items->Get(i))) {
                // Only S_OK counts: a child that answers anything else, a failure included, is
                // passed over and the search goes on with the next one.
                if (search(*able, found) != S_OK)
                    continue;
            } else if (text) {
                // A register's tree under the node: its rows wherever filed.
                found = FilterFolderTree(items->Get(i), *text, parameter);
            }
            if (!found)
                continue;
            // The first list found becomes the result itself and later rows are appended to it:
            // children giving 2 rows, null and 3 rows yield that first list with 5. Rows found
            // twice stay twice.
            if (!list) {
                list = found;
                continue;
            }
            for (int k = 0; k < found->Count(); ++k)
                list->Add(found->Get(k));
        }
        // No hits give an empty list with S_OK, never a null one.
        if (!list)
            list = std::make_shared<TInterfaceList>();
        return S_OK;
    });
}

HResult TDbManager::FilterByText(const QString& text, const Ref<IInterface>& parameter, Ref<IInterfaceList>& list)
{
    return Gather(
        list, [&](IFilterAble& able, Ref<IInterfaceList>& found) { return able.FilterByText(text, parameter, found); }, &text,
        parameter);
}

HResult TDbManager::FilterBy(const Ref<IInterface>& filter, const Ref<IInterface>& parameter, Ref<IInterfaceList>& list)
{
    // No text is passed, so a child without IFilterAble adds nothing to this search.
    return Gather(list, [&](IFilterAble& able, Ref<IInterfaceList>& found) {
        return able.FilterBy(filter, parameter, found);
    });
}

HResult TDbManager::FindByIID(const QUuid& iid, const Ref<IInterface>& parameter, Ref<IInterface>& element)
{
    element.reset();
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        EnsureLoaded();
        auto items = GetItems();
        for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
            if (auto able = query<IFilterAble>(items->Get(i)))
                if (able->FindByIID(iid, parameter, element) == S_OK && element)
                    return S_OK;
        return S_FALSE;
    });
}

HResult TDbManager::FindByIIDNoSync(const QUuid& iid, Ref<IInterface>& element)
{
    element.reset();
    return Guarded(lcData(), E_FAIL, [&]() -> HResult {
        // Unlike FindByIID, this loads nothing first: only children already present are asked, and
        // S_FALSE can also mean that the folder was not loaded yet.
        auto items = GetItems();
        for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
            if (auto able = query<IFilterAble>(items->Get(i)))
                if (able->FindByIIDNoSync(iid, element) == S_OK && element)
                    return S_OK;
        return S_FALSE;
    });
}

/*
 * Builds a range from a list of rows plus a source's column layout, and decides per request which
 * abilities that range has. QueryInterface is the centre: a single row's own copying or deleting
 * comes first, and only then does the range answer for the group. AddMenuItems queries the range
 * through the same path, so its answers also decide whether the copy and delete entries are
 * enabled.
 */
#include "grid/SelectedRange.h"

#include "core/CollectionOp.h"
#include "grid/CellsetOp.h"
#include "grid/GridLog.h"

Ref<TSelectedRange> CreateSelectedRange(IInterfaceList* rows, const Ref<ICellSet>& source)
{
    auto range = std::make_shared<TSelectedRange>();
    range->AddFrom(rows);
    if (source)
        if (auto columns = source->GetColumns()) {
            columns->EnsureLoaded();
            range->ApplyColumns(columns->GetColumnList());
        }
    return range;
}

Ref<TSelectedRange> CreateSelectedRangeFromView(IInterfaceList* rows, IInterface* source)
{
    auto range = std::make_shared<TSelectedRange>();
    range->AddFrom(rows);
    if (source)
        range->ApplyColumnsOf(source);
    else
        range->GetColumnModel();
    return range;
}

Ref<IInterface> TSelectedRange::SingleItem()
{
    auto items = GetItems();
    // An empty range gives null just as several rows do, which sends the callers on to their group
    // handling.
    return items && items->Count() == 1 ? items->Get(0) : nullptr;
}

Ref<IInterface> TSelectedRange::QueryInterface(const InterfaceId& id)
{
    if (id.Is<ICopyToClipboardAAble>()) {
        if (auto own = query<ICopyToClipboardAAble>(SingleItem()))
            return own;
        IInterface* exporter = ExportOp();
        return exporter ? Aggregate(exporter) : nullptr;
    }
    if (id.Is<IDelAble>()) {
        if (auto own = query<IDelAble>(SingleItem()))
            return own;
        auto items = GetItems();
        // One deletable row is enough: of three rows where only the last can be deleted, i reaches
        // 2 and the base class answers. If none can, the null result disables the delete entry.
        for (int i = 0, n = items ? items->Count() : 0; i < n; ++i)
            if (query<IDelAble>(items->Get(i)))
                return TFilterCollection::QueryInterface(id);
        return nullptr;
    }
    // Editing and opening as a folder make sense for one row only, so several rows or none give
    // null instead of the base class's answer.
    if (id.Is<IEditable>() || id.Is<IFolder>()) {
        auto single = SingleItem();
        return single ? single->QueryInterface(id) : nullptr;
    }
    return TFilterCollection::QueryInterface(id);
}

HResult TSelectedRange::AddMenuItems(QMenu& menu, const InterfaceId& view, int a, int b)
{
    if (view.Is<IPrintAble>())
        return TFilterCollection::AddMenuItems(menu, view, a, b);
    return Guarded(lcGrid(), E_FAIL, [&] {
        auto self = SelfRef();
        QAction* copy = menu.addAction(QStringLiteral("复制 "));
        auto copier = query<ICopyToClipboardAAble>(self);
        copy->setEnabled(copier != nullptr);
        QObject::connect(copy, &QAction::triggered, &menu, [copier] {
            if (copier)
                copier->CopyToClipboard();
        });
        menu.addSeparator();
        QAction* remove = menu.addAction(QStringLiteral("删除"));
        auto deleter = query<IDelAble>(self);
        remove->setEnabled(deleter != nullptr);
        QObject::connect(remove, &QAction::triggered, &menu, [deleter] {
            if (deleter)
                deleter->Delete(false);
        });
        menu.addSeparator();
        auto* exporter = dynamic_cast<TCellsetOP*>(ExportOp());
        QAction* excel = menu.addAction(QStringLiteral("用 Microsoft Excel 分析(&E)"));
        // The exporter is a raw pointer obtained from this range; capturing self keeps the range
        // alive for as long as the menu's connection exists, though the lambda never calls it.
        QObject::connect(excel, &QAction::triggered, &menu, [self, exporter] {
            if (exporter)
                exporter->AnalyseInExcel();
        });
        QAction* save = menu.addAction(QStringLiteral("保存为Excel Xml电子表格(&S)"));
        QObject::connect(save, &QAction::triggered, &menu, [self, exporter] {
            if (exporter)
                exporter->SaveAsExcelXml();
        });
        return S_OK;
    });
}

HResult TSelectedRange::EndLife()
{
    ReleaseItems();
    return S_OK;
}

/*
 * Makes an element's two operations when first asked for and hands them out as references counted
 * on the element.
 */
#include "core/CellSetOpHolder.h"

#include "core/CellSetFactory.h"

IInterface* TCellSetOpHolder::Design()
{
    if (!design_) {
        design_ = NewCellSetOp(TCellSetOpKind::DesignAbleCellset, controller_);
        // design_ is already set here, so a call back into Design while the columns load finds
        // this operation instead of making a second one.
        if (auto* op = dynamic_cast<IDesignAbleCellsetOp*>(design_.get()))
            if (auto columns = op->GetColumnsAble())
                columns->EnsureLoaded();
    }
    return design_.get();
}

IInterface* TCellSetOpHolder::Export()
{
    // The table must exist first. A null result is not remembered, so the next call tries again.
    if (!export_ && Design())
        export_ = NewCellSetOp(TCellSetOpKind::Cellset, controller_);
    return export_.get();
}

Ref<ICellSet> TCellSetOpHolder::CellSet(const Ref<IInterface>& owner)
{
    IInterface* op = Design();
    auto* table = dynamic_cast<ICellSet*>(op);
    return owner && table ? Ref<ICellSet>(owner, table) : nullptr;
}

Ref<IInterface> TCellSetOpHolder::Serve(const InterfaceId& id, const Ref<IInterface>& owner)
{
    if (!owner)
        return nullptr;
    if (IInterface* design = Design(); design && id.implementedBy(design))
        return Ref<IInterface>(owner, design);
    if (IInterface* exporter = Export(); exporter && id.implementedBy(exporter))
        return Ref<IInterface>(owner, exporter);
    return nullptr;
}

void TCellSetOpHolder::Reset()
{
    export_.reset();
    design_.reset();
}

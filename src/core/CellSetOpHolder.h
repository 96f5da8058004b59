// The grid layer's table operations of one element, made on first use and
// freed with it: the table (ICellSet, ICellsetFunc) over the element's own
// IDesignAbleCellset, whose stored column options are read once when it is
// made, and the export, clipboard and menu operation over that table.
#pragma once

#include <memory>

#include "core/CellSetInterfaces.h"

class TCellSetOpHolder {
public:
    // `controller` is the element; it answers IDesignAbleCellset.
    explicit TCellSetOpHolder(IInterface* controller) : controller_(controller) {}
    ~TCellSetOpHolder() { Reset(); }
    TCellSetOpHolder(const TCellSetOpHolder&) = delete;
    TCellSetOpHolder& operator=(const TCellSetOpHolder&) = delete;

    // The operations; null while no grid layer is registered.
    IInterface* Design();
    IInterface* Export();
    // The table, counted on `owner` (the element's own reference).
    Ref<ICellSet> CellSet(const Ref<IInterface>& owner);
    // The operation that serves `id` (the table first, then the export),
    // counted on `owner`; null when neither does.
    Ref<IInterface> Serve(const InterfaceId& id, const Ref<IInterface>& owner);
    // Frees the export operation, then the table.
    void Reset();

private:
    IInterface* controller_;
    std::unique_ptr<IInterface> design_;
    std::unique_ptr<IInterface> export_;
};

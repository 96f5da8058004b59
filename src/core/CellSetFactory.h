// The cell-set operation objects are made by the grid layer; elements of the
// lower layers obtain them here. The grid layer registers its maker at
// start-up (RegisterCellSetOperations in grid/CellSetRegistration.h); until
// then NewCellSetOp answers null and the element offers no table.
#pragma once

#include <memory>

#include "core/Interface.h"

enum class TCellSetOpKind {
    DesignAbleCellset,  // ICellSet (+ICellsetFunc, IDesignAbleCellsetOp) over the controller's IDesignAbleCellset
    Cellset,            // export, clipboard, drag and menu over the controller's ICellSet
    Folder,             // ICellSet, IFilterAble, ISynchronizationAble over the controller's IFolder
    Rowset,             // IDesignAbleCellset over the controller's IRowSet
};

using TCellSetOpMaker = std::unique_ptr<IInterface> (*)(TCellSetOpKind kind, IInterface* controller);

void SetCellSetOpMaker(TCellSetOpMaker maker);
bool HasCellSetOpMaker();
// A new operation object aggregated into `controller`, or null when the grid
// layer is not registered.
std::unique_ptr<IInterface> NewCellSetOp(TCellSetOpKind kind, IInterface* controller);

/*
 * Hands the lower layers the makers and dialogs of the grid layer as callbacks, so that they can
 * create these objects without including the grid's headers.
 */
#include "grid/CellSetRegistration.h"

#include <QApplication>

#include "core/CellSetFactory.h"
#include "core/Program.h"
#include "grid/CellsetOp.h"
#include "grid/ClueOp.h"
#include "grid/DesignAbleCellsetOp.h"
#include "grid/FmCommPageSetup.h"
#include "grid/FolderOp.h"
#include "grid/RowsetOp.h"
#include "grid/SelectedRange.h"

namespace {

// The caller owns the new operation; `controller` is passed on as a plain pointer. A kind outside
// the enumeration gives null.
std::unique_ptr<IInterface> MakeOperation(TCellSetOpKind kind, IInterface* controller)
{
    switch (kind) {
    case TCellSetOpKind::DesignAbleCellset:
        return std::make_unique<TDesignAbleCellsetOP>(controller);
    case TCellSetOpKind::Cellset:
        return std::make_unique<TCellsetOP>(controller);
    case TCellSetOpKind::Folder:
        return std::make_unique<TFolderOp>(controller);
    case TCellSetOpKind::Rowset:
        return std::make_unique<TRowsetOP>(controller);
    }
    return nullptr;
}

}  // namespace

void RegisterCellSetOperations()
{
    SetCellSetOpMaker(&MakeOperation);
    TTindarelProgam::SetSelectedRangeMaker([](IInterfaceList* items, IInterface* source) -> Ref<ICollection> {
        return CreateSelectedRangeFromView(items, source);
    });
    RegisterClueDiagramPrinter();
    // The active window is looked up when the dialog opens, not at registration, when there may be
    // none yet.
    TTindarelProgam::SetPageSetupDialog(
        [](TPaperSetup& setup) { return TFmCommPageSetup::Execute(QApplication::activeWindow(), setup); });
}

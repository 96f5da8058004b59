// Makes the grid layer's cell-set operations, selected ranges and page-setup
// dialog available to the lower layers (core/CellSetFactory.h,
// IProgram.NewSelectedRange, IProgram.PageSetup). Called
// once at start-up, before any list is shown.
#pragma once

void RegisterCellSetOperations();

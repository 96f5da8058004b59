// Makes the grid layer's cell-set operations, selected ranges, page-setup
// dialog and the printing of relation diagrams available to the lower layers
// (core/CellSetFactory.h, IProgram.NewSelectedRange, IProgram.PageSetup,
// TRaveltoClueViewElement::SetPrinter). Called
// once at start-up, before any list is shown.
#pragma once

void RegisterCellSetOperations();

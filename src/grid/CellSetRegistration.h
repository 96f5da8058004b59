// Makes the grid layer's cell-set operations and selected ranges available to
// the lower layers (core/CellSetFactory.h, IProgram.NewSelectedRange), and the
// printing of relation diagrams (TRaveltoClueViewElement::SetPrinter). Called
// once at start-up, before any list is shown.
#pragma once

void RegisterCellSetOperations();

// Makes the grid layer's cell-set operations and selected ranges available to
// the lower layers (core/CellSetFactory.h, IProgram.NewSelectedRange). Called
// once at start-up, before any list is shown.
#pragma once

void RegisterCellSetOperations();

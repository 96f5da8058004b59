// Makes the grid layer's cell-set operations available to the lower layers
// (core/CellSetFactory.h). Called once at start-up, before any list is shown.
#pragma once

void RegisterCellSetOperations();

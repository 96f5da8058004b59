/*
 * Defines the logging category tav.grid, used by the grid code.
 */
#include "grid/GridLog.h"

Q_LOGGING_CATEGORY(lcGrid, "tav.grid")

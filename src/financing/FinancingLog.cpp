/*
 * Defines the logging category that the financing forms hand to Guarded.
 */
#include "financing/FinancingLog.h"

Q_LOGGING_CATEGORY(lcFinancing, "tav.financing")

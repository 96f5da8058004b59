/*
 * Defines the logging category named "tav.sales", reached through lcSales().
 */
#include "sales/SalesLog.h"

Q_LOGGING_CATEGORY(lcSales, "tav.sales")

/*
 * Defines the category object to which ReportsGuarded logs the failures it catches.
 */
#include "reports/ReportsLog.h"

Q_LOGGING_CATEGORY(lcReports, "tav.reports")

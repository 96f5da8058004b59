/*
 * Defines the logging category to which guarded pre-received money calls report.
 */
#include "sales/PreReceivedLog.h"

Q_LOGGING_CATEGORY(lcPreReceived, "tav.sales.prereceived")

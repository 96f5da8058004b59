/*
 * Defines the logging category that the money forms' guards write to.
 */
#include "sales/MoneyInLog.h"

Q_LOGGING_CATEGORY(lcMoneyIn, "tav.sales.moneyin")

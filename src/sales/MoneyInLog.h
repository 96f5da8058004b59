// The logging category of the money a customer pays for a host ("tav.sales.moneyin"):
// receipts, advance repayments and issued invoices log what their boundaries swallow
// through it with LogCaughtException.
#pragma once

#include "platform/CaughtException.h"

Q_DECLARE_LOGGING_CATEGORY(lcMoneyIn)

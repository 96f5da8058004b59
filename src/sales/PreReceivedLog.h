// The logging category of the pre-received money and the fund vouchers
// ("tav.sales.prereceived"). Their boundaries log what they swallow through
// it with LogCaughtException.
#pragma once

#include "platform/CaughtException.h"

Q_DECLARE_LOGGING_CATEGORY(lcPreReceived)

// The logging category of the basic-data registers ("tav.basic"). Boundaries
// in the folder log what they swallow through it with LogCaughtException.
#pragma once

#include "platform/CaughtException.h"

Q_DECLARE_LOGGING_CATEGORY(lcBasic)

// The logging category of the financing folder ("tav.financing"). Boundaries
// in the folder log what they swallow through it with the boundary guard (Guarded).
#pragma once

#include "platform/CaughtException.h"

Q_DECLARE_LOGGING_CATEGORY(lcFinancing)

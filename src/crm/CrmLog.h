// The logging category of the CRM folder ("tav.crm"). Boundaries in the
// folder log what they swallow through it with LogCaughtException.
#pragma once

#include "platform/CaughtException.h"

Q_DECLARE_LOGGING_CATEGORY(lcCrm)

/*
 * Defines the logging category lcCore, whose messages carry the name "tav.core".
 */
#include "core/CoreLog.h"

Q_LOGGING_CATEGORY(lcCore, "tav.core")

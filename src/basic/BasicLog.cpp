/*
 * Defines the logging category that the register sources here share.
 */
#include "basic/BasicLog.h"

Q_LOGGING_CATEGORY(lcBasic, "tav.basic")

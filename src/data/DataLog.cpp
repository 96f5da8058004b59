/*
 * Defines lcData, the Qt logging category that the guarded calls report under.
 */
#include "data/DataLog.h"

Q_LOGGING_CATEGORY(lcData, "tav.data")

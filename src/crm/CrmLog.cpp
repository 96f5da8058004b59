/*
 * Defines the logging category behind lcCrm(), which the program may define only once.
 */
#include "crm/CrmLog.h"

Q_LOGGING_CATEGORY(lcCrm, "tav.crm")

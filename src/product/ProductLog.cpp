/*
 * Defines the logging category whose messages filter rules switch by the name tav.product.
 */
#include "product/ProductLog.h"

Q_LOGGING_CATEGORY(lcProduct, "tav.product")

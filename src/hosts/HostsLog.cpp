/*
 * Defines the logging category under which the host documents report errors.
 */
#include "hosts/HostsLog.h"

Q_LOGGING_CATEGORY(lcHosts, "tav.hosts")

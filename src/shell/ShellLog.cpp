/*
 * Defines the logging category that the shell's sources pass to GuardedRun.
 */
#include "shell/ShellLog.h"

Q_LOGGING_CATEGORY(lcShell, "tav.shell")

// Every part of the program registered as the program starts: the shell's
// windows and hooks, then each business folder's kinds, lists, modules and
// reports, lowest folder first.
#pragma once

void RegisterProgramParts();

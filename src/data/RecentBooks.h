// The recent account books offered to pick from (the login dialog's and the
// options dialog's book buttons).
#pragma once

#include "core/Interface.h"

// Opens the program's picker over the recent books and answers the chosen
// one; null when nothing was chosen or no picker is there.
Ref<IInterface> PickRecentAccountBook();

// What the product adds to the main window: the home page in the module
// tree and the task bars of a login. Called once at start-up.
#pragma once

void RegisterProductShellParts();

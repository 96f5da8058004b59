// What the product adds to the main window: the home page in the module
// tree, the task bars of a login and the year dialog of the lists' year
// queries. Called once at start-up.
#pragma once

void RegisterProductShellParts();

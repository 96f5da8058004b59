// What the product adds to the main window: the home page in the module
// tree, the task bars of a login, the year dialog of the lists' year
// queries and the dialog that creates and edits users. Called once at start-up.
#pragma once

void RegisterProductShellParts();

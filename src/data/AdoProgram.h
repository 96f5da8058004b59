// The program layer of books kept in a data base: the program's about box.
// The page-setup dialog and the upgrade wizard are the grid's and the
// shell's, registered with the program object by those layers.
#pragma once

#include "core/Program.h"

class TAdoProgram : public TTindarelProgam {
public:
    // The about box, modal; answers 0.
    HResult ShowAbout() override;
};

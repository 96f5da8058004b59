// The product's registry of its 27 document kinds: caption, view and
// columns of each, by the kind's type GUID (also the GUID of the right that
// guards the kind), and what each kind declares about its documents, all
// read from the kinds' rows (product/TavKindRegistry).
#pragma once

#include "data/RvDatabaseModel.h"

class TTavDatabaseModel : public TRvDatabaseModel {
public:
    TTavDatabaseModel();
};

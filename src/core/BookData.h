// The elements linked to an open account book: an element joins when it is
// given the book and leaves when the book is taken from it. Unloading the
// book takes it from every element still linked, so that book and elements
// can be freed.
#pragma once

#include "core/InterfaceList.h"

class TBookData : public TInterfaceList {
public:
    // Takes the book from every linked element and empties the list.
    void UnlinkAll();
};

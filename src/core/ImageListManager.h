// The program's shared list of element pictures: an element's kind is
// registered once and every list then shows its picture by index.
#pragma once

#include <QIcon>

#include "core/Interface.h"
#include "core/Result.h"

class IImageListManager : public virtual IInterface {
public:
    // Registers the pictures an element (a collection or folder) shows.
    virtual HResult RegisterImages(const Ref<IInterface>& element) = 0;
    // The index of an element's picture; an index the list does not hold
    // (-1, or 255 in the product's list) when it has none.
    virtual int GetImageIndex(const Ref<IInterface>& element) = 0;
    virtual QIcon GetImage(int index) = 0;
};

// An element that takes elements dragged onto it (a folder that files the
// dragged records). The data is the program's drag data, which carries the
// dragged elements themselves.
#pragma once

#include "core/Interface.h"
#include "core/Result.h"

class QMimeData;

// Drop effects.
namespace DropEffect {
constexpr int None = 0;
constexpr int Copy = 1;
constexpr int Move = 2;
}  // namespace DropEffect

class IDropTargetContainer : public virtual IInterface {
public:
    // The effect a drop of the data would have (DropEffect::None when refused).
    virtual int CanDrop(const QMimeData* data) = 0;
    // Takes the data; `effect` tells what was done. 0 when taken.
    virtual HResult Drop(const QMimeData* data, int& effect) = 0;
};

/*
 * Computes the rectangles of a card diagram: a double-size target, its source to the left,
 * destinations to the right and friends stepping up above it. PlaceTarget must run first, as
 * PlaceDestColumn derives DX and DY from X0 and Y0.
 */
#include "grid/ClueLayout.h"

void TClueLayout::PlaceTarget(bool hasSource, int friendCount, int destCount)
{
    X0 = hasSource ? 2 * CardWidth() + Gap() : Margin();
    if (friendCount > 0)
        Y0 = U * 4 / 10 + (friendCount + 1) / 2 * Step();
    else
        Y0 = destCount > 2 ? U * 6 / 10 : U / 2;
}

void TClueLayout::PlaceDestColumn(int count)
{
    const int h = CardHeight();
    if (count == 1)
        DY = Y0 + h / 2 + 10;
    else if (count == 2)
        DY = Y0;
    else
        DY = Y0 - (h - 20) / 2;
    DX = X0 + 2 * CardWidth() + Margin();
}

QRect TClueLayout::TargetRect() const
{
    return QRect(X0, Y0, 2 * CardWidth(), 2 * CardHeight());
}

QRect TClueLayout::SourceRect() const
{
    return QRect(X0 - 2 * CardWidth(), Y0 + CardHeight() / 2, CardWidth(), CardHeight());
}

QRect TClueLayout::DestRect(int index) const
{
    const int w = CardWidth(), h = CardHeight(), g = Gap();
    if (index <= 2)
        return QRect(DX, DY + h * index, w, h - 20);
    // From index 3 on, cards form blocks of three, each block one gap further right and down:
    // index 7 is the second card of block 1.
    const int k = (index - 3) / 3;
    return QRect(DX + w + g + k * g, DY + k * g + h * ((index - 3) % 3), w, h - 20);
}

QRect TClueLayout::FriendRect(int index) const
{
    const int w = CardWidth(), g = Gap();
    int level = 0, left = 0;
    // Indexes 0 and 1 share level 1, left and right; 2 and 3 share level 2.
    if (index % 2 == 1) {
        level = (index + 1) / 2;
        left = X0 + w + g * level;
    } else {
        level = index / 2 + 1;
        left = X0 - g * level;
    }
    return QRect(left, Y0 - Step() * level, w, CardHeight());
}

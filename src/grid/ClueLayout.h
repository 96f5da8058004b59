// Where the cards of a relation diagram go. Every measure follows one unit
// length u: a card is u wide and 1.2 u high, the middle card twice both; gap
// 0.2 u, step 0.25 u, margin 0.8 u (each rounded down).
#pragma once

#include <QRect>

struct TClueLayout {
    // The middle card's left and top.
    int X0 = 0;
    int Y0 = 0;
    // The destination column's left and top.
    int DX = 0;
    int DY = 0;
    int U = 0;

    explicit TClueLayout(int unit = 0) : U(unit) {}

    int CardWidth() const { return U; }
    int CardHeight() const { return U * 12 / 10; }
    int Gap() const { return U * 2 / 10; }
    int Step() const { return U / 4; }
    int Margin() const { return U * 8 / 10; }

    // The middle card goes right of the source card when there is one, and
    // low enough for the related cards fanned out above it.
    void PlaceTarget(bool hasSource, int friendCount, int destCount);
    // The destination column for `count` cards, right of the middle card.
    void PlaceDestColumn(int count);

    QRect TargetRect() const;
    QRect SourceRect() const;
    // Card i of the destinations: the first three form a column; each later
    // group of three forms a second column, every group moved right and down
    // by the gap over the one before.
    QRect DestRect(int index) const;
    // Related card i: alternately left and right of the middle card, each
    // pair a step higher and a gap further out.
    QRect FriendRect(int index) const;
};

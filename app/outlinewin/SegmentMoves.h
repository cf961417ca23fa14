// The order a list of segment moves leaves: each move takes the item at
// from out and puts it in at to (clamped into the list that remains), every
// later move seeing what the earlier ones left. Worked out without moving
// anything, in O((count + moves) log count), so that a long list of moves
// costs the design one reordering instead of one shift per move.
#pragma once
#include "besko/PList.h"
#include "besko/geometry.h"
#include <vector>

// order[p] is the index, before the moves, of the item that ends at p. A
// move whose from lies outside the list is skipped. movedFrom, when given,
// receives the original index of the item each applied move took, in move
// order.
std::vector<int> orderAfterMoves(int count, const PList<GPoint>& moves, std::vector<int>* movedFrom = nullptr);

#pragma once

#include <span>

#include "game/board/MapPoint.h"

namespace game {

/// Sorts cells by ascending F with the introspective sort the route search relies on:
/// 2 entries swap, 3 entries three compare-exchanges, 4..16 a stable insertion sort,
/// longer runs a median-of-three partition, and a heap sort for runs still longer than
/// 16 after 2 * floor(log2 capacity) partition steps. Not stable: among cells of equal F
/// it decides which one comes first, and so which cell the search expands next.
/// `capacity` is the capacity of the list being sorted (Row * Col for the open list).
void SortOpenPoints(std::span<MapPoint*> points, int capacity);

}  // namespace game

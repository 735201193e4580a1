#include "game/board/OpenListSort.h"

#include <bit>
#include <utility>

namespace game {
namespace {

constexpr int kInsertionSortLimit = 16;

// Swaps the two entries only when the first has the strictly greater F.
void SwapIfGreater(std::span<MapPoint*> p, int a, int b) {
  if (a != b && p[a]->F > p[b]->F) std::swap(p[a], p[b]);
}

// Stable: each entry moves toward the front past entries of strictly greater F.
void InsertionSort(std::span<MapPoint*> p, int lo, int hi) {
  for (int i = lo; i < hi; ++i) {
    int j = i;
    MapPoint* moving = p[i + 1];
    while (j >= lo && moving->F < p[j]->F) {
      p[j + 1] = p[j];
      --j;
    }
    p[j + 1] = moving;
  }
}

// Sift-down in a 1-based max-heap of n entries stored from lo: the larger child is
// taken (the left one on a tie), and the entry stops above a child it is not less than.
void SiftDown(std::span<MapPoint*> p, int i, int n, int lo) {
  MapPoint* sinking = p[lo + i - 1];
  while (i <= n / 2) {
    int child = 2 * i;
    if (child < n && p[lo + child - 1]->F < p[lo + child]->F) ++child;
    if (!(sinking->F < p[lo + child - 1]->F)) break;
    p[lo + i - 1] = p[lo + child - 1];
    i = child;
  }
  p[lo + i - 1] = sinking;
}

void HeapSort(std::span<MapPoint*> p, int lo, int hi) {
  const int n = hi - lo + 1;
  for (int i = n / 2; i >= 1; --i) SiftDown(p, i, n, lo);
  for (int i = n; i > 1; --i) {
    std::swap(p[lo], p[lo + i - 1]);
    SiftDown(p, 1, i - 1, lo);
  }
}

// Median-of-three partition; returns the pivot's final position.
int Partition(std::span<MapPoint*> p, int lo, int hi) {
  const int mid = lo + (hi - lo) / 2;
  SwapIfGreater(p, lo, mid);
  SwapIfGreater(p, lo, hi);
  SwapIfGreater(p, mid, hi);
  const int pivot = p[mid]->F;
  std::swap(p[mid], p[hi - 1]);
  int left = lo;
  int right = hi - 1;
  while (left < right) {
    while (p[++left]->F < pivot) {
    }
    while (pivot < p[--right]->F) {
    }
    if (left >= right) break;
    std::swap(p[left], p[right]);
  }
  std::swap(p[left], p[hi - 1]);
  return left;
}

void IntroSort(std::span<MapPoint*> p, int lo, int hi, int depthLimit) {
  while (hi > lo) {
    const int n = hi - lo + 1;
    if (n <= kInsertionSortLimit) {
      if (n == 2) {
        SwapIfGreater(p, lo, hi);
      } else if (n == 3) {
        SwapIfGreater(p, lo, lo + 1);
        SwapIfGreater(p, lo, hi);
        SwapIfGreater(p, lo + 1, hi);
      } else {
        InsertionSort(p, lo, hi);
      }
      return;
    }
    if (depthLimit == 0) {
      HeapSort(p, lo, hi);
      return;
    }
    --depthLimit;
    const int pivot = Partition(p, lo, hi);
    IntroSort(p, pivot + 1, hi, depthLimit);
    hi = pivot - 1;
  }
}

int FloorLog2(int value) {
  return value < 1 ? 0 : static_cast<int>(std::bit_width(static_cast<unsigned>(value))) - 1;
}

}  // namespace

void SortOpenPoints(std::span<MapPoint*> points, int capacity) {
  const int count = static_cast<int>(points.size());
  if (count < 2) return;
  IntroSort(points, 0, count - 1, 2 * FloorLog2(capacity));
}

}  // namespace game

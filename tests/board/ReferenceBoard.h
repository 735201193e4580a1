/*
 * Picks a seat for a passenger by searching a flat array of cells, and moves dropped seats on the
 * same array. Choose runs Search toward each cell of each seat that suits the colour, follows the
 * parent links back to count steps, keeps the shortest route and marks its last cell kStop. Search
 * re-sorts its open list before every step, and the sort's handling of equal keys decides which of
 * several equal cells is expanded first. The caller fills rows, cols, start and state beforehand;
 * only state carries over from call to call.
 */
#pragma once

// A deliberately plain model of the bus board's rules, written apart from game/board so
// that the differential test compares two independent readings of the same rules: fixed
// arrays, cell indices instead of links, fresh search state for every search.

#include <vector>

namespace reference {

// These limits size the fixed arrays at 56 cells and are not checked, so a caller must keep rows
// and cols within them.
constexpr int kMaxRows = 8;
constexpr int kMaxCols = 7;
constexpr int kMaxCells = kMaxRows * kMaxCols;
// The model test casts these values to and from the game's MapPointState, so the numbers have to
// agree with that enum.
constexpr int kEmpty = 0;
constexpr int kSeat = 1;
constexpr int kStop = 2;
constexpr int kNone = -1;

// The number is the index of the seat's own cell; a double seat also covers the cell to its left,
// number - 1.
struct Seat {
  int number;
  bool isStatic;
  bool isDouble;
  int colour;
};

// Both flags false means that a search was made but no suitable seat could be reached.
struct Choice {
  bool chosen = false;
  bool refusedAtStart = false;
  int seatIndex = kNone;
  std::vector<int> route;  // cell indices y * cols + x, start first
};

struct Board {
  int rows = 0;
  int cols = 0;
  int start = 0;  // cell index
  int state[kMaxCells] = {};

  int Cells() const { return rows * cols; }
  int XOf(int cell) const { return cell % cols; }
  int YOf(int cell) const { return cell / cols; }

  // The seat's cells, own cell first; returns how many (0 for a seat without cells).
  int SeatCells(int number, bool isDouble, int out[2]) const {
    if (number < 0 || number >= Cells()) return 0;
    // In column 0 the left half would wrap into the row above: with 4 columns, number 8 is (0, 2)
    // and 7 is (3, 1).
    if (isDouble && XOf(number) == 0) return 0;
    out[0] = number;
    if (!isDouble) return 1;
    out[1] = number - 1;
    return 2;
  }

  // ---- the open-list sort: keys f[], entries ids[lo..hi] ----
  static void Exchange(int* ids, const int* f, int a, int b) {
    // Strictly greater, so equal keys stay where they are. Changing this to >= would alter tie
    // order and with it the routes.
    if (f[ids[a]] > f[ids[b]]) {
      int t = ids[a];
      ids[a] = ids[b];
      ids[b] = t;
    }
  }
  static void Swap(int* ids, int a, int b) {
    int t = ids[a];
    ids[a] = ids[b];
    ids[b] = t;
  }
  // 0-based max-heap over ids[lo .. lo + size - 1].
  static void Sink(int* ids, const int* f, int lo, int at, int size) {
    for (;;) {
      int child = 2 * at + 1;
      if (child >= size) return;
      if (child + 1 < size && f[ids[lo + child]] < f[ids[lo + child + 1]]) ++child;
      if (f[ids[lo + at]] >= f[ids[lo + child]]) return;
      Swap(ids, lo + at, lo + child);
      at = child;
    }
  }
  static void Heap(int* ids, const int* f, int lo, int hi) {
    int size = hi - lo + 1;
    for (int at = size / 2 - 1; at >= 0; --at) Sink(ids, f, lo, at, size);
    for (int last = size - 1; last > 0; --last) {
      Swap(ids, lo, lo + last);
      Sink(ids, f, lo, 0, last);
    }
  }
  static void SortRange(int* ids, const int* f, int lo, int hi, int depth) {
    int n = hi - lo + 1;
    if (n < 2) return;
    if (n == 2) {
      Exchange(ids, f, lo, hi);
      return;
    }
    // Not the same as the insertion sort below when keys tie: 6, 6, 4 ends with the first 6 in
    // last place, where insertion would keep it ahead of the other.
    if (n == 3) {
      Exchange(ids, f, lo, lo + 1);
      Exchange(ids, f, lo, hi);
      Exchange(ids, f, lo + 1, hi);
      return;
    }
    if (n <= 16) {
      for (int i = lo + 1; i <= hi; ++i) {
        for (int j = i; j > lo && f[ids[j - 1]] > f[ids[j]]; --j) Swap(ids, j - 1, j);
      }
      return;
    }
    if (depth == 0) {
      Heap(ids, f, lo, hi);
      return;
    }
    int mid = lo + (hi - lo) / 2;
    Exchange(ids, f, lo, mid);
    Exchange(ids, f, lo, hi);
    Exchange(ids, f, mid, hi);
    int pivot = f[ids[mid]];
    // The pivot waits at hi - 1, where it stops the left scan, while the entry at lo, never above
    // the pivot, stops the right one. Neither scan therefore needs a bounds check.
    Swap(ids, mid, hi - 1);
    int left = lo;
    int right = hi - 1;
    for (;;) {
      do ++left;
      while (f[ids[left]] < pivot);
      do --right;
      while (pivot < f[ids[right]]);
      if (left >= right) break;
      Swap(ids, left, right);
    }
    Swap(ids, left, hi - 1);
    SortRange(ids, f, left + 1, hi, depth - 1);
    SortRange(ids, f, lo, left - 1, depth - 1);
  }
  static void Sort(int* ids, int count, const int* f, int capacity) {
    // Finds the whole part of the base-2 logarithm: 56 cells give 5 and a depth of 10. It uses the
    // board's cell count, not the list's length, so short lists get the same limit.
    int log = 0;
    while (capacity >= (2 << log)) ++log;
    SortRange(ids, f, 0, count - 1, capacity < 1 ? 0 : 2 * log);
  }

  // ---- one search; fills parent[] (kNone where not reached) ----
  void Search(int from, int to, int parent[kMaxCells]) const {
    int f[kMaxCells];
    bool open[kMaxCells];
    bool closed[kMaxCells];
    int list[kMaxCells];
    for (int i = 0; i < Cells(); ++i) {
      parent[i] = kNone;
      f[i] = 0;
      open[i] = false;
      closed[i] = false;
    }
    int count = 0;
    list[count++] = from;
    open[from] = true;
    int current = kNone;
    while (count > 0 && current != to) {
      Sort(list, count, f, Cells());
      current = list[0];
      int x = XOf(current);
      int y = YOf(current);
      int next[4];
      int tried = 0;
      bool mayEnterSeat[4];
      // Neighbours are appended in the order y - 1, y + 1, x + 1, x - 1, which feeds into ties. A
      // step toward smaller y would enter a seat from behind, so only that direction is barred
      // from seats.
      if (y > 0) {
        next[tried] = current - cols;
        mayEnterSeat[tried++] = false;
      }
      if (y < rows - 1) {
        next[tried] = current + cols;
        mayEnterSeat[tried++] = true;
      }
      if (x < cols - 1) {
        next[tried] = current + 1;
        mayEnterSeat[tried++] = true;
      }
      if (x > 0) {
        next[tried] = current - 1;
        mayEnterSeat[tried++] = true;
      }
      for (int k = 0; k < tried; ++k) {
        int n = next[k];
        bool walk = !closed[n] && state[n] == kEmpty;
        bool enter = mayEnterSeat[k] && n == to && state[n] == kSeat;
        if (!walk && !enter) continue;
        if (open[n]) continue;  // scores never improve: G is always 0
        int h = (XOf(n) > XOf(to) ? XOf(n) - XOf(to) : XOf(to) - XOf(n)) +
                (YOf(n) > YOf(to) ? YOf(n) - YOf(to) : YOf(to) - YOf(n));
        // With a fixed 1 in place of steps walked, only the distance to the target counts: (4, 1)
        // toward (0, 0) scores 5 + 1 = 6. The search is greedy and its route is not always the
        // shortest.
        f[n] = h + 1;
        parent[n] = current;
        open[n] = true;
        list[count++] = n;
      }
      // Drops the expanded cell by shifting, not by swapping in the last entry, because the
      // remaining order is the next sort's input.
      for (int i = 1; i < count; ++i) list[i - 1] = list[i];
      --count;
      open[current] = false;
      closed[current] = true;
    }
  }

  static bool Candidate(int colour, const Seat& seat) {
    return seat.colour == colour || (colour == 0 && seat.isStatic);
  }

  Choice Choose(int colour, const std::vector<Seat>& seats) {
    Choice choice;
    if (state[start] == kStop) {
      choice.refusedAtStart = true;
      return choice;
    }
    // A listed seat numbered as the start cell owns it first; otherwise a double seat one cell to
    // the right does, through its left half. A seat missing from the list leaves no owner and the
    // passenger is refused.
    if (state[start] == kSeat) {
      int owner = kNone;
      for (int i = 0; i < static_cast<int>(seats.size()) && owner == kNone; ++i) {
        if (seats[i].number == start) owner = i;
      }
      for (int i = 0; i < static_cast<int>(seats.size()) && owner == kNone; ++i) {
        int cells[2];
        if (seats[i].isDouble && seats[i].number == start + 1 &&
            SeatCells(seats[i].number, true, cells) == 2) {
          owner = i;
        }
      }
      // The colour must match exactly here: the rule that lets colour 0 use static seats does not
      // apply on the start cell.
      if (owner == kNone || seats[owner].colour != colour) {
        choice.refusedAtStart = true;
        return choice;
      }
    }
    int best = 10000;
    int chosenCell = kNone;
    int parent[kMaxCells];
    for (int i = 0; i < static_cast<int>(seats.size()); ++i) {
      if (!Candidate(colour, seats[i])) continue;
      int cells[2];
      int count = SeatCells(seats[i].number, seats[i].isDouble, cells);
      for (int c = 0; c < count; ++c) {
        Search(start, cells[c], parent);
        // The start never gets a parent, so a missing link means unreachable for the other cells
        // only.
        if (cells[c] != start && parent[cells[c]] == kNone) continue;
        int length = 0;
        for (int at = cells[c]; parent[at] != kNone; at = parent[at]) ++length;
        // Strictly shorter, so a tie stays with the earlier seat and, within a double seat, with
        // its own cell.
        if (length < best) {
          best = length;
          chosenCell = cells[c];
          choice.seatIndex = i;
          choice.route.clear();
          for (int at = cells[c]; at != kNone; at = parent[at])
            choice.route.insert(choice.route.begin(), at);
        }
      }
    }
    if (chosenCell == kNone) {
      choice.seatIndex = kNone;
      choice.route.clear();
      return choice;
    }
    state[chosenCell] = kStop;
    choice.chosen = true;
    return choice;
  }

  // A dropped seat's cells move unless a new cell is taken by something else.
  bool Move(int from, int to, bool isDouble) {
    int before[2];
    int after[2];
    int oldCount = SeatCells(from, isDouble, before);
    int newCount = SeatCells(to, isDouble, after);
    if (oldCount == 0 || newCount == 0) return false;
    for (int i = 0; i < newCount; ++i) {
      // A double seat moved from 5 to 6 goes from cells 5 and 4 to 6 and 5; the shared cell 5 must
      // not block its own seat.
      bool own = after[i] == before[0] || (oldCount == 2 && after[i] == before[1]);
      if (!own && state[after[i]] != kEmpty) return false;
    }
    // States are lifted out before any are written because old and new cells may overlap. A
    // claimed half stays claimed after the move.
    int carried[2];
    for (int i = 0; i < oldCount; ++i) {
      carried[i] = state[before[i]];
      state[before[i]] = kEmpty;
    }
    for (int i = 0; i < newCount; ++i) state[after[i]] = carried[i];
    return true;
  }
};

}  // namespace reference

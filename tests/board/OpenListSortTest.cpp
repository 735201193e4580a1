#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "game/board/OpenListSort.h"

namespace {

using game::MapPoint;

struct SortCase {
  const char* name;
  std::vector<int> scores;  // F of the entries in list order; entry i carries id i
  int capacity;
  std::vector<int> expected;  // ids in sorted order
};

// Every expected order follows from the sort's rules, traced step by step.
const std::vector<SortCase> kCases = {
    {"empty list", {}, 54, {}},
    {"one entry", {7}, 54, {0}},
    {"two entries out of order swap", {5, 3}, 54, {1, 0}},
    {"two entries of equal F keep their order", {3, 3}, 54, {0, 1}},
    // (0,1) swaps, (0,2) ties, (1,2) swaps.
    {"three entries, tie kept in order", {2, 1, 1}, 54, {1, 2, 0}},
    // (0,1) ties, (0,2) swaps the outer pair past the middle one: equal F reversed.
    {"three entries, tie reversed by the outer exchange", {1, 1, 0}, 54, {2, 1, 0}},
    {"three entries, leading tie reversed", {2, 2, 1}, 54, {2, 1, 0}},
    {"four entries sort stably", {2, 2, 1, 1}, 54, {2, 3, 0, 1}},
    {"five entries sort stably", {3, 1, 3, 1, 2}, 54, {1, 3, 4, 0, 2}},
    {"sixteen equal entries stay in order",
     std::vector<int>(16, 4),
     54,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    // Pivot id 8 goes to 15; the scan swaps (1,14) .. (7,8) and stops at 8.
    {"seventeen equal entries are shuffled by the partition",
     std::vector<int>(17, 4),
     54,
     {0, 14, 13, 12, 11, 10, 9, 15, 8, 6, 5, 4, 3, 2, 1, 7, 16}},
    // Median of three leaves ids 16, 8, 0 at 0, 8, 16; pivot F 2; swaps (2,14), (3,13),
    // (5,11), (6,10); pivot back at 8; both halves then sorted stably.
    {"seventeen entries of three scores",
     {3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1},
     54,
     {16, 1, 13, 4, 10, 7, 14, 11, 8, 5, 2, 9, 6, 12, 3, 15, 0}},
    // Capacity 1 allows no partition step: heap sort. Equal F never sift, so each swap of
    // the top with the last unsorted entry rotates the list by one.
    {"heap sort of seventeen equal entries rotates them",
     std::vector<int>(17, 5),
     1,
     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0}},
    // Capacity 2 allows two partition steps; both split off only the top entries
    // (pivots F 6 and 5), leaving 17 entries for the heap sort.
    {"heap sort after two partition steps",
     {6, 3, 3, 1, 4, 1, 1, 0, 2, 0, 6, 2, 3, 1, 0, 2, 3, 3, 5, 2, 6},
     2,
     {14, 9, 7, 5, 3, 6, 13, 11, 19, 8, 15, 12, 2, 17, 1, 16, 4, 18, 0, 10, 20}},
    // The same list with room for twelve partition steps never reaches the heap sort.
    {"the same list partitioned all the way",
     {6, 3, 3, 1, 4, 1, 1, 0, 2, 0, 6, 2, 3, 1, 0, 2, 3, 3, 5, 2, 6},
     64,
     {9, 14, 7, 13, 3, 5, 6, 11, 19, 8, 15, 12, 2, 1, 17, 16, 4, 18, 0, 10, 20}},
};

class OpenListSortCases : public testing::TestWithParam<SortCase> {};

TEST_P(OpenListSortCases, LeavesTheEntriesInTheOrderTheRulesGive) {
  const SortCase& c = GetParam();
  std::vector<MapPoint> cells(c.scores.size());
  std::vector<MapPoint*> list;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    cells[i].F = c.scores[i];
    cells[i].X = static_cast<int>(i);
    list.push_back(&cells[i]);
  }
  game::SortOpenPoints(list, c.capacity);
  std::vector<int> ids;
  ids.reserve(list.size());
  for (const MapPoint* point : list) ids.push_back(point->X);
  EXPECT_EQ(ids, c.expected);
}

INSTANTIATE_TEST_SUITE_P(OpenListSort, OpenListSortCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SortCase>& param) {
                           std::string name;
                           for (const char* p = param.param.name; *p; ++p) {
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

}  // namespace

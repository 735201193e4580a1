// The search's shortcuts give what the long way gives: its own pass leaves the same claims
// and boarded counts as the game's pass (which runs the game's route search for every
// candidate seat), and a drag's packed canonical state is found from its parent's.
#include <gtest/gtest.h>

#include <random>

#include "levels/CrowdedBus.h"
#include "levels/SolverLevelFromDesign.h"

namespace levels_test {
namespace {

using game::levels::BoardStepper;
using game::levels::SolverLevel;
using game::levels::SolverState;

// Both passes start from copies of one shuffled state, and their return value, claims and boarded
// counts must match exactly. RunPass is the reference; the quick pass may differ in how it
// searches but not in whom it seats.
TEST(QuickPass, LeavesTheSameClaimsAndBoardedCountsAsTheGamesPass) {
  std::mt19937 random(424242);
  int passes = 0;
  int manySent = 0;
  int refused = 0;
  for (int i = 0; i < 3000; ++i) {
    const SolverLevel level = CrowdedBus(random);
    const auto geometry = game::levels::SpacingGeometry(level.row, level.col);
    BoardStepper stepper(level, geometry);
    SolverState state = game::levels::InitialState(level);
    // Shuffle the seats about, claim some cells, let some passengers board already.
    for (int step = 0; step < 8; ++step) {
      const int seat =
          std::uniform_int_distribution<int>(0, static_cast<int>(level.seats.size()) - 1)(random);
      auto slots = stepper.ReachableSlots(state, seat);
      if (slots == 0) continue;
      int slot = std::countr_zero(slots);
      // Picks one of the first four reachable slots by clearing the lowest bit up to three times.
      // With slots 1, 5 and 9 and a skip of 3, it moves on to 5, then 9, then the mask is empty
      // and the loop ends with slot still 9.
      for (int skip = static_cast<int>(random() % 4); skip > 0 && (slots &= slots - 1) != 0; --skip)
        slot = std::countr_zero(slots);
      BoardStepper::MoveSeat(state, seat, slot);
    }
    for (std::size_t s = 0; s < level.seats.size(); ++s)
      state.claims[s] = static_cast<std::uint8_t>(random() % 5 == 0 ? 1 + random() % 3 : 0);
    // Half the boards start with nobody boarded. In the rest the remainder is below the queue's
    // size, so at least one passenger of queue 1 still waits. The queue must not be empty, as the
    // remainder by 0 is undefined.
    state.boarded1 = static_cast<std::uint8_t>(random() % 2 ? 0 : random() % level.queue1.size());
    state.extraOpen = random() % 4 == 0;

    // The original state is kept untouched, since the count of newly boarded passengers below is
    // taken against it.
    SolverState game = state;
    SolverState quick = state;
    const bool sent = stepper.RunPass(game);
    ASSERT_EQ(stepper.RunPassQuick(quick), sent) << "board " << i;
    ASSERT_EQ(quick.claims, game.claims) << "board " << i;
    ASSERT_EQ(quick.boarded1, game.boarded1) << "board " << i;
    ASSERT_EQ(quick.boarded2, game.boarded2) << "board " << i;
    ++passes;
    // Only passengers boarded by this pass count: with 1 boarded before and 3 after, the pass sent
    // 2.
    const int boarded = game.boarded1 + game.boarded2 - state.boarded1 - state.boarded2;
    manySent += boarded >= 2 ? 1 : 0;
    refused += sent ? 0 : 1;
  }
  EXPECT_GT(manySent, 300) << "passes that seat several passengers, one after another";
  EXPECT_GT(refused, 300);
  EXPECT_EQ(passes, 3000);
}

// The long way copies the parent, moves the seat, canonicalizes and encodes. PackDrag must give
// the same bytes from the parent's bytes and the drag alone, or the search would store one state
// under two keys.
TEST(PackDrag, GivesTheBytesOfTheDraggedStateCanonicalizedAndEncoded) {
  std::mt19937 random(1717);
  int drags = 0;
  int obstacleDrags = 0;
  for (int i = 0; i < 400; ++i) {
    const SolverLevel level = CrowdedBus(random);
    const auto geometry = game::levels::SpacingGeometry(level.row, level.col);
    BoardStepper stepper(level, geometry);
    // The encoded size follows from the number of seats, so each level needs its own codec and
    // buffer size.
    const game::levels::StateCodec codec(static_cast<int>(level.seats.size()));
    const auto bytes = static_cast<std::size_t>(codec.Size());
    SolverState state = game::levels::InitialState(level);
    for (std::size_t s = 0; s < level.seats.size(); ++s)
      state.claims[s] = static_cast<std::uint8_t>(random() % 4 == 0 ? 1 : 0);
    // Boarded passengers leave colours nobody waits for: their seats become obstacles.
    state.boarded1 = static_cast<std::uint8_t>(random() % (level.queue1.size() + 1));
    // The + 1 lets a queue have boarded completely, and makes an empty queue work: the remainder
    // by 1 is 0.
    state.boarded2 = static_cast<std::uint8_t>(random() % (level.queue2.size() + 1));
    state.extraOpen = random() % 4 == 0;
    // Must come before the encoding: PackDrag is given both the state and its bytes, and the two
    // have to describe the same canonical parent.
    stepper.Canonicalize(state);
    std::vector<std::uint8_t> packed(bytes);
    codec.Encode(state, packed.data());
    for (int seat = 0; seat < static_cast<int>(level.seats.size()); ++seat) {
      // Visits every reachable slot from the lowest up; slots &= slots - 1 clears the one just
      // handled.
      for (auto slots = stepper.ReachableSlots(state, seat); slots != 0; slots &= slots - 1) {
        const int slot = std::countr_zero(slots);
        SolverState moved = state;
        BoardStepper::MoveSeat(moved, seat, slot);
        stepper.Canonicalize(moved);
        std::vector<std::uint8_t> expected(bytes);
        codec.Encode(moved, expected.data());
        std::vector<std::uint8_t> quick(bytes);
        stepper.PackDrag(packed.data(), state, seat, slot, quick.data(), bytes);
        ASSERT_EQ(quick, expected) << "board " << i << ", seat " << seat << " to " << slot;
        ++drags;
        // An obstacle's drag re-sorts the slots of its kind.
        obstacleDrags += moved.slot[static_cast<std::size_t>(seat)] != slot ? 1 : 0;
      }
    }
  }
  EXPECT_GT(drags, 2000);
  // Without enough drags of obstacles, the test would hardly touch the re-sorting, the harder part
  // of the shortcut.
  EXPECT_GT(obstacleDrags, 200);
}

}  // namespace
}  // namespace levels_test

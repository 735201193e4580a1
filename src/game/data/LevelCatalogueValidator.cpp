/*
 * Walks every level of a catalogue and gathers problem texts instead of stopping at the first.
 * ValidateLevelCatalogue owns the list and LevelChecker appends to it through a reference, so
 * problems come out in level order. Difficulty, time limit and both passenger queues are checked
 * independently, while seats are checked only after their layout row has been found, because that
 * row supplies their bounds.
 */
#include "game/data/LevelCatalogueValidator.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>

#include "game/data/EntityTypeId.h"
#include "game/records/LevelDataReader.h"

namespace game {
namespace {

// Entity table rows of the fixed kinds (seat, passenger, queues, highlight, confetti);
// bus layouts share the table and must stay clear of them.
constexpr int kFirstFixedEntityRow = static_cast<int>(kFixedEntityTypeIds.front());
// Both bounds serve the message text only, as IsFixedEntityType makes the decision. Taking front
// and back relies on kFixedEntityTypeIds staying in ascending order.
constexpr int kLastFixedEntityRow = static_cast<int>(kFixedEntityTypeIds.back());

// Holds references only, so the looks, the lookup and the problem list must outlive it. Nothing is
// carried from one level to the next, which lets one instance check them all.
class LevelChecker {
 public:
  LevelChecker(const CustomerConfigs& looks, const SeatPanelRowLookup& rows,
               std::vector<std::string>& problems)
      : m_Looks(looks), m_Rows(rows), m_Problems(problems) {}

  void Check(const LevelDesign& design, const std::string& where) {
    if (design.levelDifficulty < 0 || design.levelDifficulty > 2) {
      Problem(
          where + ".levelDifficulty",
          fmt::format("{} is not 0 (normal), 1 (hard) or 2 (super hard)", design.levelDifficulty));
    }
    if (design.totalTime < 0) {
      Problem(where + ".totalTime", fmt::format("{} seconds is negative", design.totalTime));
    }
    CheckQueue(design.customerSiralistesi, where + ".customerSiralistesi");
    CheckQueue(design.customerSiralistesi2, where + ".customerSiralistesi2");
    // A null layout has already been reported by Layout; without its row and column counts no seat
    // can be judged, so the seats are skipped.
    if (const DRSeatPanel* layout = Layout(design.seatPanelNumber, where + ".seatPanelNumber")) {
      CheckSeats(design, *layout, where);
    }
  }

 private:
  void Problem(const std::string& where, const std::string& message) {
    m_Problems.push_back(fmt::format("LevelData: {}: {}", where, message));
  }

  const DRSeatPanel* Layout(int seatPanelNumber, const std::string& where) {
    // Widened before adding, so a seatPanelNumber of 2147483647 gives row 2147483648 instead of
    // overflowing int. Layout 12 gives row 13, a fixed kind, and is refused; layout 17 gives row
    // 18 and goes on to the lookup.
    const std::int64_t rowId = static_cast<std::int64_t>(seatPanelNumber) + 1;
    if (IsFixedEntityType(rowId)) {
      Problem(where,
              fmt::format("layout {} would use entity row {}, but rows {} … {} are the "
                          "fixed entities (seat, passenger, queues, highlight, confetti)",
                          seatPanelNumber, rowId, kFirstFixedEntityRow, kLastFixedEntityRow));
      return nullptr;
    }
    // The range is tested before the cast back to int. An empty lookup counts as having no row,
    // since calling an empty std::function would throw.
    const DRSeatPanel* row = rowId < 1 || rowId > std::numeric_limits<int>::max() || !m_Rows
                                 ? nullptr
                                 : m_Rows(static_cast<int>(rowId));
    if (!row) {
      Problem(where, fmt::format("layout {} has no SeatPanel row {}", seatPanelNumber, rowId));
    }
    return row;
  }

  void CheckQueue(const std::vector<CustomerF>& queue, const std::string& where) {
    for (std::size_t i = 0; i < queue.size(); ++i) {
      const CustomerF& customer = queue[i];
      // The colour is customerSiralistesi and the variant is id; the lookup takes them in the
      // opposite order to the message.
      if (!FindCustomerConfig(m_Looks, customer.id, customer.customerSiralistesi)) {
        Problem(fmt::format("{}[{}]", where, i),
                fmt::format("no passenger look for colour {}, variant {} in CustomerConfigs",
                            customer.customerSiralistesi, customer.id));
      }
    }
  }

  void CheckSeats(const LevelDesign& design, const DRSeatPanel& layout, const std::string& where) {
    const int cols = layout.ColNum();
    // Multiplied in 64 bits so that large table values cannot overflow int.
    const std::int64_t cells = static_cast<std::int64_t>(layout.RowNum()) * cols;
    std::map<int, std::size_t> owners;  // cell → index of the seat standing on it
    for (std::size_t i = 0; i < design.seatData.size(); ++i) {
      const SeatConfig& seat = design.seatData[i];
      const std::string at = fmt::format("{}.seatData[{}]", where, i);
      // The column test also protects the % and / below from a zero divisor. With 5 rows of 4
      // columns, seats 0 to 19 pass and 20 is reported.
      if (cols <= 0 || seat.seatNumber < 0 || seat.seatNumber >= cells) {
        Problem(
            at + ".seatNumber",
            fmt::format("{} is not a seat of layout {} (SeatPanel row {}: {} rows x {} columns, "
                        "seats 0 … {})",
                        seat.seatNumber, design.seatPanelNumber, layout.Id(), layout.RowNum(), cols,
                        cells - 1));
        // A refused seat claims no cell, so one bad number does not cause overlap reports as well.
        continue;
      }
      // Cells are numbered row by row: with 4 columns, seat 6 is x = 6 % 4 = 2, y = 6 / 4 = 1.
      const int x = seat.seatNumber % cols;
      const int y = seat.seatNumber / cols;
      // From column 0, the cell number minus one would be the end of the previous row, or -1 for
      // seat 0.
      if (seat.doubleSeat && x == 0) {
        Problem(at,
                fmt::format("a double seat cannot stand in column 0 (seat {} is cell ({}, {}); it "
                            "covers its own cell and the one to its left)",
                            seat.seatNumber, x, y));
        continue;
      }
      Claim(seat.seatNumber, i, x, y, at, owners);
      // A double seat 6 thus holds cells 6 and 5, and each can raise its own overlap problem.
      if (seat.doubleSeat) Claim(seat.seatNumber - 1, i, x - 1, y, at, owners);
    }
  }

  void Claim(int cell, std::size_t seat, int x, int y, const std::string& at,
             std::map<int, std::size_t>& owners) {
    // emplace keeps an existing entry, so the first seat in list order stays the owner and each
    // later one is reported against it.
    const auto [it, added] = owners.emplace(cell, seat);
    if (!added) {
      Problem(at, fmt::format("cell ({}, {}) is already taken by seatData[{}]", x, y, it->second));
    }
  }

  const CustomerConfigs& m_Looks;
  const SeatPanelRowLookup& m_Rows;
  std::vector<std::string>& m_Problems;
};

}  // namespace

std::vector<std::string> ValidateLevelCatalogue(const LevelData& levels,
                                                const CustomerConfigs& looks,
                                                const SeatPanelRowLookup& seatPanelRows) {
  std::vector<std::string> problems;
  LevelChecker checker(looks, seatPanelRows, problems);
  for (std::size_t i = 0; i < levels.levelDesignList.size(); ++i) {
    checker.Check(levels.levelDesignList[i], LevelDesignLocation(i));
  }
  return problems;
}

}  // namespace game

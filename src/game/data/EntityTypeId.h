#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

/// Entity types by their row in the entity table, which names each type's template. The
/// rows below the fixed kinds are bus layouts: layout n is row n + 1, the same id as its
/// row in the seat panel table (SeatPanelTypeId), so the tables decide which layouts exist.
enum class EntityTypeId {
  FirstSeatPanel = 1,
  Seat = 13,
  Customer = 14,
  CustomerCtrl = 15,
  SeatHighlight = 16,
  Confetti = 17,
};

/// The fixed kinds of entity, in table order.
inline constexpr std::array kFixedEntityTypeIds{
    EntityTypeId::Seat, EntityTypeId::Customer, EntityTypeId::CustomerCtrl,
    EntityTypeId::SeatHighlight, EntityTypeId::Confetti};

/// The entity type (and seat panel row) of bus layout seatPanelNumber.
constexpr EntityTypeId SeatPanelTypeId(int seatPanelNumber) {
  return static_cast<EntityTypeId>(seatPanelNumber + 1);
}

/// True for the rows of the fixed kinds, which no bus layout may use.
constexpr bool IsFixedEntityType(std::int64_t typeId) {
  return typeId >= static_cast<int>(EntityTypeId::Seat) &&
         typeId <= static_cast<int>(EntityTypeId::Confetti);
}

/// The entity group a type is shown into: one group per fixed kind, "SeatPanel" for
/// every bus layout.
constexpr std::string_view EntityGroupName(EntityTypeId typeId) {
  switch (typeId) {
    case EntityTypeId::Seat:
      return "Seat";
    case EntityTypeId::Customer:
      return "Customer";
    case EntityTypeId::CustomerCtrl:
      return "CustomerCtrl";
    case EntityTypeId::SeatHighlight:
      return "SeatHighlight";
    case EntityTypeId::Confetti:
      return "Confetti";
    default:
      return "SeatPanel";
  }
}

/// Every entity group, each once; the composition root adds them in this order.
inline constexpr std::array kEntityGroupNames{
    EntityGroupName(EntityTypeId::FirstSeatPanel), EntityGroupName(EntityTypeId::Seat),
    EntityGroupName(EntityTypeId::Customer),       EntityGroupName(EntityTypeId::CustomerCtrl),
    EntityGroupName(EntityTypeId::SeatHighlight),  EntityGroupName(EntityTypeId::Confetti)};

}  // namespace game

#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace game::levels {

/// Every state a search has met, packed as fixed-length byte strings, with the state it was
/// reached from and the action that led there. A flat open-addressing hash set over an
/// arena: a few tens of bytes per state and no allocation per state.
class StateTable {
 public:
  static constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;

  explicit StateTable(int stride);

  /// Adds key unless it is there; returns its index and whether it was added.
  std::pair<std::uint32_t, bool> Insert(const std::uint8_t* key, std::uint32_t parent,
                                        std::uint16_t action);

  std::size_t Size() const { return m_Parents.size(); }
  const std::uint8_t* Key(std::uint32_t index) const {
    return &m_Keys[static_cast<std::size_t>(index) * m_Stride];
  }
  std::uint32_t Parent(std::uint32_t index) const { return m_Parents[index]; }
  std::uint16_t Action(std::uint32_t index) const { return m_Actions[index]; }

 private:
  std::uint64_t Hash(const std::uint8_t* key) const;
  void Grow();

  std::size_t m_Stride;
  std::vector<std::uint8_t> m_Keys;
  std::vector<std::uint32_t> m_Parents;
  std::vector<std::uint16_t> m_Actions;
  struct Slot {
    std::uint32_t entry = 0;  // index + 1, 0 = empty
    std::uint32_t hash = 0;   // the low half of the key's hash, checked before the key
  };
  std::vector<Slot> m_Slots;
  std::size_t m_Mask = 0;
};

}  // namespace game::levels

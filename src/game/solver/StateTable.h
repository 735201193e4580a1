#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/solver/HugePageAllocator.h"

namespace game::solver {

/// Every state a search has met, packed as fixed-length byte strings, with the state it was
/// reached from and the action that led there. A flat open-addressing hash set over an
/// arena: a few tens of bytes per state and no allocation per state.
///
/// Each slot carries a tag (the low half of the key's hash, which also picks the slot)
/// beside the entry, so a probe reads the stored key only when the tags agree; keys are stored
/// padded to whole 8-byte words and compared a word at a time. A caller that meets many keys at
/// once may hash them first and Prefetch their slots, then insert them in order with their hashes.
class StateTable {
 public:
  static constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;
  /// stride: the bytes of every key.
  explicit StateTable(int stride);

  /// The hash Insert uses for a key of the table's stride.
  std::uint64_t Hash(const std::uint8_t* key) const;
  /// Asks the processor to fetch the slot where the search for a key of this hash starts.
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&m_Slots[hash & m_Mask]); }

  /// Adds key unless it is there; returns its index and whether it was added.
  std::pair<std::uint32_t, bool> Insert(const std::uint8_t* key, std::uint32_t parent,
                                        std::uint16_t action) {
    return Insert(key, Hash(key), parent, action);
  }
  /// The same, with the key's Hash.
  std::pair<std::uint32_t, bool> Insert(const std::uint8_t* key, std::uint64_t hash,
                                        std::uint32_t parent, std::uint16_t action);

  std::size_t Size() const { return m_Parents.size(); }
  const std::uint8_t* Key(std::uint32_t index) const {
    return reinterpret_cast<const std::uint8_t*>(
        &m_Keys[static_cast<std::size_t>(index) * m_Words]);
  }
  std::uint32_t Parent(std::uint32_t index) const { return m_Parents[index]; }
  std::uint16_t Action(std::uint32_t index) const { return m_Actions[index]; }

 private:
  void Grow();
  /// Word i of the key, the last one padded with zero bytes.
  std::uint64_t Word(const std::uint8_t* key, std::size_t i) const;

  std::size_t m_Stride;  // bytes of a key
  std::size_t m_Words;   // 8-byte words a stored key takes
  template <typename T>
  using Array = std::vector<T, HugePageAllocator<T>>;
  Array<std::uint64_t> m_Keys;
  Array<std::uint32_t> m_Parents;
  Array<std::uint16_t> m_Actions;
  struct Slot {
    std::uint32_t entry = 0;  // index + 1, 0 = empty
    std::uint32_t tag = 0;    // the low half of the key's hash, checked before the key
  };
  Array<Slot> m_Slots;
  std::size_t m_Mask = 0;
};

}  // namespace game::solver

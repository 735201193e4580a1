#pragma once

#include <cstdint>
#include <utility>

#include "game/solver/ChunkedArray.h"

namespace game::solver {

/// Every state a search has met, packed as fixed-length byte strings, with the state it was
/// reached from and the action that led there. A flat open-addressing hash set over chunked
/// storage: a few tens of bytes per state and no allocation per state.
///
/// Each slot carries a tag (the low half of the key's hash, which also picks the slot)
/// beside the entry, so a probe reads the stored key only when the tags agree; keys are stored
/// padded to whole 8-byte words and compared a word at a time. A caller that meets many keys at
/// once may hash them first and Prefetch their slots, then insert them in order with their hashes.
///
/// No insert ever does work in proportion to the table's size, so that a search run a piece
/// at a time keeps every piece short: stored keys never move (they live in chunks), and the
/// slot array grows in the background. Past 5/8 load a twice larger array is zeroed a few
/// slots per insert; at 3/4 load it takes over, and the old array's entries move to it a
/// few per insert while lookups still consult the old array until it is empty.
class StateTable {
 public:
  static constexpr std::uint32_t kNoParent = 0xFFFFFFFFu;
  /// stride: the bytes of every key.
  explicit StateTable(int stride);
  ~StateTable();
  StateTable(const StateTable&) = delete;
  StateTable& operator=(const StateTable&) = delete;

  /// The hash Insert uses for a key of the table's stride.
  std::uint64_t Hash(const std::uint8_t* key) const;
  /// Asks the processor to fetch the slot where the search for a key of this hash starts.
  void Prefetch(std::uint64_t hash) const {
    __builtin_prefetch(&m_Slots.data[hash & m_Slots.mask]);
  }

  /// Adds key unless it is there; returns its index and whether it was added.
  std::pair<std::uint32_t, bool> Insert(const std::uint8_t* key, std::uint32_t parent,
                                        std::uint16_t action) {
    return Insert(key, Hash(key), parent, action);
  }
  /// The same, with the key's Hash.
  std::pair<std::uint32_t, bool> Insert(const std::uint8_t* key, std::uint64_t hash,
                                        std::uint32_t parent, std::uint16_t action);

  std::size_t Size() const { return m_Links.Size(); }
  /// The bytes of the next slot array when the table takes it within the next `inserts`
  /// inserts, else 0.
  std::size_t GrowthBytes(std::size_t inserts) const {
    if (m_Spare.data || m_Old.data || (Size() + inserts) * 8 <= m_Slots.size * 5) return 0;
    return m_Slots.size * 2 * sizeof(Slot);
  }
  /// The bytes the next chunks of keys and links take.
  std::size_t ChunkBytes() const { return m_Keys.ChunkBytes() + m_Links.ChunkBytes(); }
  /// The bytes the table holds now: stored keys and links, and every slot array.
  std::size_t Bytes() const {
    return m_Keys.Bytes() + m_Links.Bytes() +
           (m_Slots.size + m_Old.size + m_Spare.size) * sizeof(Slot);
  }
  const std::uint8_t* Key(std::uint32_t index) const {
    return reinterpret_cast<const std::uint8_t*>(m_Keys.At(index));
  }
  std::uint32_t Parent(std::uint32_t index) const { return m_Links[index].parent; }
  std::uint16_t Action(std::uint32_t index) const { return m_Links[index].action; }

 private:
  struct Slot {
    std::uint32_t entry = 0;  // index + 1, 0 = empty
    std::uint32_t tag = 0;    // the low half of the key's hash, checked before the key
  };
  /// One slot array: uninitialised until zeroed.
  struct Slots {
    Slot* data = nullptr;
    std::size_t size = 0;
    std::size_t mask = 0;
  };
  struct Link {
    std::uint32_t parent;
    std::uint16_t action;
  };

  /// Word i of the key, the last one padded with zero bytes.
  std::uint64_t Word(const std::uint8_t* key, std::size_t i) const;
  /// The entry of key in `slots`, or kNoParent; `free` receives the slot where the probe
  /// ended (an empty one) when not found.
  std::uint32_t Find(const Slots& slots, const std::uint8_t* key, std::uint32_t tag,
                     std::size_t* free) const;
  /// The bounded share of growing that one insert does.
  void Grow();
  static Slots Allocate(std::size_t size);
  static void Release(Slots& slots);

  std::size_t m_Stride;  // bytes of a key
  std::size_t m_Words;   // 8-byte words a stored key takes
  ChunkedArray<std::uint64_t, 15> m_Keys;
  ChunkedArray<Link, 16> m_Links;
  Slots m_Slots;              // where new entries go
  Slots m_Old;                // the array being emptied into m_Slots, if any
  std::size_t m_OldAt = 0;    // the next slot of m_Old to move
  Slots m_Spare;              // the next array, being zeroed, if any
  std::size_t m_SpareAt = 0;  // slots of m_Spare zeroed so far
};

}  // namespace game::solver

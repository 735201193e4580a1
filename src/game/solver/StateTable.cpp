#include "game/solver/StateTable.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace game::solver {
namespace {

constexpr std::size_t kInitialSlots = 1 << 12;
// Per insert: slots of the next array zeroed, and slots of the old array moved. Zeroing
// starts at 5/8 load and must end by 3/4 load: 2N slots over N/8 inserts, 16 each.
// Moving starts at 3/8 load of the new array and must end before its own zeroing starts at
// 5/8: N slots over N/2 inserts, 2 each. Twice that, for a margin.
constexpr std::size_t kZeroPerInsert = 32;
constexpr std::size_t kMovePerInsert = 4;

std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

}  // namespace

StateTable::StateTable(int stride)
    : m_Stride(static_cast<std::size_t>(stride)), m_Words((m_Stride + 7) / 8), m_Keys(m_Words) {
  m_Slots = Allocate(kInitialSlots);
  std::fill_n(m_Slots.data, m_Slots.size, Slot{});
}

StateTable::~StateTable() {
  Release(m_Slots);
  Release(m_Old);
  Release(m_Spare);
}

StateTable::Slots StateTable::Allocate(std::size_t size) {
  Slots slots;
  slots.data = HugePageAllocator<Slot>().allocate(size);
  slots.size = size;
  slots.mask = size - 1;
  return slots;
}

void StateTable::Release(Slots& slots) {
  if (slots.data) HugePageAllocator<Slot>().deallocate(slots.data, slots.size);
  slots = Slots{};
}

std::uint64_t StateTable::Word(const std::uint8_t* key, std::size_t i) const {
  std::uint64_t word = 0;
  if ((i + 1) * 8 <= m_Stride) {
    std::memcpy(&word, key + i * 8, 8);
    return word;
  }
  // The last, partial word: its missing bytes are zero, as in the stored keys.
  const std::size_t tail = m_Stride - i * 8;
  if constexpr (std::endian::native == std::endian::little) {
    if (m_Stride >= 8) {
      // One load that ends with the key's last byte; the bytes before the tail shift out.
      std::memcpy(&word, key + m_Stride - 8, 8);
      return word >> (8 * (8 - tail));
    }
  }
  std::uint8_t bytes[8] = {};
  for (std::size_t b = 0; b < tail; ++b) bytes[b] = key[i * 8 + b];
  std::memcpy(&word, bytes, 8);
  return word;
}

std::uint64_t StateTable::Hash(const std::uint8_t* key) const {
  // One multiply per word, then one full mix: the low bits that pick the slot depend on
  // every byte.
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ m_Stride;
  for (std::size_t i = 0; i < m_Words; ++i) {
    h = (h ^ Word(key, i)) * 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 31;
  }
  return Mix(h);
}

std::uint32_t StateTable::Find(const Slots& slots, const std::uint8_t* key, std::uint32_t tag,
                               std::size_t* free) const {
  std::size_t slot = tag & slots.mask;
  while (const std::uint32_t entry = slots.data[slot].entry) {
    const std::uint32_t index = entry - 1;
    if (slots.data[slot].tag == tag) {
      const std::uint64_t* stored = m_Keys.At(index);
      std::uint64_t differ = 0;
      for (std::size_t i = 0; i < m_Words; ++i) differ |= stored[i] ^ Word(key, i);
      if (differ == 0) return index;
    }
    slot = (slot + 1) & slots.mask;
  }
  if (free) *free = slot;
  return kNoParent;
}

void StateTable::Grow() {
  if (m_Old.data) {
    const std::size_t end = std::min(m_Old.size, m_OldAt + kMovePerInsert);
    for (; m_OldAt < end; ++m_OldAt) {
      const Slot moved = m_Old.data[m_OldAt];
      if (moved.entry == 0) continue;
      std::size_t slot = moved.tag & m_Slots.mask;
      while (m_Slots.data[slot].entry != 0) slot = (slot + 1) & m_Slots.mask;
      m_Slots.data[slot] = moved;
    }
    if (m_OldAt == m_Old.size) Release(m_Old);
    return;
  }
  const std::size_t size = Size();
  if (!m_Spare.data) {
    if (size * 8 <= m_Slots.size * 5) return;
    m_Spare = Allocate(m_Slots.size * 2);
    m_SpareAt = 0;
  }
  const std::size_t zero = std::min(m_Spare.size - m_SpareAt, kZeroPerInsert);
  std::fill_n(m_Spare.data + m_SpareAt, zero, Slot{});
  m_SpareAt += zero;
  if (size * 4 <= m_Slots.size * 3) return;
  // 3/4 load: the zeroed array takes over (at the rates above it always is zeroed by now).
  std::fill_n(m_Spare.data + m_SpareAt, m_Spare.size - m_SpareAt, Slot{});
  m_Old = m_Slots;
  m_OldAt = 0;
  m_Slots = m_Spare;
  m_Spare = Slots{};
}

std::pair<std::uint32_t, bool> StateTable::Insert(const std::uint8_t* key, std::uint64_t hash,
                                                  std::uint32_t parent, std::uint16_t action) {
  const auto tag = static_cast<std::uint32_t>(hash);
  // Entries not yet moved are found in the old array (moved ones are found there too).
  if (m_Old.data) {
    if (const std::uint32_t index = Find(m_Old, key, tag, nullptr); index != kNoParent)
      return {index, false};
  }
  std::size_t slot = 0;
  if (const std::uint32_t index = Find(m_Slots, key, tag, &slot); index != kNoParent)
    return {index, false};
  const auto index = static_cast<std::uint32_t>(Size());
  std::uint64_t* stored = m_Keys.Append();
  for (std::size_t i = 0; i < m_Words; ++i) stored[i] = Word(key, i);
  m_Links.PushBack({parent, action});
  m_Slots.data[slot] = {index + 1, tag};
  Grow();
  return {index, true};
}

}  // namespace game::solver

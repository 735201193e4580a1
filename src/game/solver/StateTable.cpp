#include "game/solver/StateTable.h"

#include <bit>
#include <cstring>

namespace game::solver {
namespace {

constexpr std::size_t kInitialSlots = 1 << 12;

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
    : m_Stride(static_cast<std::size_t>(stride)), m_Words((m_Stride + 7) / 8) {
  m_Slots.assign(kInitialSlots, Slot{});
  m_Mask = kInitialSlots - 1;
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

void StateTable::Grow() {
  Array<Slot> old(m_Slots.size() * 2);
  old.swap(m_Slots);
  m_Mask = m_Slots.size() - 1;
  for (const Slot& entry : old) {
    if (entry.entry == 0) continue;
    std::size_t slot = entry.tag & m_Mask;
    while (m_Slots[slot].entry != 0) slot = (slot + 1) & m_Mask;
    m_Slots[slot] = entry;
  }
}

std::pair<std::uint32_t, bool> StateTable::Insert(const std::uint8_t* key, std::uint64_t hash,
                                                  std::uint32_t parent, std::uint16_t action) {
  const auto tag = static_cast<std::uint32_t>(hash);
  std::size_t slot = tag & m_Mask;
  while (const std::uint32_t entry = m_Slots[slot].entry) {
    const std::uint32_t index = entry - 1;
    if (m_Slots[slot].tag == tag) {
      const std::uint64_t* stored = &m_Keys[static_cast<std::size_t>(index) * m_Words];
      std::uint64_t differ = 0;
      for (std::size_t i = 0; i < m_Words; ++i) differ |= stored[i] ^ Word(key, i);
      if (differ == 0) return {index, false};
    }
    slot = (slot + 1) & m_Mask;
  }
  const auto index = static_cast<std::uint32_t>(m_Parents.size());
  for (std::size_t i = 0; i < m_Words; ++i) m_Keys.push_back(Word(key, i));
  m_Parents.push_back(parent);
  m_Actions.push_back(action);
  m_Slots[slot] = {index + 1, tag};
  if (m_Parents.size() * 2 > m_Slots.size()) Grow();
  return {index, true};
}

}  // namespace game::solver

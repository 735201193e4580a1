/*
 * Keeps each distinct key once and numbers the keys in the order they arrive. Keys, parents and
 * actions grow together under that index, while the hash slots hold only the index plus one and
 * half the hash. Insert probes the slots, appends a new key and lets Grow keep them at most half
 * full.
 */
#include "levels/StateTable.h"

#include <cstring>

namespace game::levels {
namespace {

// The slot count must stay a power of two, because m_Mask replaces the modulo; doubling keeps it
// so.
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

StateTable::StateTable(int stride) : m_Stride(static_cast<std::size_t>(stride)) {
  m_Slots.assign(kInitialSlots, Slot{});
  m_Mask = kInitialSlots - 1;
}

std::uint64_t StateTable::Hash(const std::uint8_t* key) const {
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ m_Stride;
  std::size_t i = 0;
  for (; i + 8 <= m_Stride; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, key + i, 8);
    h = Mix(h ^ word);
  }
  if (i < m_Stride) {
    std::uint64_t word = 0;
    std::memcpy(&word, key + i, m_Stride - i);
    h = Mix(h ^ word ^ 0x5555);
  }
  return h;
}

void StateTable::Grow() {
  std::vector<Slot> old(m_Slots.size() * 2);
  old.swap(m_Slots);
  m_Mask = m_Slots.size() - 1;
  // Stored keys are already distinct, so entries move by their saved hash without comparing keys.
  for (const Slot& entry : old) {
    if (entry.entry == 0) continue;
    std::size_t slot = entry.hash & m_Mask;
    while (m_Slots[slot].entry != 0) slot = (slot + 1) & m_Mask;
    m_Slots[slot] = entry;
  }
}

std::pair<std::uint32_t, bool> StateTable::Insert(const std::uint8_t* key, std::uint32_t parent,
                                                  std::uint16_t action) {
  const auto hash = static_cast<std::uint32_t>(Hash(key));
  std::size_t slot = hash & m_Mask;
  // At least half the slots are empty, so the probe always ends.
  while (const std::uint32_t entry = m_Slots[slot].entry) {
    const std::uint32_t index = entry - 1;
    if (m_Slots[slot].hash == hash && std::memcmp(Key(index), key, m_Stride) == 0)
      return {index, false};
    slot = (slot + 1) & m_Mask;
  }
  const auto index = static_cast<std::uint32_t>(m_Parents.size());
  m_Keys.insert(m_Keys.end(), key, key + m_Stride);
  m_Parents.push_back(parent);
  m_Actions.push_back(action);
  m_Slots[slot] = {index + 1, hash};
  // The first growth comes with key 2049, as 4098 exceeds 4096.
  if (m_Parents.size() * 2 > m_Slots.size()) Grow();
  return {index, true};
}

}  // namespace game::levels

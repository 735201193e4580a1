// The search's state table: every key is met once and found again, whatever its length,
// and two keys whose hashes share the slot tag stay two entries.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <unordered_map>

#include "levels/SolverLevelFromDesign.h"

namespace levels_test {
namespace {

using game::levels::StateTable;
using Key = std::string;  // the key's bytes

Key RandomKey(std::mt19937& random, int stride, int values) {
  Key key(static_cast<std::size_t>(stride), '\0');
  // Few distinct byte values, so that keys often differ in one byte only.
  for (char& byte : key) byte = static_cast<char>(random() % values);
  return key;
}

const std::uint8_t* Bytes(const Key& key) {
  return reinterpret_cast<const std::uint8_t*>(key.data());
}

Key Stored(const StateTable& table, std::uint32_t index, int stride) {
  return {reinterpret_cast<const char*>(table.Key(index)), static_cast<std::size_t>(stride)};
}

TEST(StateTable, MeetsEveryKeyOnceAndKeepsItsParentAndAction) {
  // Shorter than a word, whole words, and a partial last word.
  for (const int stride : {3, 8, 13, 35}) {
    std::mt19937 random(static_cast<unsigned>(stride));
    StateTable table(stride);
    std::map<Key, std::uint32_t> reference;
    for (int i = 0; i < 60000; ++i) {
      const Key key = RandomKey(random, stride, stride == 3 ? 40 : 3);
      const auto parent = static_cast<std::uint32_t>(i);
      const auto action = static_cast<std::uint16_t>(i * 7);
      const auto [index, added] = table.Insert(Bytes(key), parent, action);
      const auto known = reference.find(key);
      ASSERT_EQ(added, known == reference.end()) << "stride " << stride << ", key " << i;
      if (!added) {
        EXPECT_EQ(index, known->second);
        continue;
      }
      EXPECT_EQ(index, reference.size()) << "indices follow the order of arrival";
      reference.emplace(key, index);
      EXPECT_EQ(table.Parent(index), parent);
      EXPECT_EQ(table.Action(index), action);
    }
    ASSERT_EQ(table.Size(), reference.size());
    ASSERT_GT(reference.size(), 1000u) << "the table grew several times";
    for (const auto& [key, index] : reference)
      EXPECT_EQ(Stored(table, index, stride), key) << "stride " << stride;
  }
}

TEST(StateTable, KeysWithTheSameSlotTagStayApart) {
  constexpr int kStride = 13;
  std::mt19937 random(99);
  // Hash random keys until two distinct ones share the 32 bits that pick the slot and
  // serve as its tag (a birthday search: some ten thousands of keys).
  std::unordered_map<std::uint32_t, Key> byTag;
  StateTable hasher(kStride);
  Key first;
  Key second;
  while (first.empty()) {
    Key key = RandomKey(random, kStride, 256);
    const auto tag = static_cast<std::uint32_t>(hasher.Hash(Bytes(key)));
    const auto [it, added] = byTag.emplace(tag, key);
    if (!added && it->second != key) {
      first = it->second;
      second = key;
    }
  }
  StateTable table(kStride);
  // Other keys around them, so that probes run past occupied slots.
  for (int i = 0; i < 5000; ++i) table.Insert(Bytes(RandomKey(random, kStride, 256)), 0, 0);
  const auto a = table.Insert(Bytes(first), 1, 11);
  const auto b = table.Insert(Bytes(second), 2, 22);
  EXPECT_TRUE(a.second);
  EXPECT_TRUE(b.second) << "a shared tag is no match";
  EXPECT_NE(a.first, b.first);
  for (int i = 0; i < 20000; ++i) table.Insert(Bytes(RandomKey(random, kStride, 256)), 0, 0);
  EXPECT_EQ(table.Insert(Bytes(first), 3, 33), std::make_pair(a.first, false));
  EXPECT_EQ(table.Insert(Bytes(second), 4, 44), std::make_pair(b.first, false));
  EXPECT_EQ(table.Action(a.first), 11);
  EXPECT_EQ(table.Action(b.first), 22);
}

}  // namespace
}  // namespace levels_test

/*
 * Turns authored JSON text into values while collecting every problem as a message instead of
 * throwing to the caller. Parse comes first, and its document is then read field by field: the
 * typed readers go through Field for the lookup, check the kind themselves and hand back a
 * fallback such as 0, false or an empty string when something is off. Because a fallback looks
 * like a real value, the recorded problems decide whether a result counts. They gather in
 * m_Problems in the order they are found.
 */
#include "game/records/RecordReading.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

std::optional<JsonRecordReader::Json> JsonRecordReader::Parse(std::string_view text) {
  try {
    // Parse errors derive from Json::exception, so they end up as one problem without a place,
    // followed by an empty optional.
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& error) {
    Problem("", fmt::format("not valid JSON ({})", error.what()));
  }
  return std::nullopt;
}

void JsonRecordReader::Problem(std::string_view where, std::string_view message) {
  if (where.empty()) {
    m_Problems.push_back(fmt::format("{}: {}", m_AssetLabel, message));
  } else {
    m_Problems.push_back(fmt::format("{}: {}: {}", m_AssetLabel, where, message));
  }
}

const JsonRecordReader::Json* JsonRecordReader::ExpectObject(const Json& value,
                                                             std::string_view where) {
  if (value.is_object()) return &value;
  Problem(where, fmt::format("expected an object, found {}", Describe(value)));
  return nullptr;
}

void JsonRecordReader::RejectUnknownFields(const Json& object, std::string_view where,
                                           std::initializer_list<std::string_view> known) {
  // Goes through all members without stopping at the first stranger, so two misspelt fields give
  // two problems. Names are compared exactly, case included.
  for (const auto& [key, value] : object.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      Problem(where, fmt::format("unknown field '{}'", key));
    }
  }
}

const JsonRecordReader::Json* JsonRecordReader::Field(const Json& object, std::string_view where,
                                                      const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) {
    Problem(FieldPath(where, key), "the field is missing");
    return nullptr;
  }
  // Points into the caller's object, so it stays valid only while that document lives and is not
  // changed.
  return &*found;
}

int JsonRecordReader::Int(const Json& object, std::string_view where, const char* key) {
  const Json* value = Field(object, where, key);
  if (!value) return 0;
  constexpr std::int64_t kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kMax = std::numeric_limits<int>::max();
  // The parser stores non-negative integers as unsigned, so they are tested first and compared as
  // 64-bit values before narrowing. 3000000000 fails the test against kMax, leaves the branches
  // and is reported as out of range, while 2.5 is neither kind and is reported as not an integer.
  if (value->is_number_unsigned()) {
    const auto number = value->get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(kMax)) return static_cast<int>(number);
  } else if (value->is_number_integer()) {
    const auto number = value->get<std::int64_t>();
    if (number >= kMin && number <= kMax) return static_cast<int>(number);
  } else {
    Problem(FieldPath(where, key), fmt::format("expected an integer, found {}", Describe(*value)));
    return 0;
  }
  Problem(FieldPath(where, key), fmt::format("{} is out of range", Describe(*value)));
  return 0;
}

int JsonRecordReader::IntInRange(const Json& object, std::string_view where, const char* key,
                                 int minimum, int maximum) {
  // Int returns 0 both for a real 0 and after a failure, so the number of problems tells the two
  // apart. Without this, a missing field with a minimum of 1 would be reported twice.
  const std::size_t problemsBefore = m_Problems.size();
  const int value = Int(object, where, key);
  if (m_Problems.size() != problemsBefore) return 0;
  if (value >= minimum && value <= maximum) return value;
  Problem(FieldPath(where, key), fmt::format("{} is outside {} … {}", value, minimum, maximum));
  return 0;
}

bool JsonRecordReader::Bool(const Json& object, std::string_view where, const char* key) {
  const Json* value = Field(object, where, key);
  if (!value) return false;
  if (value->is_boolean()) return value->get<bool>();
  Problem(FieldPath(where, key), fmt::format("expected true or false, found {}", Describe(*value)));
  return false;
}

std::string JsonRecordReader::String(const Json& object, std::string_view where, const char* key) {
  const Json* value = Field(object, where, key);
  if (!value) return {};
  if (value->is_string()) return value->get<std::string>();
  Problem(FieldPath(where, key), fmt::format("expected a text, found {}", Describe(*value)));
  return {};
}

const JsonRecordReader::Json* JsonRecordReader::Array(const Json& object, std::string_view where,
                                                      const char* key) {
  const Json* value = Field(object, where, key);
  if (!value) return nullptr;
  if (value->is_array()) return value;
  Problem(FieldPath(where, key), fmt::format("expected a list, found {}", Describe(*value)));
  return nullptr;
}

std::string JsonRecordReader::FieldPath(std::string_view where, std::string_view key) {
  if (where.empty()) return std::string(key);
  return fmt::format("{}.{}", where, key);
}

std::string JsonRecordReader::Describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::null:
      return "null";
    case Json::value_t::string: {
      constexpr std::size_t kShown = 40;
      const auto& text = value.get_ref<const std::string&>();
      // Cut on a character boundary so the message stays valid UTF-8.
      std::size_t cut = std::min(text.size(), kShown);
      // UTF-8 continuation bytes have the form 10xxxxxx. With 39 plain letters followed by a
      // two-byte character, byte 40 is such a byte, so the cut drops to 39 and the character is
      // left out whole.
      while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
      return fmt::format("text '{}{}'", text.substr(0, cut), cut < text.size() ? "…" : "");
    }
    default:
      return value.dump();
  }
}

}  // namespace game

/*
 * Converts one stored JSON value to an integer, boolean, float or text, and gives nullopt rather
 * than a rounded or clamped whole number. For the numeric kinds a text is first parsed into a JSON
 * number, which then passes the same range checks as a value stored as a number. The functions
 * keep no state and leave the stored value untouched.
 */
#include "platform/framework/settings/StoredValue.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace platform {
namespace {

using Json = nlohmann::json;

// A text that holds a JSON number (or true/false) alone, read the same whatever the
// process locale; null otherwise.
Json NumberInText(const Json& value) {
  if (!value.is_string()) return nullptr;
  // Without exceptions a malformed text such as "777 coins" parses to a discarded value, which is
  // neither number nor boolean and so ends as null.
  Json parsed = Json::parse(std::string_view(value.get_ref<const std::string&>()), nullptr,
                            /*allow_exceptions=*/false);
  if (parsed.is_number() || parsed.is_boolean()) return parsed;
  return nullptr;
}

std::optional<int> IntOfNumber(const Json& value) {
  constexpr auto kMin = static_cast<double>(std::numeric_limits<int>::min());
  constexpr auto kMax = static_cast<double>(std::numeric_limits<int>::max());
  // The unsigned test comes first because is_number_integer is true for unsigned values too. Read
  // as int64, 18446744073709551615 would become -1 and pass the range check.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      return static_cast<int>(number);
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
      return static_cast<int>(number);
  } else if (value.is_number_float()) {
    const double number = value.get<double>();
    // The range is checked before the cast, since converting an out-of-range double to int is
    // undefined. 777.0 passes; 777.5 fails the trunc test.
    if (std::isfinite(number) && std::trunc(number) == number && number >= kMin && number <= kMax)
      return static_cast<int>(number);
  }
  return std::nullopt;
}

std::optional<float> FloatOfNumber(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  // 1e39 is a finite double but exceeds the largest float, about 3.4e38, so it is refused.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
    return std::nullopt;
  return static_cast<float>(number);
}

}  // namespace

std::optional<int> StoredInt(const Json& value) {
  if (value.is_string()) return IntOfNumber(NumberInText(value));
  return IntOfNumber(value);
}

std::optional<bool> StoredBool(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  // Integers are tested at full 64-bit width, so 4294967296 is true although it does not fit an
  // int.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() != 0;
  if (value.is_number_integer()) return value.get<std::int64_t>() != 0;
  const Json number = value.is_string() ? NumberInText(value) : value;
  if (number.is_boolean()) return number.get<bool>();
  // A fraction such as 0.5 is no whole number and gives nullopt, as does the null from an unusable
  // text.
  if (const auto whole = IntOfNumber(number)) return *whole != 0;
  return std::nullopt;
}

std::optional<float> StoredFloat(const Json& value) {
  if (value.is_string()) return FloatOfNumber(NumberInText(value));
  return FloatOfNumber(value);
}

std::optional<std::string> StoredString(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  return std::nullopt;
}

}  // namespace platform

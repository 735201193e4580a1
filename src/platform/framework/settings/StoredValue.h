#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

// Reading a stored value as the kind a caller asks for. A value written as another kind
// still reads when it can mean one value only: the text "777" or the number 777.0 as the
// integer 777, "1" or 1.0 as true, the text "0.5" as a float. Anything else gives nullopt.

std::optional<int> StoredInt(const nlohmann::json& value);
/// Any integer other than 0 is true, as booleans are kept as 0 and 1.
std::optional<bool> StoredBool(const nlohmann::json& value);
std::optional<float> StoredFloat(const nlohmann::json& value);
/// Only a text reads as a text: a number means no one language or date.
std::optional<std::string> StoredString(const nlohmann::json& value);

}  // namespace platform

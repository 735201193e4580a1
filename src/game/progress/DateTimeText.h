#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Clock.h"

namespace game {

/// Local date-times as the settings store keeps them: "yyyy/MM/dd HH:mm:ss" (four-digit
/// year, two-digit month, day, 24-hour hour, minute, second), e.g. "2024/03/05 14:07:09".
/// The part below a second is dropped.
std::string FormatLocalDateTime(platform::LocalDateTime time);

/// Reads exactly what FormatLocalDateTime writes for years 1 … 9999; none for any other
/// text, an impossible date (2023/02/29) or an impossible time (24:00:00).
std::optional<platform::LocalDateTime> ParseLocalDateTime(std::string_view text);

/// The earliest date-time the text form can hold: 0001/01/01 00:00:00.
platform::LocalDateTime EarliestLocalDateTime();

}  // namespace game

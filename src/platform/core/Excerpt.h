#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

/// How much of an offending value an error message quotes.
inline constexpr std::size_t kExcerptBytes = 80;

/// The start of text for an error message: at most maxBytes bytes, cut on a UTF-8
/// character boundary and ended with "…" when cut; control characters become spaces, so
/// the message stays on one line. Messages quote input through this, never whole.
std::string Excerpt(std::string_view text, std::size_t maxBytes = kExcerptBytes);

}  // namespace platform

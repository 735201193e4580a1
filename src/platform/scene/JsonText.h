#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/Excerpt.h"

namespace platform {

/// What ParseJsonWithinDepth made of a text.
enum class JsonParseResult { Parsed, NotJson, TooDeep };

/// Parses JSON text, refusing a document whose arrays and objects nest more than maxDepth
/// levels (the top value is level 1). The parse itself does not recurse, but readers of
/// the tree, copies and dump() do, so a hostile depth must stop here. The document is set
/// only when Parsed; for NotJson, parseError (when given) gets the parser's message, cut
/// short. Json is nlohmann::json or nlohmann::ordered_json.
template <class Json>
JsonParseResult ParseJsonWithinDepth(std::string_view text, int maxDepth, Json& document,
                                     std::string* parseError = nullptr) {
  using Event = typename Json::parse_event_t;
  bool tooDeep = false;
  // The callback's depth counts the containers around the event, so an array or object
  // that starts at depth d is at level d + 1. Values refused are dropped, not built.
  const typename Json::parser_callback_t limit = [&tooDeep, maxDepth](int depth, Event event,
                                                                      Json&) {
    if (tooDeep) return false;
    if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth) {
      tooDeep = true;
      return false;
    }
    return true;
  };
  Json parsed;
  try {
    parsed = Json::parse(text, limit);
  } catch (const typename Json::exception& error) {  // parse errors, numbers out of range
    if (tooDeep) return JsonParseResult::TooDeep;
    if (parseError) *parseError = Excerpt(error.what(), 3 * kExcerptBytes);
    return JsonParseResult::NotJson;
  }
  if (tooDeep) return JsonParseResult::TooDeep;
  document = std::move(parsed);
  return JsonParseResult::Parsed;
}

/// The start of a value written as compact JSON, at most maxBytes (see Excerpt). Writes
/// without recursion and stops early, so any value, however deep or large, is cheap to quote.
std::string JsonExcerpt(const nlohmann::json& value, std::size_t maxBytes = kExcerptBytes);

}  // namespace platform

#pragma once

#include <nlohmann/json.hpp>
#include <string>

// The states that the crash writer saves, one per step, each bigger than the one before.
// Shared by the writer and the test that checks what survives a kill.
namespace crash_writer {

inline std::string Payload(int step) {
  // A different letter each step, so a file mixing two steps' bytes does not match.
  return std::string(static_cast<std::size_t>(step) * 64, static_cast<char>('a' + step % 26));
}

inline float Ratio(int step) { return static_cast<float>(step) * 0.5f; }

/// True when the document is exactly the state saved at its own "Step".
inline bool IsWrittenState(const nlohmann::json& document, int& step) {
  if (!document.is_object() || !document.contains("Step") || !document["Step"].is_number_integer())
    return false;
  step = document["Step"].get<int>();
  return document.size() == 3 && document.value("Payload", std::string()) == Payload(step) &&
         document["Ratio"].is_number() && document["Ratio"].get<float>() == Ratio(step);
}

}  // namespace crash_writer

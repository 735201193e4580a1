/*
 * Keeps one record per frame in memory and turns the records into percentiles or a JSON file.
 * Procedure names are stored once, in order of first appearance, and frames refer to them by
 * index, so names may be appended but never reordered or removed. The menu mark splits the frames
 * by their count at that moment, so it must be set between the AddFrame calls it is meant to
 * separate. Nothing is locked: use an object from one thread at a time.
 */
#include "app/window/FrameTimings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace game {

FrameTimings::FrameTimings(std::chrono::steady_clock::time_point startedAt)
    : m_StartedAt(startedAt) {}

void FrameTimings::AddFrame(float totalMs, float renderMs, const std::string& procedure,
                            bool hintSearch) {
  auto it = std::find(m_Procedures.begin(), m_Procedures.end(), procedure);
  // Takes the iterator insert returns, as growing the vector can invalidate the old one. A third
  // distinct name gets index 2.
  if (it == m_Procedures.end()) it = m_Procedures.insert(m_Procedures.end(), procedure);
  m_Frames.push_back({totalMs, renderMs, static_cast<int>(it - m_Procedures.begin()), hintSearch});
}

void FrameTimings::MarkMenuInteractive() {
  if (m_MenuMs) return;
  m_MenuFrame = m_Frames.size();
  // The steady clock gives a duration that clock adjustments cannot distort; the system clock
  // below gives a moment other processes can compare.
  m_MenuMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_StartedAt)
          .count();
  m_MenuUnixNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
}

std::optional<float> FrameTimings::Percentile(double fraction, const std::string& procedure) const {
  std::vector<float> values;
  const auto wanted = std::find(m_Procedures.begin(), m_Procedures.end(), procedure);
  const int index = static_cast<int>(wanted - m_Procedures.begin());
  // An unknown name would otherwise carry an index one past the last name. It ends here, while an
  // empty name goes on and takes every frame.
  if (!procedure.empty() && wanted == m_Procedures.end()) return std::nullopt;
  for (const Frame& frame : m_Frames)
    if (procedure.empty() || frame.procedure == index) values.push_back(frame.totalMs);
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  // Nearest rank: the smallest value with at least `fraction` of the values at or below it.
  const double rank =
      std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(values.size()));
  // Ranks count from 1, indexes from 0: for 10 values, 0.5 gives rank 5 and index 4, and 0.99
  // gives rank 10 and index 9. Fraction 0 gives rank 0, raised to 1 for the smallest value.
  const std::size_t at = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
  return values[std::min(at, values.size() - 1)];
}

bool FrameTimings::WriteJson(const std::string& path) const {
  nlohmann::json out;
  out["procedures"] = m_Procedures;
  nlohmann::json frames = nlohmann::json::array();
  // Each frame becomes a bare array to keep the file small, with times rounded to a thousandth of
  // a millisecond. The order must match frameColumns below.
  for (const Frame& frame : m_Frames)
    frames.push_back({std::round(frame.totalMs * 1000.0f) / 1000.0f,
                      std::round(frame.renderMs * 1000.0f) / 1000.0f, frame.procedure,
                      frame.hintSearch ? 1 : 0});
  out["frames"] = std::move(frames);
  out["frameColumns"] = {"totalMs", "renderMs", "procedure", "hintSearch"};
  out["menuInteractiveMs"] = m_MenuMs ? nlohmann::json(*m_MenuMs) : nlohmann::json();
  out["menuInteractiveUnixNs"] = m_MenuUnixNs ? nlohmann::json(*m_MenuUnixNs) : nlohmann::json();
  // Tests the time, not the frame number, because 0 is also a valid number of frames before the
  // menu.
  out["menuInteractiveFrame"] = m_MenuMs ? nlohmann::json(m_MenuFrame) : nlohmann::json();
  const auto peak = PeakResidentKilobytes();
  out["peakRssKb"] = peak ? nlohmann::json(*peak) : nlohmann::json();

  // C stdio rather than streams: the browser build then links no iostreams or locales.
  const std::string text = out.dump() + '\n';
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                       &std::fclose);
  const bool written = file && std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
  // Buffered data may reach the disk only on closing, so the result of fclose counts too. The
  // release hands the file over so that it is not closed twice; after a failed write the pointer
  // closes it instead.
  if (!written || std::fclose(file.release()) != 0) {
    platform::Log::Error("Timings: can not write '{0}'.", path);
    return false;
  }
  return true;
}

std::optional<long> PeakResidentKilobytes() {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> status(std::fopen("/proc/self/status", "r"),
                                                         &std::fclose);
  if (!status) return std::nullopt;
  char line[256];
  while (std::fgets(line, sizeof line, status.get())) {
    long kilobytes = 0;
    // A result of 1 means the label matched and a number followed: "VmHWM:  5120 kB" gives 5120.
    // Other lines fail on the label and the loop reads on.
    if (std::sscanf(line, "VmHWM: %ld", &kilobytes) == 1) return kilobytes;
  }
  return std::nullopt;
}

}  // namespace game

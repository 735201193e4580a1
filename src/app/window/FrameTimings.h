#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// Frame times of a run, with what the game was doing in each, and the moment its main
/// menu first took input: what the speed measurements of the desktop program read.
class FrameTimings {
 public:
  struct Frame {
    float totalMs = 0.0f;     ///< the whole frame: events, update, drawing and presenting
    float renderMs = 0.0f;    ///< drawing and presenting only
    int procedure = 0;        ///< index into ProcedureNames()
    bool hintSearch = false;  ///< the hint's search was under way in the frame
  };

  /// startedAt is the program's start (main), which the launch times count from.
  explicit FrameTimings(std::chrono::steady_clock::time_point startedAt);

  void AddFrame(float totalMs, float renderMs, const std::string& procedure,
                bool hintSearch = false);
  /// The first call records when the menu became interactive (after the frames added so
  /// far); later calls do nothing.
  void MarkMenuInteractive();

  std::chrono::steady_clock::time_point StartedAt() const { return m_StartedAt; }
  const std::vector<Frame>& Frames() const { return m_Frames; }
  const std::vector<std::string>& ProcedureNames() const { return m_Procedures; }
  /// Milliseconds from the program's start to the interactive menu, if it got there.
  std::optional<double> MenuInteractiveMs() const { return m_MenuMs; }

  /// The value below which the given fraction (0..1) of the frames' total times fall,
  /// over the frames of one procedure ("" for all); nullopt without frames.
  std::optional<float> Percentile(double fraction, const std::string& procedure = {}) const;

  /// Writes the timings as JSON: frames, the launch time in milliseconds since main and
  /// as Unix nanoseconds (for a launcher's own clock) with the number of frames run by
  /// then, the peak resident memory in KiB.
  /// False (logged) when the file cannot be written.
  bool WriteJson(const std::string& path) const;

 private:
  std::chrono::steady_clock::time_point m_StartedAt;
  std::vector<Frame> m_Frames;
  std::vector<std::string> m_Procedures;
  std::optional<double> m_MenuMs;
  std::optional<std::int64_t> m_MenuUnixNs;
  std::size_t m_MenuFrame = 0;
};

/// The process's peak resident memory in KiB (VmHWM), or nullopt where it is not known.
std::optional<long> PeakResidentKilobytes();

}  // namespace game

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace platform {

/// Something routines run on (a scene object or one of its components). A routine
/// ends without resuming again when its host is destroyed or stops being active.
class RoutineHost {
 public:
  RoutineHost() : m_Token(std::make_shared<const RoutineHost*>(this)) {}
  RoutineHost(const RoutineHost&) : RoutineHost() {}
  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): the token stays this host's own
  RoutineHost& operator=(const RoutineHost&) { return *this; }
  virtual ~RoutineHost() = default;

  /// True while the host's routines may run (for a scene object: active in hierarchy).
  virtual bool IsRoutineHostActive() const = 0;
  /// Expires when the host is destroyed.
  std::weak_ptr<const RoutineHost* const> Watch() const { return m_Token; }

 private:
  std::shared_ptr<const RoutineHost* const> m_Token;
};

using RoutineId = std::uint64_t;

/// Runs routines: the ones waiting for the next frame or for seconds in Update, the
/// ones waiting for the end of the frame in EndOfFrame. One per engine.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  /// Runs the routine at once up to its first wait, then keeps it. Returns 0 when the
  /// routine finished without waiting or the host is not active (it then never runs).
  RoutineId Start(const RoutineHost& host, Routine routine);
  void Stop(RoutineId id);
  /// Stops every routine started on that host.
  void StopAll(const RoutineHost& host);
  void StopEverything();
  bool IsRunning(RoutineId id) const;
  std::size_t Count() const;

  /// The routine phase of a frame: frameIndex must grow by one per frame.
  void Update(std::uint64_t frameIndex, float scaledDeltaSeconds);
  /// The end of the frame.
  void EndOfFrame();

 private:
  struct Entry {
    RoutineId id = 0;
    const RoutineHost* host = nullptr;
    std::weak_ptr<const RoutineHost* const> watch;
    Routine routine;
    float remaining = 0.0f;
    std::uint64_t waitFrame = 0;
    bool stopped = false;
  };

  bool HostAlive(const Entry& entry) const;
  /// Resumes and records the new wait; false when the routine has ended.
  bool ResumeEntry(Entry& entry);
  /// One pass over the routines alive at its start: resumes those isDue(entry) picks and
  /// stops those whose host has gone.
  template <typename IsDue>
  void ResumeDue(IsDue isDue);
  void Compact();

  std::vector<std::unique_ptr<Entry>> m_Entries;
  RoutineId m_NextId = 1;
  std::uint64_t m_Frame = 0;
  int m_Walking = 0;
};

}  // namespace platform

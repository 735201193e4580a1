#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

/// What a suspended routine waits for.
enum class RoutineWaitKind { NextFrame, Seconds, EndOfFrame };

/// A routine that runs over several frames, written as a C++20 coroutine:
///
///   Routine FadeIn(CanvasGroup& group) {
///     while (group.alpha < 1) { group.alpha += 0.1f; co_await WaitForEndOfFrame{}; }
///   }
///
/// Routines are started on a RoutineRunner with a host; the runner owns the coroutine
/// from then on and destroys it when it ends, is stopped, or its host goes away.
class Routine {
 public:
  struct promise_type {
    RoutineWaitKind waitKind = RoutineWaitKind::NextFrame;
    float waitSeconds = 0.0f;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : m_Handle(handle) {}
  Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      m_Handle = std::exchange(other.m_Handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(m_Handle); }
  bool Done() const { return !m_Handle || m_Handle.done(); }
  /// Runs the routine up to its next wait (or its end).
  void Resume() {
    if (!Done()) m_Handle.resume();
  }
  const promise_type& Promise() const { return m_Handle.promise(); }

 private:
  void Reset() {
    if (m_Handle) m_Handle.destroy();
    m_Handle = {};
  }
  Handle m_Handle;
};

namespace detail {
struct RoutineAwaiter {
  RoutineWaitKind kind;
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().waitKind = kind;
    handle.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Resume in the routine phase of the next frame.
struct WaitForNextFrame {
  detail::RoutineAwaiter operator co_await() const noexcept {
    return {RoutineWaitKind::NextFrame, 0.0f};
  }
};

/// Resume once that many seconds of scaled game time have passed (in the routine phase
/// of the first frame that reaches them; never in the frame of the wait itself).
struct WaitForSeconds {
  float seconds;
  detail::RoutineAwaiter operator co_await() const noexcept {
    return {RoutineWaitKind::Seconds, seconds};
  }
};

/// Resume at the end of the current frame, after everything else of the frame.
struct WaitForEndOfFrame {
  detail::RoutineAwaiter operator co_await() const noexcept {
    return {RoutineWaitKind::EndOfFrame, 0.0f};
  }
};

}  // namespace platform

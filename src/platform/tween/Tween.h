#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/scene/GameObject.h"
#include "platform/tween/Ease.h"

namespace platform {

using TweenId = std::uint64_t;

/// What a tween does when a loop ends: start over from the start value, or run back.
enum class LoopType { Restart, Yoyo };

namespace detail {
/// The value a tween drives: Begin reads the start value when the tween starts (after
/// its delay); Apply sets start + (end - start) * progress.
class TweenValue {
 public:
  virtual ~TweenValue() = default;
  virtual void Begin() = 0;
  virtual void Apply(float progress) = 0;
};
}  // namespace detail

/// One running tween, owned by its TweenManager. A Tween& stays valid until the tween
/// ends or is killed (the end of that manager update at the latest); keep Id() to refer
/// to it later.
class Tween {
 public:
  using Callback = std::function<void()>;

  Tween(TweenId id, const void* target, std::optional<GameObjectRef> owner,
        std::unique_ptr<detail::TweenValue> value, float durationSeconds);
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  TweenId Id() const { return m_Id; }
  const void* Target() const { return m_Target; }
  float Duration() const { return m_Duration; }
  Ease GetEase() const { return m_Ease; }
  int Loops() const { return m_Loops; }
  LoopType GetLoopType() const { return m_LoopType; }
  /// False once it has completed or been killed.
  bool IsActive() const { return !m_Ended; }

  Tween& SetEase(Ease ease);
  /// count loops of the duration each (-1: endless; 0 and 1: once).
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  /// Waits that many seconds before starting (once, not per loop).
  Tween& SetDelay(float seconds);
  /// Runs after the last loop, or when the tween is killed with complete = true. An
  /// endless tween completes only through such a kill.
  Tween& OnComplete(Callback callback);

 private:
  friend class TweenManager;

  /// False when the object it animates has been destroyed.
  bool TargetAlive() const;
  /// Moves the tween on by seconds; true when it has just finished.
  bool Advance(float seconds);
  /// Puts the value at its end: after the last loop, or for an endless tween at the end
  /// of the loop it is in.
  void JumpToEnd();
  void ApplyLoop(std::int64_t loopIndex, float fraction);
  bool IsLastLoop() const;

  TweenId m_Id;
  const void* m_Target;
  std::optional<GameObjectRef> m_Owner;
  std::unique_ptr<detail::TweenValue> m_Value;
  float m_Duration;
  Ease m_Ease = Ease::OutQuad;
  int m_Loops = 1;
  LoopType m_LoopType = LoopType::Restart;
  float m_DelayLeft = 0.0f;
  float m_Elapsed = 0.0f;
  std::int64_t m_CompletedLoops = 0;
  bool m_Started = false;
  bool m_Ended = false;
  Callback m_OnComplete;
};

}  // namespace platform

#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace platform {

/// Runs the tweens of one engine. Every Do… call starts a tween that first moves in the
/// next Update (a tween started inside an Update, from a callback, waits for the
/// following one) and reads its start value then, after its delay. The default ease is
/// OutQuad. A tween whose object is destroyed ends silently, without its callback.
class TweenManager {
 public:
  using FloatGetter = std::function<float()>;
  using FloatSetter = std::function<void(float)>;

  TweenManager() = default;
  /// Detaches from the engine, which must still be alive if attached.
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// Runs Update in the engine's LateUpdate phase with the scaled frame time. Call
  /// Detach (or destroy this manager) before the engine goes.
  void Attach(Engine& engine);
  void Detach();

  /// Moves every tween on by scaledDeltaSeconds; completion callbacks run here.
  void Update(float scaledDeltaSeconds);

  /// Local scale.
  Tween& ScaleTo(Transform& transform, const Vec3& to, float seconds);
  /// Local Euler angles (degrees), each axis turning the short way from where it starts.
  Tween& RotateTo(Transform& transform, const Vec3& eulerTo, float seconds);
  /// World position; the X/Y/Z forms change that coordinate only.
  Tween& MoveTo(Transform& transform, const Vec3& to, float seconds);
  Tween& MoveXTo(Transform& transform, float to, float seconds);
  Tween& MoveYTo(Transform& transform, float to, float seconds);
  Tween& MoveZTo(Transform& transform, float to, float seconds);
  Tween& LocalMoveTo(Transform& transform, const Vec3& to, float seconds);
  /// Any float (a canvas group's alpha, an image colour channel). target is the key that
  /// Kill finds it by; getter and setter must stay usable while the tween runs.
  Tween& FloatTo(const void* target, FloatGetter getter, FloatSetter setter, float to,
                 float seconds);
  /// The same, ending silently once owner (the object holding the value) is destroyed.
  Tween& FloatTo(const GameObject& owner, const void* target, FloatGetter getter,
                 FloatSetter setter, float to, float seconds);

  /// Ends every tween on target (a Transform for the transform tweens). With complete,
  /// each first jumps to its end value and runs its callback. Returns how many ended.
  int Kill(const void* target, bool complete = false);
  /// Ends one tween; false when it is no longer running.
  bool Kill(TweenId id, bool complete = false);
  int KillAll(bool complete = false);

  bool IsActive(TweenId id) const;
  bool IsTweening(const void* target) const;
  /// Tweens started and not yet ended.
  std::size_t ActiveCount() const;

 private:
  Tween& Add(const void* target, std::optional<GameObjectRef> owner,
             std::unique_ptr<detail::TweenValue> value, float seconds);
  /// A tween found by the transform and ending with its object.
  Tween& Add(Transform& transform, std::unique_ptr<detail::TweenValue> value, float seconds);
  /// Ends the tweens, then runs the callbacks of the completed ones.
  int End(const std::vector<Tween*>& victims, bool complete);
  void Compact();

  std::vector<std::unique_ptr<Tween>> m_Tweens;
  TweenId m_NextId = 1;
  bool m_Updating = false;
  Engine* m_Engine = nullptr;
  SystemId m_System = 0;
};

}  // namespace platform

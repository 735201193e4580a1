/*
 * Owns the running tweens, moves them on at each update, and supplies the values they drive:
 * position, scale, rotation, or a float behind a getter and setter. The factory methods wrap such
 * a value in a Tween and append it through Add. A finished or killed tween is first marked ended
 * and later erased by Compact, which waits until a running Update is through its loop. Lookups
 * therefore skip marked tweens that are still in the list.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

namespace platform {
namespace {

enum class Space { Local, World };

/// Position of a transform, all of it or one coordinate (the others are left alone).
class MoveValue final : public detail::TweenValue {
 public:
  MoveValue(Transform& transform, Space space, Vec3 to, int axis)
      : m_Transform(transform), m_Space(space), m_To(to), m_Axis(axis) {}
  void Begin() override { m_From = Read(); }
  void Apply(float p) override {
    const Vec3 value = m_From + (m_To - m_From) * p;
    if (m_Axis < 0) {
      Write(value);
    } else {
      // The position is read afresh at each step and one coordinate replaced, so tweens on x and y
      // of the same transform can run together.
      Vec3 current = Read();
      current[m_Axis] = value[m_Axis];
      Write(current);
    }
  }

 private:
  Vec3 Read() const {
    return m_Space == Space::World ? m_Transform.Position() : m_Transform.LocalPosition();
  }
  void Write(const Vec3& v) {
    if (m_Space == Space::World)
      m_Transform.SetPosition(v);
    else
      m_Transform.SetLocalPosition(v);
  }
  Transform& m_Transform;
  Space m_Space;
  Vec3 m_To;
  int m_Axis;
  Vec3 m_From{0.0f};
};

class ScaleValue final : public detail::TweenValue {
 public:
  ScaleValue(Transform& transform, Vec3 to) : m_Transform(transform), m_To(to) {}
  void Begin() override { m_From = m_Transform.LocalScale(); }
  void Apply(float p) override { m_Transform.SetLocalScale(m_From + (m_To - m_From) * p); }

 private:
  Transform& m_Transform;
  Vec3 m_To;
  Vec3 m_From{1.0f};
};

/// Local Euler angles; each axis covers the shortest signed turn to its target.
class RotateValue final : public detail::TweenValue {
 public:
  RotateValue(Transform& transform, Vec3 to) : m_Transform(transform), m_To(to) {}
  void Begin() override {
    m_From = m_Transform.LocalEulerAngles();
    // A start of 350 and a target of 10 give a turn of 20, so the last step sets 370, the same
    // orientation as 10. Apply works from the stored start because angles read back from a
    // quaternion may come out as a different triple.
    for (int axis = 0; axis < 3; ++axis) m_Turn[axis] = DeltaAngle(m_From[axis], m_To[axis]);
  }
  void Apply(float p) override { m_Transform.SetLocalEulerAngles(m_From + m_Turn * p); }

 private:
  Transform& m_Transform;
  Vec3 m_To;
  Vec3 m_From{0.0f};
  Vec3 m_Turn{0.0f};
};

class FloatValue final : public detail::TweenValue {
 public:
  FloatValue(TweenManager::FloatGetter getter, TweenManager::FloatSetter setter, float to)
      : m_Getter(std::move(getter)), m_Setter(std::move(setter)), m_To(to) {}
  // An empty getter starts the value from 0; an empty setter makes Apply do nothing.
  void Begin() override { m_From = m_Getter ? m_Getter() : 0.0f; }
  void Apply(float p) override {
    if (m_Setter) m_Setter(m_From + (m_To - m_From) * p);
  }

 private:
  TweenManager::FloatGetter m_Getter;
  TweenManager::FloatSetter m_Setter;
  float m_To;
  float m_From = 0.0f;
};

}  // namespace

// The system's lambda captures this, so it has to be removed before the manager goes away.
TweenManager::~TweenManager() { Detach(); }

void TweenManager::Attach(Engine& engine) {
  // Without this, attaching again would leave the earlier system registered beside the new one.
  Detach();
  m_Engine = &engine;
  m_System = engine.AddSystem(FramePhase::LateUpdate,
                              [this](const FrameClock& clock) { Update(clock.DeltaTime()); });
}

void TweenManager::Detach() {
  if (m_Engine) m_Engine->RemoveSystem(m_System);
  m_Engine = nullptr;
  m_System = 0;
}

// The list holds pointers to the tweens, so the returned reference survives growth of the vector,
// also when a callback adds tweens during Update.
Tween& TweenManager::Add(const void* target, std::optional<GameObjectRef> owner,
                         std::unique_ptr<detail::TweenValue> value, float seconds) {
  m_Tweens.push_back(
      std::make_unique<Tween>(m_NextId++, target, std::move(owner), std::move(value), seconds));
  return *m_Tweens.back();
}

Tween& TweenManager::Add(Transform& transform, std::unique_ptr<detail::TweenValue> value,
                         float seconds) {
  // The transform's address is the key that Kill and IsTweening compare; the object's ref lets the
  // tween stop once the object is destroyed.
  return Add(&transform, transform.GetGameObject().Ref(), std::move(value), seconds);
}

Tween& TweenManager::ScaleTo(Transform& transform, const Vec3& to, float seconds) {
  return Add(transform, std::make_unique<ScaleValue>(transform, to), seconds);
}

Tween& TweenManager::RotateTo(Transform& transform, const Vec3& eulerTo, float seconds) {
  return Add(transform, std::make_unique<RotateValue>(transform, eulerTo), seconds);
}

Tween& TweenManager::MoveTo(Transform& transform, const Vec3& to, float seconds) {
  return Add(transform, std::make_unique<MoveValue>(transform, Space::World, to, -1), seconds);
}

Tween& TweenManager::MoveXTo(Transform& transform, float to, float seconds) {
  // Only the coordinate of the given axis is used, so the zeros are never written.
  return Add(transform, std::make_unique<MoveValue>(transform, Space::World, Vec3(to, 0, 0), 0),
             seconds);
}

Tween& TweenManager::MoveYTo(Transform& transform, float to, float seconds) {
  return Add(transform, std::make_unique<MoveValue>(transform, Space::World, Vec3(0, to, 0), 1),
             seconds);
}

Tween& TweenManager::MoveZTo(Transform& transform, float to, float seconds) {
  return Add(transform, std::make_unique<MoveValue>(transform, Space::World, Vec3(0, 0, to), 2),
             seconds);
}

Tween& TweenManager::LocalMoveTo(Transform& transform, const Vec3& to, float seconds) {
  return Add(transform, std::make_unique<MoveValue>(transform, Space::Local, to, -1), seconds);
}

Tween& TweenManager::FloatTo(const void* target, FloatGetter getter, FloatSetter setter, float to,
                             float seconds) {
  // Without an owner TargetAlive is always true, so whatever the getter and setter refer to must
  // outlive the tween, or the caller must kill it first.
  return Add(target, std::nullopt,
             std::make_unique<FloatValue>(std::move(getter), std::move(setter), to), seconds);
}

Tween& TweenManager::FloatTo(const GameObject& owner, const void* target, FloatGetter getter,
                             FloatSetter setter, float to, float seconds) {
  return Add(target, owner.Ref(),
             std::make_unique<FloatValue>(std::move(getter), std::move(setter), to), seconds);
}

void TweenManager::Update(float scaledDeltaSeconds) {
  if (m_Updating) return;  // an Update from a callback would run tweens twice in a frame
  m_Updating = true;
  // Tweens added from callbacks land past this count and wait for the next update.
  const std::size_t count = m_Tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween& tween = *m_Tweens[i];
    if (tween.m_Ended) continue;
    if (!tween.TargetAlive()) {
      // Ends without touching the value or calling OnComplete, since the animated object may be
      // deleted already.
      tween.m_Ended = true;
      continue;
    }
    if (!tween.Advance(scaledDeltaSeconds)) continue;
    // Marked before the callback, so a Kill from inside it passes over this tween.
    tween.m_Ended = true;
    if (auto callback = std::move(tween.m_OnComplete)) callback();
  }
  m_Updating = false;
  Compact();
}

int TweenManager::End(const std::vector<Tween*>& victims, bool complete) {
  for (Tween* tween : victims) tween->m_Ended = true;
  if (complete) {
    // Collected before the first call: a callback may call Kill, whose Compact can free the
    // victims, while this vector keeps the remaining callbacks alive.
    std::vector<Tween::Callback> callbacks;
    for (Tween* tween : victims) {
      if (!tween->TargetAlive()) continue;
      tween->JumpToEnd();
      if (tween->m_OnComplete) callbacks.push_back(std::move(tween->m_OnComplete));
    }
    // Callbacks may start or kill tweens; the victims are already out of the way.
    for (auto& callback : callbacks) callback();
  }
  // Erasing during Update would shift the indices of its loop and free the tween whose callback is
  // running.
  if (!m_Updating) Compact();
  return static_cast<int>(victims.size());
}

int TweenManager::Kill(const void* target, bool complete) {
  // Collected first, because End may erase from the list walked here.
  std::vector<Tween*> victims;
  for (const auto& tween : m_Tweens)
    if (!tween->m_Ended && tween->m_Target == target) victims.push_back(tween.get());
  return End(victims, complete);
}

bool TweenManager::Kill(TweenId id, bool complete) {
  // Ids come from a counter, so one tween at most matches. The return leaves the loop right after
  // End, which may have erased from the list.
  for (const auto& tween : m_Tweens)
    if (!tween->m_Ended && tween->m_Id == id) return End({tween.get()}, complete) == 1;
  return false;
}

int TweenManager::KillAll(bool complete) {
  // The victims are fixed here, so tweens started by their completion callbacks are not killed
  // with them.
  std::vector<Tween*> victims;
  for (const auto& tween : m_Tweens)
    if (!tween->m_Ended) victims.push_back(tween.get());
  return End(victims, complete);
}

bool TweenManager::IsActive(TweenId id) const {
  return std::any_of(m_Tweens.begin(), m_Tweens.end(),
                     [&](const auto& tween) { return !tween->m_Ended && tween->m_Id == id; });
}

bool TweenManager::IsTweening(const void* target) const {
  return std::any_of(m_Tweens.begin(), m_Tweens.end(), [&](const auto& tween) {
    return !tween->m_Ended && tween->m_Target == target;
  });
}

std::size_t TweenManager::ActiveCount() const {
  // Tweens still waiting out their delay count as active.
  return static_cast<std::size_t>(std::count_if(m_Tweens.begin(), m_Tweens.end(),
                                                [](const auto& tween) { return !tween->m_Ended; }));
}

void TweenManager::Compact() {
  std::erase_if(m_Tweens, [](const auto& tween) { return tween->m_Ended; });
}

}  // namespace platform

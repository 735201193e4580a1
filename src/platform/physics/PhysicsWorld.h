#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/World.h"

namespace platform {

class FixedStepBehaviour;
class Rigidbody;

/// Rigid-body physics of one scene on the floor plane. Every active object that has both
/// a Rigidbody and an enabled BoxCollider gets a body: a box of the collider's size times
/// the object's world scale (X and Z), centred on the collider's centre and turned by the
/// object's yaw. Bodies appear, change shape or type and disappear with their objects; every
/// step reads the bodies' shapes, types and poses afresh.
///
/// One step, every 0.02 s of scaled time: the step hooks, then FixedUpdate of the
/// components that are FixedStepBehaviours, then objects moved by code carry their
/// bodies along, the world steps, and the objects of dynamic bodies take the bodies'
/// world X and Z (Y is never touched). The walk that finds the bodies and the FixedUpdate
/// components runs again only after the scene's structure changed (World::StructureVersion).
/// Dynamic bodies use continuous collision, so a fast body cannot pass through another one within a
/// step; a body moves at most 2 units a step (100 units per second).
class PhysicsWorld {
 public:
  using HookId = std::uint64_t;
  static constexpr float kFixedDeltaTime = 0.02f;

  /// The scene must outlive the physics world.
  explicit PhysicsWorld(World& scene);
  /// Detaches from the engine it was attached to.
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Runs the fixed steps in the engine's FixedStep phase from now on. The engine must
  /// outlive the attachment (call Detach, or destroy this world, before the engine goes).
  void Attach(Engine& engine);
  void Detach();

  /// Adds scaled time and runs as many fixed steps as it covers, at most
  /// MaxStepsPerFrame; time beyond that cap is dropped so that a long frame does not
  /// snowball. Returns the number of steps run.
  int Advance(float scaledDeltaSeconds);
  /// One fixed step right now, outside the time accounting.
  void Step();

  /// A function run at the start of every step, before the world steps; hooks run in
  /// the order added. A hook may add or remove hooks (changes apply from the next step,
  /// except that a removed hook no longer runs).
  HookId AddStepHook(std::function<void()> hook);
  void RemoveStepHook(HookId id);

  int MaxStepsPerFrame() const { return m_MaxStepsPerFrame; }
  /// At least 1.
  void SetMaxStepsPerFrame(int steps) { m_MaxStepsPerFrame = steps < 1 ? 1 : steps; }

  /// Bodies that exist now (as of the last step).
  std::size_t BodyCount() const;
  /// True when the rigidbody had a body in the last step.
  bool HasBody(const Rigidbody& rigidbody) const;

  World& Scene() const { return *m_Scene; }

 private:
  struct Bodies;
  struct Hook {
    HookId id;
    std::function<void()> function;
  };
  struct FixedTarget {
    GameObjectRef object;
    Component* component;
    FixedStepBehaviour* behaviour;
  };
  void RunHooks();
  void RunFixedUpdates();

  World* m_Scene;
  std::unique_ptr<Bodies> m_Bodies;
  std::vector<Hook> m_Hooks;
  HookId m_NextHookId = 1;
  Engine* m_Engine = nullptr;
  SystemId m_SystemId = 0;
  double m_Accumulator = 0.0;
  int m_MaxStepsPerFrame = 8;
  bool m_Stepping = false;
  std::vector<FixedTarget> m_FixedTargets;  // as of m_FixedTargetsVersion
  std::uint64_t m_FixedTargetsVersion = 0;
  bool m_FixedTargetsRead = false;
};

}  // namespace platform

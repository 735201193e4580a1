#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/FixedStepBehaviour.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Moves smaller than this are rounding, not code moving an object.
constexpr float kPoseTolerance = 1e-5f;
// Box2D wants boxes with some area; thinner boxes are thickened to this half extent.
constexpr float kMinHalfExtent = b2_linearSlop;

/// What the body's fixture is made from; a change rebuilds the fixture.
struct ShapeKey {
  // Half extents and centre have the object's scale multiplied in, since a Box2D body has position
  // and angle but no scale.
  float halfX = 0, halfZ = 0, centerX = 0, centerZ = 0;
  bool trigger = false;
  bool operator==(const ShapeKey&) const = default;
};

struct Pose {
  b2Vec2 position;
  float angle;
};

ShapeKey ShapeOf(const BoxCollider& collider) {
  const Vec3 scale = collider.GetTransform().LossyScale();
  ShapeKey key;
  // Extents lose their sign but the centre keeps it: size 2 and centre 1 under scale -3 give half
  // extent 3 and centre -3.
  key.halfX = std::max(std::abs(collider.Size().x * scale.x) * 0.5f, kMinHalfExtent);
  key.halfZ = std::max(std::abs(collider.Size().z * scale.z) * 0.5f, kMinHalfExtent);
  key.centerX = collider.Center().x * scale.x;
  key.centerZ = collider.Center().z * scale.z;
  key.trigger = collider.IsTrigger();
  return key;
}

/// The object's place on the floor plane: world X/Z map to Box2D x/y, and the yaw is
/// read from where the object's local X axis points.
Pose PoseOf(const Transform& transform) {
  const Vec3 position = transform.Position();
  const Vec3 right = transform.Right();
  // An X axis pointing along world +Z reads as a quarter turn, pi/2. When it points straight up or
  // down there is no yaw to read, so 0 is used.
  const float angle =
      (std::abs(right.x) + std::abs(right.z) > 1e-6f) ? std::atan2(right.z, right.x) : 0.0f;
  return {b2Vec2(position.x, position.z), angle};
}

bool SamePose(const Pose& pose, const b2Body& body) {
  const b2Vec2 at = body.GetPosition();
  // Angles are compared modulo a full turn, so pi and -pi count as the same pose.
  return std::abs(at.x - pose.position.x) <= kPoseTolerance &&
         std::abs(at.y - pose.position.y) <= kPoseTolerance &&
         std::abs(std::remainder(body.GetAngle() - pose.angle, 2.0f * b2_pi)) <= kPoseTolerance;
}

}  // namespace

/// The Box2D side: one body per (Rigidbody, BoxCollider) object, kept in scene order.
struct PhysicsWorld::Bodies {
  // The rigidbody and collider pointers are borrowed and hold only while the object reference
  // resolves. Shape, mass and kinematic record what the body was last given, so Update can tell
  // what changed.
  struct Entry {
    GameObjectRef object;
    Rigidbody* rigidbody = nullptr;
    BoxCollider* collider = nullptr;
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    ShapeKey shape;
    float mass = 0.0f;
    bool kinematic = false;
    bool seen = false;
  };

  b2World world{b2Vec2(0.0f, 0.0f)};
  std::unordered_map<const Rigidbody*, std::unique_ptr<Entry>> byRigidbody;
  std::vector<Entry*> order;
  // The scene structure the entries were read from: while it stays, the same objects
  // carry the same rigidbodies and colliders, so a step skips the walk.
  std::uint64_t sceneVersion = 0;
  bool sceneRead = false;

  Bodies() { world.SetAllowSleeping(false); }

  void Destroy(Entry& entry) {
    // Destroying a body destroys its fixtures too, so the fixture pointer only needs clearing.
    if (entry.body) world.DestroyBody(entry.body);
    entry.body = nullptr;
    entry.fixture = nullptr;
  }

  void BuildFixture(Entry& entry, const ShapeKey& shape, float mass) {
    if (entry.fixture) entry.body->DestroyFixture(entry.fixture);
    b2PolygonShape box;
    box.SetAsBox(shape.halfX, shape.halfZ, b2Vec2(shape.centerX, shape.centerZ), 0.0f);
    b2FixtureDef def;
    def.shape = &box;
    // Box2D derives mass from density times area, and the area is 2·halfX × 2·halfZ. Mass 2 with
    // half extents 0.5 and 1 gives area 2 and density 1. The minimum half extent keeps the divisor
    // above zero.
    def.density = mass / (4.0f * shape.halfX * shape.halfZ);
    def.friction = 0.0f;  // a dragged body slides along the ones it touches
    def.restitution = 0.0f;
    def.isSensor = shape.trigger;
    entry.fixture = entry.body->CreateFixture(&def);
    entry.body->ResetMassData();
    entry.shape = shape;
    entry.mass = mass;
  }

  void SetType(Entry& entry, bool kinematic) {
    entry.body->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    // Bullets are swept against other dynamic bodies as well, so fast ones don't pass through each
    // other.
    entry.body->SetBullet(!kinematic);
    if (!kinematic) entry.body->ResetMassData();
    entry.kinematic = kinematic;
  }

  Entry& Create(GameObject& object, Rigidbody& rigidbody, BoxCollider& collider, const Pose& pose) {
    auto owned = std::make_unique<Entry>();
    Entry& entry = *owned;
    entry.object = object.Ref();
    entry.rigidbody = &rigidbody;
    entry.collider = &collider;
    b2BodyDef def;
    def.type = rigidbody.IsKinematic() ? b2_kinematicBody : b2_dynamicBody;
    def.position = pose.position;
    def.angle = pose.angle;
    // Collisions never turn a body; its yaw comes from the scene alone, which is why SyncToScene
    // writes no rotation.
    def.fixedRotation = true;
    def.bullet = !rigidbody.IsKinematic();
    def.allowSleep = false;
    entry.body = world.CreateBody(&def);
    entry.kinematic = rigidbody.IsKinematic();
    BuildFixture(entry, ShapeOf(collider), rigidbody.Mass());
    byRigidbody[&rigidbody] = std::move(owned);
    return entry;
  }

  /// Brings one body in line with its object before the world steps.
  void Update(Entry& entry, BoxCollider& collider, const Pose& pose) {
    Rigidbody& rigidbody = *entry.rigidbody;
    entry.collider = &collider;
    const ShapeKey shape = ShapeOf(collider);
    if (!(shape == entry.shape) || entry.mass != rigidbody.Mass())
      BuildFixture(entry, shape, rigidbody.Mass());
    if (entry.kinematic != rigidbody.IsKinematic()) SetType(entry, rigidbody.IsKinematic());
    // The body is moved only when its object no longer stands where the last step left it, meaning
    // that other code or a parent moved it.
    if (!SamePose(pose, *entry.body)) entry.body->SetTransform(pose.position, pose.angle);
    if (entry.kinematic) {
      // A kinematic body moves solely by following its object, so leftover velocity must not carry
      // it on.
      entry.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    } else {
      const Vec3 velocity = rigidbody.Velocity();
      entry.body->SetLinearVelocity(b2Vec2(velocity.x, velocity.z));
      entry.body->SetLinearDamping(rigidbody.LinearDamping());
    }
  }

  void Collect(GameObject& object) {
    // Returning here skips the whole subtree; bodies below stay unseen and are removed at the end
    // of the sync.
    if (!object.ActiveInHierarchy()) return;
    Rigidbody* rigidbody = object.GetComponent<Rigidbody>();
    if (rigidbody) {
      BoxCollider* collider = nullptr;
      // The first enabled box is the one used: with the first disabled and the second enabled, the
      // second shapes the body.
      for (const auto& component : object.Components()) {
        auto* box = dynamic_cast<BoxCollider*>(component.get());
        if (box && box->Enabled()) {
          collider = box;
          break;
        }
      }
      if (collider) {
        const Pose pose = PoseOf(object.GetTransform());
        auto found = byRigidbody.find(rigidbody);
        Entry& entry = found != byRigidbody.end() ? *found->second
                                                  : Create(object, *rigidbody, *collider, pose);
        if (found != byRigidbody.end()) Update(entry, *collider, pose);
        entry.seen = true;
        order.push_back(&entry);
      }
    }
    for (std::size_t i = 0; i < object.Children().size(); ++i) Collect(*object.Children()[i]);
  }

  /// Reads the scene: new bodies, changed bodies, and bodies whose objects went away.
  void SyncFromScene(World& scene) {
    if (sceneRead && sceneVersion == scene.StructureVersion()) {
      for (Entry* entry : order) {
        GameObject* object = entry->object.Get();
        if (object) Update(*entry, *entry->collider, PoseOf(object->GetTransform()));
      }
      return;
    }
    // Entries of destroyed objects go first, so that a new component at a reused
    // address never meets a stale entry.
    for (auto it = byRigidbody.begin(); it != byRigidbody.end();) {
      if (!it->second->object.Get()) {
        Destroy(*it->second);
        it = byRigidbody.erase(it);
      } else {
        it->second->seen = false;
        ++it;
      }
    }
    order.clear();
    for (std::size_t i = 0; i < scene.Roots().size(); ++i) Collect(*scene.Roots()[i]);
    for (auto it = byRigidbody.begin(); it != byRigidbody.end();) {
      if (!it->second->seen) {
        Destroy(*it->second);
        it = byRigidbody.erase(it);
      } else {
        ++it;
      }
    }
    sceneVersion = scene.StructureVersion();
    sceneRead = true;
  }

  /// Objects of dynamic bodies follow their bodies on X/Z; velocities are read back.
  void SyncToScene() {
    // Parents must be written before children. Moving a parent carries its children along, and
    // each child's own write then puts it back on its body; the other way round, the child would
    // end up displaced.
    for (Entry* entry : order) {
      if (entry->kinematic) continue;
      GameObject* object = entry->object.Get();
      if (!object) continue;
      Transform& transform = object->GetTransform();
      const b2Vec2 at = entry->body->GetPosition();
      const Vec3 current = transform.Position();
      // Height is not simulated, so the object's current Y is kept.
      if (current.x != at.x || current.z != at.y)
        transform.SetPosition(Vec3(at.x, current.y, at.y));
      const b2Vec2 velocity = entry->body->GetLinearVelocity();
      // Any Y velocity set on a dynamic Rigidbody is back to 0 after the step.
      entry->rigidbody->SetVelocity(Vec3(velocity.x, 0.0f, velocity.y));
    }
  }
};

PhysicsWorld::PhysicsWorld(World& scene) : m_Scene(&scene), m_Bodies(std::make_unique<Bodies>()) {}

// The system registered in Attach captures this object, so it has to be removed before the object
// goes.
PhysicsWorld::~PhysicsWorld() { Detach(); }

void PhysicsWorld::Attach(Engine& engine) {
  // Drops any earlier registration, so the world is never advanced twice per frame by two systems.
  // The engine must stay alive until Detach.
  Detach();
  m_Engine = &engine;
  m_SystemId = engine.AddSystem(FramePhase::FixedStep,
                                [this](const FrameClock& clock) { Advance(clock.DeltaTime()); });
}

void PhysicsWorld::Detach() {
  if (!m_Engine) return;
  m_Engine->RemoveSystem(m_SystemId);
  m_Engine = nullptr;
  m_SystemId = 0;
}

int PhysicsWorld::Advance(float scaledDeltaSeconds) {
  // The negated test also refuses NaN, which would otherwise stick in the accumulator for good.
  if (!(scaledDeltaSeconds > 0.0f) || !std::isfinite(scaledDeltaSeconds)) return 0;
  // A little slack so that frames that add up to a step on paper also do in floats.
  constexpr double kSlack = 1e-7;
  m_Accumulator += scaledDeltaSeconds;
  int steps = 0;
  // If a step were 0.02 s, a 0.05 s frame would run two steps and leave 0.01 s for the next frame.
  // The slack can start a step a hair early and leave a tiny negative rest, which is reset to 0
  // below.
  while (m_Accumulator + kSlack >= kFixedDeltaTime && steps < m_MaxStepsPerFrame) {
    Step();
    m_Accumulator -= kFixedDeltaTime;
    ++steps;
  }
  // Past the cap the time is dropped, not owed to later frames.
  if (m_Accumulator < 0.0 || m_Accumulator + kSlack >= kFixedDeltaTime) m_Accumulator = 0.0;
  return steps;
}

void PhysicsWorld::Step() {
  // A hook or FixedUpdate can call back into this function; running a nested step would change the
  // bodies halfway through the outer one.
  if (m_Stepping) {
    Log::Warning("Physics: a step was asked for from inside a step; ignored.");
    return;
  }
  m_Stepping = true;
  RunHooks();
  RunFixedUpdates();
  m_Bodies->SyncFromScene(*m_Scene);
  m_Bodies->world.Step(kFixedDeltaTime, kVelocityIterations, kPositionIterations);
  m_Bodies->SyncToScene();
  m_Stepping = false;
}

PhysicsWorld::HookId PhysicsWorld::AddStepHook(std::function<void()> hook) {
  // Ids only count upwards and don't depend on a hook's position, so removing one hook leaves the
  // other ids valid.
  const HookId id = m_NextHookId++;
  m_Hooks.push_back({id, std::move(hook)});
  return id;
}

void PhysicsWorld::RemoveStepHook(HookId id) {
  std::erase_if(m_Hooks, [id](const Hook& hook) { return hook.id == id; });
}

void PhysicsWorld::RunHooks() {
  // Walking a list of ids tolerates hooks that edit m_Hooks. If hook 1 removes hook 2 and adds
  // hook 4, hook 3 still runs, 2 is skipped and 4 waits for the next step.
  std::vector<HookId> ids;
  ids.reserve(m_Hooks.size());
  for (const Hook& hook : m_Hooks) ids.push_back(hook.id);
  for (HookId id : ids) {
    auto it = std::find_if(m_Hooks.begin(), m_Hooks.end(),
                           [id](const Hook& hook) { return hook.id == id; });
    if (it == m_Hooks.end()) continue;
    auto function = it->function;  // a copy: the hook may remove itself
    if (function) function();
  }
}

void PhysicsWorld::RunFixedUpdates() {
  // The list is a snapshot: a FixedUpdate may create, move or destroy objects. It is
  // read again only after the scene's structure changed.
  if (!m_FixedTargetsRead || m_FixedTargetsVersion != m_Scene->StructureVersion()) {
    m_FixedTargets.clear();
    for (const auto& root : m_Scene->Roots())
      for (Component* component : root->GetComponentsInChildren<Component>())
        if (auto* behaviour = dynamic_cast<FixedStepBehaviour*>(component))
          m_FixedTargets.push_back({component->GetGameObject().Ref(), component, behaviour});
    m_FixedTargetsVersion = m_Scene->StructureVersion();
    m_FixedTargetsRead = true;
  }
  // Walked by index over a copy of the size: the list is not rebuilt during the walk
  // (no step runs inside a step), and later changes wait for the next step.
  const std::size_t count = m_FixedTargets.size();
  for (std::size_t i = 0; i < count; ++i) {
    const FixedTarget target = m_FixedTargets[i];
    if (!target.object.Get() || !target.component->IsActiveAndEnabled()) continue;
    target.behaviour->FixedUpdate(kFixedDeltaTime);
  }
}

// Reflects the last sync: an object added since then is not counted until the next step.
std::size_t PhysicsWorld::BodyCount() const { return m_Bodies->byRigidbody.size(); }

bool PhysicsWorld::HasBody(const Rigidbody& rigidbody) const {
  // The address serves only as a key; the rigidbody itself is not read.
  return m_Bodies->byRigidbody.count(&rigidbody) != 0;
}

}  // namespace platform

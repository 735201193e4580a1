/*
 * Runs small scenes through the physics world and checks where bodies end up, when they exist and
 * how often steps happen. Objects get a collider and a rigidbody, hooks or step behaviours set
 * velocities, and each Step moves the bodies and writes the result back to the transforms. Motion
 * is flat: x and z are simulated while the height stays as code left it. Most scenes call Step
 * directly; one attaches the physics to an engine, whose ticks then decide the number of steps.
 * Changes to the scene reach the physics at the next step.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/FixedStepBehaviour.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Template.h"

using namespace platform;

namespace {

// Box2D keeps a thin skin between touching boxes; positions agree to about this much.
constexpr float kContactSlop = 0.03f;

// Builds the usual test object: a box collider plus a rigidbody, kinematic for walls and dynamic
// for movers. The world owns the object, so the returned reference ends with the world or with a
// flush after Destroy.
GameObject& MakeBox(World& world, const char* name, Vec3 position, Vec3 size, bool kinematic) {
  GameObject& object = world.CreateRoot(name);
  object.GetTransform().SetPosition(position);
  object.AddComponent<BoxCollider>().SetSize(size);
  object.AddComponent<Rigidbody>().SetKinematic(kinematic);
  return object;
}

/// Steers its body towards a target each physics step, the way a dragged piece does.
class Steer final : public ComponentOf<Steer>, public FixedStepBehaviour {
 public:
  static constexpr const char* kTypeName = "Steer";
  Vec3 target{0.0f};
  int steps = 0;
  void FixedUpdate(float stepSeconds) override {
    ++steps;
    EXPECT_FLOAT_EQ(stepSeconds, PhysicsWorld::kFixedDeltaTime);
    Rigidbody* body = GetGameObject().GetComponent<Rigidbody>();
    // Speed is proportional to the distance left. With steps of 0.02 s the factor 10 closes a
    // fifth of the gap per step: 10 units away means 100 units per second and a move of 2 units,
    // if nothing is in the way.
    body->SetVelocity((target - body->Position()) * 10.0f);
  }
};

void RunSteps(PhysicsWorld& physics, int steps) {
  for (int i = 0; i < steps; ++i) physics.Step();
}

}  // namespace

TEST(PhysicsWorld, DynamicBoxDrivenByVelocityStopsAgainstAKinematicBox) {
  // The world is declared before the physics that refers to it, so the physics is destroyed first,
  // while the world still exists.
  World world;
  PhysicsWorld physics(world);
  GameObject& wall = MakeBox(world, "Wall", {3, 0, 0}, {1, 1, 1}, true);
  GameObject& mover = MakeBox(world, "Mover", {0, 0.7f, 0}, {1, 1, 1}, false);
  Steer& steer = mover.AddComponent<Steer>();
  // The target lies behind the wall, so the mover keeps pushing against it. It is also 4.3 units
  // higher than the mover, so Steer asks for an upward speed of 43 in every step.
  steer.target = {10, 5, 0};

  RunSteps(physics, 100);

  const Vec3 at = mover.GetTransform().Position();
  EXPECT_NEAR(at.x, 2.0f, kContactSlop);  // touching the wall's face at x = 2.5
  EXPECT_NEAR(at.z, 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(at.y, 0.7f);  // the floor plane leaves the height alone
  EXPECT_EQ(wall.GetTransform().Position(), Vec3(3, 0, 0));
  EXPECT_EQ(steer.steps, 100);
  // Steer asked for an upward speed, yet the body reports none: the vertical part of a velocity is
  // dropped.
  EXPECT_EQ(mover.GetComponent<Rigidbody>()->Velocity().y, 0.0f);
}

TEST(PhysicsWorld, AFastBodyDoesNotPassThroughAThinKinematicWall) {
  // At these speeds the body covers more than the wall and itself within one step.
  for (float speed : {40.0f, 90.0f, 1000.0f}) {
    SCOPED_TRACE(speed);
    World world;
    PhysicsWorld physics(world);
    // The wall is 0.1 thick and the mover 0.2 wide, 0.3 together. The slowest case, 40 units per
    // second, already covers 0.8 in a step and the fastest 20, so checking for overlap only at the
    // end of a step would miss the wall.
    MakeBox(world, "Wall", {3, 0, 0}, {0.1f, 1, 4}, true);
    GameObject& mover = MakeBox(world, "Mover", {0, 0, 0}, {0.2f, 1, 0.2f}, false);
    auto* body = mover.GetComponent<Rigidbody>();
    // Sets the speed anew in each step, since the contact takes it away. The mover thus has 50
    // attempts at getting through.
    physics.AddStepHook([body, speed] { body->SetVelocity({speed, 0, 0}); });
    RunSteps(physics, 50);
    // Wall centre minus half the wall's thickness minus half the mover's width: 2.85.
    EXPECT_NEAR(mover.GetTransform().Position().x, 3.0f - 0.05f - 0.1f, kContactSlop);
  }
}

TEST(PhysicsWorld, KinematicBodiesIgnoreTheirVelocityUntilSwitchedToDynamic) {
  World world;
  PhysicsWorld physics(world);
  GameObject& box = MakeBox(world, "Box", {0, 0, 0}, {1, 1, 1}, true);
  auto* body = box.GetComponent<Rigidbody>();
  physics.AddStepHook([body] { body->SetVelocity({0, 0, 2}); });

  RunSteps(physics, 10);
  EXPECT_EQ(box.GetTransform().Position(), Vec3(0, 0, 0));

  body->SetKinematic(false);
  RunSteps(physics, 10);  // 0.2 s at 2 units per second
  EXPECT_NEAR(box.GetTransform().Position().z, 0.4f, 1e-3f);

  // The hook goes on asking for 2 units per second, so an unchanged position shows that a
  // kinematic body ignores it again after having been dynamic.
  body->SetKinematic(true);
  RunSteps(physics, 10);
  EXPECT_NEAR(box.GetTransform().Position().z, 0.4f, 1e-3f);
}

TEST(PhysicsWorld, TwoKinematicBodiesPassThroughEachOtherButADynamicOneIsStopped) {
  World world;
  PhysicsWorld physics(world);
  MakeBox(world, "Wall", {2, 0, 0}, {1, 1, 1}, true);
  GameObject& mover = MakeBox(world, "Mover", {0, 0, 0}, {1, 1, 1}, true);
  // A kinematic body is wherever code puts it, even inside another one.
  mover.GetTransform().SetPosition({2.2f, 0, 0});
  RunSteps(physics, 5);
  // At 2.2 the mover overlaps the wall at 2 almost completely, and five steps do not separate
  // them.
  EXPECT_NEAR(mover.GetTransform().Position().x, 2.2f, 1e-5f);
  // Made dynamic, it is pushed out of the wall.
  mover.GetTransform().SetPosition({0, 0, 0});
  mover.GetComponent<Rigidbody>()->SetKinematic(false);
  // Unhindered, 20 steps at this speed would cover 8 units. The boxes touch when the mover's
  // centre is at 1.0. The velocity is set once, so only the upper bound is checked and not the
  // exact resting place.
  mover.GetComponent<Rigidbody>()->SetVelocity({20, 0, 0});
  RunSteps(physics, 20);
  EXPECT_LT(mover.GetTransform().Position().x, 1.0f + kContactSlop);
}

TEST(PhysicsWorld, ObjectsMovedByCodeCarryTheirBodies) {
  World world;
  PhysicsWorld physics(world);
  GameObject& bus = world.CreateRoot("Bus");
  GameObject& wall = bus.CreateChild("Wall");
  wall.GetTransform().SetLocalPosition({3, 0, 0});
  // Keeps the default size. The stop at x = 2.0 below shows it is one unit wide: 3 - 0.5 - 0.5.
  wall.AddComponent<BoxCollider>();
  wall.AddComponent<Rigidbody>().SetKinematic(true);
  GameObject& mover = MakeBox(world, "Mover", {0, 0, 10}, {1, 1, 1}, false);
  auto* body = mover.GetComponent<Rigidbody>();
  physics.AddStepHook([body] { body->SetVelocity({5, 0, 0}); });
  // These steps create the bodies while the wall is at z = 0 and the mover at z = 10. The moves
  // below must therefore reach bodies that already exist, not just set where new ones start.
  RunSteps(physics, 2);

  // The parent moves the kinematic wall into the mover's lane; the dynamic mover is
  // teleported back to the start of the lane.
  bus.GetTransform().SetPosition({0, 0, 10});
  mover.GetTransform().SetPosition({0, 0.5f, 10});
  RunSteps(physics, 100);
  EXPECT_NEAR(mover.GetTransform().Position().x, 2.0f, kContactSlop);
  EXPECT_NEAR(mover.GetTransform().Position().z, 10.0f, 1e-4f);
  EXPECT_FLOAT_EQ(mover.GetTransform().Position().y, 0.5f);
}

TEST(PhysicsWorld, TheBodyShapeFollowsColliderCentreSizeScaleAndYaw) {
  struct Case {
    const char* what;
    Vec3 center, size, scale;
    float yaw;
    float stopX;  // where the mover (1 unit wide, coming from -X) comes to rest
  };
  // The mover stops at the wall's near face minus its own half width of 0.5. Plain: 3 - 0.5 - 0.5
  // = 2. Scaled by 2, the half width is 1, so 1.5. The long box turned by 90 shows its 0.5 side
  // along x: 3 - 0.25 - 0.5 = 2.25. In the last row the turn carries the centre from +Z to +X, to
  // x = 4, so 3.0; turning the other way would give 1.0.
  const Case cases[] = {
      {"plain", {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, 0, 2.0f},
      {"centre shifted to -X", {-0.5f, 0, 0}, {1, 1, 1}, {1, 1, 1}, 0, 1.5f},
      {"scaled by 2", {0, 0, 0}, {1, 1, 1}, {2, 1, 2}, 0, 1.5f},
      {"long box turned a quarter", {0, 0, 0}, {4, 1, 0.5f}, {1, 1, 1}, 90, 2.25f},
      {"shifted centre turned a quarter", {0, 0, 1}, {1, 1, 1}, {1, 1, 1}, 90, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    PhysicsWorld physics(world);
    GameObject& wall = world.CreateRoot("Wall");
    wall.GetTransform().SetPosition({3, 0, 0});
    wall.GetTransform().SetLocalScale(c.scale);
    wall.GetTransform().SetLocalEulerAngles({0, c.yaw, 0});
    auto& collider = wall.AddComponent<BoxCollider>();
    collider.SetCenter(c.center);
    collider.SetSize(c.size);
    wall.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& mover = MakeBox(world, "Mover", {-3, 0, 0}, {1, 1, 0.2f}, false);
    auto* body = mover.GetComponent<Rigidbody>();
    physics.AddStepHook([body] { body->SetVelocity({10, 0, 0}); });
    // 100 steps are 2 s, or 20 units at this speed: a mover that missed the wall would end far
    // beyond it.
    RunSteps(physics, 100);
    EXPECT_NEAR(mover.GetTransform().Position().x, c.stopX, kContactSlop);
  }
}

TEST(PhysicsWorld, BodiesComeAndGoWithTheirObjectsAndColliders) {
  World world;
  PhysicsWorld physics(world);
  GameObject& box = MakeBox(world, "Box", {0, 0, 0}, {1, 1, 1}, false);
  GameObject& bare = world.CreateRoot("NoCollider");
  bare.AddComponent<Rigidbody>();
  physics.Step();
  // The rigidbody without a collider gets no body, so only the box counts.
  EXPECT_EQ(physics.BodyCount(), 1u);
  EXPECT_TRUE(physics.HasBody(*box.GetComponent<Rigidbody>()));

  // Bodies are brought in line with the scene inside Step, so each change below is followed by a
  // step before the count is read.
  box.SetActive(false);
  physics.Step();
  EXPECT_EQ(physics.BodyCount(), 0u);
  box.SetActive(true);
  box.GetComponent<BoxCollider>()->SetEnabled(false);
  physics.Step();
  EXPECT_EQ(physics.BodyCount(), 0u);
  box.GetComponent<BoxCollider>()->SetEnabled(true);
  physics.Step();
  EXPECT_EQ(physics.BodyCount(), 1u);

  // The object stays in memory until FlushDestroyed, but its body must already go at the next
  // step. After the flush, box refers to nothing and may not be used.
  world.Destroy(box);
  physics.Step();
  EXPECT_EQ(physics.BodyCount(), 0u);
  world.FlushDestroyed();
  MakeBox(world, "Again", {0, 0, 0}, {1, 1, 1}, false);
  physics.Step();
  EXPECT_EQ(physics.BodyCount(), 1u);
}

TEST(PhysicsWorld, StepsEveryFiftiethOfAScaledSecondWithACapPerFrame) {
  Engine engine(std::make_unique<HeadlessBackend>());
  PhysicsWorld physics(engine.GetWorld());
  // From here on the engine's ticks drive the steps; nothing in this test calls Step.
  physics.Attach(engine);
  int steps = 0;
  physics.AddStepHook([&] { ++steps; });

  engine.Tick(0.05f);
  EXPECT_EQ(steps, 2);  // 0.01 s carried over
  engine.Tick(0.01f);
  EXPECT_EQ(steps, 3);
  // Each tick is too short for a step, but five of them add up to 0.02 s and give one.
  for (int i = 0; i < 5; ++i) engine.Tick(0.004f);
  EXPECT_EQ(steps, 4);

  engine.Clock().SetTimeScale(0.0f);
  engine.Tick(1.0f);
  EXPECT_EQ(steps, 4);
  engine.Clock().SetTimeScale(0.5f);
  // Half speed turns 0.04 s into 0.02 s of game time, exactly one step. The paused second before
  // it left nothing behind.
  engine.Tick(0.04f);
  EXPECT_EQ(steps, 5);

  engine.Clock().SetTimeScale(1.0f);
  physics.SetMaxStepsPerFrame(3);
  // One second holds 50 steps, but the cap lets only three run.
  engine.Tick(1.0f);
  EXPECT_EQ(steps, 8);
  engine.Tick(0.02f);  // the time beyond the cap was dropped, not owed
  EXPECT_EQ(steps, 9);

  physics.Detach();
  engine.Tick(0.1f);
  EXPECT_EQ(steps, 9);
}

TEST(PhysicsWorld, HooksRunInOrderAndMayRemoveThemselvesWhileDisabledBehavioursAreSkipped) {
  World world;
  PhysicsWorld physics(world);
  std::vector<int> calls;
  PhysicsWorld::HookId second = 0;
  // Captures second by reference because the id is known only once the other hook has been added,
  // below. In the second step the same id is removed again, which must do no harm.
  physics.AddStepHook([&] {
    calls.push_back(1);
    physics.RemoveStepHook(second);  // removed before its turn: it does not run
  });
  second = physics.AddStepHook([&] { calls.push_back(2); });
  GameObject& object = world.CreateRoot("Steered");
  Steer& steer = object.AddComponent<Steer>();
  // Steer looks its rigidbody up in each step and dereferences it, so the object needs one. It has
  // no collider and so no physics body, and FixedUpdate runs all the same.
  object.AddComponent<Rigidbody>();
  physics.Step();
  steer.SetEnabled(false);
  physics.Step();
  EXPECT_EQ(calls, (std::vector<int>{1, 1}));
  EXPECT_EQ(steer.steps, 1);
}

TEST(PhysicsWorld, ComponentsAreReadFromTemplates) {
  ComponentRegistry registry;
  Physics::RegisterComponents(registry);
  TemplateReader reader(registry);
  auto seat = reader.ReadTemplate(R"({"name": "Seat", "components": [
      {"type": "BoxCollider", "center": [0.6, 0, 0.02], "size": [2.2, 1, 0.97], "isTrigger": true},
      {"type": "Rigidbody", "isKinematic": true, "mass": 2.5, "linearDamping": 0.5}]})");
  auto* collider = seat->GetComponent<BoxCollider>();
  auto* body = seat->GetComponent<Rigidbody>();
  ASSERT_NE(collider, nullptr);
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(collider->Center(), Vec3(0.6f, 0, 0.02f));
  EXPECT_EQ(collider->Size(), Vec3(2.2f, 1, 0.97f));
  EXPECT_TRUE(collider->IsTrigger());
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_FLOAT_EQ(body->Mass(), 2.5f);
  EXPECT_FLOAT_EQ(body->LinearDamping(), 0.5f);

  // Mass must be a number above zero, damping may not be negative, box sizes may not be negative,
  // and a vector needs all three numbers.
  for (const char* bad :
       {R"({"type": "Rigidbody", "mass": 0})", R"({"type": "Rigidbody", "mass": "heavy"})",
        R"({"type": "Rigidbody", "linearDamping": -1})",
        R"({"type": "BoxCollider", "size": [1, -1, 1]})",
        R"({"type": "BoxCollider", "center": [1, 2]})"}) {
    SCOPED_TRACE(bad);
    // Wraps the component in an otherwise valid template, so that the component is the one thing
    // that can be refused.
    const std::string node = std::string(R"({"name": "Bad", "components": [)") + bad + "]}";
    EXPECT_THROW(reader.ReadTemplate(node), TemplateError);
  }
}

TEST(PhysicsWorld, BodiesAndStepComponentsAddedOrMovedBetweenStepsAreSeenAtTheNextStep) {
  World world;
  PhysicsWorld physics(world);
  GameObject& box = MakeBox(world, "Box", {0, 0, 0}, {1, 1, 1}, false);
  GameObject& shelf = world.CreateRoot("Shelf");
  physics.Step();
  ASSERT_EQ(physics.BodyCount(), 1u);

  // Added after the physics has already stepped, so a list of step behaviours built once at the
  // start would miss it.
  Steer& late = box.AddComponent<Steer>();
  physics.Step();
  EXPECT_EQ(late.steps, 1);

  GameObject& second = world.CreateRoot("Second");
  second.AddComponent<BoxCollider>();
  physics.Step();
  EXPECT_EQ(physics.BodyCount(), 1u);  // a collider alone has no body
  second.AddComponent<Rigidbody>();
  physics.Step();
  EXPECT_EQ(physics.BodyCount(), 2u);
  // Three steps have run since late was added. The assertion fixes this baseline for the counts
  // below.
  ASSERT_EQ(late.steps, 3);

  // The box itself stays active and is merely moved under an inactive parent. That must remove its
  // body and stop its Steer, leaving the body of Second.
  shelf.SetActive(false);
  box.GetTransform().SetParent(&shelf.GetTransform());
  physics.Step();
  EXPECT_EQ(physics.BodyCount(), 1u);
  EXPECT_EQ(late.steps, 3);  // it went with its object
  // Without a parent the box is a root again and active through its own flag, so its body and its
  // updates return.
  box.GetTransform().SetParent(nullptr);
  physics.Step();
  EXPECT_EQ(physics.BodyCount(), 2u);
  EXPECT_EQ(late.steps, 4);
}

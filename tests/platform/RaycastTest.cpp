/*
 * Casts rays at box colliders placed in a world and compares the object, distance, point and
 * normal of the hit with values worked out by hand. Nothing is stepped: Raycast is given the world
 * itself, so a changed transform, layer or active flag must count in the very next cast. Boxes sit
 * on layers, and a cast considers those whose bit is set in its mask.
 */
#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

using namespace platform;

namespace {

constexpr int kSeatLayer = 8;
constexpr int kOtherLayer = 9;

GameObject& MakeBox(World& world, const char* name, Vec3 position, int layer,
                    Vec3 size = Vec3(1.0f)) {
  GameObject& object = world.CreateRoot(name);
  object.SetLayer(layer);
  object.GetTransform().SetPosition(position);
  object.AddComponent<BoxCollider>().SetSize(size);
  return object;
}

// Layer 8 gives the mask 256. The layer must lie between 0 and 31, as a wider shift is undefined.
std::uint32_t Bit(int layer) { return 1u << layer; }

// Starts at height 10 and points straight down, so the distance to a top face is 10 less its
// height.
const Ray kDown{{0, 10, 0}, {0, -1, 0}};

}  // namespace

TEST(Raycast, HitsTheTopFaceOfTheNearestBoxOnTheMaskedLayers) {
  World world;
  GameObject& low = MakeBox(world, "LowSeat", {0, 0, 0}, kSeatLayer);
  GameObject& high = MakeBox(world, "HighOther", {0, 3, 0}, kOtherLayer);
  MakeBox(world, "FarSeat", {0, -3, 0}, kSeatLayer);

  // The ray has to pass through HighOther, whose layer is not in the mask, and stop at LowSeat
  // before it gets to FarSeat.
  auto hit = Physics::Raycast(world, kDown, 1000, Bit(kSeatLayer));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &low);
  EXPECT_EQ(hit->collider, low.GetComponent<BoxCollider>());
  EXPECT_FLOAT_EQ(hit->distance, 9.5f);
  EXPECT_EQ(hit->point, Vec3(0, 0.5f, 0));
  EXPECT_EQ(hit->normal, Vec3(0, 1, 0));

  auto both = Physics::Raycast(world, kDown, 1000, Bit(kSeatLayer) | Bit(kOtherLayer));
  ASSERT_TRUE(both);
  EXPECT_EQ(both->gameObject, &high);
  // The upper box is 1 high and centred at 3, so its top is at 3.5.
  EXPECT_FLOAT_EQ(both->distance, 6.5f);

  EXPECT_FALSE(Physics::Raycast(world, kDown, 1000, 0));
}

TEST(Raycast, TheMaskOfANamedLayerSelectsItsColliders) {
  // The name must be defined before GetMask can turn it into a bit.
  Layers::Define(kSeatLayer, "Seat");
  World world;
  GameObject& seat = MakeBox(world, "Seat", {2, 0, 0}, kSeatLayer);
  MakeBox(world, "Floor", {2, -1, 0}, 0, {10, 0.1f, 10});
  auto hit = Physics::Raycast(world, Ray{{2, 10, 0}, {0, -1, 0}}, 1000, Layers::GetMask({"Seat"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, &seat);
  // At x = 5 the ray misses the seat but does cross the floor, which spans x -3 to 7, so only the
  // mask makes this a miss.
  auto floor =
      Physics::Raycast(world, Ray{{5, 10, 0}, {0, -1, 0}}, 1000, Layers::GetMask({"Seat"}));
  EXPECT_FALSE(floor);
}

TEST(Raycast, BoxesAreOrientedAndScaledByTheirObjectsTransform) {
  World world;
  // A unit cube turned 45 degrees about Y: its corner reaches x = 0.707 at z = 0, and at
  // z = 0.6 its edge is at x = 0.107, where an unturned cube would be missed entirely.
  GameObject& turned = MakeBox(world, "Turned", {0, 0, 0}, kSeatLayer);
  turned.GetTransform().SetLocalEulerAngles({0, 45, 0});
  auto edge = Physics::Raycast(world, Ray{{10, 0, 0.6f}, {-1, 0, 0}});
  ASSERT_TRUE(edge);
  EXPECT_NEAR(edge->distance, 10.0f - (std::sqrt(0.5f) - 0.6f), 1e-4f);
  // The face that is hit looks halfway between +X and +Z, so both parts of the unit normal are
  // 0.707.
  EXPECT_NEAR(edge->normal.x, std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(edge->normal.z, std::sqrt(0.5f), 1e-4f);

  // A child of a scaled, moved parent, with the collider's centre off the pivot.
  GameObject& bus = world.CreateRoot("Bus");
  bus.GetTransform().SetPosition({20, 0, 0});
  bus.GetTransform().SetLocalScale({2, 2, 2});
  GameObject& seat = bus.CreateChild("Seat");
  seat.GetTransform().SetLocalPosition({1, 0, 0});
  auto& collider = seat.AddComponent<BoxCollider>();
  // The pivot lands at x = 20 + 2 * 1 = 22, the centre rises by 2 * 0.5 = 1 and each side grows to
  // 2.
  collider.SetCenter({0, 0.5f, 0});
  collider.SetSize({1, 1, 1});
  // World box: x 21..23, y 0..2, z -1..1.
  auto top = Physics::Raycast(world, Ray{{22.9f, 10, 0.9f}, {0, -1, 0}});
  ASSERT_TRUE(top);
  EXPECT_EQ(top->gameObject, &seat);
  EXPECT_NEAR(top->point.y, 2.0f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast(world, Ray{{23.1f, 10, 0}, {0, -1, 0}}));

  // A slanted ray, as from a tilted camera, with a direction that is not unit length.
  auto slanted = Physics::Raycast(world, Ray{{22, 12, -10}, {0, -2, 2}});
  ASSERT_TRUE(slanted);
  EXPECT_NEAR(slanted->point.y, 2.0f, 1e-4f);
  EXPECT_NEAR(slanted->point.z, 0.0f, 1e-4f);
  // The ray goes 10 down and 10 along Z, which is 14.14 world units. Counted in lengths of the
  // given direction it would be only 5.
  EXPECT_NEAR(slanted->distance, std::sqrt(200.0f), 1e-3f);
}

TEST(Raycast, MissesWhatIsOutOfReachInactiveDisabledBehindOrAroundTheOrigin) {
  struct Case {
    const char* what;
    Ray ray;
    float maxDistance;
    bool active = true;
    bool enabled = true;
  };
  // Each case spoils one condition of a hit on the unit box at the origin. Its top is 9.5 below
  // the start of kDown, so 9.4 is just short, and its side is at x = 0.5, so a ray at 0.6 passes
  // by.
  const Case cases[] = {
      {"beyond the length", kDown, 9.4f},
      {"object inactive", kDown, 1000, false, true},
      {"collider disabled", kDown, 1000, true, false},
      {"box behind the origin", Ray{{0, 10, 0}, {0, 1, 0}}, 1000},
      {"origin inside the box", Ray{{0, 0, 0}, {0, -1, 0}}, 1000},
      {"no direction", Ray{{0, 10, 0}, {0, 0, 0}}, 1000},
      {"passing beside", Ray{{0.6f, 10, 0}, {0, -1, 0}}, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    GameObject& box = MakeBox(world, "Box", {0, 0, 0}, kSeatLayer);
    box.SetActive(c.active);
    box.GetComponent<BoxCollider>()->SetEnabled(c.enabled);
    EXPECT_FALSE(Physics::Raycast(world, c.ray, c.maxDistance, Bit(kSeatLayer)));
  }
  // The same ray reaches the box with just enough length.
  World world;
  MakeBox(world, "Box", {0, 0, 0}, kSeatLayer);
  // The reach is inclusive: a hit at exactly the maximum distance counts.
  EXPECT_TRUE(Physics::Raycast(world, kDown, 9.5f, Bit(kSeatLayer)));
}

TEST(Raycast, InactiveParentsHideTheirChildrensColliders) {
  World world;
  GameObject& parent = world.CreateRoot("Parent");
  GameObject& child = parent.CreateChild("Child");
  child.AddComponent<BoxCollider>();
  EXPECT_TRUE(Physics::Raycast(world, kDown));
  // Only the parent is switched off; the child's own flag and its collider are left alone.
  parent.SetActive(false);
  EXPECT_FALSE(Physics::Raycast(world, kDown));
}

/*
 * Fills a world with a fixed scene and later moves part of it. BuildDemoScene puts the camera,
 * floor, seats, passengers and glass under separate roots, taking the seats from the header's
 * table and the passengers from a table kept here. AnimateDemoScene finds the passengers again by
 * the name of their root and works out each position from that same table plus an offset that
 * depends on time, so it keeps no state between calls.
 */
#include "DemoScene.h"

#include <cmath>
#include <string>

#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/World.h"

namespace render_demo {
namespace {

using platform::Material;
using platform::MeshDesc;
using platform::MeshRenderer;
using platform::MeshShape;
using platform::Vec3;
using platform::Vec4;

// Text that does not parse becomes opaque magenta (1, 0, 1, 1), so a mistyped colour shows in the
// picture.
Vec4 Hex(const char* text) { return platform::ParseHexColor(text).value_or(Vec4(1, 0, 1, 1)); }

Material Colored(const char* color, const char* mark = "") {
  Material material;
  material.baseColor = Hex(color);
  material.mark = mark;
  return material;
}

MeshDesc Shape(MeshShape shape, Vec3 size, float radius = 0.0f) {
  MeshDesc mesh;
  mesh.shape = shape;
  mesh.size = size;
  mesh.radius = radius;
  return mesh;
}

struct DemoPassenger {
  Vec3 position;
  const char* color;
};

constexpr DemoPassenger kPassengers[] = {{{-2.2f, 0.0f, -2.6f}, "#E8502E"},
                                         {{-1.1f, 0.0f, -2.6f}, "#4FB3EA"},
                                         {{1.1f, 0.0f, -2.6f}, "#F6D63A"},
                                         {{2.2f, 0.0f, -2.6f}, "#1FA77C"}};

}  // namespace

void BuildDemoScene(platform::World& world) {
  platform::GameObject& cameraObject = world.CreateRoot("Main Camera");
  const Vec3 euler(90.0f - kCameraTiltDegrees, 0.0f, 0.0f);
  cameraObject.GetTransform().SetEulerAngles(euler);
  // The camera backs off 30 units along its own view direction, so the rotation has to be set
  // first. With a tilt of 15 degrees the pitch is 75, and the world origin stays in the middle of
  // the view, inside the 0.3 to 100 clip range.
  cameraObject.GetTransform().SetPosition(-cameraObject.GetTransform().Forward() * 30.0f);
  platform::Camera& camera = cameraObject.AddComponent<platform::Camera>();
  camera.SetMain(true);
  camera.SetOrthographicSize(kCameraSize);
  camera.SetClipPlanes(0.3f, 100.0f);
  camera.SetBackgroundColor(Hex(kBackgroundColor));

  platform::GameObject& floor = world.CreateRoot("Floor");
  MeshRenderer& floorRenderer =
      floor.AddComponent<MeshRenderer>(Shape(MeshShape::Plane, kFloorSize), Colored(kFloorColor));
  floorRenderer.SetCastShadows(false);

  platform::GameObject& seats = world.CreateRoot("Seats");
  int index = 0;
  for (const DemoSeat& seat : kSeats) {
    platform::GameObject& object = seats.CreateChild("Seat" + std::to_string(index++));
    object.GetTransform().SetLocalPosition(seat.position);
    object.AddComponent<MeshRenderer>(Shape(MeshShape::RoundedBox, kSeatSize, kSeatRadius),
                                      Colored(seat.color, seat.mark));
  }

  platform::GameObject& passengers = world.CreateRoot("Passengers");
  index = 0;
  for (const DemoPassenger& passenger : kPassengers) {
    platform::GameObject& body = passengers.CreateChild("Passenger" + std::to_string(index++));
    // The lift of 0.55 is half the capsule's height of 1.1. AnimateDemoScene repeats it, so change
    // both together.
    body.GetTransform().SetLocalPosition(passenger.position + Vec3(0.0f, 0.55f, 0.0f));
    body.AddComponent<MeshRenderer>(Shape(MeshShape::Capsule, Vec3(0.6f, 1.1f, 0.45f)),
                                    Colored(passenger.color));
    platform::GameObject& head = body.CreateChild("Head");
    // As a child of the body, the head follows the bob without code of its own.
    head.GetTransform().SetLocalPosition(Vec3(0.0f, 0.75f, 0.0f));
    MeshRenderer& headRenderer =
        head.AddComponent<MeshRenderer>(Shape(MeshShape::Sphere, Vec3(0.5f)), Colored("#F5D2B5"));
    headRenderer.SetCastShadows(false);
  }

  // A glass pane over the front row, to show blending.
  platform::GameObject& glass = world.CreateRoot("Glass");
  glass.GetTransform().SetPosition(Vec3(0.0f, 1.4f, 4.2f));
  Material glassMaterial = Colored("#9FD3F0");
  glassMaterial.baseColor.w = 0.45f;
  glassMaterial.transparent = true;
  MeshRenderer& glassRenderer = glass.AddComponent<MeshRenderer>(
      Shape(MeshShape::RoundedBox, Vec3(5.0f, 0.12f, 0.9f), 0.05f), glassMaterial);
  glassRenderer.SetCastShadows(false);
}

void AnimateDemoScene(platform::World& world, double seconds) {
  platform::GameObject* passengers = world.Find("Passengers");
  if (!passengers) return;
  int index = 0;
  for (const auto& child : passengers->Children()) {
    // The step of 1.3 radians per passenger keeps neighbours out of phase. The height swings
    // between 0.49 and 0.61, about once every 2.1 seconds.
    const float bob = 0.06f * static_cast<float>(std::sin(seconds * 3.0 + index * 1.3));
    // The position is set from the table, not added to the current one, so nothing drifts. This
    // relies on the children coming in creation order, and the 4 must match the number of entries
    // in kPassengers.
    child->GetTransform().SetLocalPosition(kPassengers[index % 4].position +
                                           Vec3(0.0f, 0.55f + bob, 0.0f));
    ++index;
  }
}

}  // namespace render_demo

/*
 * Checks how a camera maps between world points, screen points and rays, and how it is configured
 * and chosen. Screen points are in pixels from the bottom-left corner, with the depth along the
 * view as z. A parameterised fixture runs the round trips for orthographic and perspective
 * cameras, straight down and tilted. The plain tests then pin exact pixels, which the round trips
 * alone could not do, since two matching mistakes would cancel out.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Input.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

using namespace platform;

namespace {

// Compares each component on its own, so a failure names the axis. The tolerance is in whatever
// unit the vectors use, pixels or world units.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Screen MakeScreen(int width, int height) {
  Screen screen;
  screen.SetSize(width, height);
  return screen;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct CameraCase {
  const char* name;
  bool orthographic;
  Vec3 position;
  Vec3 euler;
};

class CameraProjection : public ::testing::TestWithParam<CameraCase> {
 protected:
  // Each test gets a fresh world, with the pose and projection applied before any mapping is asked
  // for. Half the visible height is 6 units for the orthographic cases; the perspective ones use a
  // 50 degree field of view.
  void SetUp() override {
    GameObject& object = m_World.CreateRoot("Camera");
    object.GetTransform().SetPosition(GetParam().position);
    object.GetTransform().SetEulerAngles(GetParam().euler);
    m_Camera = &object.AddComponent<Camera>();
    m_Camera->SetOrthographic(GetParam().orthographic);
    m_Camera->SetOrthographicSize(6.0f);
    m_Camera->SetFieldOfView(50.0f);
  }
  World m_World;
  // Points at a component owned by the world above and is valid only as long as that world lives.
  Camera* m_Camera = nullptr;
  Screen m_Screen = MakeScreen(540, 960);
};

std::string CaseName(const ::testing::TestParamInfo<CameraCase>& param) { return param.param.name; }

}  // namespace

TEST_P(CameraProjection, ScreenPointsRoundTripThroughTheWorld) {
  for (const Vec3 screenPoint :
       {Vec3(0, 0, 5), Vec3(270, 480, 12), Vec3(539, 17, 0.8f), Vec3(100, 900, 40)}) {
    const Vec3 world = m_Camera->ScreenToWorldPoint(screenPoint, m_Screen);
    // The tolerance grows with depth, because rounding errors do too: 0.002 for depths up to 1 and
    // 0.08 at depth 40.
    ExpectNear(m_Camera->WorldToScreenPoint(world, m_Screen), screenPoint,
               2e-3f * std::max(1.0f, screenPoint.z));
  }
}

TEST_P(CameraProjection, WorldPointsRoundTripThroughTheScreen) {
  for (const Vec3 world : {Vec3(0, 0, 0), Vec3(1.5f, -0.25f, 2), Vec3(-3, 0.5f, -1)}) {
    const Vec3 screenPoint = m_Camera->WorldToScreenPoint(world, m_Screen);
    ExpectNear(m_Camera->ScreenToWorldPoint(screenPoint, m_Screen), world, 2e-3f);
  }
}

// The pixel's depth is dropped before asking for the ray, so the ray has to find the target from
// the pixel alone.
TEST_P(CameraProjection, RayThroughAPixelPassesThroughWhatThatPixelShows) {
  const Vec3 target(1.25f, 0.0f, -0.75f);
  const Vec3 pixel = m_Camera->WorldToScreenPoint(target, m_Screen);
  const Ray ray = m_Camera->ScreenPointToRay(Vec2(pixel), m_Screen);
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  // The ray reaches the target at the target's depth along the view.
  const Vec3 forward = m_Camera->GetTransform().Forward();
  // With a direction of length 1, this dot product is the distance to the point on the ray closest
  // to the target. That point equals the target only if the ray really passes through it.
  const float along = glm::dot(target - ray.origin, ray.direction);
  EXPECT_GT(along, 0.0f);
  ExpectNear(ray.GetPoint(along), target, 2e-3f);
  // The ray starts on the near plane and not at the camera's position, so its origin has the near
  // distance as depth.
  EXPECT_NEAR(m_Camera->WorldToScreenPoint(ray.origin, m_Screen).z, m_Camera->NearClipPlane(),
              1e-3f);
  EXPECT_GT(glm::dot(ray.direction, forward), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    OrthographicAndPerspective, CameraProjection,
    ::testing::Values(CameraCase{"OrthographicStraightDown", true, {0, 20, 0}, {90, 0, 0}},
                      CameraCase{"OrthographicTilted", true, {0.5f, 15, -4}, {75, 10, 0}},
                      CameraCase{"PerspectiveStraightDown", false, {0, 20, 0}, {90, 0, 0}},
                      CameraCase{"PerspectiveTilted", false, {2, 9, -8}, {60, -20, 5}}),
    CaseName);

// The camera keeps its default projection, which is orthographic. Ten units of height fill 1000
// pixels, so one unit is 100 pixels both ways.
TEST(Camera, LookingStraightDownShowsXToTheRightAndZUp) {
  World world;
  GameObject& object = world.CreateRoot("Camera");
  object.GetTransform().SetPosition({0, 10, 0});
  object.GetTransform().SetEulerAngles({90, 0, 0});
  Camera& camera = object.AddComponent<Camera>();
  camera.SetOrthographicSize(5.0f);
  const Screen screen = MakeScreen(500, 1000);

  ExpectNear(camera.WorldToScreenPoint({0, 0, 0}, screen), {250, 500, 10});
  // Half the visible height is 5 units: z = +5 is the top edge, x = +2.5 the right edge.
  ExpectNear(camera.WorldToScreenPoint({0, 0, 5}, screen), {250, 1000, 10});
  ExpectNear(camera.WorldToScreenPoint({2.5f, 0, 0}, screen), {500, 500, 10});
  // One unit left is 250 - 100 = 150, two units down in z is 500 - 200 = 300, and a point 3 units
  // up is 10 - 3 = 7 away.
  ExpectNear(camera.WorldToScreenPoint({-1, 3, -2}, screen), {150, 300, 7});
  // Even at the corner an orthographic ray points straight down. It begins at the near distance
  // below the camera, so that distance is subtracted to land on y = 0.
  const Ray ray = camera.ScreenPointToRay({500, 1000}, screen);
  ExpectNear(ray.direction, {0, -1, 0});
  ExpectNear(ray.GetPoint(10 - camera.NearClipPlane()), {2.5f, 0, 5});
}

// The unrotated camera looks along +z, so z is the depth.
TEST(Camera, PerspectiveProjectionShrinksWithDistance) {
  World world;
  GameObject& object = world.CreateRoot("Camera");
  Camera& camera = object.AddComponent<Camera>();
  camera.SetOrthographic(false);
  camera.SetFieldOfView(90.0f);
  const Screen screen = MakeScreen(800, 800);
  // At 90 degrees the top edge is one unit up per unit of depth.
  ExpectNear(camera.WorldToScreenPoint({0, 2, 2}, screen), {400, 800, 2});
  // At depth 4 the half height is 4 units, so y = 2 is half of the upper 400 pixels: 400 + 200 =
  // 600.
  ExpectNear(camera.WorldToScreenPoint({0, 2, 4}, screen), {400, 600, 4});
}

TEST(Camera, HeldScreenIsUsedWhenNoneIsPassed) {
  World world;
  Camera& camera = world.CreateRoot("Camera").AddComponent<Camera>();
  const Vec3 point(1, 2, 5);
  // Without a screen the reference size applies.
  ExpectNear(camera.WorldToScreenPoint(point),
             camera.WorldToScreenPoint(point, MakeScreen(1080, 1920)));
  Screen screen = MakeScreen(300, 200);
  // The camera keeps the pointer and not a copy of the size, so the screen must live as long as
  // the camera is used with it.
  camera.SetScreen(&screen);
  ExpectNear(camera.WorldToScreenPoint(point), camera.WorldToScreenPoint(point, screen));
  screen.SetSize(640, 480);  // follows later changes of the screen
  ExpectNear(camera.ScreenToWorldPoint({10, 20, 3}),
             camera.ScreenToWorldPoint({10, 20, 3}, screen));
}

// The cameras are added one after another, so each step shows one more candidate being passed
// over: first a marked one that is disabled, then a marked one on an inactive object.
TEST(Camera, MainIsTheFirstEnabledCameraMarkedMainElseTheFirstCamera) {
  World world;
  EXPECT_EQ(Camera::Main(world), nullptr);
  Camera& plain = world.CreateRoot("Plain").AddComponent<Camera>();
  GameObject& holder = world.CreateRoot("Holder");
  Camera& markedOff = holder.CreateChild("Off").AddComponent<Camera>();
  markedOff.SetMain(true);
  markedOff.SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), &plain);
  GameObject& hidden = holder.CreateChild("Hidden");
  hidden.AddComponent<Camera>().SetMain(true);
  hidden.SetActive(false);
  EXPECT_EQ(Camera::Main(world), &plain);
  Camera& marked = holder.CreateChild("Main").AddComponent<Camera>();
  marked.SetMain(true);
  EXPECT_EQ(Camera::Main(world), &marked);
  // With no usable marked camera left, the fallback must also skip the disabled and inactive ones,
  // which leaves the last one created.
  plain.SetEnabled(false);
  marked.SetMain(false);
  EXPECT_EQ(Camera::Main(world), &marked);
}

TEST(Camera, ReadsItsTemplateFieldsAndRefusesBadOnes) {
  auto camera = Camera::FromJson(nlohmann::json::parse(
      R"({"orthographic": false, "fieldOfView": 40, "near": 0.5, "far": 80, "main": true,
          "background": "#336699"})"));
  EXPECT_FALSE(camera->Orthographic());
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 40.0f);
  EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.5f);
  EXPECT_FLOAT_EQ(camera->FarClipPlane(), 80.0f);
  EXPECT_TRUE(camera->IsMain());
  EXPECT_NEAR(camera->BackgroundColor().y, 0x66 / 255.0f, 1e-6f);

  // Each text breaks one rule: a size above zero, a number as size, a field of view below 180,
  // near before far, six hex digits, and enough colour components.
  for (const char* bad :
       {R"({"size": 0})", R"({"size": "big"})", R"({"fieldOfView": 180})",
        R"({"near": 5, "far": 2})", R"({"background": "#12345"})", R"({"background": [1, 0]})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(Camera::FromJson(nlohmann::json::parse(bad)), TemplateError);
  }
}

/*
 * Runs the demo program as a separate process, has it save a screenshot after a few frames, and
 * checks the picture by colour. The test rebuilds the demo's scene in its own World and projects
 * seat, floor and shadow points through that scene's camera, so those samples follow the scene's
 * constants. Flat colours are compared within a tolerance, while marks, shadow and title are
 * judged by brightness. A second test expects a non-zero exit code when the file cannot be
 * written.
 */
#include <gtest/gtest.h>

#include "DemoScene.h"
#include "WindowTestSupport.h"
#include "platform/scene/Camera.h"
#include "platform/scene/World.h"
#include "support/RepoPaths.h"

using namespace platform;
using namespace window_test;

namespace {

class RenderDemoScreenshot : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(RenderDemoScreenshot, ShowsTheSceneInItsColours) {
  test_support::TempDir dir;
  const auto shot = dir.Path() / "shot.png";
  std::vector<std::string> command = {RENDER_DEMO_PATH, "--screenshot", shot.string(), "--frames",
                                      "4"};
  // Only "core" adds a flag; "es" runs the demo with its defaults.
  if (std::string(GetParam()) == "core") command.push_back("--core");
  ASSERT_EQ(RunProgram(command), 0);
  const auto image = ReadPng(shot);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 540);
  ASSERT_EQ(image->height, 960);

  EXPECT_GT(ColourCount(*image), 100u) << "the picture is nearly blank";

  // Where the demo's objects land on screen, from the demo's own camera.
  World world;
  render_demo::BuildDemoScene(world);
  const Camera* camera = Camera::Main(world);
  ASSERT_NE(camera, nullptr);
  const Vec2 viewport(540, 960);
  const auto at = [&](Vec3 worldPoint) {
    return PixelAt(*image, Vec2(camera->WorldToScreenPoint(worldPoint, viewport)));
  };

  EXPECT_TRUE(ColorNear(PixelAt(*image, {4, 480}), Rgb(render_demo::kBackgroundColor), 2))
      << "background";
  EXPECT_TRUE(ColorNear(at(render_demo::kEmptyFloorPoint), Rgb(render_demo::kFloorColor), 14))
      << "floor";

  // Half the seat's height lifts a seat's position, which is its centre, to its top face.
  const Vec3 halfTop(0.0f, render_demo::kSeatSize.y * 0.5f, 0.0f);
  for (const render_demo::DemoSeat& seat : render_demo::kSeats) {
    SCOPED_TRACE(seat.color);
    // The seat's top beside its mark shows the seat colour, the centre shows the mark.
    const Vec3 top = seat.position + halfTop;
    const glm::ivec3 cushion = at(top + Vec3(0.3f, 0.0f, 0.3f));
    EXPECT_TRUE(ColorNear(cushion, Rgb(seat.color), 14));
    const glm::ivec3 mark = at(top);
    EXPECT_GT(std::abs(Brightness(mark) - Brightness(cushion)), 150)
        << "the mark does not stand out";
  }

  // The shadow of a seat falls away from the light (to the lower right) onto the floor.
  const Vec3 firstSeat = render_demo::kSeats[0].position;
  // Both points lie on the floor at y = 0, on opposite sides of the first seat. The margin of 30
  // keeps a slight shading difference from passing as a shadow.
  const glm::ivec3 shaded = at(Vec3(firstSeat.x + 0.62f, 0.0f, firstSeat.z - 0.4f));
  const glm::ivec3 lit = at(Vec3(firstSeat.x - 0.75f, 0.0f, firstSeat.z + 0.55f));
  EXPECT_LT(Brightness(shaded) + 30, Brightness(lit)) << "no shadow beside the seat";

  // The title bar across the top carries light text.
  int lightPixels = 0;
  // Rows count from the top here, unlike in PixelAt. The area holds 50 x 240 = 12000 pixels, so
  // the 400 asked for are about 3 percent of it.
  for (int row = 10; row < 60; ++row)
    for (int x = 150; x < 390; ++x)
      if (Brightness(glm::ivec3(image->At(x, row))) > 650) ++lightPixels;
  EXPECT_GT(lightPixels, 400) << "no title text";
  EXPECT_LT(Brightness(glm::ivec3(image->At(4, 4))), 300) << "no title bar";
}

INSTANTIATE_TEST_SUITE_P(GlEsAndDesktopCore, RenderDemoScreenshot, ::testing::Values("es", "core"));

TEST(RenderDemo, FailsWhenTheScreenshotCannotBeWritten) {
  EXPECT_NE(
      RunProgram({RENDER_DEMO_PATH, "--screenshot", "/nonexistent-dir/shot.png", "--frames", "1"}),
      0);
}

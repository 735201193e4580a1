// The pointer form of a solution: where the game scene's camera shows a seat area, and how
// far the pointer must travel to move a held seat's target by a step on the floor.
#include <gtest/gtest.h>

#include "game/data/AssetUtility.h"
#include "levels/LevelAssets.h"
#include "levels/PointerScript.h"
#include "support/RepoPaths.h"

namespace levels_test {
namespace {

TEST(PointerScript, PointerTravelMovesTheDragTargetOnTheViewPlaneByTheFloorStep) {
  const auto text = game::levels::ReadTextFile(test_support::RepoRoot() /
                                               game::AssetUtility::GetSceneAsset("Game"));
  ASSERT_TRUE(text.has_value());
  std::string why;
  const auto camera = game::levels::ReadSceneCamera(*text, why);
  ASSERT_TRUE(camera.has_value()) << why;
  const float size = 9.0f;
  const float pixelsPerUnit = 1920.0f / (2.0f * size);
  const platform::Vec3 right = camera->rotation * platform::Vec3(1, 0, 0);
  const platform::Vec3 up = camera->rotation * platform::Vec3(0, 1, 0);
  for (const platform::Vec3 step : {platform::Vec3(1.2146f, 0, 0), platform::Vec3(0, 0, -1.25f),
                                    platform::Vec3(-2.4292f, 0, 3.75f)}) {
    const platform::Vec2 travel = camera->PointerStepFor(step, size);
    // The drag input turns the travel (y down on the script's screen) into a target move.
    const platform::Vec3 moved =
        right * (travel.x / pixelsPerUnit) + up * (-travel.y / pixelsPerUnit);
    EXPECT_NEAR(moved.x, step.x, 1e-4f);
    EXPECT_NEAR(moved.z, step.z, 1e-4f);
  }
  // A tilted camera shows a floor step toward the back shorter than the pointer must go.
  const platform::Vec2 a = camera->ScreenOf({0, 0, 0}, size);
  const platform::Vec2 b = camera->ScreenOf({0, 0, -1.25f}, size);
  EXPECT_LT(b.y - a.y, camera->PointerStepFor({0, 0, -1.25f}, size).y);
  EXPECT_GT(b.y, a.y) << "rows toward the back lie lower on the screen";

  EXPECT_FALSE(game::levels::ReadSceneCamera("{\"roots\": []}", why).has_value());
  EXPECT_FALSE(game::levels::ReadSceneCamera("not json", why).has_value());
}

}  // namespace
}  // namespace levels_test

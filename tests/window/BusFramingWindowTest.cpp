// Each bus layout in the real window on three phone shapes (9:16, 9:19.5, 9:21): the bus
// stands on the road with its door at the kerb and its queue on the pavement, nothing of
// the kerb shows through its floor, and it fills most of the width between the HUD and
// the boosters. A window resized in the middle of a level still shows the whole bus. The
// screenshots are kept in the build folder's gallery/bus/ for a person to look through.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "LiveSessionTest.h"
#include "WindowTestSupport.h"
#include "app/window/WindowSession.h"
#include "game/actors/SeatPanel.h"
#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureGame.h"
#include "platform/canvas/CanvasGraphics.h"
#include "platform/canvas/Graphic.h"
#include "platform/engine/Engine.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/procedure/ProcedureManager.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

// Last: SDL's X11 headers define macros that clash with others.
#include <SDL.h>

using window_test::FindNamed;
using window_test::HaveImport;

namespace {

using platform::Vec2;
using platform::Vec3;

struct Shape {
  const char* name;
  int width;
  int height;
};
constexpr std::array<Shape, 3> kShapes{
    {{"9x16", 540, 960}, {"9x19.5", 390, 844}, {"9x21", 450, 1050}}};

struct Layout {
  const char* name;
  int level;  // a level on this bus, with two queues where the bus has such levels
};
constexpr std::array<Layout, 3> kLayouts{{{"4x5", 1}, {"5x6", 11}, {"6x7", 18}}};

std::filesystem::path Gallery() { return std::filesystem::path(SEATSHUFFLE_GALLERY_DIR) / "bus"; }

platform::Transform* SceneObject(std::string_view name) {
  for (const auto& root : game::GameEntry::Engine().GetWorld().Roots())
    if (platform::Transform* found = FindNamed(root->GetTransform(), name)) return found;
  return nullptr;
}

game::SeatPanel* Panel() {
  for (platform::EntityLogic* logic : game::GameEntry::Entity().GetAllLoadedEntities())
    if (auto* panel = dynamic_cast<game::SeatPanel*>(logic))
      if (panel->GetSeatPanelData()) return panel;
  return nullptr;
}

Vec2 ScreenOf(const Vec3& world) {
  auto& engine = game::GameEntry::Engine();
  const platform::Camera* camera = platform::Camera::Main(engine.GetWorld());
  return Vec2(camera->WorldToScreenPoint(world, engine.GetScreen()));
}

/// The corners of the floor rectangle the level keeps in view (the bus and its queues),
/// the panel at home.
std::array<Vec3, 4> FrameCorners(game::SeatPanel& panel) {
  const platform::Transform* frame = panel.CachedTransform().Find(
      panel.GetSeatPanelData()->HasSecondQueue() ? "ViewFrameTwoQueues" : "ViewFrame");
  const Vec3 centre = frame ? frame->Position() : Vec3(0.0f);
  const Vec3 half = frame ? frame->LocalScale() * 0.5f : Vec3(0.0f);
  return {centre + Vec3(-half.x, 0, -half.z), centre + Vec3(-half.x, 0, half.z),
          centre + Vec3(half.x, 0, half.z), centre + Vec3(half.x, 0, -half.z)};
}

/// The band of the screen the HUD leaves free: from the highest edge of the booster
/// buttons to the lowest edge of the top bar's pills (pixels from the bottom).
std::pair<float, float> FreeBand() {
  float low = 0.0f;
  float high = static_cast<float>(game::GameEntry::Engine().GetScreen().Height());
  for (const auto& entry : platform::CollectCanvasGraphics(game::GameEntry::Engine().GetWorld())) {
    const std::string& name = entry.graphic->GetGameObject().Name();
    const float bottom = std::min({entry.corners[0].y, entry.corners[3].y});
    const float top = std::max({entry.corners[1].y, entry.corners[2].y});
    if (name == "btnFreeze" || name == "btnJump" || name == "btnExtra") low = std::max(low, top);
    if (name == "btnPause" || name == "LevelPill" || name == "CoinPill" || name == "TimePill")
      high = std::min(high, bottom);
  }
  return {low, high};
}

class BusFramingWindowTest : public window_test::LiveSessionTest {
 protected:
  void SetUp() override {
    if (!HaveImport()) GTEST_SKIP() << "ImageMagick's import is needed for screenshots";
  }
  void StartLevel(int level, int width, int height) {
    ASSERT_NO_FATAL_FAILURE(OpenAtLevel(level, width, height));
    ASSERT_NO_FATAL_FAILURE(PressStart());
    ASSERT_TRUE(FramesUntil([] {
      return game::GameEntry::Procedure().IsCurrent<game::ProcedureGame>() && Panel() &&
             Panel()->SeatDataList().size() == Panel()->GetSeatPanelData()->SeatConfigs().size() &&
             game::GameEntry::Entity().LoadingEntityCount() == 0;
    })) << "level "
        << level << " did not start";
    RunFor(0.6);
  }
  std::optional<platform::Image> Screenshot(const std::string& name) {
    std::filesystem::create_directories(Gallery());
    const auto path = Gallery() / (name + ".png");
    if (window_test::RunProgram({"/usr/bin/import", "-window", m_Window, path.string()}) != 0)
      return std::nullopt;
    return window_test::ReadPng(path);
  }
  /// Every corner of the view frame is on the screen (and, with band, inside it).
  static void ExpectWholeBusInView(game::SeatPanel& panel, std::pair<float, float> band) {
    const platform::Screen& screen = game::GameEntry::Engine().GetScreen();
    for (const Vec3& corner : FrameCorners(panel)) {
      const Vec2 at = ScreenOf(corner);
      EXPECT_GE(at.x, 0.0f) << "the bus's left side is off the screen";
      EXPECT_LE(at.x, static_cast<float>(screen.Width())) << "the queue is off the screen";
      EXPECT_GE(at.y, band.first) << "the bus's back is off the screen or under the boosters";
      EXPECT_LE(at.y, band.second) << "the bus's front is off the screen or under the HUD";
    }
  }
};

TEST_F(BusFramingWindowTest, EveryBusStandsOnTheRoadAndFillsThePhoneScreen) {
  const glm::ivec3 kerbRed = window_test::Rgb("#E5533D");
  for (const Layout& layout : kLayouts) {
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(::testing::Message() << layout.name << " bus at " << shape.name);
      for (const char* file : {"settings.json", "settings.json.prev"})  // a fresh player
        std::filesystem::remove(m_Dir.Path() / file);
      ASSERT_NO_FATAL_FAILURE(StartLevel(layout.level, shape.width, shape.height));
      game::SeatPanel& panel = *Panel();
      const std::optional<platform::Image> shot =
          Screenshot(std::string(layout.name) + "-" + shape.name);
      ASSERT_TRUE(shot.has_value());

      // The street: the bus's right wall (its door's hinge) short of the kerb, the queues'
      // front slots beyond it on the pavement.
      const platform::Transform* kerb = SceneObject("Kerb");
      const platform::Transform* door = panel.CachedTransform().Find("BusDoor");
      ASSERT_TRUE(kerb && door);
      constexpr float kKerbHalfWidth = 0.13f, kPassengerRadius = 0.3f;
      EXPECT_LT(door->Position().x, kerb->Position().x - kKerbHalfWidth);
      for (const char* line : {"CustomerPoslist", "CustomerPoslist_2"}) {
        const platform::Transform* front = SceneObject(line);
        ASSERT_TRUE(front && front->ChildCount() > 0) << line;
        EXPECT_GT(front->GetChild(0)->Position().x - kPassengerRadius,
                  kerb->Position().x + kKerbHalfWidth)
            << line << " waits on the kerb or the road";
      }

      // Nothing of the kerb inside the bus: the floor strip between column 0's seats and
      // the right wall, over every row but the door's, shows no red stripe.
      const int col = panel.Grid()->Col(), row = panel.Grid()->Row();
      const Vec3 column0 = panel.GetSeatAreaPosByIndex(0);
      const Vec3 lastRow = panel.GetSeatAreaPosByIndex((row - 1) * col);
      int red = 0, looked = 0;
      for (float x = column0.x + 0.6f; x <= column0.x + 0.8f; x += 0.05f)
        for (float z = lastRow.z - 0.5f; z <= column0.z - 0.8f; z += 0.05f) {
          ++looked;
          if (window_test::ColorNear(window_test::PixelAt(*shot, ScreenOf(Vec3(x, -0.5f, z))),
                                     kerbRed, 40))
            ++red;
        }
      EXPECT_EQ(red, 0) << "of " << looked << " floor points beside the right wall";

      // Framing: the whole bus and its queue's front between the HUD and the boosters,
      // and the bus itself most of the screen's width.
      ExpectWholeBusInView(panel, FreeBand());
      const platform::Transform* bus = panel.CachedTransform().Find("Bus");
      ASSERT_NE(bus, nullptr);
      const float busWidth = ScreenOf(bus->Position() + Vec3(bus->LocalScale().x / 2, 0, 0)).x -
                             ScreenOf(bus->Position() - Vec3(bus->LocalScale().x / 2, 0, 0)).x;
      EXPECT_GT(busWidth / static_cast<float>(shape.width), 0.5f);
      TearDown();
    }
  }
}

TEST_F(BusFramingWindowTest, AWindowResizedMidLevelKeepsTheWholeBusInView) {
  ASSERT_NO_FATAL_FAILURE(StartLevel(17, 540, 960));
  for (const Shape& shape :
       {Shape{"landscape", 960, 540}, Shape{"tall", 400, 900}, Shape{"square", 700, 700}}) {
    SCOPED_TRACE(shape.name);
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), shape.width, shape.height);
    // The window's surface takes the new size; a window wider than the portrait column
    // shows the game in a column of it, and that column is the screen the camera fits.
    ASSERT_TRUE(FramesUntil([&] {
      const platform::Screen& screen = game::GameEntry::Engine().GetScreen();
      return screen.SurfaceWidth() == shape.width && screen.SurfaceHeight() == shape.height;
    })) << "the window did not take the new size";
    RunFor(0.3);
    ASSERT_TRUE(Screenshot(std::string("6x7-resized-") + shape.name).has_value());
    ExpectWholeBusInView(
        *Panel(), {0.0f, static_cast<float>(game::GameEntry::Engine().GetScreen().Height())});
  }
}

}  // namespace

// A refused drop as the window shows it: the seat is back on its own slot at once and
// shakes there, and once the shake is over the picture is as before. The screenshot taken
// mid-shake is kept as shots/refused-drop.png beside the test.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "LiveSessionTest.h"
#include "WindowTestSupport.h"
#include "app/GameApp.h"
#include "app/window/WindowSession.h"
#include "game/actors/Seat.h"
#include "game/actors/SeatPanel.h"
#include "game/entry/GameEntry.h"
#include "game/events/GameEvents.h"
#include "game/flow/ProcedureGame.h"
#include "game/ui/GameForm.h"
#include "game/ui/UGuiForm.h"
#include "game/ui/UIExtension.h"
#include "platform/engine/Engine.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/event/EventBus.h"
#include "platform/framework/form/FormManager.h"
#include "platform/framework/form/UIForm.h"
#include "platform/framework/procedure/ProcedureManager.h"
#include "platform/scene/Camera.h"
#include "support/RepoPaths.h"

using window_test::FindNamed;
using window_test::HaveImport;

namespace {

using platform::Vec2;
using platform::Vec3;

class FeedbackWindowTest : public window_test::LiveSessionTest {
 protected:
  void SetUp() override {
    if (!HaveImport()) GTEST_SKIP() << "ImageMagick's import is needed for screenshots";
    ASSERT_NO_FATAL_FAILURE(OpenAtLevel(1));
  }
  static game::SeatPanel* Panel() {
    for (platform::EntityLogic* logic : game::GameEntry::Entity().GetAllLoadedEntities())
      if (auto* panel = dynamic_cast<game::SeatPanel*>(logic)) return panel;
    return nullptr;
  }
  static game::Seat* SeatOn(int seatNumber) {
    for (platform::EntityLogic* logic : game::GameEntry::Entity().GetAllLoadedEntities())
      if (auto* seat = dynamic_cast<game::Seat*>(logic))
        if (seat->GetSeatData() && seat->GetSeatData()->SeatNumber() == seatNumber) return seat;
    return nullptr;
  }
  /// Starts level 1 from the menu (as the Start button does) and waits for its seats.
  void StartLevel() {
    ASSERT_NO_FATAL_FAILURE(PressStart());
    ASSERT_TRUE(FramesUntil([] {
      return game::GameEntry::Procedure().IsCurrent<game::ProcedureGame>() && Panel() &&
             Panel()->SeatDataList().size() == 5 &&
             game::GameEntry::Entity().LoadingEntityCount() == 0;
    })) << "the level did not start";
    RunFor(0.5);
  }
  std::optional<platform::Image> Screenshot(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    if (window_test::RunProgram({"/usr/bin/import", "-window", m_Window, path.string()}) != 0)
      return std::nullopt;
    return window_test::ReadPng(path);
  }
  static Vec2 ScreenOf(const Vec3& world) {
    auto& engine = game::GameEntry::Engine();
    const platform::Camera* camera = platform::Camera::Main(engine.GetWorld());
    return Vec2(camera->WorldToScreenPoint(world, engine.GetScreen()));
  }
};

/// The object named name in the tree under transform, depth first.

/// Hides the HUD's guide: level 1's hand moves over the board and would show in a
/// comparison of the seat's pixels.
void HideGuide() {
  for (platform::UIForm* form : game::GameEntry::UI().GetAllLoadedUIForms())
    if (dynamic_cast<const game::GameForm*>(&form->Logic()))
      if (platform::Transform* guide = FindNamed(form->Handle().GetTransform(), "Guide"))
        guide->GetGameObject().SetActive(false);
}

/// How many pixels of the square around centre differ clearly between two pictures.
int ChangedPixels(const platform::Image& a, const platform::Image& b, Vec2 centre, int half) {
  int changed = 0;
  for (int dy = -half; dy <= half; ++dy)
    for (int dx = -half; dx <= half; ++dx) {
      const Vec2 at = centre + Vec2(static_cast<float>(dx), static_cast<float>(dy));
      if (!window_test::ColorNear(window_test::PixelAt(a, at), window_test::PixelAt(b, at), 24))
        ++changed;
    }
  return changed;
}

TEST_F(FeedbackWindowTest, ARefusedDropShakesTheSeatOnItsOwnSlotAndLeavesItAsItWas) {
  StartLevel();
  game::SeatPanel* panel = Panel();
  game::Seat* seat = SeatOn(4);
  ASSERT_TRUE(panel && seat);
  platform::Transform& model = seat->ShownModel()->GetTransform();
  const Vec3 rest = model.LocalPosition();
  const Vec2 slot = ScreenOf(panel->GetSeatAreaPosByIndex(4));
  // The seat's half width on screen: from its slot to the middle between it and slot 5.
  const int half =
      static_cast<int>(glm::distance(slot, ScreenOf(panel->GetSeatAreaPosByIndex(5))) * 0.5f);
  ASSERT_GT(half, 10);
  HideGuide();
  RunFor(0.2);
  const auto before = Screenshot(m_Dir.Path() / "before.png");
  ASSERT_TRUE(before.has_value());

  // Let go over slot 5, where another seat stands: the drop that is refused. (The seats'
  // bodies keep a finger from getting a seat there, so the seat is put there directly.)
  seat->CachedTransform().SetPosition(panel->GetSeatAreaPosByIndex(5));
  // Game time at a tenth of real time, so that the shake is caught mid-way however slowly
  // this machine draws its frames.
  platform::FrameClock& clock = game::GameEntry::Engine().Clock();
  clock.SetTimeScale(0.1f);
  auto& events = game::GameEntry::Event();
  events.Fire(&Level(), game::SeatMoveCompletedEvent::Create(events.Pool(), seat->Id()));
  ASSERT_TRUE(FramesUntil([&] { return std::abs(model.LocalPosition().x - rest.x) > 0.06f; }, 5.0))
      << "no shake";
  EXPECT_EQ(seat->GetSeatData()->SeatNumber(), 4);
  const auto during = Screenshot(std::filesystem::current_path() / "shots" / "refused-drop.png");
  clock.ResetNormalGameSpeed();
  ASSERT_TRUE(during.has_value());
  EXPECT_GT(ChangedPixels(*before, *during, slot, half), half) << "the shake shows on the screen";

  ASSERT_TRUE(FramesUntil([&] { return model.LocalPosition() == rest; }, 5.0));
  RunFor(0.3);
  const auto after = Screenshot(m_Dir.Path() / "after.png");
  ASSERT_TRUE(after.has_value());
  EXPECT_LE(ChangedPixels(*before, *after, slot, half), half / 4)
      << "the seat stands on its own slot as before";
}

}  // namespace

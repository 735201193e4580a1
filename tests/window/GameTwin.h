#pragma once

// The real game run headless at the window's size next to the program under test: with
// the same assets, fresh settings and screen size it lays out the same forms and the same
// level, so it tells the window test where buttons and seats are on screen.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/GameApp.h"
#include "game/actors/Seat.h"
#include "game/actors/SeatPanel.h"
#include "game/entry/GameEntry.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/canvas/CanvasGraphics.h"
#include "platform/canvas/Graphic.h"
#include "platform/core/Log.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/sound/HeadlessAudioDevice.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "support/RepoPaths.h"

namespace window_test {

class GameTwin {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  GameTwin(int width, int height) {
    platform::Log::SetConsoleEnabled(false);
    game::GameAppOptions options;
    options.assetRoot = test_support::RepoRoot();
    options.settingsPath = m_Dir.Path() / "settings.json";
    options.audioDevice = std::make_unique<platform::HeadlessAudioDevice>();
    auto backend = std::make_unique<platform::HeadlessBackend>(width, height);
    m_Backend = backend.get();
    options.backend = std::move(backend);
    m_App = std::make_unique<game::GameApp>(std::move(options));
  }
  ~GameTwin() {
    m_App.reset();
    platform::Log::SetConsoleEnabled(true);
  }

  /// Frames until the condition holds (checked after each); false after maxFrames.
  bool FramesUntil(const std::function<bool()>& condition, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      m_App->Tick(kFrame);
      if (condition()) return true;
    }
    return false;
  }
  bool ReachMenu() {
    return FramesUntil([&] {
      platform::FormManager& ui = m_App->Framework().UI();
      return m_App->CurrentProcedureName() == "ProcedureMain" && ui.LoadingUIFormCount() == 0 &&
             !ui.GetAllLoadedUIForms().empty() && m_App->Framework().Resource().PendingCount() == 0;
    });
  }

  /// The screen centre and the entry of the first drawn graphic on an object of that name.
  std::optional<platform::CanvasGraphicEntry> Graphic(const std::string& objectName) const {
    for (const auto& entry :
         platform::CollectCanvasGraphics(m_App->Framework().GetEngine().GetWorld()))
      if (entry.graphic->GetGameObject().Name() == objectName) return entry;
    return std::nullopt;
  }
  static platform::Vec2 Centre(const platform::CanvasGraphicEntry& entry) {
    return (entry.corners[0] + entry.corners[2]) * 0.5f;
  }

  void Tap(platform::Vec2 point) {
    m_Backend->QueuePointerMove(point);
    m_App->Tick(kFrame);
    m_Backend->QueueButton(0, true);
    m_App->Tick(kFrame);
    m_Backend->QueueButton(0, false);
    m_App->Tick(kFrame);
  }

  /// Waits until the level's seat panel shows every seat of its design.
  bool ReachLevel() {
    return FramesUntil([&] {
      const game::SeatPanel* panel = Panel();
      return m_App->CurrentProcedureName() == "ProcedureGame" && panel &&
             panel->GetSeatPanelData() && !panel->SeatDataList().empty() &&
             SeatCount() == panel->SeatDataList().size() &&
             game::GameEntry::Event().QueuedCount() == 0;
    });
  }

  game::SeatPanel* Panel() const {
    for (platform::EntityLogic* logic : game::GameEntry::Entity().GetAllLoadedEntities())
      if (auto* panel = dynamic_cast<game::SeatPanel*>(logic)) return panel;
    return nullptr;
  }
  std::size_t SeatCount() const {
    std::size_t count = 0;
    for (platform::EntityLogic* logic : game::GameEntry::Entity().GetAllLoadedEntities())
      count += dynamic_cast<game::Seat*>(logic) != nullptr;
    return count;
  }
  game::Seat* SeatOn(int seatNumber) const {
    for (platform::EntityLogic* logic : game::GameEntry::Entity().GetAllLoadedEntities())
      if (auto* seat = dynamic_cast<game::Seat*>(logic))
        if (seat->GetSeatData() && seat->GetSeatData()->SeatNumber() == seatNumber) return seat;
    return nullptr;
  }
  /// The colour the seat's visible body is drawn in.
  static std::optional<platform::Vec4> SeatColour(const game::Seat& seat) {
    for (platform::MeshRenderer* renderer :
         seat.CachedTransform().GetGameObject().GetComponentsInChildren<platform::MeshRenderer>())
      if (renderer->ShouldDraw() && !renderer->GetMaterial().transparent)
        return renderer->GetMaterial().baseColor;
    return std::nullopt;
  }

  /// Screen pixels (from the bottom-left) of a world point through the main camera.
  platform::Vec2 ScreenOf(const platform::Vec3& world) const {
    platform::Engine& engine = m_App->Framework().GetEngine();
    const platform::Camera* camera = platform::Camera::Main(engine.GetWorld());
    return platform::Vec2(camera->WorldToScreenPoint(world, engine.GetScreen()));
  }

  game::GameApp& App() { return *m_App; }

 private:
  test_support::TempDir m_Dir;
  platform::HeadlessBackend* m_Backend = nullptr;
  std::unique_ptr<game::GameApp> m_App;
};

}  // namespace window_test

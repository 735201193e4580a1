// One headless frame of the real game in a level while every passenger walks: the
// procedure's drag step, the physics step hooks of the seats, the entity updates and the
// walking. Goal: median under 50 microseconds per frame (release build).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "game/actors/Customer.h"
#include "game/data/AssetUtility.h"
#include "game/entry/GameEntry.h"
#include "game/flow/ProcedureChangeScene.h"
#include "game/progress/Constant.h"
#include "platform/core/Log.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/form/FormManager.h"
#include "platform/framework/procedure/ProcedureManager.h"
#include "platform/framework/settings/Settings.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::filesystem::path AssetRoot() {
  if (const char* root = std::getenv("SEATSHUFFLE_ROOT")) return root;
  return SEATSHUFFLE_SOURCE_DIR;
}

/// The game in level 6 (a 5 x 6 bus, two queues), its passengers walking up and down
/// beside their slots for as long as it runs.
class WalkingLevel {
 public:
  WalkingLevel() : m_Settings(std::filesystem::temp_directory_path() / "seatshuffle-actors-bench") {
    platform::Log::SetConsoleEnabled(false);
    std::filesystem::remove_all(m_Settings);
    std::filesystem::create_directories(m_Settings);
    game::GameAppOptions options;
    options.assetRoot = AssetRoot();
    options.settingsPath = m_Settings / "settings.json";
    m_App = std::make_unique<game::GameApp>(std::move(options));
    Until("ProcedureMain");
    game::GameEntry::Setting().SetInt(game::Constant::Setting::CurrentLevelNum, 6);
    game::GameEntry::Procedure().GetProcedure<game::ProcedureMain>()->StartGame(nullptr);
    Until("ProcedureGame");
    // The menu closes itself when its start button starts the game; started from here it
    // stays open, so close it: the frame measured is the level with its HUD.
    auto& forms = game::GameEntry::UI();
    if (platform::UIForm* menu = forms.GetUIForm(game::AssetUtility::GetUIFormAsset("MainForm")))
      forms.CloseUIForm(*menu);
    for (int i = 0; i < 10; ++i) m_App->Tick(kFrame);
    for (platform::EntityLogic* logic : game::GameEntry::Entity().GetAllLoadedEntities())
      if (auto* customer = dynamic_cast<game::Customer*>(logic))
        m_Walkers.push_back({customer, customer->CachedTransform().Position(), false});
  }
  ~WalkingLevel() {
    m_App.reset();
    std::filesystem::remove_all(m_Settings);
    platform::Log::SetConsoleEnabled(true);
  }

  bool Ok() const { return m_Walkers.size() == 4; }
  void Frame() {
    for (Walker& walker : m_Walkers) {
      if (walker.customer->IsWalking()) continue;
      walker.away = !walker.away;
      const platform::Vec3 point =
          walker.home + platform::Vec3(0.0f, 0.0f, walker.away ? -2.0f : 0.0f);
      walker.customer->Move(std::span<const platform::Vec3>(&point, 1), nullptr,
                            platform::Vec3(0, 0, 1));
    }
    m_App->Tick(kFrame);
  }

 private:
  struct Walker {
    game::Customer* customer;
    platform::Vec3 home;
    bool away;
  };
  void Until(const std::string& procedure) {
    for (int i = 0; i < 600 && m_App->CurrentProcedureName() != procedure; ++i) m_App->Tick(kFrame);
  }

  std::filesystem::path m_Settings;
  std::unique_ptr<game::GameApp> m_App;
  std::vector<Walker> m_Walkers;
};

void BM_LevelFrameWithPassengersWalking(benchmark::State& state) {
  WalkingLevel level;
  if (!level.Ok()) {
    state.SkipWithError("the level did not come up with its four passengers");
    return;
  }
  for (int i = 0; i < 120; ++i) level.Frame();
  for (auto _ : state) level.Frame();
}
BENCHMARK(BM_LevelFrameWithPassengersWalking)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

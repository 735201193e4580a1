// One headless frame of the real game in a level while its passengers walk: the procedure's
// drag step, the physics step hooks of the seats, the entity updates, the walking and the
// canvas dispatch. Four figures (release build):
// - a frame of level 6 (5 x 6 bus) with all five passengers walking, goal 35 us;
// - a frame of level 42 (7 x 6 bus, 27 seats) with its passengers walking, goal 50 us;
// - the extra cost of one walking passenger, goal 1 us: frames of level 6 with nobody
//   walking and with everybody walking, alternated, the difference per passenger;
// - the extra cost of one open form, goal 3 us: the same with no form and with four
//   settings forms open over the HUD (opened without pausing the HUD, so it keeps running).
// The two extra costs are reported as their time (manual time: the difference per
// passenger or form and frame), the median over the repetitions being the figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "platform/framework/sound/HeadlessAudioDevice.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames per phase of the alternating measures: long enough for a walk to start and end
// a few times, short enough that the two phases see the same machine.
constexpr int kPhaseFrames = 60;
constexpr int kFormsOpened = 4;

bool Quick() { return std::getenv("SEATSHUFFLE_BENCH_QUICK") != nullptr; }

std::filesystem::path AssetRoot() {
  if (const char* root = std::getenv("SEATSHUFFLE_ROOT")) return root;
  return SEATSHUFFLE_SOURCE_DIR;
}

using Clock = std::chrono::steady_clock;

/// The game in one level, the chosen number of its passengers walking up and down beside
/// their slots for as long as it runs; forms can be opened over the HUD.
class WalkingLevel {
 public:
  explicit WalkingLevel(int levelNum)
      : m_Settings(std::filesystem::temp_directory_path() /
                   ("seatshuffle-actors-bench-" + std::to_string(levelNum))) {
    platform::Log::SetConsoleEnabled(false);
    std::filesystem::remove_all(m_Settings);
    std::filesystem::create_directories(m_Settings);
    game::GameAppOptions options;
    options.assetRoot = AssetRoot();
    options.settingsPath = m_Settings / "settings.json";
    options.audioDevice = std::make_unique<platform::HeadlessAudioDevice>();
    m_App = std::make_unique<game::GameApp>(std::move(options));
    Until("ProcedureMain");
    game::GameEntry::Setting().SetInt(game::Constant::Setting::CurrentLevelNum, levelNum);
    // No automatic hint: nobody touches the board here, so after 10 s of game time its search
    // would start on a worker thread, and a benchmark's CPU time counts every thread of the
    // process. The hint's time has its own benchmark (hint_bench) and frame figures.
    game::GameEntry::Setting().SetBool(game::Constant::Setting::AutoHintOff, true);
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
    m_Walking = m_Walkers.size();
  }
  ~WalkingLevel() {
    m_App.reset();
    std::filesystem::remove_all(m_Settings);
    platform::Log::SetConsoleEnabled(true);
  }
  WalkingLevel(const WalkingLevel&) = delete;
  WalkingLevel& operator=(const WalkingLevel&) = delete;

  bool Ok() const { return !m_Walkers.empty(); }
  std::size_t Walkers() const { return m_Walkers.size(); }

  /// From now on only the first count passengers start new walks; the others finish theirs
  /// and stand, which this waits for.
  void SetWalking(std::size_t count) {
    m_Walking = std::min(count, m_Walkers.size());
    for (int i = 0; i < 600 && AnyIdleOneWalks(); ++i) Frame();
  }

  /// Opens count settings forms over the HUD (not pausing it) and waits until they are open.
  bool OpenForms(int count) {
    auto& forms = game::GameEntry::UI();
    const std::string asset = game::AssetUtility::GetUIFormAsset("SetupForm");
    for (int i = 0; i < count; ++i) {
      const int serialId = forms.OpenUIForm(asset, "Default", false);
      if (serialId == 0) return false;
      m_Forms.push_back(serialId);
    }
    for (int i = 0; i < 60 && forms.LoadingUIFormCount() > 0; ++i) Frame();
    for (int serialId : m_Forms)
      if (!forms.HasUIForm(serialId)) return false;
    return true;
  }
  void CloseForms() {
    for (int serialId : m_Forms) game::GameEntry::UI().CloseUIForm(serialId);
    m_Forms.clear();
    for (int i = 0; i < 30; ++i) Frame();  // closing forms fade out
  }

  void Frame() {
    for (std::size_t i = 0; i < m_Walking; ++i) {
      Walker& walker = m_Walkers[i];
      if (walker.customer->IsWalking()) continue;
      walker.away = !walker.away;
      const platform::Vec3 point =
          walker.home + platform::Vec3(0.0f, 0.0f, walker.away ? -2.0f : 0.0f);
      walker.customer->Move(std::span<const platform::Vec3>(&point, 1), nullptr,
                            platform::Vec3(0, 0, 1));
    }
    m_App->Tick(kFrame);
  }

  /// The time of frames frames, in seconds.
  double TimeFrames(int frames) {
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) Frame();
    return std::chrono::duration<double>(Clock::now() - start).count();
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
  bool AnyIdleOneWalks() const {
    for (std::size_t i = m_Walking; i < m_Walkers.size(); ++i)
      if (m_Walkers[i].customer->IsWalking()) return true;
    return false;
  }

  std::filesystem::path m_Settings;
  std::unique_ptr<game::GameApp> m_App;
  std::vector<Walker> m_Walkers;
  std::size_t m_Walking = 0;
  std::vector<int> m_Forms;
};

void LevelFrameWithPassengersWalking(benchmark::State& state, int levelNum) {
  WalkingLevel level(levelNum);
  if (!level.Ok()) {
    state.SkipWithError("the level came up with no passenger");
    return;
  }
  for (int i = 0; i < 120; ++i) level.Frame();
  for (auto _ : state) level.Frame();
  state.counters["passengers"] = static_cast<double>(level.Walkers());
}

void BM_Level6FrameWithPassengersWalking(benchmark::State& state) {
  LevelFrameWithPassengersWalking(state, 6);
}
void BM_Level42FrameWithPassengersWalking(benchmark::State& state) {
  LevelFrameWithPassengersWalking(state, 42);
}

/// Each iteration: a phase with nobody walking, then one with everybody walking; its
/// manual time is the difference per walking passenger and frame.
void BM_ExtraCostPerWalkingPassenger(benchmark::State& state) {
  WalkingLevel level(6);
  if (!level.Ok()) {
    state.SkipWithError("the level came up with no passenger");
    return;
  }
  const auto walkers = static_cast<double>(level.Walkers());
  for (auto _ : state) {
    level.SetWalking(0);
    const double standing = level.TimeFrames(kPhaseFrames);
    level.SetWalking(level.Walkers());
    const double walking = level.TimeFrames(kPhaseFrames);
    state.SetIterationTime((walking - standing) / (kPhaseFrames * walkers));
  }
  state.counters["passengers"] = walkers;
}

/// Each iteration: a phase with the HUD alone, then one with four more forms open over it,
/// everybody walking in both; its manual time is the difference per form and frame.
void BM_ExtraCostPerOpenForm(benchmark::State& state) {
  WalkingLevel level(6);
  if (!level.Ok()) {
    state.SkipWithError("the level came up with no passenger");
    return;
  }
  for (auto _ : state) {
    const double hudAlone = level.TimeFrames(kPhaseFrames);
    if (!level.OpenForms(kFormsOpened)) {
      state.SkipWithError("the settings forms did not open");
      return;
    }
    const double withForms = level.TimeFrames(kPhaseFrames);
    level.CloseForms();
    state.SetIterationTime((withForms - hudAlone) / (kPhaseFrames * kFormsOpened));
  }
  state.counters["forms"] = kFormsOpened;
}

// The alternating measures run a fixed number of pairs (a difference can come out below
// zero on a busy machine, which the iteration estimate would not take).
const int kPairs = Quick() ? 1 : 40;
const int kRepetitions = Quick() ? 1 : 7;

BENCHMARK(BM_Level6FrameWithPassengersWalking)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Level42FrameWithPassengersWalking)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ExtraCostPerWalkingPassenger)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(kPairs)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ExtraCostPerOpenForm)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(kPairs)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

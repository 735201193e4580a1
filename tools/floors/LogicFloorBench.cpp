// The floor of the logic-per-frame figures: one headless frame of the framework with every
// facility in place and ticking (physics, event bus, procedures, entities, forms, sounds,
// tweens, canvas pointer dispatch, settings) and nothing in the scene. The game's frames
// (bench/ActorsBench.cpp) are measured against it by scripts/measure.sh.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/framework/runtime/Framework.h"
#include "platform/framework/sound/HeadlessAudioDevice.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_EmptyFrame(benchmark::State& state) {
  platform::Log::SetConsoleEnabled(false);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / "seatshuffle-floor-bench";
  std::filesystem::create_directories(folder);
  {
    platform::FrameworkOptions options;
    options.assetRoot = folder;
    options.settingsPath = folder / "settings.json";
    options.audioDevice = std::make_unique<platform::HeadlessAudioDevice>();
    platform::Framework framework(std::move(options));
    for (int i = 0; i < 120; ++i) framework.Tick(kFrame);
    for (auto _ : state) framework.Tick(kFrame);
  }
  std::filesystem::remove_all(folder);
  platform::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

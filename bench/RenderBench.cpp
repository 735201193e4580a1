// Frame time of the scene renderer at 540 x 960: a floor, seats with marks and capsule
// passengers with heads, each casting a contact shadow. Runs on the machine's GL (llvmpipe
// here), in a window when DISPLAY is set, else on SDL's offscreen EGL driver. Each frame is
// timed until the GL has finished it; p50_ms / p99_ms are wall time, cpu_p50_ms the CPU
// time of all the process's threads (llvmpipe rasterises on its own threads; set
// LP_NUM_THREADS to choose how many).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/engine/Input.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/World.h"

using namespace platform;

namespace {

constexpr const char* kColours[] = {"#E8502E", "#4FB3EA", "#F6D63A", "#1FA77C", "#F39A1E",
                                    "#C46BB0", "#2C6FC0", "#9A6A45", "#F59AB9", "#EDEFF2"};

MeshRenderer& AddMesh(GameObject& object, MeshShape shape, Vec3 size, float radius,
                      const char* colour, std::string mark) {
  MeshDesc mesh;
  mesh.shape = shape;
  mesh.size = size;
  mesh.radius = radius;
  Material material;
  material.baseColor = *ParseHexColor(colour);
  material.mark = std::move(mark);
  return object.AddComponent<MeshRenderer>(mesh, material);
}

/// `objects` renderers side by side on the floor, as many small objects fill a phone
/// screen: seats (with marks) and passengers (body and head) in turn on a grid.
void BuildScene(World& world, int objects) {
  GameObject& cameraObject = world.CreateRoot("Camera");
  cameraObject.GetTransform().SetEulerAngles({75, 0, 0});
  cameraObject.GetTransform().SetPosition(-cameraObject.GetTransform().Forward() * 30.0f);
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.SetOrthographicSize(10.0f);
  camera.SetMain(true);
  AddMesh(world.CreateRoot("Floor"), MeshShape::Plane, {12, 0, 21}, 0, "#DCE3EA", "")
      .SetCastShadows(false);
  constexpr int kColumns = 15;
  constexpr float kPitch = 0.72f;
  int made = 0;
  for (int cell = 0; made < objects; ++cell) {
    const int row = cell / kColumns;
    const Vec3 place(-5.0f + kPitch * static_cast<float>(cell % kColumns), 0.0f,
                     -9.5f + kPitch * static_cast<float>(row));
    if (cell % 2 == 0 || made + 2 > objects) {
      GameObject& seat = world.CreateRoot("Seat");
      seat.GetTransform().SetPosition(place + Vec3(0, 0.15f, 0));
      AddMesh(seat, MeshShape::RoundedBox, {0.6f, 0.3f, 0.6f}, 0.1f, kColours[cell % 10],
              std::string(kMarkNames[cell % 10]));
      made += 1;
    } else {
      GameObject& body = world.CreateRoot("Passenger");
      body.GetTransform().SetPosition(place + Vec3(0, 0.3f, 0));
      AddMesh(body, MeshShape::Capsule, {0.35f, 0.6f, 0.28f}, 0, kColours[cell % 10], "");
      GameObject& head = body.CreateChild("Head");
      head.GetTransform().SetLocalPosition({0, 0.42f, 0});
      AddMesh(head, MeshShape::Sphere, Vec3(0.28f), 0, "#F5D2B5", "").SetCastShadows(false);
      made += 2;
    }
  }
}

void BM_RenderFrame(benchmark::State& state) {
  SdlWindowOptions options;
  options.title = "render bench";
  options.vsync = false;
  auto backend = SdlBackend::Create(options);
  if (!backend) {
    state.SkipWithError("no GL window or offscreen context");
    return;
  }
  auto renderer =
      Renderer::Create(&SdlBackend::GetGlProcAddress, {backend->IsGlEs(), backend->StencilBits()});
  if (!renderer) {
    state.SkipWithError("the renderer could not start");
    return;
  }
  World world;
  BuildScene(world, static_cast<int>(state.range(0)));
  Input input;
  Screen screen;
  backend->PollEvents(input, screen);
  for (int i = 0; i < 5; ++i) {  // first frames upload meshes and compile shader variants
    renderer->RenderWorld(world, screen);
    backend->Present();
    renderer->WaitIdle();
  }
  std::vector<double> frames, cpu;
  const auto processSeconds = [] {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  };
  for (auto _ : state) {
    const double cpuStart = processSeconds();
    const auto start = std::chrono::steady_clock::now();
    renderer->RenderWorld(world, screen);
    backend->Present();
    renderer->WaitIdle();  // count the frame only once it is drawn
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds);
    cpu.push_back(processSeconds() - cpuStart);
  }
  std::sort(cpu.begin(), cpu.end());
  state.counters["cpu_p50_ms"] = cpu[cpu.size() / 2] * 1e3;
  std::sort(frames.begin(), frames.end());
  const auto percentile = [&](double p) {
    return frames[static_cast<std::size_t>(p * static_cast<double>(frames.size() - 1))] * 1e3;
  };
  state.counters["p50_ms"] = percentile(0.5);
  state.counters["p99_ms"] = percentile(0.99);
  state.counters["objects"] = renderer->LastStats().objects;
  state.counters["draw_calls"] = renderer->LastStats().drawCalls;
  state.counters["viewport"] = screen.Width() * 10000.0 + screen.Height();
  renderer.reset();
}

// Baking the HUD's bold face at an atlas height (the glyphs and the kerning of every pair
// of them), as the canvas does for each font size it first draws.
void BM_FontBake(benchmark::State& state) {
  const float height = static_cast<float>(state.range(0));
  std::size_t pairs = 0;
  for (auto _ : state) {
    auto atlas =
        FontAtlas::BakeFile("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", height);
    if (!atlas) {
      state.SkipWithError("fonts-quicksand is not installed");
      return;
    }
    pairs = atlas->KerningPairCount();
    benchmark::DoNotOptimize(atlas);
  }
  state.counters["kerned_pairs"] = static_cast<double>(pairs);
}

// Each frame count measures for 2 s; the smoke run under ctest (SEATSHUFFLE_BENCH_QUICK)
// only needs a few frames of each, and a benchmark's own minimum time outranks the
// command line's.
double RenderFrameMinSeconds() { return std::getenv("SEATSHUFFLE_BENCH_QUICK") ? 0.01 : 2.0; }

}  // namespace

BENCHMARK(BM_FontBake)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RenderFrame)
    ->Arg(0)
    ->Arg(100)
    ->Arg(300)
    ->Arg(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(RenderFrameMinSeconds());

BENCHMARK_MAIN();

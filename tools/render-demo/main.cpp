// A window with a small lit scene: rounded seats with their marks, capsule passengers,
// a floor, a glass pane and a line of text. With --screenshot it renders a number of
// frames, saves the last one as a PNG and exits.

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "DemoScene.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Version.h"
#include "platform/engine/Engine.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

namespace {

// State shared by the loop in main and the systems added to the engine, whose lambdas hold a
// reference to it, so it has to stay in place while the engine runs. Members are destroyed in
// reverse order, so on an early return the font and renderer still go before the engine.
struct Demo {
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::Renderer> renderer;
  std::shared_ptr<platform::Font> font;
  std::string screenshotPath;
  int framesToRender = 0;
  int framesRendered = 0;
  bool done = false;
  bool failed = false;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();

  void Frame() {
    // Screenshots use a fixed step so that every run draws the same picture.
    float delta = 1.0f / 60.0f;
    const auto now = std::chrono::steady_clock::now();
    // Zero framesToRender means an interactive run, which moves by the real time since the last
    // frame.
    if (framesToRender == 0) delta = std::chrono::duration<float>(now - last).count();
    last = now;
    engine->Tick(delta);
    // A quit request also ends a screenshot run, and no picture is saved if the frame count has
    // not been reached.
    if (engine->QuitRequested()) done = true;
  }

  // Sizes follow the screen height, so the bar keeps its proportions in any window. At a height of
  // 960 the bar is 72 high and the title size is 39.6.
  void DrawOverlay() {
    platform::Batch2D& canvas = renderer->Canvas();
    const platform::Screen& screen = engine->GetScreen();
    const float width = static_cast<float>(screen.Width()),
                height = static_cast<float>(screen.Height());
    canvas.Begin(platform::Vec2(width, height));
    const float bar = height * 0.075f;
    canvas.DrawQuad({0.0f, height - bar, width, bar}, nullptr, {},
                    platform::Vec4(0.16f, 0.20f, 0.30f, 0.85f));
    // Without a font the bar is still drawn and only the title is left out.
    if (font) {
      const float size = bar * 0.55f;
      const char* title = "Seat Shuffle";
      // Measured at the size it is drawn with, so that half of the remaining width on each side
      // centres the title.
      const float textWidth = font->Atlas().MeasureWidth(title, size);
      canvas.DrawText(*font, title, {(width - textWidth) * 0.5f, height - bar * 0.68f}, size,
                      platform::Vec4(1.0f, 0.96f, 0.88f, 1.0f));
    }
    canvas.End();
  }

  // Counts finished frames and ends a limited run. With framesToRender at 3, the third call saves
  // the picture, if a path was given, and sets done. A failed save also ends the run, but with
  // exit code 1.
  void AfterRender() {
    ++framesRendered;
    if (framesToRender > 0 && framesRendered >= framesToRender) {
      if (!screenshotPath.empty() && !renderer->SaveScreenshot(screenshotPath)) failed = true;
      done = true;
    }
  }
};

}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): an unexpected exception ends the program
int main(int argc, char** argv) {
  CLI::App app{"Seat Shuffle render demo"};
  app.set_version_flag("--version", std::string("render-demo ") + platform::kGameVersion);
  std::string screenshot;
  int frames = 0;
  int width = 540, height = 960;
  bool core = false;
  std::string fontPath = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
  app.add_option("--screenshot", screenshot, "Save the last frame as this PNG file and exit");
  app.add_option("--frames", frames,
                 "Frames to render before the screenshot (default 3 with --screenshot)")
      ->check(CLI::Range(0, 100000));
  app.add_option("--width", width, "Window width in points")->check(CLI::Range(64, 8192));
  app.add_option("--height", height, "Window height in points")->check(CLI::Range(64, 8192));
  app.add_option("--font", fontPath, "TrueType font for the title");
  app.add_flag("--core", core, "Ask for a desktop GL 3.3 core context instead of GL ES 2");
  CLI11_PARSE(app, argc, argv);
  // Zero would mean an endless interactive run, so a screenshot without a frame count gets 3
  // frames; an explicit --frames 0 is treated the same way.
  if (!screenshot.empty() && frames == 0) frames = 3;

  platform::SdlWindowOptions options;
  options.title = "Seat Shuffle render demo";
  options.width = width;
  options.height = height;
  options.preferGlEs = !core;
  // Screenshot runs should not wait for the display.
  options.vsync = frames == 0;
  auto backend = platform::SdlBackend::Create(options);
  if (!backend) return 1;
  // Both values are read now because the backend is moved into the engine below, after which this
  // variable no longer owns it.
  const bool glEs = backend->IsGlEs();
  const int stencilBits = backend->StencilBits();

  Demo demo;
  demo.engine = std::make_unique<platform::Engine>(std::move(backend));
  demo.renderer =
      platform::Renderer::Create(&platform::SdlBackend::GetGlProcAddress, {glEs, stencilBits});
  if (!demo.renderer) return 1;
  std::printf("render-demo: %s\n", demo.renderer->Description().c_str());
  demo.font = demo.renderer->LoadFont(fontPath, 48.0f);
  demo.screenshotPath = screenshot;
  demo.framesToRender = frames;

  render_demo::BuildDemoScene(demo.engine->GetWorld());
  demo.engine->AddSystem(platform::FramePhase::Update, [&demo](const platform::FrameClock& clock) {
    render_demo::AnimateDemoScene(demo.engine->GetWorld(), clock.Time());
  });
  // The three Render systems are added in the order their work builds up: the scene, the overlay
  // on top of it, then the frame count and screenshot, which should include both.
  platform::AddSceneRenderSystem(*demo.engine, *demo.renderer);
  demo.engine->AddSystem(platform::FramePhase::Render,
                         [&demo](const platform::FrameClock&) { demo.DrawOverlay(); });
  demo.engine->AddSystem(platform::FramePhase::Render,
                         [&demo](const platform::FrameClock&) { demo.AfterRender(); });

  while (!demo.done) demo.Frame();

  // GL objects go before the context, which goes with the engine's backend.
  demo.font.reset();
  demo.renderer.reset();
  demo.engine.reset();
  // Closing the window counts as success; only a screenshot that could not be saved gives 1 here.
  return demo.failed ? 1 : 0;
}

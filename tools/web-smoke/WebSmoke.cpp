// Proves the browser toolchain end to end: an SDL window with a WebGL 1 context cleared to
// one colour (read back to be sure), the audio device opened through SDL2_mixer with OGG
// and MP3 support (nothing is played), a Box2D body that falls, the header-only libraries,
// and the assets preloaded into /Assets. Prints "web smoke ok" once every check has
// passed, or "web smoke failed: <why>"; the page test waits for that line.
#define SDL_MAIN_HANDLED
#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <box2d/box2d.h>
#include <emscripten.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <glm/vec4.hpp>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <rapidxml/rapidxml.hpp>
#include <string>
#include <vector>

namespace {

// The page test looks for this colour in its screenshot of the canvas.
constexpr glm::vec4 kClearColour{250.0f / 255.0f, 199.0f / 255.0f, 64.0f / 255.0f, 1.0f};
constexpr int kFramesBeforeVerdict = 3;

// State shared by the whole program: main fills in the window and context, the checks record into
// failure through Fail, and Frame counts frames and prints the verdict.
struct Smoke {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  int frames = 0;
  bool reported = false;
  std::optional<std::string> failure;  // the first check that failed
};

Smoke g_Smoke;

// Keeps the first reason and ignores later ones. It only records: the other checks still run, and
// Frame prints the result.
void Fail(std::string why) {
  if (!g_Smoke.failure) g_Smoke.failure = std::move(why);
}

// An unopenable file gives nullopt, while an empty one gives an empty string. An empty
// GameEntry.json therefore passes the preload check and fails as JSON instead.
std::optional<std::string> ReadFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void CheckAssets() {
  const auto entry = ReadFile("/Assets/GameMain/Configs/GameEntry.json");
  if (!entry) return Fail("/Assets/GameMain/Configs/GameEntry.json is not preloaded");
  // The false turns exceptions off, so a syntax error comes back as a discarded value, tested on
  // the next line.
  const auto json = nlohmann::json::parse(*entry, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return Fail("GameEntry.json is not a JSON object");

  auto dictionary = ReadFile("/Assets/GameMain/Localization/BuiltinDictionary.xml");
  if (!dictionary) return Fail("BuiltinDictionary.xml is not preloaded");
  // rapidxml parses in place: it needs a writable, null-terminated buffer, and its nodes point
  // into it. The copy is declared outside the try block so that it outlives the document.
  std::vector<char> text(dictionary->begin(), dictionary->end());
  text.push_back('\0');
  try {
    rapidxml::xml_document<> document;
    document.parse<0>(text.data());
    if (document.first_node("Dictionaries") == nullptr) Fail("the dictionary has no root");
  } catch (const rapidxml::parse_error& error) {
    Fail(fmt::format("the dictionary does not parse: {}", error.what()));
  }
}

void CheckPhysics() {
  b2World world(b2Vec2(0.0f, -10.0f));
  b2BodyDef bodyDef;
  bodyDef.type = b2_dynamicBody;
  bodyDef.position.Set(0.0f, 10.0f);
  b2Body* body = world.CreateBody(&bodyDef);
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  body->CreateFixture(&box, 1.0f);
  // Sixty steps of 1/60 s make one second. Box2D updates velocity before position, so the fall is
  // 10 / 3600 * (1 + 2 + ... + 60), about 5.08, and the body ends near y = 4.92 rather than
  // exactly 5.
  for (int step = 0; step < 60; ++step) world.Step(1.0f / 60.0f, 8, 3);
  // A second of free fall drops about five metres.
  const float y = body->GetPosition().y;
  // Written as a negated range so that a NaN position fails too.
  if (!(y > 4.0f && y < 6.0f)) Fail(fmt::format("a falling body ended at y = {:.2f}", y));
}

void CheckAudio() {
  const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
  // Mix_Init returns the formats it has loaded, possibly only one of the two, so the whole mask is
  // compared.
  if ((Mix_Init(wanted) & wanted) != wanted) {
    return Fail(fmt::format("SDL2_mixer lacks OGG or MP3: {}", Mix_GetError()));
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    return Fail(fmt::format("the audio device did not open: {}", Mix_GetError()));
  }
}

void CheckClearColour() {
  unsigned char pixel[4] = {};
  glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  const glm::vec4 expected = kClearColour * 255.0f;
  for (int channel = 0; channel < 3; ++channel) {
    // Two levels of slack allow for rounding: for the red value of 250, a reading of 249 passes
    // and 247 fails. Alpha is not compared.
    if (std::abs(pixel[channel] - expected[channel]) > 2.0f) {
      return Fail(
          fmt::format("the cleared canvas reads back as {} {} {}", pixel[0], pixel[1], pixel[2]));
    }
  }
}

void Frame() {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(g_Smoke.window, &width, &height);
  glViewport(0, 0, width, height);
  glClearColor(kClearColour.r, kClearColour.g, kClearColour.b, kClearColour.a);
  glClear(GL_COLOR_BUFFER_BIT);
  // The pixel has to be read after the clear and before the swap, since WebGL does not by default
  // keep the drawing buffer once it has been presented.
  if (g_Smoke.frames == 0) CheckClearColour();
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    Fail(fmt::format("GL error 0x{:04x}", error));
  }
  SDL_GL_SwapWindow(g_Smoke.window);

  // The counter equals 3 just once, at the end of the third frame. A failure stops the loop, while
  // success leaves it running, so the canvas goes on being drawn.
  if (++g_Smoke.frames == kFramesBeforeVerdict && !g_Smoke.reported) {
    g_Smoke.reported = true;
    if (g_Smoke.failure) {
      std::printf("web smoke failed: %s\n", g_Smoke.failure->c_str());
      emscripten_cancel_main_loop();
    } else {
      std::printf("web smoke ok\n");
    }
  }
}

}  // namespace

int main() {
  // Failures up to the context's creation print their own line and return, because the main loop
  // that reports the others has not started.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
    std::printf("web smoke failed: SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  // SDL applies these attributes when the window and context are created, so they come first.
  // Emscripten maps ES 2.0 to WebGL 1.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  g_Smoke.window = SDL_CreateWindow("Seat Shuffle web smoke", SDL_WINDOWPOS_UNDEFINED,
                                    SDL_WINDOWPOS_UNDEFINED, 360, 640, SDL_WINDOW_OPENGL);
  if (g_Smoke.window == nullptr) {
    std::printf("web smoke failed: SDL_CreateWindow: %s\n", SDL_GetError());
    return 1;
  }
  g_Smoke.context = SDL_GL_CreateContext(g_Smoke.window);
  if (g_Smoke.context == nullptr) {
    std::printf("web smoke failed: no WebGL context: %s\n", SDL_GetError());
    return 1;
  }
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (version == nullptr || std::string(version).find("WebGL 1") == std::string::npos) {
    Fail(fmt::format("the context is not WebGL 1 but '{}'", version ? version : "nothing"));
  }

  // The checks run before the loop starts, so their failures are already recorded when Frame gives
  // its verdict.
  CheckAudio();
  CheckPhysics();
  CheckAssets();

  // Zero frames per second means the browser's own animation timing. The final 1 makes the call
  // leave main without returning, so the line after it is not reached.
  emscripten_set_main_loop(Frame, 0, 1);
  return 0;
}

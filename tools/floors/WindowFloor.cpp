// The floor of the window and browser speed figures: what SDL2 and OpenGL ES 2 alone cost
// here. It opens the window the game opens (540 x 960 points, an ES 2 context with depth
// and stencil), and each frame clears the screen, draws N full-screen quads blended over
// it and presents. With no quads that is the launch floor (main to the first presented
// frame); with some it is the frame floor (time per frame at the game's pace).
//
// Desktop: seatshuffle-floor [--quads N] [--frames F] [--size WxH] [--timings FILE]
//   runs F frames (1 by default) paced at 60 a second when vsync is refused, like the
//   game, and writes {"firstFrameMs", "frames", "quads", "peakRssKb"} to FILE.
// Browser: the page's first presented frame is published as window.floor.readyAtMs.
#define SDL_MAIN_HANDLED
#include <GLES2/gl2.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// The few GL entry points used, loaded through SDL as the game loads its own.
#define FLOOR_GL_FUNCTIONS(X)                                    \
  X(PFNGLVIEWPORTPROC, glViewport)                               \
  X(PFNGLCLEARCOLORPROC, glClearColor)                           \
  X(PFNGLCLEARPROC, glClear)                                     \
  X(PFNGLCREATESHADERPROC, glCreateShader)                       \
  X(PFNGLSHADERSOURCEPROC, glShaderSource)                       \
  X(PFNGLCOMPILESHADERPROC, glCompileShader)                     \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv)                         \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                     \
  X(PFNGLATTACHSHADERPROC, glAttachShader)                       \
  X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)           \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram)                         \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                       \
  X(PFNGLUSEPROGRAMPROC, glUseProgram)                           \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)           \
  X(PFNGLUNIFORM4FPROC, glUniform4f)                             \
  X(PFNGLGENBUFFERSPROC, glGenBuffers)                           \
  X(PFNGLBINDBUFFERPROC, glBindBuffer)                           \
  X(PFNGLBUFFERDATAPROC, glBufferData)                           \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray) \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)         \
  X(PFNGLENABLEPROC, glEnable)                                   \
  X(PFNGLBLENDFUNCPROC, glBlendFunc)                             \
  X(PFNGLDRAWARRAYSPROC, glDrawArrays)

struct Gl {
#define FLOOR_GL_FIELD(type, name) type name = nullptr;
  FLOOR_GL_FUNCTIONS(FLOOR_GL_FIELD)
#undef FLOOR_GL_FIELD

  bool Load() {
    bool ok = true;
#define FLOOR_GL_LOAD(type, name)                                          \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));             \
  if (!name) {                                                             \
    std::fprintf(stderr, "seatshuffle-floor: no GL function %s\n", #name); \
    ok = false;                                                            \
  }
    FLOOR_GL_FUNCTIONS(FLOOR_GL_LOAD)
#undef FLOOR_GL_LOAD
    return ok;
  }
};

struct Options {
  int quads = 0;
  int frames = 1;
  int width = 540, height = 960;
  std::string timingsPath;
};

struct Floor {
  Options options;
  Clock::time_point startedAt;
  SDL_Window* window = nullptr;
  Gl gl;
  GLint colourAt = -1;
  bool pace = false;
  Clock::time_point lastFrame;
  double firstFrameMs = -1.0;
  std::vector<double> frameMs;
};

Floor g_Floor;

double MillisecondsSince(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!value) {
      std::fprintf(stderr, "seatshuffle-floor: %s wants a value\n", flag.c_str());
      return false;
    }
    ++i;
    char* end = nullptr;
    if (flag == "--quads") {
      options.quads = static_cast<int>(std::strtol(value, &end, 10));
    } else if (flag == "--frames") {
      options.frames = static_cast<int>(std::strtol(value, &end, 10));
    } else if (flag == "--size") {
      options.width = static_cast<int>(std::strtol(value, &end, 10));
      if (*end != 'x') return false;
      options.height = static_cast<int>(std::strtol(end + 1, &end, 10));
    } else if (flag == "--timings") {
      options.timingsPath = value;
      continue;
    } else {
      std::fprintf(stderr, "seatshuffle-floor: unknown flag %s\n", flag.c_str());
      return false;
    }
    if (*end != '\0' || options.quads < 0 || options.frames < 1 || options.width < 64 ||
        options.height < 64) {
      std::fprintf(stderr, "seatshuffle-floor: bad value '%s' for %s\n", value, flag.c_str());
      return false;
    }
  }
  return true;
}

GLuint Compile(const Gl& gl, GLenum kind, const char* source) {
  const GLuint shader = gl.glCreateShader(kind);
  gl.glShaderSource(shader, 1, &source, nullptr);
  gl.glCompileShader(shader);
  GLint ok = 0;
  gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  return ok ? shader : 0;
}

/// One quad over the whole screen, drawn in a flat colour at half alpha.
bool MakeQuad(Floor& floor) {
  const Gl& gl = floor.gl;
  const GLuint vertex = Compile(gl, GL_VERTEX_SHADER,
                                "attribute vec2 a_Position;\n"
                                "void main() { gl_Position = vec4(a_Position, 0.0, 1.0); }\n");
  const GLuint fragment = Compile(gl, GL_FRAGMENT_SHADER,
                                  "precision mediump float;\n"
                                  "uniform vec4 u_Colour;\n"
                                  "void main() { gl_FragColor = u_Colour; }\n");
  if (!vertex || !fragment) return false;
  const GLuint program = gl.glCreateProgram();
  gl.glAttachShader(program, vertex);
  gl.glAttachShader(program, fragment);
  gl.glBindAttribLocation(program, 0, "a_Position");
  gl.glLinkProgram(program);
  GLint linked = 0;
  gl.glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (!linked) return false;
  gl.glUseProgram(program);
  floor.colourAt = gl.glGetUniformLocation(program, "u_Colour");

  const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, -1, 1, 1, -1, 1, 1};
  GLuint buffer = 0;
  gl.glGenBuffers(1, &buffer);
  gl.glBindBuffer(GL_ARRAY_BUFFER, buffer);
  gl.glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  gl.glEnableVertexAttribArray(0);
  gl.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  gl.glEnable(GL_BLEND);
  gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  return true;
}

bool Open(Floor& floor) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "seatshuffle-floor: SDL_Init: %s\n", SDL_GetError());
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  floor.window = SDL_CreateWindow("Seat Shuffle floor", SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, floor.options.width, floor.options.height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!floor.window) {
    std::fprintf(stderr, "seatshuffle-floor: no window: %s\n", SDL_GetError());
    return false;
  }
  SDL_GLContext context = SDL_GL_CreateContext(floor.window);
  if (!context) {
    std::fprintf(stderr, "seatshuffle-floor: no GL ES 2 context: %s\n", SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(floor.window, context);
  // Where vsync is refused (GLX on Xvfb) the loop paces itself, as the game's does.
  SDL_GL_SetSwapInterval(1);
  floor.pace = SDL_GL_GetSwapInterval() == 0;
  if (!floor.gl.Load()) return false;
  if (floor.options.quads > 0 && !MakeQuad(floor)) {
    std::fprintf(stderr, "seatshuffle-floor: the quad's shader did not build\n");
    return false;
  }
  int pixelsWide = 0, pixelsHigh = 0;
  SDL_GL_GetDrawableSize(floor.window, &pixelsWide, &pixelsHigh);
  floor.gl.glViewport(0, 0, pixelsWide, pixelsHigh);
  floor.gl.glClearColor(0.13f, 0.2f, 0.29f, 1.0f);
  return true;
}

/// Events, the clear, the quads, the present: one frame.
void Frame(Floor& floor) {
  const auto start = Clock::now();
  floor.lastFrame = start;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  const Gl& gl = floor.gl;
  gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  for (int i = 0; i < floor.options.quads; ++i) {
    const float shade = 0.3f + 0.6f * static_cast<float>(i % 3) / 2.0f;
    gl.glUniform4f(floor.colourAt, shade, 0.5f, 1.0f - shade, 0.5f);
    gl.glDrawArrays(GL_TRIANGLES, 0, 6);
  }
  SDL_GL_SwapWindow(floor.window);
  if (floor.firstFrameMs < 0.0) floor.firstFrameMs = MillisecondsSince(floor.startedAt);
  floor.frameMs.push_back(MillisecondsSince(start));
}

#ifdef __EMSCRIPTEN__

void BrowserFrame() {
  const bool first = g_Floor.firstFrameMs < 0.0;
  Frame(g_Floor);
  // The page reads this as the moment the floor is up, as it reads the game's ready mark.
  // (No commas in the script: the macro would split it into arguments.)
  if (first) EM_ASM(window.floor = {ready : true}; window.floor.readyAtMs = performance.now(););
}

#else

long PeakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

bool WriteTimings(const Floor& floor) {
  std::ofstream file(floor.options.timingsPath, std::ios::trunc);
  file << "{\"firstFrameMs\": " << floor.firstFrameMs << ", \"quads\": " << floor.options.quads
       << ", \"peakRssKb\": " << PeakResidentKilobytes() << ", \"frames\": [";
  for (std::size_t i = 0; i < floor.frameMs.size(); ++i)
    file << (i ? ", " : "") << floor.frameMs[i];
  file << "]}\n";
  file.close();
  if (!file)
    std::fprintf(stderr, "seatshuffle-floor: can not write %s\n",
                 floor.options.timingsPath.c_str());
  return static_cast<bool>(file);
}

#endif

}  // namespace

int main(int argc, char** argv) {
  g_Floor.startedAt = Clock::now();
  if (!ParseOptions(argc, argv, g_Floor.options)) return 2;
  if (!Open(g_Floor)) return 1;
#ifdef __EMSCRIPTEN__
  emscripten_set_main_loop(BrowserFrame, 0, 0);
  return 0;
#else
  for (int frame = 0; frame < g_Floor.options.frames; ++frame) {
    if (frame > 0 && g_Floor.pace)
      std::this_thread::sleep_until(g_Floor.lastFrame + std::chrono::microseconds(1000000 / 60));
    Frame(g_Floor);
  }
  const bool written = g_Floor.options.timingsPath.empty() || WriteTimings(g_Floor);
  SDL_Quit();
  return written ? 0 : 1;
#endif
}

// A player's first level in the real window, driven by X pointer events as a mouse
// would make them: the menu and the level are on screen in their colours (each seat with
// its backrest on the side no route enters), Play starts level 1, two seat drags let both
// passengers sit, and the level is won.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "GameTwin.h"
#include "WindowTestSupport.h"
#include "game/progress/Constant.h"
#include "game/ui/GameForm.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/UiImage.h"
#include "platform/framework/form/FormManager.h"
#include "platform/framework/form/UIForm.h"
#include "support/SeatEntrySides.h"

using namespace platform;
using namespace window_test;
using namespace std::chrono_literals;

namespace {

constexpr int kWidth = 540, kHeight = 960;

/// Runs a program found on PATH to its end with its standard output in a file; the exit
/// status, or -1 when it could not start or died.
int RunTool(const std::vector<std::string>& arguments,
            const std::filesystem::path& output = "/dev/null") {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HaveTool(const char* name) {
  return RunTool({"sh", "-c", std::string("command -v ") + name}) == 0;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

/// The game program running in the background, its log in a file.
class RunningGame {
 public:
  RunningGame(const std::vector<std::string>& arguments, const std::filesystem::path& log)
      : m_Log(log) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&m_Pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_Pid = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~RunningGame() {
    if (m_Pid > 0) Stop();
  }
  bool Started() const { return m_Pid > 0; }
  bool Running() const { return m_Pid > 0 && waitpid(m_Pid, nullptr, WNOHANG) == 0; }
  /// Waits until the log holds the text; false when the program ended or time ran out.
  bool WaitForLog(const std::string& text, std::chrono::seconds timeout) const {
    for (auto end = std::chrono::steady_clock::now() + timeout;
         std::chrono::steady_clock::now() < end;) {
      if (ReadFile(m_Log).find(text) != std::string::npos) return true;
      if (!Running()) return false;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
  /// Asks the program to close as the window manager would; its exit status (-1 when it
  /// had to be killed or died).
  int Stop() {
    kill(m_Pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200; ++i) {
      if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
        m_Pid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(50ms);
    }
    kill(m_Pid, SIGKILL);
    waitpid(m_Pid, &status, 0);
    m_Pid = 0;
    return -1;
  }
  std::string Log() const { return ReadFile(m_Log); }
  /// Waits for the program to end by itself; its exit status, or nullopt when it still
  /// runs after the timeout (or died by a signal).
  std::optional<int> WaitForExit(std::chrono::seconds timeout) {
    for (auto end = std::chrono::steady_clock::now() + timeout;
         std::chrono::steady_clock::now() < end;) {
      int status = 0;
      if (waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
        m_Pid = 0;
        if (!WIFEXITED(status)) return std::nullopt;
        return WEXITSTATUS(status);
      }
      std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
  }

 private:
  std::filesystem::path m_Log;
  pid_t m_Pid = 0;
};

/// The X window of the game, its screenshots and pointer events.
class GameWindow {
 public:
  explicit GameWindow(test_support::TempDir& dir) : m_Dir(dir) {}

  bool Find() {
    const auto found = m_Dir.Path() / "window-id";
    if (RunTool({"timeout", "30", "xdotool", "search", "--sync", "--name", "^Seat Shuffle$"},
                found) != 0)
      return false;
    std::istringstream ids(ReadFile(found));
    return static_cast<bool>(ids >> m_Id);
  }
  std::optional<Image> Screenshot(const std::string& name) {
    const auto path = m_Dir.Path() / (name + ".png");
    if (RunTool({"import", "-window", m_Id, path.string()}) != 0) return std::nullopt;
    return ReadPng(path);
  }
  /// Asks X for a new window size (the game sees a resize event).
  bool Resize(int width, int height) {
    return RunTool(
               {"xdotool", "windowsize", m_Id, std::to_string(width), std::to_string(height)}) == 0;
  }
  /// Moves there and clicks the left button.
  bool Click(Vec2 screenPoint) {
    std::vector<std::string> command = {"xdotool"};
    Move(command, screenPoint);
    command.insert(command.end(),
                   {"sleep", "0.1", "mousedown", "1", "sleep", "0.15", "mouseup", "1"});
    return RunTool(command) == 0;
  }
  /// Presses at from, moves to to in small steps over about half a second, holds there a
  /// moment and lets go: a finger's drag.
  bool Drag(Vec2 from, Vec2 to) {
    std::vector<std::string> command = {"xdotool"};
    Move(command, from);
    command.insert(command.end(), {"sleep", "0.2", "mousedown", "1", "sleep", "0.2"});
    constexpr int kSteps = 24;
    for (int i = 1; i <= kSteps; ++i) {
      Move(command, from + (to - from) * (static_cast<float>(i) / kSteps));
      command.insert(command.end(), {"sleep", "0.03"});
    }
    command.insert(command.end(), {"sleep", "0.6", "mouseup", "1"});
    return RunTool(command) == 0;
  }

 private:
  /// Game pixels count from the bottom-left; the window's from the top-left.
  void Move(std::vector<std::string>& command, Vec2 screenPoint) const {
    command.insert(command.end(),
                   {"mousemove", "--window", m_Id, std::to_string(static_cast<int>(screenPoint.x)),
                    std::to_string(kHeight - 1 - static_cast<int>(screenPoint.y))});
  }

  test_support::TempDir& m_Dir;
  std::string m_Id;
};

/// The colour a sprite asset shows at fractions (s across, t up) of itself, tinted.
std::optional<glm::ivec3> SpriteColourAt(const UiImage& image, Vec2 fraction) {
  const auto decoded = ReadPng(test_support::RepoRoot() / image.GetSprite().textureName);
  if (!decoded) return std::nullopt;
  const glm::u8vec4 texel =
      decoded->At(static_cast<int>(fraction.x * static_cast<float>(decoded->width - 1)),
                  static_cast<int>((1.0f - fraction.y) * static_cast<float>(decoded->height - 1)));
  return glm::ivec3(glm::round(Vec3(texel.x, texel.y, texel.z) * Vec3(image.Color())));
}

int SettingInt(const std::filesystem::path& settings, const std::string& key, int fallback) {
  try {
    const auto json = nlohmann::json::parse(ReadFile(settings));
    return json.value(key, fallback);
  } catch (const nlohmann::json::exception&) {
    return fallback;  // not written yet, or caught mid-rename
  }
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds timeout) {
  for (auto end = std::chrono::steady_clock::now() + timeout;
       std::chrono::steady_clock::now() < end;) {
    if (condition()) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

/// The id of a top-level X window with that name ("0x200002"), or empty. Read from
/// xwininfo: SDL's message box is not found by xdotool's search.
std::string TopWindowNamed(const test_support::TempDir& dir, const std::string& name) {
  const auto listing = dir.Path() / "windows.txt";
  if (RunTool({"xwininfo", "-root", "-children"}, listing) != 0) return {};
  std::istringstream lines(ReadFile(listing));
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\"" + name + "\"") == std::string::npos) continue;
    std::istringstream words(line);
    std::string id;
    words >> id;
    return id;
  }
  return {};
}

/// A point on a seat's cushion beside its mark, up-left of the centre where no shadow falls.
Vec3 CushionPoint(const Vec3& seatPosition) { return seatPosition + Vec3(-0.3f, 0.0f, 0.25f); }

/// Points on a seat's backrest top and on the light edge of its open side opposite, a
/// little left of the middle: `back` is the floor direction no route enters the seat from.
Vec3 BackPoint(const Vec3& seatPosition, const Vec3& back) {
  return seatPosition + back * 0.36f + Vec3(-0.2f, 0.21f, 0.0f);
}
Vec3 FrontEdgePoint(const Vec3& seatPosition, const Vec3& back) {
  return seatPosition - back * 0.39f + Vec3(-0.2f, -0.08f, 0.0f);
}

}  // namespace

TEST(GameWindow, APlayerStartsLevelOneDragsTwoSeatsAndWins) {
  if (!HaveTool("xdotool") || !HaveTool("import"))
    GTEST_SKIP() << "xdotool and ImageMagick's import are needed";

  // Where things are, from the headless twin at the window's size.
  GameTwin twin(kWidth, kHeight);
  ASSERT_TRUE(twin.ReachMenu());
  const auto start = twin.Graphic("btnStart");
  ASSERT_TRUE(start.has_value()) << "the menu has no start button";
  const auto* startImage = dynamic_cast<const UiImage*>(start->graphic);
  ASSERT_NE(startImage, nullptr);
  const Vec2 startPoint = GameTwin::Centre(*start);
  // Left of the label, below the button's top highlight.
  const Vec2 startSample =
      start->corners[0] + (start->corners[2] - start->corners[0]) * Vec2(0.12f, 0.35f);
  const auto startColour = SpriteColourAt(*startImage, {0.12f, 0.35f});
  ASSERT_TRUE(startColour.has_value());

  twin.Tap(startPoint);
  ASSERT_TRUE(twin.ReachLevel()) << "the twin did not enter level 1: "
                                 << twin.App().CurrentProcedureName();
  game::SeatPanel& panel = *twin.Panel();
  // The side of a seat that no route enters, asked of the seat choice, as a floor direction.
  const test_support::SeatEntrySides sides = test_support::AskSeatEntrySides();
  ASSERT_EQ(sides.refused.size(), 1u);
  const test_support::GridStep closed = sides.refused.front();
  ASSERT_TRUE(std::any_of(sides.entry.begin(), sides.entry.end(), [&](test_support::GridStep s) {
    return s.dx == -closed.dx && s.dy == -closed.dy;
  })) << "the side facing the back is a way in";
  const int col = panel.Grid()->Col();
  const Vec3 back = glm::normalize(
      (panel.GetSeatAreaPosByIndex(1) - panel.GetSeatAreaPosByIndex(0)) * float(closed.dx) +
      (panel.GetSeatAreaPosByIndex(col) - panel.GetSeatAreaPosByIndex(0)) * float(closed.dy));
  struct Move {
    int from, to;
  };
  // Level 1: seat 4 down the free first column frees the way to seat 9; then seat 10 one
  // row down lets the second passenger reach it from its side.
  const Move moves[] = {{4, 16}, {10, 14}};
  struct SeatView {
    Vec2 at, cushion, target, targetCushion, back, frontEdge;
    glm::ivec3 colour;
  };
  std::vector<SeatView> views;
  for (const Move& move : moves) {
    game::Seat* seat = twin.SeatOn(move.from);
    ASSERT_NE(seat, nullptr) << "no seat on slot " << move.from;
    const auto colour = GameTwin::SeatColour(*seat);
    ASSERT_TRUE(colour.has_value());
    const Vec3 position = seat->CachedTransform().Position();
    const Vec3 target = panel.GetSeatAreaPosByIndex(move.to);
    views.push_back({twin.ScreenOf(position), twin.ScreenOf(CushionPoint(position)),
                     twin.ScreenOf(target),
                     twin.ScreenOf(CushionPoint(Vec3(target.x, position.y, target.z))),
                     twin.ScreenOf(BackPoint(position, back)),
                     twin.ScreenOf(FrontEdgePoint(position, back)), Rgb(*colour)});
  }

  test_support::TempDir dir;
  const auto settings = dir.Path() / "settings.json";
  std::vector<std::string> command = {
      SEATSHUFFLE_PROGRAM_PATH, "--assets", test_support::RepoRoot().string(), "--settings",
      settings.string(),        "--verbose"};
  // The speed measurement (scripts/measure-window.sh) reads the frame times of this run.
  if (const char* timings = std::getenv("SEATSHUFFLE_WINDOW_TIMINGS"))
    command.insert(command.end(), {"--timings", timings});
  RunningGame game(command, dir.Path() / "game.log");
  ASSERT_TRUE(game.Started());
  GameWindow window(dir);
  ASSERT_TRUE(window.Find()) << game.Log();
  ASSERT_TRUE(game.WaitForLog("main menu ready", 60s)) << game.Log();

  // The menu: a full picture with the start button in its sprite's colour.
  std::this_thread::sleep_for(300ms);
  const auto menu = window.Screenshot("menu");
  ASSERT_TRUE(menu.has_value());
  ASSERT_EQ(menu->width, kWidth);
  ASSERT_EQ(menu->height, kHeight);
  EXPECT_GT(ColourCount(*menu), 200u) << "the menu is nearly blank";
  EXPECT_TRUE(ColorNear(PixelAt(*menu, startSample), *startColour, 12)) << "the start button";

  ASSERT_TRUE(window.Click(startPoint));
  ASSERT_TRUE(game.WaitForLog("ProcedureGame", 30s)) << game.Log();
  std::optional<Image> level;
  const bool seatsShown = WaitUntil(
      [&] {
        level = window.Screenshot("level");
        if (!level) return false;
        for (const SeatView& view : views)
          if (!ColorNear(PixelAt(*level, view.cushion), view.colour, 16)) return false;
        return true;
      },
      30s);
  ASSERT_TRUE(seatsShown) << "the seats of level 1 did not appear in their colours";
  EXPECT_GT(ColourCount(*level), 100u);
  for (const SeatView& view : views)
    EXPECT_FALSE(ColorNear(PixelAt(*level, view.targetCushion), view.colour, 40))
        << "the target slot starts empty";
  // Each seat shows its way in: a dark backrest on the closed side, a light edge opposite.
  for (const SeatView& view : views) {
    const int cushion = Brightness(PixelAt(*level, view.cushion));
    EXPECT_LT(Brightness(PixelAt(*level, view.back)), cushion * 4 / 5) << "the back";
    EXPECT_GT(Brightness(PixelAt(*level, view.frontEdge)), cushion) << "the open front edge";
  }

  // Each drag is tried again while passengers are still walking (the seats are held then).
  for (const SeatView& view : views) {
    const bool moved = WaitUntil(
        [&] {
          if (!window.Drag(view.at, view.target)) return false;
          std::this_thread::sleep_for(700ms);
          const auto after = window.Screenshot("after-drag");
          return after && ColorNear(PixelAt(*after, view.targetCushion), view.colour, 16) &&
                 !ColorNear(PixelAt(*after, view.cushion), view.colour, 16);
        },
        40s);
    ASSERT_TRUE(moved) << "the seat did not follow the pointer to its new slot\n" << game.Log();
  }

  ASSERT_TRUE(WaitUntil(
      [&] {
        return SettingInt(settings, std::string(game::Constant::Setting::CurrentLevelNum), 1) == 2;
      },
      60s))
      << "level 1 was not won\n"
      << game.Log();
  EXPECT_TRUE(game.Running());
  EXPECT_EQ(game.Stop(), 0) << game.Log();
}

// Level 1 on screen with its guide: the caption's panel over the bus's top, and the hand
// carrying the first seat it shows to its slot, where it rests a moment each time round.
TEST(GameWindow, LevelOneShowsTheHandOnItsMoveAndTheCaption) {
  if (!HaveTool("xdotool") || !HaveTool("import"))
    GTEST_SKIP() << "xdotool and ImageMagick's import are needed";

  GameTwin twin(kWidth, kHeight);
  ASSERT_TRUE(twin.ReachMenu());
  const auto start = twin.Graphic("btnStart");
  ASSERT_TRUE(start.has_value());
  const Vec2 startPoint = GameTwin::Centre(*start);
  twin.Tap(startPoint);
  ASSERT_TRUE(twin.ReachLevel());
  const game::GameForm* hud = nullptr;
  ASSERT_TRUE(twin.FramesUntil([&] {
    for (platform::UIForm* form : twin.App().Framework().UI().GetAllLoadedUIForms())
      if (const auto* found = dynamic_cast<const game::GameForm*>(&form->Logic())) hud = found;
    return hud && hud->GetGuidance().Hand() == game::Guidance::HandTarget::Move &&
           hud->GetGuidance().ActiveCaption().has_value();
  })) << "the twin shows no hand and caption on level 1";
  const game::Guidance& guide = hud->GetGuidance();
  const Vec2 slot = twin.ScreenOf(twin.Panel()->GetSeatAreaPosByIndex(guide.Move()->toSeatNumber));
  // On the finger, a little below its tip (the tip is the point the hand shows).
  const Vec2 finger = slot + Vec2(0.0f, -kHeight * 0.012f);
  const CanvasRect caption = guide.CaptionRect()->ScreenBounds();
  // Inside the panel at its left end, beside the text.
  const Vec2 panel(caption.x + caption.width * 0.03f, caption.y + caption.height * 0.45f);

  test_support::TempDir dir;
  RunningGame game({SEATSHUFFLE_PROGRAM_PATH, "--assets", test_support::RepoRoot().string(),
                    "--settings", (dir.Path() / "settings.json").string(), "--verbose"},
                   dir.Path() / "game.log");
  ASSERT_TRUE(game.Started());
  GameWindow window(dir);
  ASSERT_TRUE(window.Find()) << game.Log();
  ASSERT_TRUE(game.WaitForLog("main menu ready", 60s)) << game.Log();
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(window.Click(startPoint));
  ASSERT_TRUE(game.WaitForLog("ProcedureGame", 30s)) << game.Log();

  const glm::ivec3 skin = Rgb("#FFD9B8");
  const glm::ivec3 navy = Rgb("#24324A");
  bool captionSeen = false;
  const bool handSeen = WaitUntil(
      [&] {
        const auto shot = window.Screenshot("level1-guide");
        if (!shot) return false;
        captionSeen = captionSeen || ColorNear(PixelAt(*shot, panel), navy, 30);
        return captionSeen && ColorNear(PixelAt(*shot, finger), skin, 24);
      },
      30s);
  EXPECT_TRUE(captionSeen) << "the caption's panel is not where the guide put it";
  EXPECT_TRUE(handSeen) << "the hand never rested on the slot of the move it shows";
  EXPECT_EQ(game.Stop(), 0) << game.Log();
}

TEST(GameWindow, AResizedWindowIsDrawnWhollyAtItsNewSize) {
  if (!HaveTool("xdotool") || !HaveTool("import"))
    GTEST_SKIP() << "xdotool and ImageMagick's import are needed";
  test_support::TempDir dir;
  RunningGame game({SEATSHUFFLE_PROGRAM_PATH, "--assets", test_support::RepoRoot().string(),
                    "--settings", (dir.Path() / "settings.json").string(), "--verbose"},
                   dir.Path() / "game.log");
  GameWindow window(dir);
  ASSERT_TRUE(window.Find()) << game.Log();
  ASSERT_TRUE(game.WaitForLog("main menu ready", 60s)) << game.Log();

  for (const auto& [width, height] : {std::pair{760, 600}, std::pair{400, 900}}) {
    SCOPED_TRACE(::testing::Message() << width << " x " << height);
    ASSERT_TRUE(window.Resize(width, height));
    std::optional<Image> shot;
    ASSERT_TRUE(WaitUntil(
        [&, width = width, height = height] {  // clang before 16 cannot capture bindings
          shot = window.Screenshot("resized");
          return shot && shot->width == width && shot->height == height;
        },
        10s));
    std::this_thread::sleep_for(300ms);  // a frame or two at the new size
    shot = window.Screenshot("resized");
    ASSERT_TRUE(shot.has_value());
    EXPECT_GT(ColourCount(*shot), 150u);
    // The menu's backdrop reaches every corner: nothing is left undrawn or stretched away.
    const glm::ivec3 black(0, 0, 0);
    for (Vec2 corner :
         {Vec2(2, 2), Vec2(width - 3, 2), Vec2(2, height - 3), Vec2(width - 3, height - 3)})
      EXPECT_FALSE(ColorNear(PixelAt(*shot, corner), black, 10)) << corner.x << ", " << corner.y;
  }
  EXPECT_EQ(game.Stop(), 0);
}

TEST(GameWindow, AFatalErrorIsShownInAMessageBoxUntilThePlayerDismissesIt) {
  if (!HaveTool("xdotool") || !HaveTool("xwininfo"))
    GTEST_SKIP() << "xdotool and xwininfo are needed";
  test_support::TempDir dir;
  const std::string nothing = (dir.Path() / "nothing").string();

  // A run that stops by itself never waits on a box: it ends at once with the error.
  EXPECT_EQ(
      RunTool({"timeout", "30", SEATSHUFFLE_PROGRAM_PATH, "--assets", nothing, "--frames", "2"}),
      1);
  EXPECT_TRUE(TopWindowNamed(dir, "Seat Shuffle").empty());

  // A player's run shows the error and waits for the player.
  RunningGame game({SEATSHUFFLE_PROGRAM_PATH, "--assets", nothing, "--verbose"},
                   dir.Path() / "game.log");
  ASSERT_TRUE(game.Started());
  std::string box;
  const bool shown = WaitUntil(
      [&] {
        box = TopWindowNamed(dir, "Seat Shuffle");
        return !box.empty() || !game.Running();
      },
      20s);
  ASSERT_TRUE(shown) << game.Log();
  if (box.empty() && game.Log().find("no message box could be shown") != std::string::npos)
    GTEST_SKIP() << "this X display cannot show SDL's message box (it needs X core fonts, "
                    "Debian's xfonts-base): "
                 << game.Log();
  ASSERT_FALSE(box.empty()) << "the program ended without a box\n" << game.Log();
  EXPECT_NE(game.Log().find("no Assets/GameMain folder"), std::string::npos)
      << "the same error is on standard error\n"
      << game.Log();
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(game.Running()) << "the program waits while the box is up";

  ASSERT_EQ(RunTool({"xdotool", "windowfocus", "--sync", box, "key", "Return"}), 0);
  EXPECT_EQ(game.WaitForExit(10s), std::optional<int>(1)) << game.Log();
}

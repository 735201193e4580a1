/*
 * Drives the main menu through a simulated game and checks what the player sees there: the level
 * path, the legibility of the captions, and the start, heart and settings buttons. Each test fills
 * a Start before building a FormsGame from it, or takes the defaults, and calls ToMenu() before it
 * looks up any object. Input goes in as taps; results are read back from sprites, texts, screen
 * rectangles, open forms and the heart and coin totals. Two file-local groups of helpers serve the
 * path test and the contrast test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "FormsTestSupport.h"
#include "game/level/LevelComponent.h"
#include "platform/canvas/Layout.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/render/Image.h"

using namespace forms_test;

namespace {

/// The sprite a level node should show: by the level's difficulty in its shape, grey from
/// the level after the current one on; a level the catalogue lacks keeps the template's
/// locked look.
std::string ExpectedNodeSprite(int level, int current) {
  const game::LevelDesign* design = game::GameEntry::Level().FindLevel(level);
  if (!design) return "LevelNodeLocked";
  // Only the two hard sprites take this suffix. A level of difficulty 1 gives "LevelNodeHard" when
  // it is the current one and "LevelNodeHardLocked" when the current level is one lower.
  const std::string locked = current >= level ? "" : "Locked";
  switch (design->levelDifficulty) {
    case 1:
      return "LevelNodeHard" + locked;
    case 2:
      return "LevelNodeSuperHard" + locked;
    default:
      // The plain look can't be built with the suffix: its locked sprite is "LevelNodeLocked", the
      // same one a level without a design shows.
      return current >= level ? "LevelNodeNormal" : "LevelNodeLocked";
  }
}

// In these rectangles y is the lower edge and grows upwards, so y + height is the upper edge. The
// comparisons in the tests below depend on that.
platform::CanvasRect BoundsOf(platform::GameObject& object) {
  return platform::EnsureRectTransform(object).ScreenBounds();
}

/// Whether the point's height lies within the rectangle's (a pixel's slack).
bool WithinHeight(float y, const platform::CanvasRect& rect) {
  // Only the height counts, not the horizontal position: a rectangle at y 100 with height 50
  // accepts 99 to 151.
  return y >= rect.y - 1.0f && y <= rect.y + rect.height + 1.0f;
}

struct MapCase {
  int level;
  int width, height;
};

// GoogleTest needs names that are unique and made of letters, digits and underscores, so the parts
// are joined without spaces or dashes, as in "Level17At1080x1920".
std::string MapCaseName(const ::testing::TestParamInfo<MapCase>& info) {
  return "Level" + std::to_string(info.param.level) + "At" + std::to_string(info.param.width) +
         "x" + std::to_string(info.param.height);
}

}  // namespace

class MainFormPath : public ::testing::TestWithParam<MapCase> {};

// The path opens with the current node in full view below the top bar, every node beyond
// it grey whatever its difficulty, and the line's ends (the track's and the progress bar's)
// under nodes, not cut off in the open.
TEST_P(MainFormPath, OpensOnTheCurrentNodeWithLockedNodesGreyAndTheLineEndsUnderNodes) {
  const MapCase param = GetParam();
  const int current = param.level;
  Start start;
  start.level = current;
  start.screenWidth = param.width;
  start.screenHeight = param.height;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  game.Seconds(0.6f);  // the progress is placed between 0.2 s and 0.5 s after the open

  platform::GameObject* path = game.Find(UIFormId::MainForm, "LevelItemParent");
  ASSERT_NE(path, nullptr);
  std::vector<platform::GameObject*> nodes;
  for (const auto& child : path->Children()) {
    if (!child->GetComponent<platform::RectTransform>()) continue;
    // A node's level comes from its order among the children that have a RectTransform. The count
    // of nodes kept so far gives it, so a skipped child does not shift the numbering.
    const int level = static_cast<int>(nodes.size()) + 1;
    SCOPED_TRACE("node of level " + std::to_string(level));
    EXPECT_EQ(FindBelow(*child, "txtNum")->GetComponent<platform::UiText>()->GetText(),
              std::to_string(level));
    EXPECT_EQ(FindBelow(*child, "lock")->ActiveSelf(), level > current);
    EXPECT_EQ(game.SpriteOf(child.get()), ExpectedNodeSprite(level, current));
    nodes.push_back(child.get());
  }
  // Fatal on purpose: the code below indexes by current - 1 and takes front() and back(), which
  // need the full list.
  ASSERT_EQ(nodes.size(), 50u);
  EXPECT_TRUE(path->GetComponent<platform::ContentSizeFitter>()->Enabled());

  // Levels count from 1 and the vector from 0, so level 17 is at index 16.
  const platform::CanvasRect node = BoundsOf(*nodes[static_cast<std::size_t>(current - 1)]);
  const platform::CanvasRect view = BoundsOf(*game.Find(UIFormId::MainForm, "ScrollRect"));
  const platform::CanvasRect topBar = BoundsOf(*game.Find(UIFormId::MainForm, "TopBar"));
  EXPECT_GE(node.y, view.y) << "the current node is cut off at the bottom of the path";
  EXPECT_LE(node.y + node.height, view.y + view.height) << "the current node is cut off above";
  EXPECT_LE(node.y + node.height, topBar.y) << "the current node is under the top bar";

  const platform::CanvasRect first = BoundsOf(*nodes.front());
  const platform::CanvasRect last = BoundsOf(*nodes.back());
  const platform::CanvasRect bar = BoundsOf(*game.Find(UIFormId::MainForm, "Progress"));
  const platform::CanvasRect track = BoundsOf(*game.Find(UIFormId::MainForm, "ProgressTrack"));
  // The bar runs upwards from the first node to the current one, the track from the first to the
  // last. At level 1 both ends of the bar must therefore lie in the same node; at level 50 bar and
  // track must both end in the last.
  EXPECT_TRUE(WithinHeight(bar.y, first)) << "the bar starts outside the first node";
  EXPECT_TRUE(WithinHeight(bar.y + bar.height, node)) << "the bar ends outside the current node";
  EXPECT_TRUE(WithinHeight(track.y, first)) << "the track starts outside the first node";
  EXPECT_TRUE(WithinHeight(track.y + track.height, last)) << "the track ends outside the last node";
  EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtLevelNum"), "Level " + std::to_string(current));
}

// The first and last levels, the long bus's first and a late hard stretch; on 9:16 and
// 9:21 screens.
INSTANTIATE_TEST_SUITE_P(Levels, MainFormPath,
                         ::testing::Values(MapCase{1, 1080, 1920}, MapCase{17, 1080, 1920},
                                           MapCase{42, 1080, 1920}, MapCase{50, 1080, 1920},
                                           MapCase{1, 1080, 2520}, MapCase{50, 1080, 2520}),
                         MapCaseName);

namespace {

/// WCAG relative luminance of an sRGB colour (channels 0 … 1).
double Luminance(platform::Vec3 colour) {
  const auto linear = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.x) + 0.7152 * linear(colour.y) + 0.0722 * linear(colour.z);
}

double ContrastRatio(platform::Vec3 a, platform::Vec3 b) {
  const double la = Luminance(a), lb = Luminance(b);
  // Taking the larger luminance on top makes the order of the arguments irrelevant. The result
  // runs from 1 for equal luminance to 21 for black and white: 1.05 / 0.05.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// The first level of the catalogue with that difficulty, or 0.
int FirstLevelOf(int difficulty) {
  // Levels start at 1, which leaves 0 free to mean that none was found. The lookup goes through
  // GameEntry, so the caller makes it while a game is running.
  for (int level = 1; level <= game::Constant::Game::MaxLevelNum; ++level)
    if (game::GameEntry::Level().GetLevelDifficulty(level) == difficulty) return level;
  return 0;
}

}  // namespace

// The level caption and the difficulty line read against the sky behind them: the
// background's texels under each caption's rectangle, 4.5 : 1 at the least.
TEST(MainForm, TheCaptionsContrastWithTheSkyBehindThemForEveryDifficulty) {
  const auto skyFile = test_support::RepoRoot() / "Assets/GameMain/UI/UISprites/MenuBackground.png";
  std::ifstream file(skyFile, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  const auto background = platform::DecodeImage(bytes, skyFile.string());
  ASSERT_TRUE(background.has_value());

  int levels[3] = {0, 0, 0};
  {
    // This game exists only to query the catalogue. Its scope ends before the loop below builds a
    // game for each difficulty, so two are never alive together.
    FormsGame probe;
    ASSERT_TRUE(probe.ToMenu());
    for (int difficulty = 0; difficulty < 3; ++difficulty)
      levels[difficulty] = FirstLevelOf(difficulty);
  }
  for (int difficulty = 0; difficulty < 3; ++difficulty) {
    SCOPED_TRACE("difficulty " + std::to_string(difficulty));
    ASSERT_NE(levels[difficulty], 0) << "the catalogue has no level of this difficulty";
    Start start;
    start.level = levels[difficulty];
    FormsGame game(start);
    ASSERT_TRUE(game.ToMenu());
    platform::GameObject* backdrop = game.Find(UIFormId::MainForm, "Background");
    ASSERT_NE(backdrop, nullptr);
    // The texels come from the decoded file, not from the screen, so the comparison means
    // something only if the menu really shows that picture.
    ASSERT_EQ(game.SpriteOf(backdrop), "MenuBackground");
    const platform::CanvasRect sky = BoundsOf(*backdrop);
    for (const char* name : {"txtLevelNum", "txtDes"}) {
      platform::UiText* text = game.Text(UIFormId::MainForm, name);
      ASSERT_NE(text, nullptr) << name;
      // An empty caption draws nothing that would have to be read.
      if (text->GetText().empty()) continue;
      const platform::CanvasRect box = BoundsOf(text->GetGameObject());
      for (const platform::Vec2 at : {platform::Vec2(0.1f, 0.1f), platform::Vec2(0.5f, 0.5f),
                                      platform::Vec2(0.9f, 0.9f), platform::Vec2(0.1f, 0.9f)}) {
        // Turns the sample point into a fraction of the background's rectangle, taking the picture
        // as stretched over all of it. With a sky from 0 to 1000 and a box at 300 that is 400
        // wide, at.x = 0.1 gives s = 0.34.
        const float s = (box.x + at.x * box.width - sky.x) / sky.width;
        const float t = (box.y + at.y * box.height - sky.y) / sky.height;
        // Screen heights grow upwards but image rows count down from the top, hence 1 - t: t = 0
        // reads the last row. Scaling by size - 1 keeps the indices inside the image for fractions
        // from 0 to 1.
        const glm::u8vec4 texel = background->At(
            static_cast<int>(s * static_cast<float>(background->width - 1)),
            static_cast<int>((1.0f - t) * static_cast<float>(background->height - 1)));
        // Luminance() expects channels from 0 to 1, while the texel holds bytes.
        const platform::Vec3 behind = platform::Vec3(texel.x, texel.y, texel.z) / 255.0f;
        EXPECT_GE(ContrastRatio(platform::Vec3(text->Color()), behind), 4.5)
            << name << " '" << text->GetText() << "' at " << at.x << ", " << at.y;
      }
    }
  }
}

TEST(MainForm, StartWithNoHeartOpensTheRefillFormAndSpendsNothing) {
  Start start;
  start.hearts = 0;
  start.nextHeartInMinutes = 20;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnStart"));
  ASSERT_TRUE(game.WaitForForm(UIFormId::HeartForm));
  EXPECT_EQ(game.TextOf(UIFormId::HeartForm, "txtTitle"), "No Hearts Left!");
  // Extra frames let a late heart draw or a change of procedure show up before the checks.
  game.Frames(10);
  EXPECT_EQ(Hearts(), 0);
  EXPECT_EQ(game.Session().Procedure(), "ProcedureMain");
  // "Max" is what a full set of hearts shows, so any other text means the wait for the next heart
  // is still on.
  EXPECT_NE(game.TextOf(UIFormId::HeartForm, "txtTime"), "Max");
}

TEST(MainForm, TwoQuickTapsOnStartDrawOneHeart) {
  FormsGame game;
  ASSERT_TRUE(game.ToMenu());
  platform::GameObject* start = game.Find(UIFormId::MainForm, "btnStart");
  ASSERT_NE(start, nullptr);
  const platform::Vec2 point = game.CentreOf(*start);
  game.TapAt(point);
  // The menu stays up while the level's scene loads; the second tap reaches it.
  ASSERT_TRUE(game.IsOpen(UIFormId::MainForm));
  // Without this check the test could pass merely because the second tap missed the button.
  ASSERT_TRUE(game.IsHitAtCentre(*start));
  game.TapAt(point);
  // The default start has 5 hearts, so two taps that both counted would leave 3. The count is
  // checked again once the level has loaded, in case the second draw comes late.
  EXPECT_EQ(Hearts(), 4);
  ASSERT_TRUE(game.Session().StepUntilProcedure("ProcedureGame", 240));
  EXPECT_EQ(Hearts(), 4);
  EXPECT_FALSE(game.IsOpen(UIFormId::MainForm));
}

TEST(MainForm, TheHeartButtonOpensTheRefillFormOnlyBelowTheCap) {
  {
    FormsGame game;
    ASSERT_TRUE(game.ToMenu());
    EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtTime"), "Max");
    EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtHeart"), "5");
    // The tap itself must succeed even at the cap; it is the form that must stay closed.
    ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnHeart"));
    game.Frames(5);
    EXPECT_FALSE(game.IsOpen(UIFormId::HeartForm));
  }
  {
    Start start;
    start.hearts = 3;
    start.nextHeartInMinutes = 10;
    FormsGame game(start);
    ASSERT_TRUE(game.ToMenu());
    EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtTime"), "10:00");
    ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnHeart"));
    ASSERT_TRUE(game.WaitForForm(UIFormId::HeartForm));
    // With hearts left the title differs from the "No Hearts Left!" shown at zero.
    EXPECT_EQ(game.TextOf(UIFormId::HeartForm, "txtTitle"), "Refill Your Heart");
    game.Frames(1);
    EXPECT_EQ(game.TextOf(UIFormId::HeartForm, "txtTime"), "10:00");
    EXPECT_EQ(game.TextOf(UIFormId::HeartForm, "txtHeart"), "3");
  }
}

TEST(MainForm, ARefillFromTheMenuShowsTheCoinsAtOnceAndStartThenWorks) {
  Start start;
  start.hearts = 0;
  start.coins = 700;
  start.nextHeartInMinutes = 20;
  FormsGame game(start);
  ASSERT_TRUE(game.ToMenu());
  ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnStart"));
  ASSERT_TRUE(game.WaitForForm(UIFormId::HeartForm));
  ASSERT_TRUE(game.Tap(UIFormId::HeartForm, "btnRefill"));
  EXPECT_FALSE(game.IsOpen(UIFormId::HeartForm));
  // The refill takes all 700 coins and lifts the hearts from 0 to the cap of 5; entering the level
  // then draws one, leaving 4.
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Hearts(), 5);
  EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtCoin"), "0");
  EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtLevelNum"), "Level 1");
  ASSERT_TRUE(game.ToLevel());
  EXPECT_EQ(Hearts(), 4);
}

TEST(MainForm, TheSetupButtonOpensTheSettingsOverThePausedMenu) {
  FormsGame game;
  ASSERT_TRUE(game.ToMenu());
  ASSERT_TRUE(game.Tap(UIFormId::MainForm, "btnSetup"));
  ASSERT_TRUE(game.WaitForForm(UIFormId::SetupForm));
  game.Frames(1);
  // The menu is still drawn below but deaf, and it no longer follows the hearts.
  game::UGuiForm* menu = game.Form(UIFormId::MainForm);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->CachedObject().ActiveInHierarchy());
  EXPECT_FALSE(game.IsHitAtCentre(*game.Find(UIFormId::MainForm, "btnStart")));
  // Changes the count behind the menu's back. The label must stay at "5" while the settings are
  // open and catch up to "4" one frame after they close.
  game::GameEntry::Heart().DrawHeart(1);
  game.Frames(2);
  EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtHeart"), "5");
  ASSERT_TRUE(game.Tap(UIFormId::SetupForm, "btnDone"));
  EXPECT_FALSE(game.IsOpen(UIFormId::SetupForm));
  game.Frames(1);
  EXPECT_EQ(game.TextOf(UIFormId::MainForm, "txtHeart"), "4");
}

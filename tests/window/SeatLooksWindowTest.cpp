// Seats as the window draws them: a fixed seat shows its colour and mark just as the movable
// seat of that colour does, and a held seat pushed against another leaves every pixel of the
// other as it was. The screenshots are kept in the build's gallery/seats/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LiveSessionTest.h"
#include "WindowTestSupport.h"
#include "game/actors/Customer.h"
#include "game/actors/Seat.h"
#include "game/actors/SeatPanel.h"
#include "game/entry/GameEntry.h"
#include "game/level/LevelComponent.h"
#include "game/ui/GameForm.h"
#include "platform/engine/Engine.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/event/EventBus.h"
#include "platform/framework/form/FormManager.h"
#include "platform/framework/form/UIForm.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshRenderer.h"
#include "support/AssetsWithLevels.h"
#include "support/ScreenBoxes.h"

using window_test::FindNamed;

namespace {

using platform::Vec2;
using platform::Vec3;

bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

/// The build's gallery folder for seat pictures (the ctest sets it; else beside the test).
std::filesystem::path Gallery() {
  const char* gallery = std::getenv("SEATSHUFFLE_GALLERY");
  return std::filesystem::path(gallery ? gallery : "gallery") / "seats";
}

std::vector<game::Seat*> Seats() {
  std::vector<game::Seat*> seats;
  for (platform::EntityLogic* logic : game::GameEntry::Entity().GetAllLoadedEntities())
    if (auto* seat = dynamic_cast<game::Seat*>(logic))
      if (seat->GetSeatData()) seats.push_back(seat);
  return seats;
}

game::Seat* SeatOn(int seatNumber) {
  for (game::Seat* seat : Seats())
    if (seat->GetSeatData()->SeatNumber() == seatNumber) return seat;
  return nullptr;
}

const platform::Camera& MainCamera() {
  return *platform::Camera::Main(game::GameEntry::Engine().GetWorld());
}

Vec2 ScreenOf(const Vec3& world) {
  return Vec2(MainCamera().WorldToScreenPoint(world, game::GameEntry::Engine().GetScreen()));
}

/// Screen pixels per world unit across the screen.
float PixelsPerUnit(const Vec3& at) {
  return glm::distance(ScreenOf(at), ScreenOf(at + MainCamera().GetTransform().Right()));
}

class SeatLooksWindowTest : public window_test::LiveSessionTest {
 protected:
  void SetUp() override {
    if (!HaveTool("xdotool") || !HaveTool("import"))
      GTEST_SKIP() << "xdotool and ImageMagick's import are needed";
  }

  /// Opens the game on a catalogue, starts level 1 and waits until its seats stand and no
  /// passenger walks; then hides the passengers and the guide, which would stand over seats.
  void StartLevel(const std::filesystem::path& assets, int level = 1) {
    game::WindowOptions options;
    options.assetRoot = assets;
    options.level = level;
    options.width = 720;
    options.height = 1280;
    ASSERT_NO_FATAL_FAILURE(Open(options));
    ASSERT_NO_FATAL_FAILURE(PressStart());
    const std::size_t seats = game::GameEntry::Level().FindLevel(level)->seatData.size();
    ASSERT_TRUE(FramesUntil([&] {
      if (Seats().size() != seats || game::GameEntry::Entity().LoadingEntityCount() != 0 ||
          game::GameEntry::Event().QueuedCount() != 0)
        return false;
      for (platform::EntityLogic* logic : game::GameEntry::Entity().GetAllLoadedEntities())
        if (auto* customer = dynamic_cast<game::Customer*>(logic))
          if (customer->IsWalking()) return false;
      return true;
    })) << "the level did not settle";
    for (platform::EntityLogic* logic : game::GameEntry::Entity().GetAllLoadedEntities())
      if (auto* customer = dynamic_cast<game::Customer*>(logic))
        customer->CachedTransform().GetGameObject().SetActive(false);
    for (platform::UIForm* form : game::GameEntry::UI().GetAllLoadedUIForms())
      if (dynamic_cast<const game::GameForm*>(&form->Logic()))
        if (platform::Transform* guide = FindNamed(form->Handle().GetTransform(), "Guide"))
          guide->GetGameObject().SetActive(false);
    RunFor(0.3);
  }

  std::optional<platform::Image> Screenshot(const std::string& name) {
    const std::filesystem::path path = Gallery() / name;
    std::filesystem::create_directories(path.parent_path());
    if (window_test::RunProgram({"/usr/bin/import", "-window", m_Window, path.string()}) != 0)
      return std::nullopt;
    return window_test::ReadPng(path);
  }

  /// Real pointer events through X: the window's pixels are counted from its top-left.
  int Pointer(const std::vector<std::string>& actions) {
    std::vector<std::string> command = {"/usr/bin/xdotool"};
    command.insert(command.end(), actions.begin(), actions.end());
    return window_test::RunProgram(command);
  }
  std::vector<std::string> MoveTo(Vec2 screen) const {
    return {"mousemove", "--window", m_Window, std::to_string(static_cast<int>(screen.x)),
            std::to_string(static_cast<int>(1280 - screen.y))};
  }
};

// ------------------------------------------------------------------ fixed seats

/// A mark as drawn: which pixels of the square around centre differ from the surface.
struct MarkPicture {
  int half = 0;
  std::vector<bool> inked;
  glm::ivec3 surface{0};
};

MarkPicture PictureOf(const platform::Image& image, const platform::MeshRenderer& surface) {
  const Vec3 size = surface.Mesh().size;
  const Vec3 top = surface.GetTransform().TransformPoint(Vec3(0.0f, size.y * 0.5f, 0.0f));
  const float markSide = surface.GetMaterial().markScale * std::min(size.x, size.z);
  const Vec2 centre = ScreenOf(top);
  const float perUnit = PixelsPerUnit(top);
  MarkPicture picture;
  // The surface beside the mark, halfway between it and the surface's edge.
  const float beside = (markSide * 0.5f + size.x * 0.5f) * 0.5f * perUnit;
  picture.surface = window_test::PixelAt(image, centre + Vec2(beside, 0.0f));
  picture.half = static_cast<int>(markSide * 0.5f * perUnit) + 2;
  for (int dy = -picture.half; dy <= picture.half; ++dy)
    for (int dx = -picture.half; dx <= picture.half; ++dx)
      picture.inked.push_back(!window_test::ColorNear(
          window_test::PixelAt(image,
                               centre + Vec2(static_cast<float>(dx), static_cast<float>(dy))),
          picture.surface, 48));
  return picture;
}

/// The best overlap (intersection over union) of two marks' inked pixels, shifted by up
/// to two pixels against each other.
float Likeness(const MarkPicture& a, const MarkPicture& b) {
  const int half = std::min(a.half, b.half) - 2;
  const auto inked = [](const MarkPicture& p, int x, int y) {
    return p.inked[static_cast<std::size_t>((y + p.half) * (2 * p.half + 1) + x + p.half)];
  };
  float best = 0.0f;
  for (int sy = -2; sy <= 2; ++sy)
    for (int sx = -2; sx <= 2; ++sx) {
      int both = 0, either = 0;
      for (int y = -half; y <= half; ++y)
        for (int x = -half; x <= half; ++x) {
          const bool p = inked(a, x, y), q = inked(b, x + sx, y + sy);
          both += p && q;
          either += p || q;
        }
      if (either > 0) best = std::max(best, static_cast<float>(both) / static_cast<float>(either));
    }
  return best;
}

/// The colour of a seat's cushion, in bytes.
glm::ivec3 HueOf(const game::Seat& seat) {
  const platform::Transform* cushion = seat.ShownModel()->GetTransform().Find("Cushion");
  return window_test::Rgb(
      cushion->GetGameObject().GetComponent<platform::MeshRenderer>()->GetMaterial().baseColor);
}

const platform::MeshRenderer* DrawnRenderer(const platform::Transform& under, const char* name) {
  const platform::Transform* found = under.Find(name);
  const auto* renderer =
      found ? found->GetGameObject().GetComponent<platform::MeshRenderer>() : nullptr;
  return renderer && renderer->ShouldDraw() ? renderer : nullptr;
}

TEST_F(SeatLooksWindowTest, AFixedSeatOfEveryColourShowsThatColourAndItsMark) {
  ASSERT_NO_FATAL_FAILURE(StartLevel(test_support::FixedSeatLevels().Root()));
  const auto image = Screenshot("fixed-seats.png");
  ASSERT_TRUE(image.has_value());

  std::map<int, MarkPicture> movable;
  for (game::Seat* seat : Seats())
    if (!seat->GetSeatData()->IsStatic()) {
      const auto* cushion = DrawnRenderer(seat->ShownModel()->GetTransform(), "Cushion");
      ASSERT_NE(cushion, nullptr);
      movable[seat->GetSeatData()->ColorNumber()] = PictureOf(*image, *cushion);
    }
  ASSERT_EQ(movable.size(), 10u);

  int fixed = 0;
  for (game::Seat* seat : Seats()) {
    const game::SeatData& data = *seat->GetSeatData();
    if (!data.IsStatic()) continue;
    SCOPED_TRACE("fixed seat of colour " + std::to_string(data.ColorNumber()) + " on slot " +
                 std::to_string(data.SeatNumber()));
    ASSERT_NE(seat->ShownColour(), nullptr);
    const MarkPicture& expected = movable.at(data.ColorNumber());
    for (const char* padName : {"Pad", "Pad2"}) {
      const auto* pad = DrawnRenderer(*seat->ShownColour(), padName);
      if (!pad) continue;
      SCOPED_TRACE(padName);
      const MarkPicture shown = PictureOf(*image, *pad);
      EXPECT_TRUE(window_test::ColorNear(shown.surface, expected.surface, 24))
          << "the colour of the movable seat";
      const auto inked = std::count(shown.inked.begin(), shown.inked.end(), true);
      EXPECT_GT(inked, static_cast<long>(shown.inked.size() / 8)) << "a mark is drawn";
      EXPECT_GT(Likeness(shown, expected), 0.8f) << "the mark of the movable seat";
      ++fixed;
    }
  }
  EXPECT_EQ(fixed, 14) << "ten single fixed seats and two double ones";
}

// ------------------------------------------------------------------ a held seat

/// The pixel rectangles (bottom-left origin) that a seat's shapes cover on screen.
struct PixelRect {
  int x0, y0, x1, y1;
};

std::vector<PixelRect> PixelRectsOf(const game::Seat& seat) {
  const platform::Transform& camera = MainCamera().GetTransform();
  const Vec3 right = camera.Right(), up = camera.Up();
  const Vec3 at = seat.CachedTransform().Position();
  const Vec2 origin = ScreenOf(at);
  const float perUnit = PixelsPerUnit(at);
  std::vector<PixelRect> rects;
  for (const test_support::ScreenBox& box :
       test_support::ScreenBoxesOf(seat.CachedTransform(), right, up)) {
    const auto pixel = [&](float along, const Vec3& axis, float from) {
      return from + (along - glm::dot(at, axis)) * perUnit;
    };
    // One pixel in from every edge: the edge pixels blend with what lies beside.
    rects.push_back({static_cast<int>(pixel(box.minRight, right, origin.x)) + 1,
                     static_cast<int>(pixel(box.minUp, up, origin.y)) + 1,
                     static_cast<int>(pixel(box.maxRight, right, origin.x)) - 1,
                     static_cast<int>(pixel(box.maxUp, up, origin.y)) - 1});
  }
  return rects;
}

/// A colour's hue and saturation, without its brightness: its bytes over their sum.
Vec3 Chroma(glm::ivec3 colour) {
  const float sum = static_cast<float>(std::max(colour.x + colour.y + colour.z, 1));
  return Vec3(colour) / sum;
}

/// How many pixels inside the rectangles changed between two pictures to a colour nearer
/// the held seat's than the other seat's own: pixels of the held seat drawn over it. (The
/// held seat's shadow darkens the other seat without changing its hue.)
int CoveredPixels(const platform::Image& before, const platform::Image& during,
                  const std::vector<PixelRect>& rects, glm::ivec3 heldColour,
                  glm::ivec3 otherColour) {
  std::vector<bool> seen(static_cast<std::size_t>(before.width * before.height), false);
  int covered = 0;
  for (const PixelRect& rect : rects)
    for (int y = std::max(rect.y0, 0); y <= std::min(rect.y1, before.height - 1); ++y)
      for (int x = std::max(rect.x0, 0); x <= std::min(rect.x1, before.width - 1); ++x) {
        const std::size_t index = static_cast<std::size_t>(y * before.width + x);
        if (seen[index]) continue;
        seen[index] = true;
        const Vec2 at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const glm::ivec3 now = window_test::PixelAt(during, at);
        if (window_test::ColorNear(window_test::PixelAt(before, at), now, 32)) continue;
        covered += glm::distance(Chroma(now), Chroma(heldColour)) <
                   glm::distance(Chroma(now), Chroma(otherColour));
      }
  return covered;
}

TEST_F(SeatLooksWindowTest, AHeldSeatPushedAgainstAnotherLeavesItUncovered) {
  // Test level 2 (a 4 x 5 bus): yellow seats on slots 4, 5, 6 (row 1), and red, blue, red
  // on 8, 9, 10 (row 2): every push meets a seat of another colour.
  ASSERT_NO_FATAL_FAILURE(StartLevel(test_support::TestLevels().Root(), 2));
  struct Push {
    const char* name;
    int held, toward;
  };
  for (const Push push : {Push{"up", 9, 5}, Push{"down", 5, 9}, Push{"across", 10, 9}}) {
    SCOPED_TRACE(push.name);
    game::Seat* held = SeatOn(push.held);
    game::Seat* other = SeatOn(push.toward);
    ASSERT_TRUE(held && other);
    const auto before = Screenshot(std::string("push-") + push.name + "-before.png");
    ASSERT_TRUE(before.has_value());
    const std::vector<PixelRect> otherRects = PixelRectsOf(*other);

    const float apart =
        glm::distance(held->CachedTransform().Position(), other->CachedTransform().Position());
    const Vec2 from = ScreenOf(held->CachedTransform().Position());
    const Vec2 to = ScreenOf(other->CachedTransform().Position());
    // Each pointer step gets frames of its own, as a finger's would.
    std::vector<std::string> press = MoveTo(from);
    press.insert(press.end(), {"mousedown", "1"});
    ASSERT_EQ(Pointer(press), 0);
    RunFor(0.1);
    for (int step = 1; step <= 4; ++step) {
      ASSERT_EQ(Pointer(MoveTo(from + (to - from) * (static_cast<float>(step) / 4.0f))), 0);
      RunFor(0.05);
    }
    RunFor(0.6);
    ASSERT_TRUE(held->IsMove()) << "the seat is held";
    // At the top of its pulse, where it reaches furthest.
    ASSERT_TRUE(FramesUntil([&] { return held->CachedTransform().LocalScale().x > 1.085f; }, 2.0));
    const auto during = Screenshot(std::string("push-") + push.name + "-held.png");
    ASSERT_EQ(Pointer({"mouseup", "1"}), 0);
    ASSERT_TRUE(during.has_value());
    EXPECT_LT(
        glm::distance(held->CachedTransform().Position(), other->CachedTransform().Position()),
        apart - 0.03f)
        << "the held seat moved up to the other";
    EXPECT_LE(CoveredPixels(*before, *during, otherRects, HueOf(*held), HueOf(*other)), 2)
        << "the held seat covers the other seat's pixels";
    RunFor(0.8);
    ASSERT_EQ(held->GetSeatData()->SeatNumber(), push.held) << "dropped back on its own slot";
  }
}

}  // namespace

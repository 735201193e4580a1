// How seats look on the real game: every model (each colour, single and double, static
// and movable) shows its way in where passengers really sit down from. The sides come
// from the game's own seat choice and the board's seat areas, not from the models.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/ActorsFixture.h"
#include "platform/scene/MeshRenderer.h"
#include "support/AssetsWithLevels.h"
#include "support/SeatEntrySides.h"

namespace actors_test {
namespace {

using test_support::GridStep;

// Level 5 (a 4 x 5 bus) has a double seat on slot 5 and a single seat on slot 9.
constexpr int kLevel = 5;
constexpr int kDoubleSlot = 5;
constexpr int kSingleSlot = 9;

float Luminance(const platform::Vec4& srgb) {
  const auto linear = [](float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(srgb.x) + 0.7152f * linear(srgb.y) + 0.0722f * linear(srgb.z);
}

const platform::MeshRenderer* RendererOf(const platform::Transform& model, const char* part) {
  const platform::Transform* found = model.Find(part);
  return found ? found->GetGameObject().GetComponent<platform::MeshRenderer>() : nullptr;
}

/// World centres of a part's shapes: each shape of a compound, or the part itself.
std::vector<Vec3> ShapeCentres(const platform::Transform& model, const char* part) {
  std::vector<Vec3> centres;
  const platform::Transform* found = model.Find(part);
  const platform::MeshRenderer* renderer = RendererOf(model, part);
  if (!found || !renderer) return centres;
  if (renderer->Mesh().parts.empty()) centres.push_back(found->Position());
  for (const platform::MeshPart& shape : renderer->Mesh().parts)
    centres.push_back(found->TransformPoint(shape.position));
  return centres;
}

/// The board's directions on the floor: world vectors of one column and one row step.
struct BoardAxes {
  Vec3 column, row;
  Vec3 Unit(GridStep step) const {
    const Vec3 v = column * static_cast<float>(step.dx) + row * static_cast<float>(step.dy);
    return glm::normalize(Vec3(v.x, 0.0f, v.z));
  }
};

float Along(const Vec3& from, const Vec3& to, const Vec3& unit) {
  return glm::dot(Vec3(to.x - from.x, 0.0f, to.z - from.z), unit);
}

/// The cell centre nearest to a point on the floor.
const Vec3& NearestCell(const std::vector<Vec3>& cells, const Vec3& point) {
  const Vec3* best = &cells.front();
  for (const Vec3& cell : cells)
    if (glm::distance(Vec3(cell.x, 0, cell.z), Vec3(point.x, 0, point.z)) <
        glm::distance(Vec3(best->x, 0, best->z), Vec3(point.x, 0, point.z)))
      best = &cell;
  return *best;
}

TEST(SeatLook, EveryModelShowsItsBackWhereNoRouteEntersAndItsOpenEdgesWhereRoutesDo) {
  const test_support::SeatEntrySides sides = test_support::AskSeatEntrySides();
  ASSERT_FALSE(sides.entry.empty());
  ASSERT_FALSE(sides.refused.empty()) << "a seat that every side enters needs no back";

  LevelFixture level(kLevel);
  ASSERT_TRUE(level.Ready());
  game::SeatPanel& panel = *level.Panel();
  const int col = panel.Grid()->Col();
  const BoardAxes axes{panel.GetSeatAreaPosByIndex(1) - panel.GetSeatAreaPosByIndex(0),
                       panel.GetSeatAreaPosByIndex(col) - panel.GetSeatAreaPosByIndex(0)};

  struct Group {
    int slot;
    std::vector<std::string> models;
  };
  std::vector<Group> groups = {{kSingleSlot, {"staticSeat"}}, {kDoubleSlot, {"2xseat_Static"}}};
  for (int slot : {kSingleSlot, kDoubleSlot}) {
    game::Seat* seat = level.SeatOn(slot);
    ASSERT_NE(seat, nullptr) << "slot " << slot;
    const char* folder = slot == kDoubleSlot ? "DoubleSeat" : "Seat";
    const platform::Transform* colours = seat->CachedTransform().Find(folder);
    ASSERT_NE(colours, nullptr);
    ASSERT_GE(colours->ChildCount(), 10) << "a model for every colour";
    for (int i = 0; i < colours->ChildCount(); ++i)
      groups[slot == kDoubleSlot ? 1 : 0].models.push_back(std::string(folder) + "/" +
                                                           std::to_string(i));
  }

  for (const Group& group : groups) {
    game::Seat* seat = level.SeatOn(group.slot);
    ASSERT_TRUE(seat && seat->GetSeatData()->IsDouble() == (group.slot == kDoubleSlot));
    // The seat's cells on the floor, own cell first, and the other half of a double seat.
    std::vector<Vec3> cells;
    std::vector<game::GridCell> gridCells;
    for (const game::MapPoint* point :
         panel.Grid()->GetMapPointBySeatNumber(group.slot, seat->GetSeatData()->IsDouble())) {
      cells.push_back(panel.GetSeatAreaPosByIndex(point->X + point->Y * col));
      gridCells.push_back({point->X, point->Y});
    }
    Vec3 centre(0.0f);
    for (const Vec3& cell : cells) centre += cell / static_cast<float>(cells.size());
    const auto isOwnCell = [&](const game::GridCell& from, GridStep step) {
      for (const game::GridCell& other : gridCells)
        if (other.x == from.x + step.dx && other.y == from.y + step.dy) return true;
      return false;
    };

    for (const std::string& name : group.models) {
      SCOPED_TRACE(name);
      const platform::Transform* model = seat->CachedTransform().Find(name);
      ASSERT_NE(model, nullptr);
      const platform::MeshRenderer* cushion = RendererOf(*model, "Cushion");
      const platform::MeshRenderer* back = RendererOf(*model, "Back");
      const platform::MeshRenderer* piping = RendererOf(*model, "Piping");
      ASSERT_TRUE(cushion && back && piping);

      // The backrest stands on every side no route enters, and toward no side one does.
      const Vec3 backAt = model->Find("Back")->Position();
      for (GridStep side : sides.refused)
        EXPECT_GT(Along(centre, backAt, axes.Unit(side)), 0.3f) << "back missing behind";
      for (GridStep side : sides.entry)
        EXPECT_LT(Along(centre, backAt, axes.Unit(side)), 0.1f) << "back on a way in";

      // Light edges on every open side of every cell (not toward the seat's other half).
      const std::vector<Vec3> edges = ShapeCentres(*model, "Piping");
      for (std::size_t c = 0; c < cells.size(); ++c)
        for (GridStep side : sides.entry) {
          if (isOwnCell(gridCells[c], side)) continue;
          const Vec3 out = axes.Unit(side);
          const Vec3 across = glm::cross(out, Vec3(0, 1, 0));
          bool edged = false;
          for (const Vec3& edge : edges)
            edged |=
                Along(cells[c], edge, out) > 0.3f && std::abs(Along(cells[c], edge, across)) < 0.3f;
          EXPECT_TRUE(edged) << "cell " << c << " has no open edge toward (" << side.dx << ", "
                             << side.dy << ")";
        }
      // Nothing of the open edges (nor the step in front) lies on a side no route enters.
      for (const Vec3& edge : edges)
        for (GridStep side : sides.refused)
          EXPECT_LT(Along(NearestCell(cells, edge), edge, axes.Unit(side)), 0.0f)
              << "an open edge on the closed side";

      // Read at a glance: the back clearly darker than the cushion, the edges lighter.
      const float seatLight = Luminance(cushion->GetMaterial().baseColor);
      EXPECT_LT(Luminance(back->GetMaterial().baseColor), 0.7f * seatLight);
      EXPECT_GT(Luminance(piping->GetMaterial().baseColor), seatLight);
    }
  }
}

/// The visible renderers under a transform.
std::vector<const platform::MeshRenderer*> DrawnUnder(const platform::Transform& root) {
  std::vector<const platform::MeshRenderer*> drawn;
  for (const platform::MeshRenderer* renderer :
       root.GetGameObject().GetComponentsInChildren<platform::MeshRenderer>())
    if (renderer->ShouldDraw()) drawn.push_back(renderer);
  return drawn;
}

/// The side of the mark drawn on a renderer's top, in its own units.
float MarkSide(const platform::MeshRenderer& renderer) {
  const Vec3 size = renderer.Mesh().size;
  return renderer.GetMaterial().markScale * std::min(size.x, size.z);
}

TEST(SeatLook, AFixedSeatKeepsItsGreyModelAndLockAndShowsItsColourAndMarkAsAMovableOneDoes) {
  LevelFixture level(1, test_support::FixedSeatLevels().Root());
  ASSERT_TRUE(level.Ready());
  // The cushion of the movable seat of each colour: what a fixed seat of it must show.
  std::map<int, const platform::MeshRenderer*> movable;
  for (game::Seat* seat : level.Shown<game::Seat>())
    if (!seat->GetSeatData()->IsStatic()) {
      EXPECT_EQ(seat->ShownColour(), nullptr);
      movable[seat->GetSeatData()->ColorNumber()] =
          RendererOf(seat->ShownModel()->GetTransform(), "Cushion");
    }
  ASSERT_EQ(movable.size(), 10u);

  std::set<int> fixedColours;
  std::optional<platform::Vec4> grey;
  for (game::Seat* seat : level.Shown<game::Seat>()) {
    const game::SeatData& data = *seat->GetSeatData();
    if (!data.IsStatic()) continue;
    SCOPED_TRACE("fixed seat on slot " + std::to_string(data.SeatNumber()));
    const platform::Transform& model = seat->ShownModel()->GetTransform();
    EXPECT_EQ(seat->ShownModel()->Name(), data.IsDouble() ? "2xseat_Static" : "staticSeat");
    // The same grey model with its lock, whatever the colour.
    const platform::MeshRenderer* back = RendererOf(model, "Back");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetMaterial().mark, "lock");
    if (!grey) grey = back->GetMaterial().baseColor;
    EXPECT_EQ(back->GetMaterial().baseColor, *grey);

    // Its colour, and that one alone, on every cell, as large as a movable seat's.
    ASSERT_NE(seat->ShownColour(), nullptr);
    const platform::Transform* colours = seat->ShownColour()->Parent();
    int shown = 0;
    for (int i = 0; i < colours->ChildCount(); ++i)
      shown += colours->GetChild(i)->GetGameObject().ActiveInHierarchy();
    EXPECT_EQ(shown, 1);
    const std::vector<const platform::MeshRenderer*> pads = DrawnUnder(*seat->ShownColour());
    ASSERT_EQ(pads.size(), data.IsDouble() ? 2u : 1u);
    const platform::MeshRenderer& cushion = *movable.at(data.ColorNumber());
    for (const platform::MeshRenderer* pad : pads) {
      EXPECT_EQ(pad->GetMaterial().baseColor, cushion.GetMaterial().baseColor);
      EXPECT_EQ(pad->GetMaterial().mark, cushion.GetMaterial().mark);
      EXPECT_NEAR(MarkSide(*pad), MarkSide(cushion), 0.01f);
      EXPECT_GT(pad->GetTransform().Position().y, model.Find("Cushion")->Position().y)
          << "on top of the cushion";
    }
    // Nothing else under the model carries a colour's mark.
    int marks = 0;
    for (const platform::MeshRenderer* renderer : DrawnUnder(model))
      marks += !renderer->GetMaterial().mark.empty() && renderer->GetMaterial().mark != "lock";
    EXPECT_EQ(marks, static_cast<int>(pads.size()));
    fixedColours.insert(data.ColorNumber());
  }
  EXPECT_EQ(fixedColours.size(), 10u);
}

}  // namespace
}  // namespace actors_test

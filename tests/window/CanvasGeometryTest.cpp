// The shapes the canvas pass draws: sprite regions, fills, clipping.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas/Sprite.h"
#include "platform/canvas/UiImage.h"
#include "platform/render/canvas/CanvasGeometry.h"

using namespace platform;
using namespace platform::canvas;

namespace {

// The shoelace formula: the cross products of neighbouring corners add up to twice the signed
// area. The modulo closes the outline from the last corner to the first, and the absolute value
// makes the winding irrelevant.
float Area(const CanvasPolygon& polygon) {
  float twice = 0.0f;
  for (int i = 0; i < polygon.count; ++i) {
    const Vec2 a = polygon.corners[static_cast<std::size_t>(i)].position;
    const Vec2 b = polygon.corners[static_cast<std::size_t>((i + 1) % polygon.count)].position;
    twice += a.x * b.y - b.x * a.y;
  }
  return std::fabs(twice) * 0.5f;
}

// Overlapping polygons count twice, so a comparison with the expected area also notices pieces
// that overlap.
float Area(const std::vector<CanvasPolygon>& polygons) {
  float total = 0.0f;
  for (const auto& polygon : polygons) total += Area(polygon);
  return total;
}

/// Whether a point lies inside one of the (convex) polygons.
bool Covers(const std::vector<CanvasPolygon>& polygons, Vec2 point) {
  // A point is inside a convex polygon when it lies on the same side of each edge. Both signs are
  // tracked, so either winding works, and points within the small tolerance of an edge count as
  // inside. An empty list covers nothing.
  for (const auto& polygon : polygons) {
    bool positive = false, negative = false;
    for (int i = 0; i < polygon.count; ++i) {
      const Vec2 a = polygon.corners[static_cast<std::size_t>(i)].position;
      const Vec2 b = polygon.corners[static_cast<std::size_t>((i + 1) % polygon.count)].position;
      const float side = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
      positive |= side > 1e-4f;
      negative |= side < -1e-4f;
    }
    if (!(positive && negative)) return true;
  }
  return false;
}

// A full-circle fill; the origins used below are 0 for the bottom, 1 for the right, 2 for the top
// and 3 for the left.
UiImage RadialImage(float amount, int origin, bool clockwise) {
  UiImage image;
  image.SetType(ImageType::Filled);
  image.SetFillMethod(FillMethod::Radial360);
  image.SetFillOrigin(origin);
  image.SetFillClockwise(clockwise);
  image.SetFillAmount(amount);
  return image;
}

// Off the origin and not square, so that a forgotten offset or swapped sides show up. Its area is
// 100 * 60 = 6000.
const CanvasRect kRect{10.0f, 20.0f, 100.0f, 60.0f};

}  // namespace

TEST(CanvasGeometry, ASpriteRegionMapsToTextureCoordinatesCountedFromTheTop) {
  Sprite sprite = Sprite::WholeTexture("Assets/a.png", {200, 100});
  // x runs from 50 to 150 of 200, so u goes from 0.25 to 0.75. y counts from the bottom and v from
  // the top, so the lowest 25 of 100 rows become v 0.75 to 1.
  sprite.rect = CanvasRect{50, 0, 100, 25};  // the bottom quarter, middle half
  const UvRect uv = SpriteUv(sprite, {200, 100});
  EXPECT_FLOAT_EQ(uv.u0, 0.25f);
  EXPECT_FLOAT_EQ(uv.u1, 0.75f);
  EXPECT_FLOAT_EQ(uv.v0, 0.75f);
  EXPECT_FLOAT_EQ(uv.v1, 1.0f);

  // A sprite of unknown size, or without a region, shows the whole texture.
  const UvRect whole = SpriteUv(Sprite::WholeTexture("Assets/a.png", {0, 0}), {64, 64});
  EXPECT_FLOAT_EQ(whole.u0, 0.0f);
  EXPECT_FLOAT_EQ(whole.v1, 1.0f);
  // This sprite does have a region, but a texture without a size gives nothing to divide by, so u1
  // is 1 and not 0.75.
  EXPECT_FLOAT_EQ(SpriteUv(sprite, {0, 0}).u1, 1.0f);
}

TEST(CanvasGeometry, AHorizontalFillFromTheRightKeepsTheRightPartAndItsTexture) {
  UiImage image;
  image.SetType(ImageType::Filled);
  image.SetFillMethod(FillMethod::Horizontal);
  image.SetFillOrigin(1);
  image.SetFillAmount(0.25f);
  std::vector<CanvasPolygon> shapes;
  AppendImagePolygons(image, kRect, {}, shapes);
  ASSERT_EQ(shapes.size(), 1u);
  const CanvasRect bounds = Bounds(shapes[0]);
  // The right edge is at 10 + 100 = 110 and a quarter of the width is 25, so the kept part starts
  // at 85.
  EXPECT_FLOAT_EQ(bounds.x, 85.0f);
  EXPECT_FLOAT_EQ(bounds.width, 25.0f);
  EXPECT_FLOAT_EQ(bounds.height, 60.0f);
  for (int i = 0; i < shapes[0].count; ++i)
    EXPECT_GE(shapes[0].corners[static_cast<std::size_t>(i)].uv.x, 0.75f - 1e-6f);

  image.SetFillAmount(0.0f);
  // The call below appends to the list, so the shapes of the first fill would make the check for
  // an empty list fail.
  shapes.clear();
  AppendImagePolygons(image, kRect, {}, shapes);
  EXPECT_TRUE(shapes.empty()) << "an empty fill draws nothing";
}

TEST(CanvasGeometry, RadialFillsCoverTheirShareOfTheRectangleOnTheRightSide) {
  struct Case {
    float amount;
    int origin;
    bool clockwise;
    // Fractions count from the bottom-left, so {0.2, 0.2} is near the lower left corner.
    Vec2 inside;  // as fractions of the rectangle
    Vec2 outside;
  };
  const Case cases[] = {
      {0.25f, 0, true, {0.2f, 0.2f}, {0.8f, 0.2f}},    // from the bottom towards the left
      {0.25f, 0, false, {0.8f, 0.2f}, {0.2f, 0.2f}},   // from the bottom towards the right
      {0.5f, 2, true, {0.8f, 0.5f}, {0.2f, 0.5f}},     // from the top: the right half
      {0.75f, 1, true, {0.5f, 0.1f}, {0.8f, 0.9f}},    // from the right, all but the upper right
      {0.1f, 3, false, {0.05f, 0.4f}, {0.05f, 0.6f}},  // from the left, a sliver downwards
      {1.0f, 0, true, {0.99f, 0.99f}, {2.0f, 2.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "amount " << c.amount << " origin " << c.origin
                                      << " clockwise " << c.clockwise);
    std::vector<CanvasPolygon> shapes;
    AppendImagePolygons(RadialImage(c.amount, c.origin, c.clockwise), kRect, {}, shapes);
    // The unit square's share of the angle is not the share of the area, except at quarters.
    if (std::fmod(c.amount * 4.0f, 1.0f) == 0.0f) {
      // At whole quarters the cut runs along the middle lines of the rectangle, so the area is
      // exact: 0.25 gives 1500. The 0.1 case skips this and relies on its two points.
      EXPECT_NEAR(Area(shapes), c.amount * 6000.0f, 1.0f);
    }
    // Turns a fraction into a position in kRect: {0.2, 0.2} becomes (10 + 20, 20 + 12) = (30, 32).
    const auto at = [](Vec2 f) {
      return Vec2(kRect.x + f.x * kRect.width, kRect.y + f.y * kRect.height);
    };
    EXPECT_TRUE(Covers(shapes, at(c.inside)));
    EXPECT_FALSE(Covers(shapes, at(c.outside)));
  }
}

TEST(CanvasGeometry, ClippingCutsShapeAndTextureCoordinatesTogether) {
  CanvasPolygon quad = RectPolygon({0, 0, 100, 100}, {0.0f, 0.0f, 1.0f, 1.0f});
  // The clip reaches from 50 to 150 in x and from 25 to 75 in y; the quad ends at x = 100, so a 50
  // by 50 piece is left. The quad is changed in place.
  ASSERT_TRUE(ClipPolygon(quad, {50, 25, 100, 50}));
  const CanvasRect bounds = Bounds(quad);
  EXPECT_FLOAT_EQ(bounds.x, 50.0f);
  EXPECT_FLOAT_EQ(bounds.y, 25.0f);
  EXPECT_FLOAT_EQ(bounds.width, 50.0f);
  EXPECT_FLOAT_EQ(bounds.height, 50.0f);
  for (int i = 0; i < quad.count; ++i) {
    const CanvasVertex& corner = quad.corners[static_cast<std::size_t>(i)];
    // u runs with x; v runs against y (texture rows count from the top).
    EXPECT_NEAR(corner.uv.x, corner.position.x / 100.0f, 1e-5f);
    // New corners need interpolated texture coordinates: at y = 25 v must be 0.75. Keeping the old
    // ones would squeeze the whole texture into the cut shape.
    EXPECT_NEAR(corner.uv.y, 1.0f - corner.position.y / 100.0f, 1e-5f);
  }

  CanvasPolygon away = RectPolygon({0, 0, 10, 10}, {});
  EXPECT_FALSE(ClipPolygon(away, {20, 20, 5, 5})) << "nothing is left of a shape outside the clip";
}

TEST(CanvasGeometry, ATurnedShapeClippedByARectangleStaysWithinIt) {
  Mat4 turn = glm::rotate(Mat4(1.0f), glm::radians(45.0f), Vec3(0, 0, 1));
  // The square is centred on the origin, so the turn keeps it there and puts its corners on the
  // axes, about 70.71 away.
  CanvasPolygon diamond = Transformed(RectPolygon({-50, -50, 100, 100}, {}), turn);
  ASSERT_TRUE(ClipPolygon(diamond, {-40, -40, 80, 80}));
  EXPECT_GT(diamond.count, 4) << "the corners of the diamond are cut off";
  const CanvasRect bounds = Bounds(diamond);
  EXPECT_GE(bounds.x, -40.0f - 1e-4f);
  EXPECT_LE(bounds.x + bounds.width, 40.0f + 1e-4f);
  // The result is the 80 by 80 clip square without four corner triangles. The diamond's edge is x
  // + y = 70.71, so at x = 40 it passes y = 30.71 and the legs are 80 - 70.71 = 9.29 long. That
  // leaves about 6400 - 173 = 6227.
  EXPECT_NEAR(Area(diamond), 80.0f * 80.0f - 4.0f * 0.5f * std::pow(80.0f - 70.7107f, 2.0f), 1.0f);
}

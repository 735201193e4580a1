/*
 * Builds meshes and a font atlas on the CPU and checks their geometry, pixels and measures without
 * drawing anything. A MeshDesc made by Shape goes through MeshFactory::Build, and the helpers then
 * judge the resulting MeshData by its winding, normals and bounds. Closed shapes share one
 * parameterised test; flat shapes, compounds and marks have their own, since the outward test fits
 * only convex bodies around the origin. The font tests need a font installed on the system.
 * Failures are expected as empty meshes or null atlases, with the reason read from a log sink that
 * must exist before the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/MeshFactory.h"

using namespace platform;

namespace {

MeshDesc Shape(MeshShape shape, Vec3 size, float radius = 0.0f, int segments = 0) {
  MeshDesc mesh;
  mesh.shape = shape;
  mesh.size = size;
  mesh.radius = radius;
  mesh.segments = segments;
  return mesh;
}

/// Every triangle of a convex mesh centred on the origin winds counter-clockwise seen
/// from outside, and its vertex normals point the same way as its face.
void ExpectOutwardTriangles(const MeshData& data) {
  // An ASSERT in a helper leaves only the helper; the calling test goes on to its next check.
  ASSERT_FALSE(data.Empty());
  ASSERT_EQ(data.indices.size() % 3, 0u);
  int faced = 0;
  for (std::size_t i = 0; i < data.indices.size(); i += 3) {
    const Vec3 a = data.vertices[data.indices[i]].position;
    const Vec3 b = data.vertices[data.indices[i + 1]].position;
    const Vec3 c = data.vertices[data.indices[i + 2]].position;
    // The cross product points to the side from which a, b, c run counter-clockwise, and its
    // length is twice the triangle's area. A triangle without area has no direction to test.
    const Vec3 face = glm::cross(b - a, c - a);
    if (glm::length(face) < 1e-7f) continue;  // the pole rings of round shapes
    // On a convex body around the origin the triangle's centre itself points outwards, so a
    // positive dot product means that the face does too.
    const Vec3 centre = (a + b + c) / 3.0f;
    ASSERT_GT(glm::dot(face, centre), 0.0f) << "triangle " << i / 3 << " faces inwards";
    for (std::size_t k = 0; k < 3; ++k) {
      const Vec3 normal = data.vertices[data.indices[i + k]].normal;
      ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f);
      // Only the same side is asked for, not the same direction: smooth shading tilts the normals
      // of round shapes away from the flat face.
      ASSERT_GT(glm::dot(normal, face), 0.0f) << "a normal disagrees with its triangle";
    }
    ++faced;
  }
  // Guards against a mesh whose triangles were all skipped as having no area.
  EXPECT_GT(faced, 0);
}

// Reads the bounds stored in the mesh; they are not worked out again from the vertices.
void ExpectBounds(const MeshData& data, Vec3 min, Vec3 max) {
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(data.boundsMin[axis], min[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(data.boundsMax[axis], max[axis], 1e-4f) << "axis " << axis;
  }
}

struct ShapeCase {
  const char* name;
  MeshDesc mesh;
};

class ClosedShape : public ::testing::TestWithParam<ShapeCase> {};

// Gives each case a readable test name. GoogleTest needs these names to be unique and made of
// letters, digits and underscores.
std::string ShapeName(const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; }

}  // namespace

// The size is the full extent, centred on the origin: {1, 2, 3} must reach from (-0.5, -1, -1.5)
// to (0.5, 1, 1.5).
TEST_P(ClosedShape, FacesOutwardAndFillsItsSize) {
  const MeshDesc& mesh = GetParam().mesh;
  const MeshData data = MeshFactory::Build(mesh);
  ExpectOutwardTriangles(data);
  ExpectBounds(data, -mesh.size * 0.5f, mesh.size * 0.5f);
}

// Some sizes are extreme on purpose. A radius of 5 on a box of side 1 must be cut down for the box
// to keep its bounds, and the squat capsule is lower (1) than it is wide (2), which leaves no room
// for full half-spheres at its ends.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosedShape,
    ::testing::Values(
        ShapeCase{"SharpBox", Shape(MeshShape::RoundedBox, {1, 2, 3})},
        ShapeCase{"RoundedBox", Shape(MeshShape::RoundedBox, {1.1f, 0.45f, 1.1f}, 0.18f)},
        ShapeCase{"FullyRoundedBox", Shape(MeshShape::RoundedBox, {1, 1, 1}, 5.0f, 6)},
        ShapeCase{"Cylinder", Shape(MeshShape::Cylinder, {1, 2, 0.5f})},
        ShapeCase{"Capsule", Shape(MeshShape::Capsule, {0.6f, 1.1f, 0.45f})},
        ShapeCase{"SquatCapsule", Shape(MeshShape::Capsule, {2, 1, 2}, 0, 12)},
        ShapeCase{"Sphere", Shape(MeshShape::Sphere, {0.5f, 0.5f, 0.5f})},
        ShapeCase{"Ellipsoid", Shape(MeshShape::Sphere, {2, 1, 3}, 0, 8)}),
    ShapeName);

// Each flat shape ignores one part of its size, here the 9: the plane lies in XZ and faces +Y, the
// quad stands in XY and faces -Z. Both are two triangles, hence six indices.
TEST(MeshFactory, FlatShapesFaceTheirOwnWay) {
  const MeshData plane = MeshFactory::Build(Shape(MeshShape::Plane, {4, 9, 2}));
  ExpectBounds(plane, {-2, 0, -1}, {2, 0, 1});
  const MeshData quad = MeshFactory::Build(Shape(MeshShape::Quad, {4, 2, 9}));
  ExpectBounds(quad, {-2, -1, 0}, {2, 1, 0});
  for (const auto& [data, facing] :
       {std::pair{&plane, Vec3(0, 1, 0)}, std::pair{&quad, Vec3(0, 0, -1)}}) {
    ASSERT_EQ(data->indices.size(), 6u);
    for (std::size_t i = 0; i < 6; i += 3) {
      const Vec3 a = data->vertices[data->indices[i]].position;
      const Vec3 b = data->vertices[data->indices[i + 1]].position;
      const Vec3 c = data->vertices[data->indices[i + 2]].position;
      EXPECT_GT(glm::dot(glm::cross(b - a, c - a), facing), 0.0f);
    }
  }
}

// A part is a mesh, its position and its turn in degrees. The expected box comes from different
// parts: the body gives x ±0.2 and the bottom at 0, the head's top is 1.15 + 0.15 = 1.3, and the
// turned arm of length 1 gives z ±0.5. Vertices are not merged, so their counts add up.
TEST(MeshFactory, CompoundsPlaceTheirParts) {
  MeshDesc body = Shape(MeshShape::Capsule, {0.4f, 1.0f, 0.4f});
  MeshDesc head = Shape(MeshShape::Sphere, {0.3f, 0.3f, 0.3f});
  MeshDesc arm = Shape(MeshShape::RoundedBox, {1.0f, 0.1f, 0.1f});
  MeshDesc person;
  person.shape = MeshShape::Compound;
  person.parts = {
      {body, {0, 0.5f, 0}, {}}, {head, {0, 1.15f, 0}, {}}, {arm, {0, 0.7f, 0}, {0, 90, 0}}};
  const MeshData data = MeshFactory::Build(person);
  const std::size_t expected = MeshFactory::Build(body).vertices.size() +
                               MeshFactory::Build(head).vertices.size() +
                               MeshFactory::Build(arm).vertices.size();
  EXPECT_EQ(data.vertices.size(), expected);
  // The arm turned a quarter round lies along Z.
  ExpectBounds(data, {-0.2f, 0.0f, -0.5f}, {0.2f, 1.3f, 0.5f});
}

// The cache goes by the description's values, so a second request gives the same mesh and another
// radius a new one. Marks count in the same cache: two boxes and one star make 3.
TEST(MeshFactory, EqualDescriptionsShareOneCachedMesh) {
  MeshFactory factory;
  const MeshDesc seat = Shape(MeshShape::RoundedBox, {1, 0.4f, 1}, 0.1f);
  const auto first = factory.Get(seat);
  const auto again = factory.Get(seat);
  EXPECT_EQ(first.get(), again.get());
  const auto other = factory.Get(Shape(MeshShape::RoundedBox, {1, 0.4f, 1}, 0.2f));
  EXPECT_NE(first.get(), other.get());
  EXPECT_EQ(factory.Mark("star").get(), factory.Mark("star").get());
  EXPECT_EQ(factory.CachedCount(), 3u);
}

// Indices of sixteen bits can not address more vertices than this; larger ones would wrap round
// and join the wrong vertices. The 20 spheres pass the limit only together, so it has to be
// checked on the whole compound. The result is an empty mesh and not a part of the crowd.
TEST(MeshFactory, MeshesPastTheSixteenBitLimitAreRefusedNotWrapped) {
  CapturingLogSink log;
  MeshDesc crowd;
  crowd.shape = MeshShape::Compound;
  for (int i = 0; i < 20; ++i)
    crowd.parts.push_back({Shape(MeshShape::Sphere, Vec3(1), 0, 128), Vec3(i, 0, 0), {}});
  const MeshData data = MeshFactory::Build(crowd);
  EXPECT_TRUE(data.Empty());
  EXPECT_TRUE(data.vertices.empty());
  EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "more than 65535 vertices"));
}

TEST(MeshFactory, EveryMarkIsAFlatUpwardShapeInTheUnitSquare) {
  // The loop runs over the factory's own list of names, so a mark added there is tested here as
  // well.
  for (std::string_view name : kMarkNames) {
    SCOPED_TRACE(std::string(name));
    const MeshData mark = MeshFactory::BuildMark(name);
    ASSERT_FALSE(mark.Empty());
    EXPECT_GE(mark.boundsMin.x, -0.5f - 1e-4f);
    EXPECT_LE(mark.boundsMax.x, 0.5f + 1e-4f);
    EXPECT_GE(mark.boundsMin.z, -0.5f - 1e-4f);
    EXPECT_LE(mark.boundsMax.z, 0.5f + 1e-4f);
    EXPECT_FLOAT_EQ(mark.boundsMin.y, 0.0f);
    EXPECT_FLOAT_EQ(mark.boundsMax.y, 0.0f);
    // Big enough to read: it spans most of the square one way or the other.
    EXPECT_GT(std::max(mark.boundsMax.x - mark.boundsMin.x, mark.boundsMax.z - mark.boundsMin.z),
              0.75f);
    for (std::size_t i = 0; i < mark.indices.size(); i += 3) {
      const Vec3 a = mark.vertices[mark.indices[i]].position;
      const Vec3 b = mark.vertices[mark.indices[i + 1]].position;
      const Vec3 c = mark.vertices[mark.indices[i + 2]].position;
      // Seen from above, the triangles run counter-clockwise. Zero is let through because a
      // triangle without area faces nowhere.
      ASSERT_GE(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << i / 3 << " faces down";
    }
  }
  // An unknown name gives an empty mesh.
  EXPECT_TRUE(MeshFactory::BuildMark("skull").Empty());
}

TEST(FontAtlas, BakesTheFontAndMeasuresText) {
  auto atlas = FontAtlas::BakeFile("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", 32.0f);
  ASSERT_NE(atlas, nullptr) << "fonts-quicksand is needed";
  EXPECT_GT(atlas->Ascent(), 20.0f);
  EXPECT_LT(atlas->Descent(), 0.0f);
  const FontAtlas::Glyph* w = atlas->Find(U'W');
  const FontAtlas::Glyph* i = atlas->Find(U'i');
  ASSERT_NE(w, nullptr);
  ASSERT_NE(i, nullptr);
  EXPECT_GT(w->advance, i->advance);
  EXPECT_LT(w->offsetMin.y, 0.0f) << "a capital rises above the baseline (y down)";
  // 'é' has a glyph of its own. A character the atlas lacks gives the very glyph of '?', so Find
  // returns the same pointer for both.
  EXPECT_NE(atlas->Find(U'é'), atlas->Find(U'?'));
  EXPECT_EQ(atlas->Find(U'\u4E2D'), atlas->Find(U'?'))
      << "characters outside the atlas draw as '?'";
  // Widths add up by advance, scale with the size and take the widest line.
  const float ab = atlas->MeasureWidth("ab", 32.0f);
  // The width is the plain sum of the advances, with no kerning between the letters.
  EXPECT_NEAR(ab, atlas->Find(U'a')->advance + atlas->Find(U'b')->advance, 1e-3f);
  EXPECT_NEAR(atlas->MeasureWidth("ab", 64.0f), 2.0f * ab, 1e-3f);
  // The lines measure ab, 2 · ab and less than ab; the middle one decides.
  EXPECT_NEAR(atlas->MeasureWidth("ab\nabab\na", 32.0f), 2.0f * ab, 1e-3f);
  // Coverage, one byte a pixel.
  const AlphaImage& image = atlas->AtlasImage();
  ASSERT_EQ(image.alpha.size(), static_cast<std::size_t>(image.width) * image.height);
  int covered = 0;
  for (const std::uint8_t alpha : image.alpha) covered += alpha > 128;
  EXPECT_GT(covered, 1000);
  // A glyph's coverage lies within its box: the padding just left of and above it is clear.
  const int x0 = static_cast<int>(std::lround(w->uvMin.x * image.width));
  // Texture coordinates are fractions of the image, so multiplying by its size gives pixels.
  // Rounding is needed because the product can fall just short of a whole number, and a plain cast
  // would then be one pixel off.
  const int y0 = static_cast<int>(std::lround(w->uvMin.y * image.height));
  const int x1 = static_cast<int>(std::lround(w->uvMax.x * image.width));
  const int y1 = static_cast<int>(std::lround(w->uvMax.y * image.height));
  const auto at = [&](int x, int y) -> int {
    // A glyph at the image's edge has its padding outside the image; that reads as clear and stays
    // within the array.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
    return image.alpha[static_cast<std::size_t>(y) * image.width + x];
  };
  int inside = 0, padding = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) inside += at(x, y) > 0;
  // Both runs start one pixel early, so the corner above and to the left is covered too. Coverage
  // in this border could bleed into the glyph when the texture is drawn with smoothing.
  for (int y = y0 - 1; y < y1; ++y) padding += at(x0 - 1, y) > 0;
  for (int x = x0 - 1; x < x1; ++x) padding += at(x, y0 - 1) > 0;
  EXPECT_GT(inside, (x1 - x0) * (y1 - y0) / 4) << "'W' covers much of its box";
  EXPECT_EQ(padding, 0);
}

// Each kind of bad input gives null: no bytes, 4096 bytes of the letter 'A', a missing path and a
// folder. The last argument of Bake is the name the error message uses. The folder needs its own
// check, since Linux lets a directory be opened for reading and fails only at the read.
TEST(FontAtlas, RefusesBytesThatAreNotAFont) {
  CapturingLogSink log;
  EXPECT_EQ(FontAtlas::Bake({}, 32.0f, "empty"), nullptr);
  EXPECT_EQ(FontAtlas::Bake(std::vector<std::uint8_t>(4096, 0x41), 32.0f, "letters"), nullptr);
  EXPECT_EQ(FontAtlas::BakeFile("/nonexistent/font.ttf", 32.0f), nullptr);
  EXPECT_EQ(FontAtlas::BakeFile("/usr/share", 32.0f), nullptr);
  EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "'letters' is not a TrueType font"));
  EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "can not open font '/nonexistent/font.ttf'"));
  EXPECT_TRUE(log.ContainsFragment(LogLevel::Error, "can not open font '/usr/share': a folder"));
}

TEST(FontAtlas, Utf8DecodingReplacesMalformedBytes) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  // The valid cases have one to four bytes a character: E2 82 AC gives 0x2000 + 0x80 + 0x2C =
  // 0x20AC. An overlong form or a surrogate is replaced as a whole, two or three bytes by one
  // mark. Literals are split before "a" because it would be read as a hex digit.
  const Case cases[] = {
      {"abc", U"abc"},
      {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
      {"\xE2\x82\xAC", U"\u20AC"},
      {"\xF0\x9F\x9A\x8C", U"\U0001F68C"},
      {"\xC3", U"\uFFFD"},            // cut short
      {"\xE2\x82", U"\uFFFD\uFFFD"},  // cut short: each stray byte replaced
      {"\xC0\xAF", U"\uFFFD"},        // overlong
      {"\xED\xA0\x80", U"\uFFFD"},    // a surrogate
      {"\xFF"
       "a",
       U"\uFFFDa"},
      {"\x80"
       "a",
       U"\uFFFDa"},
  };
  for (const Case& c : cases) {
    std::u32string decoded;
    // NextCodepoint moves i on itself. It must take at least one byte even from malformed text, or
    // this loop would never end.
    for (std::size_t i = 0; i < c.text.size();) decoded += NextCodepoint(c.text, i);
    EXPECT_EQ(decoded, c.expected) << "input of " << c.text.size() << " bytes";
  }
}

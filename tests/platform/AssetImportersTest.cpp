// The asset loader's own importers: PNG images with their size, and material files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/resource/AssetLoader.h"
#include "platform/framework/resource/ImageAsset.h"
#include "platform/framework/resource/MaterialAsset.h"
#include "platform/scene/ComponentRegistry.h"
#include "support/RepoPaths.h"

using namespace platform;

namespace {

/// The first 24 bytes of a PNG: signature, then the IHDR chunk's length, type and size.
std::vector<std::uint8_t> PngHeader(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  // PNG stores its numbers with the highest byte first, hence the shifts from 24 down to 0. A
  // width of 120 becomes 0, 0, 0, 120, and the two values fill bytes 16 to 23.
  for (const std::uint32_t value : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8)
      bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  return bytes;
}

// Copies the characters without a terminating zero, so the importers see exactly the text given.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

// The reader needs no more than the 24 header bytes, so these inputs carry no image data. Refusal
// is an empty result rather than an exception.
TEST(PngImporter, ReadsTheSizeFromTheHeaderAndRefusesWhatIsNoUsablePng) {
  EXPECT_EQ(ReadPngInfo(PngHeader(120, 48)), (ImageInfo{120, 48}));
  // 16384 is the largest width accepted; the refused list holds 16385, one more.
  EXPECT_EQ(ReadPngInfo(PngHeader(16384, 1)), (ImageInfo{16384, 1}));

  // Each damaged header differs from a good one in one place: byte 1 belongs to the signature,
  // byte 12 is the first letter of the chunk type, and the cut one ends a byte short at 23.
  std::vector<std::uint8_t> wrongSignature = PngHeader(8, 8);
  wrongSignature[1] = 'J';
  std::vector<std::uint8_t> noHeaderChunk = PngHeader(8, 8);
  noHeaderChunk[12] = 'X';
  std::vector<std::uint8_t> cut = PngHeader(8, 8);
  cut.pop_back();
  // The empty input and the cut one must be refused before any byte past their end is read. The
  // width 0xFFFFFFFF would turn into -1 in a signed 32-bit number, so it checks the range before
  // such a conversion. The GIF text is 24 characters long, so its length alone does not rule it
  // out.
  const std::vector<std::vector<std::uint8_t>> refused = {{},
                                                          cut,
                                                          wrongSignature,
                                                          noHeaderChunk,
                                                          PngHeader(0, 8),
                                                          PngHeader(8, 0),
                                                          PngHeader(16385, 8),
                                                          PngHeader(0xFFFFFFFFu, 8),
                                                          Bytes("GIF89a, not a PNG at all")};
  for (std::size_t i = 0; i < refused.size(); ++i)
    EXPECT_FALSE(ReadPngInfo(refused[i])) << "case " << i;
}

// The default name is the file name without its folders and without the whole ending
// .material.json, not just .json.
TEST(MaterialImporter, ReadsOneMaterialNamedAfterItsFileUnlessItNamesItself) {
  std::string error;
  const auto asset =
      ImportMaterial("Assets/GameMain/Materials/Passenger1_0.material.json",
                     Bytes(R"({"color": [0.91, 0.314, 0.18, 1], "mark": "circle"})"), error);
  // The importer returns a general asset pointer. The cast gives null both for a failed import and
  // for an asset of another kind, so one assertion covers both.
  const auto* material = dynamic_cast<const MaterialAsset*>(asset.get());
  ASSERT_NE(material, nullptr) << error;
  EXPECT_FLOAT_EQ(material->GetMaterial().baseColor.x, 0.91f);
  EXPECT_FLOAT_EQ(material->GetMaterial().baseColor.y, 0.314f);
  EXPECT_FLOAT_EQ(material->GetMaterial().baseColor.z, 0.18f);
  EXPECT_FLOAT_EQ(material->GetMaterial().baseColor.w, 1.0f);
  EXPECT_EQ(material->GetMaterial().mark, "circle");
  EXPECT_EQ(material->GetMaterial().name, "Passenger1_0");

  // This text also shows that a colour may be written as #RRGGBB and that the mark may be left
  // out.
  const auto named =
      ImportMaterial("M.material.json", Bytes(R"({"name": "Own", "color": "#E8502E"})"), error);
  ASSERT_NE(named, nullptr) << error;
  EXPECT_EQ(dynamic_cast<const MaterialAsset&>(*named).GetMaterial().name, "Own");
}

// Each text has a single fault, so the exact message is known. The bare array would pass as a
// colour, yet it is refused because the file must hold an object.
TEST(MaterialImporter, RefusesAFileWithoutItsColourOrWithABadField) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {R"({"mark": "star"})", "field 'color' is missing"},
      {R"([1, 0, 0, 1])", "a material file holds one object"},
      {R"({"color": [1, 0, 0, 1], "mark": "cirle"})", "unknown mark 'cirle'"},
      {R"({"color": [1, "red", 0, 1], "mark": "star"})",
       "field 'color' must be [r, g, b], [r, g, b, a] or \"#RRGGBB\""},
      {R"({"color": [1, 0, 0, 1], "mark": 3})", "field 'mark' must be a string"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ImportMaterial("M.material.json", Bytes(c.text), error), nullptr) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  // The text breaks off inside an array. What follows the bracket in the message is left open, so
  // only the beginning is compared: rfind from position 0 finds a match there or nowhere.
  std::string error;
  EXPECT_EQ(ImportMaterial("M.material.json", Bytes(R"({"color": [1, 0)"), error), nullptr);
  EXPECT_EQ(error.rfind("not valid JSON (", 0), 0u) << error;
}

TEST(AssetLoader, ImportsImagesAndMaterialsByTheirNameEndingAndReportsBrokenOnes) {
  test_support::TempDir dir;
  const std::vector<std::uint8_t> png = PngHeader(64, 32);
  // The string is built from iterators because the header contains zero bytes, at which a C string
  // would end.
  test_support::WriteFile(dir.Path() / "Sprites/Icon.png", std::string(png.begin(), png.end()));
  test_support::WriteFile(dir.Path() / "Sprites/Broken.png", "not a png");
  test_support::WriteFile(dir.Path() / "Materials/Red.material.json",
                          R"({"color": "#FF0000", "mark": "star"})");
  // Its content would make a valid material. Only the name ending differs, so it shows that
  // .material.json is told apart from plain .json.
  test_support::WriteFile(dir.Path() / "Materials/Plain.json", R"({"color": "#FF0000"})");
  ComponentRegistry registry;
  AssetLoader loader(dir.Path());
  loader.RegisterDefaultImporters(registry);

  LoadResourceStatus status{};
  std::string error;
  const auto icon = loader.LoadNow("Sprites/Icon.png", &status, &error);
  const auto* image = dynamic_cast<const ImageAsset*>(icon.get());
  ASSERT_NE(image, nullptr) << error;
  EXPECT_EQ(image->Info(), (ImageInfo{64, 32}));
  // The addresses are compared, not the contents: AssetBytes must hand out the asset's own buffer
  // and not a copy.
  EXPECT_EQ(AssetBytes(icon.get()), &image->Bytes()) << "the renderer decodes the file's bytes";
  EXPECT_EQ(image->Bytes(), png);

  // The file exists and can be read, so the failure has to be reported as an asset error, together
  // with the importer's reason.
  EXPECT_EQ(loader.LoadNow("Sprites/Broken.png", &status, &error), nullptr);
  EXPECT_EQ(status, LoadResourceStatus::AssetError);
  EXPECT_NE(error.find("it is not a PNG image"), std::string::npos) << error;

  const auto red = loader.LoadNow("Materials/Red.material.json", &status, &error);
  ASSERT_NE(dynamic_cast<const MaterialAsset*>(red.get()), nullptr) << error;
  EXPECT_EQ(dynamic_cast<const MaterialAsset&>(*red).GetMaterial().name, "Red");
  EXPECT_NE(
      dynamic_cast<const TextAsset*>(loader.LoadNow("Materials/Plain.json", &status, &error).get()),
      nullptr)
      << "other JSON stays text";
}

/*
 * Feeds JSON text or hand-built descriptions to the mesh renderer and material code and checks
 * what comes out. JSON takes three routes: a template reader that builds whole objects,
 * MeshRenderer::FromJson for one component, and MeshDescFromJson for a bare mesh. Broken input on
 * the last two must end in a TemplateError. The remaining tests work on objects in memory: mesh
 * keys must tell descriptions apart, clones share one description until SetMesh replaces it, and
 * materials choose a mark colour.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Template.h"

using namespace platform;

TEST(MeshRenderer, ReadsMeshMaterialAndFlagsFromATemplate) {
  ComponentRegistry registry;
  // The reader resolves each "type" string through this registry, so the render components are
  // registered before any template is read.
  RegisterRenderComponents(registry);
  TemplateReader reader(registry);
  auto prototype = reader.ReadTemplate(R"({
    "name": "Seat",
    "components": [{"type": "Camera", "size": 7, "main": true}, {"type": "MeshRenderer",
      "mesh": {"shape": "roundedBox", "size": [1, 0.4, 1.2], "radius": 0.15, "segments": 3},
      "material": {"name": "Red", "color": "#E8502E", "mark": "circle", "emissive": [0.1, 0, 0]},
      "castShadows": false, "receiveShadows": false, "visible": false}]})");
  auto* renderer = prototype->GetComponent<MeshRenderer>();
  // An assertion rather than an expectation, because the lines below dereference the pointer.
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(prototype->GetComponent<Camera>(), nullptr);
  EXPECT_FLOAT_EQ(prototype->GetComponent<Camera>()->OrthographicSize(), 7.0f);
  EXPECT_EQ(renderer->Mesh().shape, MeshShape::RoundedBox);
  EXPECT_FLOAT_EQ(renderer->Mesh().size.z, 1.2f);
  EXPECT_FLOAT_EQ(renderer->Mesh().radius, 0.15f);
  EXPECT_EQ(renderer->Mesh().segments, 3);
  EXPECT_EQ(renderer->GetMaterial().name, "Red");
  // A hex pair maps linearly to 0..1: E8 is 232, and 232 / 255 is about 0.91. Six digits carry no
  // alpha, so w comes out as 1.
  EXPECT_NEAR(renderer->GetMaterial().baseColor.x, 0xE8 / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(renderer->GetMaterial().baseColor.w, 1.0f);
  EXPECT_FLOAT_EQ(renderer->GetMaterial().emissive.x, 0.1f);
  EXPECT_EQ(renderer->GetMaterial().mark, "circle");
  EXPECT_FALSE(renderer->CastShadows());
  EXPECT_FALSE(renderer->ReceiveShadows());
  EXPECT_FALSE(renderer->Visible());

  // A copy made by instantiation keeps all of it.
  auto copy = prototype->Clone();
  auto* copied = copy->GetComponent<MeshRenderer>();
  EXPECT_EQ(copied->MeshKey(), renderer->MeshKey());
  EXPECT_EQ(copied->GetMaterial(), renderer->GetMaterial());
}

TEST(MeshRenderer, ReadsCompoundMeshesWithPlacedParts) {
  const MeshDesc mesh = MeshDescFromJson(nlohmann::json::parse(R"({"shape": "compound", "parts": [
      {"mesh": {"shape": "capsule", "size": [0.4, 1, 0.4]}, "position": [0, 0.5, 0]},
      {"mesh": {"shape": "sphere", "size": [0.3, 0.3, 0.3]}, "position": [0, 1.2, 0], "rotation": [0, 45, 0]}]})"));
  ASSERT_EQ(mesh.parts.size(), 2u);
  EXPECT_EQ(mesh.parts[0].mesh.shape, MeshShape::Capsule);
  EXPECT_FLOAT_EQ(mesh.parts[1].position.y, 1.2f);
  // Angles stay in degrees as written: 45 in the JSON is 45 here, not 0.785 radians.
  EXPECT_FLOAT_EQ(mesh.parts[1].rotation.y, 45.0f);
}

TEST(MeshRenderer, RefusesBrokenMeshAndMaterialFields) {
  // The rows pin the limits from both sides: a compound needs at least one part and each part its
  // mesh, while a sphere may not have a parts list at all, not even an empty one.
  const char* broken[] = {
      R"({"mesh": {"shape": "teapot"}})",
      R"({"mesh": {"size": [1, -1, 1]}})",
      R"({"mesh": {"radius": -0.1}})",
      R"({"mesh": {"segments": 100000}})",
      R"({"mesh": {"shape": "sphere", "parts": []}})",
      R"({"mesh": {"shape": "compound", "parts": []}})",
      R"({"mesh": {"shape": "compound", "parts": [{"position": [0, 0, 0]}]}})",
      R"({"mesh": "box"})",
      R"({"material": {"color": "#GG0000"}})",
      R"({"material": {"color": [1, 0, "0"]}})",
      R"({"material": {"mark": "skull"}})",
      R"({"material": {"markScale": 2}})",
      R"({"material": []})",
  };
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    EXPECT_THROW(MeshRenderer::FromJson(nlohmann::json::parse(text)), TemplateError);
  }
  // Compounds nested without end are refused rather than built.
  nlohmann::json deep = {{"shape", "sphere"}};
  // Each pass wraps the previous mesh as the single part of a new compound, so the sphere ends up
  // under eight levels. The inner braces make "parts" an array holding one object.
  for (int i = 0; i < 8; ++i) deep = {{"shape", "compound"}, {"parts", {{{"mesh", deep}}}}};
  EXPECT_THROW(MeshDescFromJson(deep), TemplateError);
}

TEST(MeshRenderer, MeshKeysDifferExactlyWhenTheMeshesDiffer) {
  MeshDesc a;
  a.size = {1, 0.5f, 1};
  a.radius = 0.1f;
  MeshDesc b = a;
  EXPECT_EQ(a.Key(), b.Key());
  b.radius = 0.2f;
  EXPECT_NE(a.Key(), b.Key());
  // Copied from a, so the shape is the one field that can make the keys differ.
  MeshDesc sphere = a;
  sphere.shape = MeshShape::Sphere;
  EXPECT_NE(a.Key(), sphere.Key());

  MeshRenderer renderer(a, Material{});
  // Held as a string of its own, so it still has the old key after SetMesh.
  const std::string before = renderer.MeshKey();
  renderer.SetMesh(b);
  EXPECT_EQ(renderer.MeshKey(), b.Key());
  EXPECT_NE(renderer.MeshKey(), before);
}

TEST(MeshRenderer, ClonesShareTheMeshUntilOneIsGivenItsOwn) {
  MeshDesc box;
  box.shape = MeshShape::Compound;
  // One part is enough to show later that the nested list survives a change made to the clone.
  box.parts.push_back(MeshPart{MeshDesc{}, {0.5f, 0, 0}, {}});
  GameObject prototype("Part");
  prototype.AddComponent<MeshRenderer>(box, Material{});
  auto copy = prototype.Clone();
  auto& original = *prototype.GetComponent<MeshRenderer>();
  auto& copied = *copy->GetComponent<MeshRenderer>();
  // Compares addresses, not contents: an equal but separate description would fail.
  EXPECT_EQ(&copied.Mesh(), &original.Mesh()) << "one description for every instance";

  MeshDesc sphere;
  sphere.shape = MeshShape::Sphere;
  // SetMesh has to give this renderer another description; writing into the shared one would
  // change the prototype and its other clones too.
  copied.SetMesh(sphere);
  EXPECT_EQ(copied.Mesh().shape, MeshShape::Sphere);
  EXPECT_EQ(copied.MeshKey(), sphere.Key());
  EXPECT_EQ(original.Mesh().shape, MeshShape::Compound) << "the template keeps its own";
  ASSERT_EQ(original.Mesh().parts.size(), 1u);
  EXPECT_EQ(original.MeshKey(), box.Key());
}

TEST(MeshRenderer, SetMaterialReplacesTheLookAtRunTime) {
  MeshRenderer renderer;
  Material blue;
  blue.baseColor = *ParseHexColor("#4FB3EA");
  blue.mark = "triangle";
  renderer.SetMaterial(blue);
  EXPECT_EQ(renderer.GetMaterial(), blue);
  // Replaces the base colour alone, alpha included; the mark set before must survive.
  renderer.SetColor({1, 1, 1, 0.5f});
  EXPECT_FLOAT_EQ(renderer.GetMaterial().baseColor.w, 0.5f);
  EXPECT_EQ(renderer.GetMaterial().mark, "triangle");
}

TEST(Material, MarksAreDarkOnLightColoursAndLightOnDarkOnes) {
  Material yellow;
  yellow.baseColor = *ParseHexColor("#F6D63A");
  Material deepBlue;
  deepBlue.baseColor = *ParseHexColor("#2C6FC0");
  // The red channel stands in for the whole mark colour: near 0 for a dark mark, near 1 for a
  // light one.
  EXPECT_LT(yellow.EffectiveMarkColor().x, 0.3f);
  EXPECT_GT(deepBlue.EffectiveMarkColor().x, 0.9f);
  // An explicit mark colour wins over the automatic choice. Black is the opposite of what this
  // blue gets by itself, so a 0 can come only from the field.
  deepBlue.markColor = Vec4(0, 0, 0, 1);
  EXPECT_FLOAT_EQ(deepBlue.EffectiveMarkColor().x, 0.0f);
}

TEST(Material, HexColoursParseWithAndWithoutAlpha) {
  // The last pair is alpha: 80 is 128, about 0.5. The next line shows that the leading # is
  // optional and lower-case digits count.
  EXPECT_EQ(ParseHexColor("#FF000080"), Vec4(1, 0, 0, 128 / 255.0f));
  EXPECT_EQ(ParseHexColor("00ff00"), Vec4(0, 1, 0, 1));
  // Bad text gives an empty result instead of throwing, and the three-digit short form counts as
  // bad.
  EXPECT_FALSE(ParseHexColor("#FFF"));
  EXPECT_FALSE(ParseHexColor("#12345Z"));
  EXPECT_FALSE(ParseHexColor(""));
}

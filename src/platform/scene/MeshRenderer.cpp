/*
 * Turns JSON template fields into mesh descriptions, materials and renderer components, and gives
 * each mesh a text key. MeshRenderer::FromJson hands "mesh" to ReadMesh, which calls itself for
 * the parts of a compound, and "material" to Material::FromJson. Missing fields keep their
 * defaults, while bad values end in a TemplateError. SetMesh works out the key once and stores it
 * beside the description in an object that is shared and never edited.
 */
#include "platform/scene/MeshRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/scene/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Template.h"

namespace platform {
namespace {

using nlohmann::json;

// One row of the table that ToString and MeshShapeFromName search in opposite directions.
struct ShapeName {
  MeshShape shape;
  std::string_view name;
};

// A new shape needs a row here and a larger count. Without one, ToString falls back to
// "roundedBox", so its key would start like that of a box and templates could not name it.
constexpr std::array<ShapeName, 7> kShapeNames{{
    {MeshShape::RoundedBox, "roundedBox"},
    {MeshShape::Cylinder, "cylinder"},
    {MeshShape::Capsule, "capsule"},
    {MeshShape::Sphere, "sphere"},
    {MeshShape::Plane, "plane"},
    {MeshShape::Quad, "quad"},
    {MeshShape::Compound, "compound"},
}};

// Nested compounds are allowed, but not without end (a template that nests itself by
// copy and paste would otherwise build an enormous mesh).
constexpr int kMaxCompoundDepth = 4;
constexpr int kMaxSegments = 128;

// The value 0 to 15 of a hex digit in either case, or -1 for another character. The cast to
// unsigned char is needed because std::tolower is undefined for negative values.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Builds the key by recursion. A default mesh gives "roundedBox(1,1,1;r0)"; a compound holding one
// unit sphere raised by 2 gives "compound[sphere(1,1,1)@0,2,0r0,0,0;]". Numbers keep five
// significant digits, so meshes that differ only beyond those share a key. Part order counts.
void AppendKey(const MeshDesc& mesh, std::string& out) {
  out += ToString(mesh.shape);
  if (mesh.shape == MeshShape::Compound) {
    out += '[';
    for (const MeshPart& part : mesh.parts) {
      AppendKey(part.mesh, out);
      out += fmt::format("@{:.5g},{:.5g},{:.5g}r{:.5g},{:.5g},{:.5g};", part.position.x,
                         part.position.y, part.position.z, part.rotation.x, part.rotation.y,
                         part.rotation.z);
    }
    out += ']';
    return;
  }
  out += fmt::format("({:.5g},{:.5g},{:.5g}", mesh.size.x, mesh.size.y, mesh.size.z);
  // Only a rounded box has its radius in the key; a radius on another shape leaves the key
  // unchanged.
  if (mesh.shape == MeshShape::RoundedBox) out += fmt::format(";r{:.5g}", mesh.radius);
  if (mesh.segments > 0) out += fmt::format(";s{}", mesh.segments);
  out += ')';
}

// depth is the number of compounds around this mesh, 0 at the top. Checks run before the result is
// returned, so a caller gets a complete description or an exception.
MeshDesc ReadMesh(const json& fields, int depth) {
  if (!fields.is_object()) throw TemplateError("field 'mesh' must be an object");
  MeshDesc mesh;
  const std::string shapeName = json_fields::ReadString(fields, "shape", "roundedBox");
  const auto shape = MeshShapeFromName(shapeName);
  if (!shape) throw TemplateError("unknown mesh shape '" + shapeName + "'");
  mesh.shape = *shape;
  mesh.size = json_fields::ReadVec3(fields, "size", mesh.size);
  // Written as a negated test so that NaN, which fails every comparison, is refused too. Zero is
  // allowed.
  if (!(mesh.size.x >= 0.0f && mesh.size.y >= 0.0f && mesh.size.z >= 0.0f))
    throw TemplateError("field 'size' must not be negative");
  mesh.radius = json_fields::ReadFloat(fields, "radius", 0.0f);
  if (!(mesh.radius >= 0.0f)) throw TemplateError("field 'radius' must not be negative");
  mesh.segments = json_fields::ReadInt(fields, "segments", 0);
  if (mesh.segments < 0 || mesh.segments > kMaxSegments)
    throw TemplateError(fmt::format("field 'segments' must be between 0 and {0}", kMaxSegments));
  if (auto it = fields.find("parts"); it != fields.end()) {
    if (mesh.shape != MeshShape::Compound)
      throw TemplateError("only a 'compound' mesh has 'parts'");
    if (!it->is_array()) throw TemplateError("field 'parts' must be an array");
    // Compounds at depth 0 to 3 may hold parts, so four can nest. Simple shapes may still sit at
    // depth 4, as they never get here.
    if (depth >= kMaxCompoundDepth) throw TemplateError("compound meshes are nested too deeply");
    for (const json& partFields : *it) {
      if (!partFields.is_object() || !partFields.contains("mesh"))
        throw TemplateError("a compound part needs a 'mesh'");
      MeshPart part;
      part.mesh = ReadMesh(partFields["mesh"], depth + 1);
      part.position = json_fields::ReadVec3(partFields, "position", Vec3(0.0f));
      part.rotation = json_fields::ReadVec3(partFields, "rotation", Vec3(0.0f));
      mesh.parts.push_back(std::move(part));
    }
  }
  // Catches both a missing "parts" and an empty array.
  if (mesh.shape == MeshShape::Compound && mesh.parts.empty())
    throw TemplateError("a 'compound' mesh needs at least one part");
  return mesh;
}

}  // namespace

std::string_view ToString(MeshShape shape) {
  for (const ShapeName& entry : kShapeNames)
    if (entry.shape == shape) return entry.name;
  return "roundedBox";
}

std::optional<MeshShape> MeshShapeFromName(std::string_view name) {
  for (const ShapeName& entry : kShapeNames)
    if (entry.name == name) return entry.shape;
  return std::nullopt;
}

std::string MeshDesc::Key() const {
  std::string key;
  AppendKey(*this, key);
  return key;
}

bool IsKnownMark(std::string_view name) {
  return std::find(std::begin(kMarkNames), std::end(kMarkNames), name) != std::end(kMarkNames);
}

Vec4 Material::EffectiveMarkColor() const {
  if (markColor) return *markColor;
  // Relative luminance of the base colour decides: dark marks on light cushions.
  const float luminance = 0.2126f * baseColor.x + 0.7152f * baseColor.y + 0.0722f * baseColor.z;
  // Pure green has luminance 0.7152 and gets the dark mark; pure red has 0.2126 and gets the light
  // one. Alpha plays no part.
  return luminance > 0.55f ? Vec4(0.16f, 0.17f, 0.20f, 1.0f) : Vec4(0.98f, 0.98f, 0.98f, 1.0f);
}

Material Material::FromJson(const json& fields) {
  if (!fields.is_object()) throw TemplateError("field 'material' must be an object");
  Material material;
  material.name = json_fields::ReadString(fields, "name", "");
  material.baseColor = ReadColorField(fields, "baseColor", material.baseColor);
  // Reads "color" with the result of "baseColor" as its fallback, so "color" wins when both are
  // given.
  material.baseColor = ReadColorField(fields, "color", material.baseColor);
  // The conversion to Vec3 drops the alpha.
  material.emissive = Vec3(ReadColorField(fields, "emissive", Vec4(0, 0, 0, 1)));
  material.mark = json_fields::ReadString(fields, "mark", "");
  if (!material.mark.empty() && !IsKnownMark(material.mark))
    throw TemplateError("unknown mark '" + material.mark + "'");
  // markColor stays unset when the field is absent, which leaves the choice to EffectiveMarkColor.
  if (fields.contains("markColor"))
    material.markColor = ReadColorField(fields, "markColor", Vec4(1.0f));
  material.markScale = json_fields::ReadFloat(fields, "markScale", material.markScale);
  if (!(material.markScale > 0.0f && material.markScale <= 1.0f))
    throw TemplateError("field 'markScale' must be in (0, 1]");
  material.transparent = json_fields::ReadBool(fields, "transparent", false);
  return material;
}

MeshRenderer::MeshRenderer(MeshDesc mesh, Material material) : m_Material(std::move(material)) {
  SetMesh(std::move(mesh));
}

// One default mesh for all renderers that have not set their own, made on the first call. Creating
// a renderer therefore builds no new description or key.
std::shared_ptr<const MeshRenderer::SharedMesh> MeshRenderer::DefaultMesh() {
  static const auto kDefault = std::make_shared<const SharedMesh>(SharedMesh{{}, MeshDesc{}.Key()});
  return kDefault;
}

void MeshRenderer::SetMesh(MeshDesc mesh) {
  // The key must be taken before mesh is moved from on the next line. A new SharedMesh replaces
  // the pointer instead of changing the old one, so other renderers that share the old one keep
  // their mesh.
  std::string key = mesh.Key();
  m_Mesh = std::make_shared<const SharedMesh>(SharedMesh{std::move(mesh), std::move(key)});
}

std::unique_ptr<MeshRenderer> MeshRenderer::FromJson(const json& fields) {
  auto renderer = std::make_unique<MeshRenderer>();
  if (auto it = fields.find("mesh"); it != fields.end()) renderer->SetMesh(ReadMesh(*it, 0));
  if (auto it = fields.find("material"); it != fields.end())
    renderer->SetMaterial(Material::FromJson(*it));
  renderer->SetVisible(json_fields::ReadBool(fields, "visible", true));
  renderer->SetCastShadows(json_fields::ReadBool(fields, "castShadows", true));
  renderer->SetReceiveShadows(json_fields::ReadBool(fields, "receiveShadows", true));
  return renderer;
}

MeshDesc MeshDescFromJson(const json& fields) { return ReadMesh(fields, 0); }

// Call this before reading templates that use these components, since TemplateReader refuses a
// type its registry does not have.
void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<Camera>();
  registry.Register<MeshRenderer>();
}

// "#E8502E" gives 232, 80 and 46, each divided by 255: about 0.91, 0.31 and 0.18. With six digits
// the alpha stays at 1 from the initial value. Short forms of three digits are refused.
std::optional<Vec4> ParseHexColor(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  Vec4 color(1.0f);
  for (std::size_t i = 0; i < text.size() / 2; ++i) {
    const int high = HexDigit(text[2 * i]);
    const int low = HexDigit(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    color[static_cast<int>(i)] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return color;
}

// Only an absent key gives the fallback; a null or another wrong type throws. Array values are
// clamped, so 1.5 becomes 1, and three values leave alpha at 1.
Vec4 ReadColorField(const json& fields, const char* key, Vec4 fallback) {
  auto it = fields.find(key);
  if (it == fields.end()) return fallback;
  if (it->is_string()) {
    const auto color = ParseHexColor(it->get<std::string>());
    if (!color)
      throw TemplateError(std::string("field '") + key + "' must be a colour like \"#E8502E\"");
    return *color;
  }
  if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
    Vec4 color(1.0f);
    for (std::size_t i = 0; i < it->size(); ++i) {
      const json& value = (*it)[i];
      // Leaves the loop for the shared error at the end, so a partly read colour is never
      // returned.
      if (!value.is_number()) break;
      color[static_cast<int>(i)] = std::clamp(value.get<float>(), 0.0f, 1.0f);
      if (i + 1 == it->size()) return color;
    }
  }
  throw TemplateError(std::string("field '") + key +
                      "' must be [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
}

}  // namespace platform

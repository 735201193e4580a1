#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

/// The procedural shapes the renderer can build. All are centred on the object's origin.
enum class MeshShape {
  RoundedBox,  ///< size = full extents; radius rounds every edge and corner (0 = sharp box)
  Cylinder,    ///< upright along Y; size.x / size.z = diameters, size.y = height
  Capsule,     ///< upright along Y; size.x / size.z = diameters, size.y = total height
  Sphere,      ///< size = diameters (an ellipsoid when they differ)
  Plane,       ///< flat in XZ facing +Y; size.x by size.z (a floor)
  Quad,        ///< flat in XY facing -Z (towards a camera looking along +Z); size.x by size.y
  Compound,    ///< several shapes placed together (parts)
};

std::string_view ToString(MeshShape shape);
/// The shape of a template name ("roundedBox", "cylinder", ...); nullopt when unknown.
std::optional<MeshShape> MeshShapeFromName(std::string_view name);

struct MeshPart;

/// What mesh an object shows: a shape with its size, or a compound of parts.
struct MeshDesc {
  MeshShape shape = MeshShape::RoundedBox;
  Vec3 size{1.0f};
  /// Edge radius of a rounded box (clamped to half the smallest extent).
  float radius = 0.0f;
  /// Tessellation: segments around a circle (cylinder, capsule, sphere) or per rounded
  /// edge quarter (rounded box). 0 picks the shape's default.
  int segments = 0;
  std::vector<MeshPart> parts;  ///< Compound only.

  /// A text that equals for equal meshes: the key the mesh caches use.
  std::string Key() const;
  bool operator==(const MeshDesc& other) const { return Key() == other.Key(); }
};

/// One shape of a compound, placed in the compound's own space.
struct MeshPart {
  MeshDesc mesh;
  Vec3 position{0.0f};
  Vec3 rotation{0.0f};  ///< Euler degrees (Z, then X, then Y)
};

/// The mark shapes drawn on top of a coloured object, so that colour is never the only cue.
inline constexpr std::string_view kMarkNames[] = {"star",     "circle", "triangle", "square",
                                                  "diamond",  "heart",  "plus",     "hexagon",
                                                  "crescent", "ring",   "lock"};
bool IsKnownMark(std::string_view name);

/// How a surface looks: a lit base colour, an optional glow, an optional mark.
struct Material {
  std::string name;
  Vec4 baseColor{1.0f};  ///< RGBA 0..1 (sRGB as authored)
  Vec3 emissive{0.0f};   ///< added after lighting
  /// Mark drawn on the top of the object ("" for none); one of kMarkNames.
  std::string mark;
  /// The mark's colour; when unset, dark on light base colours and light on dark ones.
  std::optional<Vec4> markColor;
  /// Mark size as a fraction of the smaller side of the object's footprint.
  float markScale = 0.6f;
  /// Drawn after the opaque objects, back to front, blended by alpha.
  bool transparent = false;

  /// The colour the mark is drawn in (markColor, or the automatic contrast colour).
  Vec4 EffectiveMarkColor() const;
  bool operator==(const Material&) const = default;

  /// Fields: "name", "color" / "baseColor" ([r, g, b(, a)] or "#RRGGBB[AA]"),
  /// "emissive", "mark", "markColor", "markScale", "transparent". Throws TemplateError.
  static Material FromJson(const nlohmann::json& fields);
};

/// Draws a mesh with a material. Data only: the renderer reads it every frame.
class MeshRenderer final : public ComponentOf<MeshRenderer> {
 public:
  static constexpr const char* kTypeName = "MeshRenderer";

  MeshRenderer() = default;
  MeshRenderer(MeshDesc mesh, Material material);

  /// Template fields: "mesh" {"shape", "size", "radius", "segments", "parts":
  /// [{"mesh": {...}, "position", "rotation"}]}, "material" {...}, "visible",
  /// "castShadows", "receiveShadows". Throws TemplateError.
  static std::unique_ptr<MeshRenderer> FromJson(const nlohmann::json& fields);

  const MeshDesc& Mesh() const { return m_Mesh->desc; }
  void SetMesh(MeshDesc mesh);
  /// The cache key of the current mesh (computed once per SetMesh).
  const std::string& MeshKey() const { return m_Mesh->key; }

  const Material& GetMaterial() const { return m_Material; }
  void SetMaterial(Material material) { m_Material = std::move(material); }
  /// Changes only the base colour (tints, fades).
  void SetColor(const Vec4& color) { m_Material.baseColor = color; }

  bool Visible() const { return m_Visible; }
  void SetVisible(bool visible) { m_Visible = visible; }
  bool CastShadows() const { return m_CastShadows; }
  void SetCastShadows(bool cast) { m_CastShadows = cast; }
  bool ReceiveShadows() const { return m_ReceiveShadows; }
  void SetReceiveShadows(bool receive) { m_ReceiveShadows = receive; }

  /// Visible, enabled and its object active: what the renderer draws.
  bool ShouldDraw() const { return m_Visible && IsActiveAndEnabled(); }

 private:
  /// A mesh description and its key, never changed once made: the clones of a template
  /// (hundreds of seat parts in a level) share one instead of copying its parts and key.
  struct SharedMesh {
    MeshDesc desc;
    std::string key;
  };
  static std::shared_ptr<const SharedMesh> DefaultMesh();
  std::shared_ptr<const SharedMesh> m_Mesh = DefaultMesh();
  Material m_Material;
  bool m_Visible = true;
  bool m_CastShadows = true;
  bool m_ReceiveShadows = true;
};

class ComponentRegistry;
/// Registers the components the renderer reads (Camera, MeshRenderer) for templates.
void RegisterRenderComponents(ComponentRegistry& registry);

/// "#RRGGBB" or "#RRGGBBAA" (the '#' optional) as RGBA 0..1; nullopt when malformed.
std::optional<Vec4> ParseHexColor(std::string_view text);
/// A colour field: [r, g, b], [r, g, b, a] (0..1) or a hex text. Throws TemplateError.
Vec4 ReadColorField(const nlohmann::json& fields, const char* key, Vec4 fallback);
/// Reads a mesh description (see MeshRenderer::FromJson). Throws TemplateError.
MeshDesc MeshDescFromJson(const nlohmann::json& fields);

}  // namespace platform

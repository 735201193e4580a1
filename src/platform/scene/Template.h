#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace platform {

/// A template or scene file that cannot be read; the message names the node path.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// File extensions of the engine's assets: an object template (a node tree) and a scene
/// (a list of root node trees). Both are JSON.
inline constexpr std::string_view kTemplateExtension = ".template.json";
inline constexpr std::string_view kSceneExtension = ".scene.json";

/// How deep nodes may nest below the top node of a template or a scene root (the top node
/// is level 1). Shipped files nest a few levels; reading, copying and destroying a tree
/// recurse once a level, so a hostile depth is refused instead of overflowing the stack.
inline constexpr int kMaxTemplateDepth = 64;
/// How deep the JSON of a template or scene file may nest: two levels a node (the node
/// and its children list) and room for component fields.
inline constexpr int kMaxTemplateJsonDepth = 2 * kMaxTemplateDepth + 16;

/// Reads node trees. A node:
///   {"name": "Seat", "active": true, "layer": "Seat",
///    "position": [x, y, z], "rotation": [ex, ey, ez] (Euler degrees) or
///    "quaternion": [x, y, z, w], "scale": [x, y, z],
///    "components": [{"type": "...", ...fields}], "children": [node, ...]}
/// Every key but "name" is optional.
class TemplateReader {
 public:
  explicit TemplateReader(const ComponentRegistry& registry) : m_Registry(&registry) {}

  /// Builds a detached prototype from one node. Throws TemplateError.
  std::unique_ptr<GameObject> ReadNode(const nlohmann::json& node) const;
  /// Parses template text (one node). Throws TemplateError.
  std::unique_ptr<GameObject> ReadTemplate(std::string_view text) const;
  /// Parses scene text: {"roots": [node, ...]}. Throws TemplateError.
  std::vector<std::unique_ptr<GameObject>> ReadScene(std::string_view text) const;
  /// Reads a scene document parsed with ParseDocument. Throws TemplateError.
  std::vector<std::unique_ptr<GameObject>> ReadSceneDocument(const nlohmann::json& document) const;

  /// Parses the JSON of a template or scene file, refusing text that is no JSON or nests
  /// deeper than kMaxTemplateJsonDepth. Throws TemplateError.
  static nlohmann::json ParseDocument(std::string_view text);

 private:
  std::unique_ptr<GameObject> ReadNodeAt(const nlohmann::json& node, const std::string& path,
                                         int depth) const;
  const ComponentRegistry* m_Registry;
};

/// Field readers for component factories; they throw TemplateError naming the field.
namespace json_fields {
Vec3 ReadVec3(const nlohmann::json& fields, const char* key, Vec3 fallback);
Vec4 ReadVec4(const nlohmann::json& fields, const char* key, Vec4 fallback);
Vec2 ReadVec2(const nlohmann::json& fields, const char* key, Vec2 fallback);
float ReadFloat(const nlohmann::json& fields, const char* key, float fallback);
int ReadInt(const nlohmann::json& fields, const char* key, int fallback);
bool ReadBool(const nlohmann::json& fields, const char* key, bool fallback);
std::string ReadString(const nlohmann::json& fields, const char* key, std::string fallback);
}  // namespace json_fields

}  // namespace platform

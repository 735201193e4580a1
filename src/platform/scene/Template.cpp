/*
 * Builds detached GameObject trees from JSON. Text first passes ParseDocument, which bounds its
 * nesting, and then ReadNodeAt makes one object per node, sets its transform, creates its
 * components through the registry and calls itself for the children. The json_fields readers give
 * the fallback for an absent key and throw for a wrong type. Their errors name only the field;
 * ReadNodeAt adds the node's path on the way up.
 */
#include "platform/scene/Template.h"

#include "platform/core/Excerpt.h"
#include "platform/scene/JsonText.h"
#include "platform/scene/Layers.h"

namespace platform {

using nlohmann::json;

namespace json_fields {
namespace {

// Never returns, so the readers can use the value straight after their type check.
[[noreturn]] void Fail(const char* key, const char* expected) {
  throw TemplateError(std::string("field '") + key + "' must be " + expected);
}

// The array must have exactly N entries. Integers count as numbers, but an explicit null is a
// wrong type, not a missing field.
template <int N>
glm::vec<N, float> ReadVector(const json& fields, const char* key, glm::vec<N, float> fallback) {
  auto it = fields.find(key);
  if (it == fields.end()) return fallback;
  if (!it->is_array() || it->size() != static_cast<std::size_t>(N))
    Fail(key, N == 2   ? "an array of 2 numbers"
              : N == 3 ? "an array of 3 numbers"
                       : "an array of 4 numbers");
  glm::vec<N, float> out;
  for (int i = 0; i < N; ++i) {
    const json& v = (*it)[static_cast<std::size_t>(i)];
    if (!v.is_number()) Fail(key, "an array of numbers");
    out[i] = v.get<float>();
  }
  return out;
}

}  // namespace

Vec2 ReadVec2(const json& fields, const char* key, Vec2 fallback) {
  return ReadVector<2>(fields, key, fallback);
}
Vec3 ReadVec3(const json& fields, const char* key, Vec3 fallback) {
  return ReadVector<3>(fields, key, fallback);
}
Vec4 ReadVec4(const json& fields, const char* key, Vec4 fallback) {
  return ReadVector<4>(fields, key, fallback);
}

float ReadFloat(const json& fields, const char* key, float fallback) {
  auto it = fields.find(key);
  if (it == fields.end()) return fallback;
  if (!it->is_number()) Fail(key, "a number");
  return it->get<float>();
}

int ReadInt(const json& fields, const char* key, int fallback) {
  auto it = fields.find(key);
  if (it == fields.end()) return fallback;
  // A number written as 3.0 is parsed as floating point and so is refused here.
  if (!it->is_number_integer()) Fail(key, "an integer");
  return it->get<int>();
}

bool ReadBool(const json& fields, const char* key, bool fallback) {
  auto it = fields.find(key);
  if (it == fields.end()) return fallback;
  if (!it->is_boolean()) Fail(key, "true or false");
  return it->get<bool>();
}

std::string ReadString(const json& fields, const char* key, std::string fallback) {
  auto it = fields.find(key);
  if (it == fields.end()) return fallback;
  if (!it->is_string()) Fail(key, "a string");
  return it->get<std::string>();
}

}  // namespace json_fields

std::unique_ptr<GameObject> TemplateReader::ReadNode(const json& node) const {
  return ReadNodeAt(node, "", 1);
}

// Builds the node at the given level, with its whole subtree. The unfinished object is held by a
// unique_ptr, so an exception at any point frees what was built so far.
std::unique_ptr<GameObject> TemplateReader::ReadNodeAt(const json& node,
                                                       const std::string& parentPath,
                                                       int depth) const {
  // The JSON depth limit does not replace this check. A chain of 65 nodes takes 65 objects and 64
  // lists, 129 levels, which is within the 144 that ParseDocument allows. ReadNode can also be
  // given JSON that did not come from ParseDocument.
  if (depth > kMaxTemplateDepth)
    throw TemplateError("node at '" + Excerpt(parentPath) + "' nests deeper than " +
                        std::to_string(kMaxTemplateDepth) + " levels of children");
  if (!node.is_object()) throw TemplateError("node at '" + parentPath + "' is not an object");
  std::string name = "GameObject";
  if (auto it = node.find("name"); it != node.end()) {
    if (!it->is_string())
      throw TemplateError("node at '" + parentPath + "': 'name' must be a string");
    name = it->get<std::string>();
  }
  // Only messages use the path; each name in it is cut short, so a long name does not
  // cost its length again at every level below it.
  const std::string path = parentPath.empty() ? Excerpt(name) : parentPath + "/" + Excerpt(name);
  auto object = std::make_unique<GameObject>(name);
  try {
    object->SetActive(json_fields::ReadBool(node, "active", true));
    if (auto it = node.find("layer"); it != node.end()) {
      if (it->is_number_integer()) {
        object->SetLayer(it->get<int>());
      } else if (it->is_string()) {
        // Layer names are looked up at reading time, so a game's own layers must be defined before
        // its templates are read.
        const int layer = Layers::NameToLayer(it->get<std::string>());
        if (layer < 0)
          throw TemplateError("unknown layer '" + Excerpt(it->get<std::string>()) + "'");
        object->SetLayer(layer);
      } else {
        throw TemplateError("field 'layer' must be a name or a number");
      }
    }
    Transform& transform = object->GetTransform();
    transform.SetLocalPosition(json_fields::ReadVec3(node, "position", Vec3(0.0f)));
    // A "quaternion" takes precedence, and "rotation" is then not even read.
    if (node.contains("quaternion")) {
      const Vec4 q = json_fields::ReadVec4(node, "quaternion", Vec4(0, 0, 0, 1));
      // The file order is x, y, z, w, but the constructor takes w first: [0, 0, 0, 1] becomes
      // Quat(1, 0, 0, 0), no rotation.
      transform.SetLocalRotation(Quat(q.w, q.x, q.y, q.z));
    } else {
      transform.SetLocalEulerAngles(json_fields::ReadVec3(node, "rotation", Vec3(0.0f)));
    }
    transform.SetLocalScale(json_fields::ReadVec3(node, "scale", Vec3(1.0f)));

    if (auto it = node.find("components"); it != node.end()) {
      if (!it->is_array()) throw TemplateError("field 'components' must be an array");
      for (const json& fields : *it) {
        // The order of the tests matters: operator[] on a const object requires the key to exist.
        if (!fields.is_object() || !fields.contains("type") || !fields["type"].is_string())
          throw TemplateError("a component needs a string 'type'");
        const std::string type = fields["type"].get<std::string>();
        if (!m_Registry->Has(type))
          throw TemplateError("unknown component type '" + Excerpt(type) + "'");
        std::unique_ptr<Component> component;
        // Turns JSON library exceptions into TemplateError as well, because the outer handler
        // catches only that type and would not add the node path to others. The type name is put
        // in front here.
        try {
          component = m_Registry->Create(type, fields);
        } catch (const nlohmann::json::exception& e) {
          throw TemplateError("component '" + type + "': " + e.what());
        } catch (const TemplateError& e) {
          throw TemplateError("component '" + type + "': " + e.what());
        }
        if (!component) throw TemplateError("component '" + type + "' could not be made");
        // Set before AddComponent, so the component joins the object with its enabled state
        // already decided.
        component->SetEnabled(json_fields::ReadBool(fields, "enabled", true));
        object->AddComponent(std::move(component));
      }
    }
  } catch (const TemplateError& e) {
    const std::string message = e.what();
    // A message that already starts with a node path goes on unchanged. Others get one, as in
    // "node 'Car/Seat': field 'scale' must be an array of 3 numbers".
    if (message.rfind("node '", 0) == 0) throw;
    throw TemplateError("node '" + path + "': " + message);
  }

  if (auto it = node.find("children"); it != node.end()) {
    if (!it->is_array())
      throw TemplateError("node '" + path + "': field 'children' must be an array");
    // This runs outside the try block above, so a child's error, which carries its own path,
    // passes up without the parents' prefixes. Each finished child is handed over to its parent in
    // file order.
    for (const json& child : *it) object->AdoptChild(ReadNodeAt(child, path, depth + 1));
  }
  return object;
}

// The limit is 2 * 64 + 16 = 144 levels. NotJson leaves the switch for the throw at the end; the
// parser's own message is not asked for.
json TemplateReader::ParseDocument(std::string_view text) {
  json document;
  switch (ParseJsonWithinDepth(text, kMaxTemplateJsonDepth, document)) {
    case JsonParseResult::Parsed:
      return document;
    case JsonParseResult::TooDeep:
      throw TemplateError("the JSON nests deeper than " + std::to_string(kMaxTemplateJsonDepth) +
                          " levels");
    case JsonParseResult::NotJson:
      break;
  }
  throw TemplateError("not valid JSON");
}

std::unique_ptr<GameObject> TemplateReader::ReadTemplate(std::string_view text) const {
  return ReadNode(ParseDocument(text));
}

std::vector<std::unique_ptr<GameObject>> TemplateReader::ReadScene(std::string_view text) const {
  return ReadSceneDocument(ParseDocument(text));
}

// Each root starts again at level 1 with an empty path. An empty "roots" array gives an empty
// list, and one bad root fails the whole scene, freeing the roots already read.
std::vector<std::unique_ptr<GameObject>> TemplateReader::ReadSceneDocument(
    const json& document) const {
  if (!document.is_object() || !document.contains("roots") || !document["roots"].is_array())
    throw TemplateError("a scene needs an array 'roots'");
  std::vector<std::unique_ptr<GameObject>> roots;
  for (const json& node : document["roots"]) roots.push_back(ReadNode(node));
  return roots;
}

}  // namespace platform

/*
 * Builds a scene from its asset file, in steps driven by the asset loader's callbacks. LoadScene
 * enters the request in m_Loading under its name; the text is then parsed into detached objects,
 * and the templates it names are requested. When the last template is in, the copies are inserted
 * and the whole tree enters the world at once, so a load that fails earlier leaves nothing behind
 * there. The callbacks given to the asset loader carry an attempt number, and one whose number no
 * longer matches the entry is ignored. Callbacks to the game may call back into the loader, so
 * entries are looked up again after them.
 */
#include "platform/framework/sceneloader/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/scene/Template.h"

namespace platform {
namespace {

using nlohmann::json;

/// Adds the template names that the nodes of this tree ask for, in document order.
void CollectTemplates(const json& node, std::vector<std::string>& out) {
  if (!node.is_object()) return;
  if (auto it = node.find("template"); it != node.end()) {
    // The error thrown here is caught in OnSceneText and fails the whole scene before any template
    // is requested.
    if (!it->is_string() || it->get<std::string>().empty())
      throw TemplateError("field 'template' must be the name of an object template");
    const std::string name = it->get<std::string>();
    // Keep each name once. OnDependency compares the size of this list with a map keyed by name,
    // so a name listed twice would keep the two counts from ever meeting and the scene would never
    // finish.
    if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
  }
  if (auto it = node.find("children"); it != node.end() && it->is_array())
    for (const json& child : *it) CollectTemplates(child, out);
}

/// Gives every node that names a template a copy of it as its first child. object is
/// the prototype read from node, so their children correspond one to one.
void AddTemplateCopies(
    const json& node, GameObject& object,
    const std::map<std::string, std::shared_ptr<const TemplateAsset>, std::less<>>& templates) {
  // Children come before this node's own copy: the copy goes in at index 0 and moves every child
  // up by one, after which JSON child i would no longer match object child i.
  if (auto it = node.find("children"); it != node.end() && it->is_array()) {
    const auto& children = object.Children();
    for (std::size_t i = 0; i < it->size() && i < children.size(); ++i)
      AddTemplateCopies((*it)[i], *children[i], templates);
  }
  if (auto it = node.find("template"); it != node.end()) {
    // The prototype is shared and const, so each node gets its own clone. at() finds the name
    // because CollectTemplates listed it from this same document and Finish runs only with all
    // templates in.
    GameObject& copy = object.AdoptChild(templates.at(it->get<std::string>())->Prototype().Clone());
    copy.GetTransform().SetSiblingIndex(0);
  }
}

}  // namespace

SceneLoader::SceneLoader(World& world, AssetLoader& assets, const ComponentRegistry& components)
    : m_World(world), m_Assets(assets), m_Components(components) {}

// A name ending in the scene extension loses just that, so inner dots stay: "A.B.scene.json" gives
// "A.B". Other names are cut at their first dot: "A.B.json" gives "A". A name that starts with a
// dot is kept whole, so the result isn't cut down to nothing.
std::string SceneLoader::SceneObjectName(const std::string& sceneAssetName) {
  std::string name = std::filesystem::path(sceneAssetName).filename().string();
  if (name.size() > kSceneExtension.size() && name.ends_with(kSceneExtension))
    return name.substr(0, name.size() - kSceneExtension.size());
  const auto dot = name.find('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

bool SceneLoader::LoadScene(const std::string& sceneAssetName, UserData userData) {
  std::string refusal;
  if (sceneAssetName.empty())
    refusal = "A scene needs an asset name.";
  else if (SceneIsLoaded(sceneAssetName))
    refusal = "Scene '" + sceneAssetName + "' is already loaded.";
  else if (SceneIsLoading(sceneAssetName))
    refusal = "Scene '" + sceneAssetName + "' is already being loaded.";
  if (!refusal.empty()) {
    // Queue the refusal instead of reporting it here, so that the failure callback does not run
    // inside the caller's LoadScene.
    m_Refusals.push_back({sceneAssetName, std::move(refusal), std::move(userData)});
    return false;
  }

  Loading loading;
  // Kept in a local as well, because loading is moved into the map while the callbacks below still
  // need the number. A scene that failed can be requested again under the same name, and late
  // answers to the first try must not reach the second.
  const std::uint64_t attempt = m_NextAttempt++;
  loading.attempt = attempt;
  loading.userData = std::move(userData);
  loading.started = std::chrono::steady_clock::now();
  // Enter the load before asking for the asset, so that its callbacks find it.
  m_Loading.emplace(sceneAssetName, std::move(loading));

  std::weak_ptr<SceneLoader*> alive = m_Alive;
  LoadAssetCallbacks callbacks;
  callbacks.success = [alive, attempt](const std::string& name,
                                       const std::shared_ptr<const AssetObject>& asset, float,
                                       const UserData&) {
    if (auto loader = alive.lock()) (*loader)->OnSceneText(name, attempt, asset);
  };
  callbacks.failure = [alive, attempt](const std::string& name, LoadResourceStatus status,
                                       const std::string& message, const UserData&) {
    if (auto loader = alive.lock())
      (*loader)->Fail(name, attempt,
                      "Can not read scene '" + name + "' (" + ToString(status) + "): " + message);
  };
  m_Assets.LoadAsset(sceneAssetName, std::move(callbacks));
  return true;
}

// The pointer stays good while other scenes come and go, since a std::map does not move its
// entries, but it dangles once this entry is erased by Fail or Finish.
SceneLoader::Loading* SceneLoader::Find(const std::string& sceneAssetName, std::uint64_t attempt) {
  auto it = m_Loading.find(sceneAssetName);
  return it != m_Loading.end() && it->second.attempt == attempt ? &it->second : nullptr;
}

void SceneLoader::OnSceneText(const std::string& sceneAssetName, std::uint64_t attempt,
                              const std::shared_ptr<const AssetObject>& asset) {
  Loading* found = Find(sceneAssetName, attempt);
  if (!found) return;
  // A null asset also ends up here as a null text and fails the load.
  const auto* text = dynamic_cast<const TextAsset*>(asset.get());
  if (!text) {
    Fail(sceneAssetName, attempt, "Scene '" + sceneAssetName + "' is not a text asset.");
    return;
  }
  Loading& loading = *found;
  try {
    // Read the whole scene now, so that a broken file fails before anything else loads.
    // Parsed once within the depth limit; the node walks below recurse a level a node, so
    // they only ever see a tree that ReadSceneDocument has taken.
    auto document = std::make_shared<json>(TemplateReader::ParseDocument(text->Text()));
    loading.roots = TemplateReader(m_Components).ReadSceneDocument(*document);
    for (const json& root : document->at("roots")) CollectTemplates(root, loading.dependencies);
    // Finish needs the document again, to walk it beside the objects read from it and find which
    // node named which template.
    loading.document = std::move(document);
  } catch (const TemplateError& e) {
    // Fail erases the entry that loading refers to, so nothing may touch it after this call.
    Fail(sceneAssetName, attempt, "Can not read scene '" + sceneAssetName + "': " + e.what());
    return;
  }
  ReportProgress(sceneAssetName, loading);
  const Loading* still =
      Find(sceneAssetName, attempt);  // the callback is free to call into the loader
  if (!still) return;
  // Without dependencies no OnDependency call will come to finish the scene, so finish it here.
  if (still->dependencies.empty()) {
    Finish(sceneAssetName);
    return;
  }

  std::weak_ptr<SceneLoader*> alive = m_Alive;
  // Loop over a copy: the entry that owns the list is erased as soon as the load fails or
  // finishes.
  const std::vector<std::string> dependencies = still->dependencies;
  for (const std::string& dependency : dependencies) {
    LoadAssetCallbacks callbacks;
    callbacks.success = [alive, sceneAssetName, attempt](
                            const std::string& name,
                            const std::shared_ptr<const AssetObject>& loaded, float,
                            const UserData&) {
      if (auto loader = alive.lock())
        (*loader)->OnDependency(sceneAssetName, attempt, name, loaded);
    };
    // The first dependency to fail ends the load. Answers for the others then find no entry and
    // are dropped.
    callbacks.failure = [alive, sceneAssetName, attempt](
                            const std::string& name, LoadResourceStatus status,
                            const std::string& message, const UserData&) {
      if (auto loader = alive.lock())
        (*loader)->Fail(sceneAssetName, attempt,
                        "Dependency asset '" + name + "' of scene '" + sceneAssetName +
                            "' failed (" + ToString(status) + "): " + message);
    };
    m_Assets.LoadAsset(dependency, std::move(callbacks));
  }
}

void SceneLoader::OnDependency(const std::string& sceneAssetName, std::uint64_t attempt,
                               const std::string& dependency,
                               const std::shared_ptr<const AssetObject>& asset) {
  Loading* loading = Find(sceneAssetName, attempt);
  if (!loading) return;  // the scene failed already
  auto templateAsset = std::dynamic_pointer_cast<const TemplateAsset>(asset);
  if (!templateAsset) {
    Fail(sceneAssetName, attempt,
         "Dependency asset '" + dependency + "' of scene '" + sceneAssetName +
             "' is not an object template.");
    return;
  }
  // The shared pointer keeps the template alive until Finish has cloned it, however long the other
  // dependencies take.
  loading->templates.emplace(dependency, std::move(templateAsset));
  const int loaded = static_cast<int>(loading->templates.size());
  const int total = static_cast<int>(loading->dependencies.size());
  // Copied, because the callback gets it by reference and may cause the entry to go away.
  const UserData userData = loading->userData;
  if (m_OnDependency) m_OnDependency(sceneAssetName, dependency, loaded, total, userData);
  // Look the load up again: the callback is free to call into the loader.
  loading = Find(sceneAssetName, attempt);
  if (!loading) return;
  ReportProgress(sceneAssetName, *loading);
  loading = Find(sceneAssetName, attempt);
  if (loading && loading->templates.size() == loading->dependencies.size()) Finish(sceneAssetName);
}

// The scene file counts as a step that is already done, since this runs only after it was read.
// With three templates the calls report 1/4, 2/4, 3/4 and 4/4; with none, the single call reports
// 1.
void SceneLoader::ReportProgress(const std::string& sceneAssetName, const Loading& loading) {
  if (!m_OnUpdate) return;
  const float steps = static_cast<float>(loading.dependencies.size() + 1);
  const float done = static_cast<float>(loading.templates.size() + 1);
  const UserData userData = loading.userData;
  m_OnUpdate(sceneAssetName, done / steps, userData);
}

void SceneLoader::Finish(const std::string& sceneAssetName) {
  auto it = m_Loading.find(sceneAssetName);
  if (it == m_Loading.end()) return;
  // Take the load out of the map first. By the time the success callback runs, the scene is no
  // longer listed as loading, and the data it is given lives in this local.
  Loading loading = std::move(it->second);
  m_Loading.erase(it);

  // nodes[i] is the JSON that roots[i] was read from. The copies go in while the objects are still
  // detached.
  const json& nodes = loading.document->at("roots");
  for (std::size_t i = 0; i < loading.roots.size(); ++i)
    AddTemplateCopies(nodes[i], *loading.roots[i], loading.templates);

  GameObject& root = m_World.CreateRoot(SceneObjectName(sceneAssetName));
  for (auto& object : loading.roots) root.AdoptChild(std::move(object));
  // Listed before the callback, so that the callback can already use GetSceneRoot or UnloadScene
  // on this scene.
  m_Loaded.emplace_back(sceneAssetName, root.Ref());
  if (m_OnSuccess) {
    const float duration =
        std::chrono::duration<float>(std::chrono::steady_clock::now() - loading.started).count();
    m_OnSuccess(sceneAssetName, duration, loading.userData);
  }
}

void SceneLoader::Fail(const std::string& sceneAssetName, std::uint64_t attempt,
                       const std::string& message) {
  auto it = m_Loading.find(sceneAssetName);
  if (it == m_Loading.end() || it->second.attempt != attempt) return;  // reported already
  // Save the user data and erase the entry before reporting, so that a failure callback may
  // request the same scene again without being refused as still loading.
  const UserData userData = std::move(it->second.userData);
  m_Loading.erase(it);
  ReportFailure(sceneAssetName, message, userData);
}

void SceneLoader::ReportFailure(const std::string& sceneAssetName, const std::string& message,
                                const UserData& userData) {
  if (m_OnFailure)
    m_OnFailure(sceneAssetName, message, userData);
  else
    Log::Error("SceneLoader: {0}", message);
}

bool SceneLoader::UnloadScene(const std::string& sceneAssetName) {
  auto it = std::find_if(m_Loaded.begin(), m_Loaded.end(),
                         [&](const auto& entry) { return entry.first == sceneAssetName; });
  if (it == m_Loaded.end()) {
    if (SceneIsLoading(sceneAssetName))
      Log::Warning("SceneLoader: scene '{0}' is still loading and can not be unloaded yet.",
                   sceneAssetName);
    else
      Log::Warning("SceneLoader: scene '{0}' is not loaded.", sceneAssetName);
    return false;
  }
  // If the root is already gone there is nothing to destroy, but the entry is still removed and
  // the name can be loaded again.
  if (GameObject* root = it->second.Get()) m_World.Destroy(*root);
  m_Loaded.erase(it);
  return true;
}

std::vector<std::string> SceneLoader::GetLoadedSceneAssetNames() const {
  std::vector<std::string> names;
  for (const auto& entry : m_Loaded) names.push_back(entry.first);
  return names;
}

// In name order, as the map sorts them, not in the order of the requests.
std::vector<std::string> SceneLoader::GetLoadingSceneAssetNames() const {
  std::vector<std::string> names;
  for (const auto& entry : m_Loading) names.push_back(entry.first);
  return names;
}

bool SceneLoader::SceneIsLoading(const std::string& sceneAssetName) const {
  return m_Loading.find(sceneAssetName) != m_Loading.end();
}

bool SceneLoader::SceneIsLoaded(const std::string& sceneAssetName) const {
  return std::any_of(m_Loaded.begin(), m_Loaded.end(),
                     [&](const auto& entry) { return entry.first == sceneAssetName; });
}

// Also nullptr for a scene still listed as loaded whose root object no longer exists;
// SceneIsLoaded stays true for it until UnloadScene.
GameObject* SceneLoader::GetSceneRoot(const std::string& sceneAssetName) const {
  for (const auto& entry : m_Loaded)
    if (entry.first == sceneAssetName) return entry.second.Get();
  return nullptr;
}

void SceneLoader::Update() {
  // Take the list away before reporting: a failure callback may call LoadScene and be refused
  // again, which would grow the vector under the loop. Such a new refusal waits for the next
  // Update.
  auto refusals = std::move(m_Refusals);
  m_Refusals.clear();
  for (const Refusal& refusal : refusals)
    ReportFailure(refusal.sceneAssetName, refusal.message, refusal.userData);
}

}  // namespace platform

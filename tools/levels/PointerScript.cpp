/*
 * Turns the drags of a solved level into a text script of presses, moves and releases in screen
 * pixels. ReadSceneCamera takes the main camera's pose from the scene JSON, and PointerScript
 * refits it to the bus when a view frame is known. Each drag's press point then comes from
 * ScreenOf and its moves from PointerStepFor, both needing the same orthographic size. The slots
 * followed are those stored in the replay, so the replay must have been run before.
 */
#include "levels/PointerScript.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "game/data/BusFraming.h"
#include "levels/LevelSource.h"

namespace game::levels {
namespace {

constexpr float kScreenWidth = 1080.0f;
constexpr float kScreenHeight = 1920.0f;
// Frames given to the held seat to catch up with each half-cell step of the pointer, and
// before the press and the release.
constexpr int kFramesPerStep = 12;
constexpr int kFramesAfterPress = 5;
constexpr int kFramesBeforeRelease = 20;

// A vector is taken whole or not at all: a wrong length or one value that is not a number gives
// the fallback for all three parts.
platform::Vec3 ReadVec3(const nlohmann::json& node, const char* key, platform::Vec3 fallback) {
  const auto it = node.find(key);
  if (it == node.end() || !it->is_array() || it->size() != 3) return fallback;
  for (const auto& value : *it)
    if (!value.is_number()) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// Searches depth first, a node before its children, and returns the first match. The pointer leads
// into the parsed document, which must outlive it.
const nlohmann::json* FindMainCamera(const nlohmann::json& node) {
  if (!node.is_object()) return nullptr;
  if (const auto components = node.find("components");
      components != node.end() && components->is_array()) {
    for (const auto& component : *components) {
      if (component.is_object() && component.value("type", "") == "Camera" &&
          component.value("main", false))
        return &node;
    }
  }
  if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
    for (const auto& child : *children)
      if (const auto* found = FindMainCamera(child)) return found;
  }
  return nullptr;
}

}  // namespace

// The view is 2 * orthographicSize high, and y is flipped to count from the top. At size 10, a
// point 5 units above the view's centre gives 0.75 * 1920 = 1440 from the bottom, so 480 is
// returned.
platform::Vec2 SceneCamera::ScreenOf(const platform::Vec3& world, float orthographicSize) const {
  const platform::Vec3 view = glm::inverse(rotation) * (world - position);
  const float aspect = kScreenWidth / kScreenHeight;
  const float x = (view.x / (orthographicSize * aspect) * 0.5f + 0.5f) * kScreenWidth;
  const float y = (view.y / orthographicSize * 0.5f + 0.5f) * kScreenHeight;
  return {x, kScreenHeight - y};
}

platform::Vec2 SceneCamera::PointerStepFor(const platform::Vec3& floorStep,
                                           float orthographicSize) const {
  // A pointer step (u, v) in view units moves the target by right * u + up * v; solve that
  // for the floor's x and z.
  const platform::Vec3 right = rotation * platform::Vec3(1, 0, 0);
  const platform::Vec3 up = rotation * platform::Vec3(0, 1, 0);
  const float determinant = right.x * up.z - up.x * right.z;
  // A view along the floor flattens right and up onto one floor line, so no pointer step can be
  // solved for and dividing would blow up.
  if (std::fabs(determinant) < 1e-6f) return {0.0f, 0.0f};
  const float u = (floorStep.x * up.z - up.x * floorStep.z) / determinant;
  const float v = (right.x * floorStep.z - floorStep.x * right.z) / determinant;
  // One scale serves both axes, since the view's width follows the screen's aspect. At size 9.6 it
  // is 1920 / 19.2 = 100 pixels per unit.
  const float pixelsPerUnit = kScreenHeight / (2.0f * orthographicSize);
  return {u * pixelsPerUnit, -v * pixelsPerUnit};
}

std::optional<SceneCamera> ReadSceneCamera(const std::string& sceneText, std::string& why) {
  const nlohmann::json scene = nlohmann::json::parse(sceneText, nullptr, false);
  // Parsing with exceptions off gives a discarded value for malformed text, which takes the error
  // return below instead of throwing.
  const auto roots = scene.is_object() ? scene.find("roots") : scene.end();
  if (scene.is_discarded() || roots == scene.end() || !roots->is_array()) {
    why = "the game scene is not a scene file";
    return std::nullopt;
  }
  for (const auto& root : *roots) {
    if (const nlohmann::json* node = FindMainCamera(root)) {
      SceneCamera camera;
      camera.position = ReadVec3(*node, "position", platform::Vec3(0.0f));
      camera.rotation = platform::QuatFromEuler(ReadVec3(*node, "rotation", platform::Vec3(0.0f)));
      return camera;
    }
  }
  why = "the game scene has no main camera at its top level's children";
  return std::nullopt;
}

std::string PointerScript(const LevelAssets& assets, const LevelAnalysis& analysis,
                          const SceneCamera& camera) {
  // Level numbers count from 1, the list from 0.
  const LevelDesign& design =
      assets.levels.levelDesignList[static_cast<std::size_t>(analysis.levelNumber - 1)];
  const DRSeatPanel* layout = assets.Layout(design.seatPanelNumber);
  const BusGeometry* geometry = assets.Geometry(design.seatPanelNumber);
  std::string out =
      fmt::format("# level {} ({}), {} moves, as pointer steps\n", analysis.levelNumber,
                  ModeName(design.levelDifficulty), analysis.plain.Moves());
  if (!layout || !geometry || !analysis.plain.solved) return out + "# no solution\n";
  // The camera as the game fits it to this bus on the reference screen.
  SceneCamera view = camera;
  float size = layout->CameraSize();
  const auto& frame =
      design.customerSiralistesi2.empty() ? geometry->viewFrame : geometry->viewFrameTwoQueues;
  // Without a frame the scene's own position and the layout's camera size stand. The rotation is
  // the scene's in either case.
  if (frame) {
    const BusCameraPose pose =
        FitBusCamera(*frame, size, camera.rotation, platform::Vec2(kScreenWidth, kScreenHeight));
    view.position = pose.position;
    size = pose.orthographicSize;
  }
  for (const ReplayStep& step : analysis.replay.steps) {
    if (step.action.kind != PlayerAction::Kind::Drag || step.path.empty()) {
      out += "# a booster: not a drag\n";
      continue;
    }
    std::string via;
    for (const int slot : step.path) via += fmt::format(" {}", slot);
    out += fmt::format("# drag {} {} via{}\n", step.action.fromSlot, step.action.toSlot, via);
    const platform::Vec3 from = geometry->Area(step.path.front());
    const platform::Vec2 press = view.ScreenOf(from, size);
    out += fmt::format("press {:.1f} {:.1f}\nframes {}\n", press.x, press.y, kFramesAfterPress);
    for (std::size_t k = 1; k < step.path.size(); ++k) {
      const platform::Vec3 a = geometry->Area(step.path[k - 1]);
      const platform::Vec3 b = geometry->Area(step.path[k]);
      // Each cell step becomes two moves, so a path of three slots gives four moves and 4 * 12 =
      // 48 frames of travel.
      for (const float part : {0.5f, 1.0f}) {
        // Travel is measured from the press point each time, so rounding in the printed numbers
        // does not add up. Subtracting two ScreenOf results would not do: with a level right axis
        // and up.z at 0.5, a floor step of 1 in z needs 2 view units of pointer travel, while on
        // screen it spans only 0.5.
        const platform::Vec2 travel = view.PointerStepFor(a + (b - a) * part - from, size);
        out += fmt::format("move {:.1f} {:.1f}\nframes {}\n", press.x + travel.x,
                           press.y + travel.y, kFramesPerStep);
      }
    }
    out += fmt::format("frames {}\nrelease\nuntil idle max 60\n", kFramesBeforeRelease);
  }
  return out;
}

}  // namespace game::levels

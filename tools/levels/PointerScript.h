#pragma once

#include <optional>
#include <string>

#include "levels/LevelAnalysis.h"
#include "platform/core/Math.h"

namespace game::levels {

/// The game scene's main camera as the drag input sees it on the 1080 x 1920 reference
/// screen: orthographic, looking down at the bus at a tilt.
struct SceneCamera {
  platform::Vec3 position{0.0f};
  platform::Quat rotation = platform::QuatIdentity();

  /// Reference-screen pixels (origin top left, as the simulator's scripts use them) of a
  /// world point, with the camera sized for a layout (its CameraSize).
  platform::Vec2 ScreenOf(const platform::Vec3& world, float orthographicSize) const;
  /// The pointer travel (pixels, y down) that moves a held seat's drag target by a step on
  /// the floor: the drag input moves the target on the camera's view plane through the seat.
  platform::Vec2 PointerStepFor(const platform::Vec3& floorStep, float orthographicSize) const;
};

/// The main camera of the game scene file, or none (with why).
std::optional<SceneCamera> ReadSceneCamera(const std::string& sceneText, std::string& why);

/// The solution as simulator pointer steps: each drag pressed on the seat, moved cell by
/// cell along its way round the other seats, and released; then the wait for the pass.
std::string PointerScript(const LevelAssets& assets, const LevelAnalysis& analysis,
                          const SceneCamera& camera);

}  // namespace game::levels

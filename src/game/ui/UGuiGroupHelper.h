#pragma once

#include <memory>
#include <string>

#include "platform/framework/form/UIGroupHelper.h"

namespace platform {
class Canvas;
}

namespace game {

/// Gives a form group its canvas on the group's root object: sorted above every group of
/// lower depth (10000 orders per depth step), stretched over the screen, and taking
/// touches through its raycaster.
class UGuiGroupHelper final : public platform::UIGroupHelper {
 public:
  static constexpr const char* kTypeName = "UGuiGroupHelper";
  /// Sorting-order step between two groups.
  static constexpr int DepthFactor = 10000;

  /// Stores the depth and sorts the group's canvas by it.
  void SetDepth(int depth) override;
  platform::Canvas* CachedCanvas() const { return m_CachedCanvas; }

  void Awake() override;
  void Start() override;

  std::unique_ptr<platform::Component> Clone() const override;
  std::string TypeName() const override { return kTypeName; }

 private:
  platform::Canvas& EnsureCanvas();

  platform::Canvas* m_CachedCanvas = nullptr;
};

}  // namespace game

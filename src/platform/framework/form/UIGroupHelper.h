#pragma once

#include <memory>
#include <string>

#include "platform/scene/Component.h"

namespace platform {

/// Sits on the root object of a form group and applies the group's depth to it (a game
/// sets its canvas order from it, say). The base only remembers the depth. A subclass
/// overrides Clone and TypeName as well.
class UIGroupHelper : public Component {
 public:
  static constexpr const char* kTypeName = "UIGroupHelper";

  /// Called when the group is added and whenever its depth changes.
  virtual void SetDepth(int depth) { m_Depth = depth; }
  int Depth() const { return m_Depth; }

  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<UIGroupHelper>(*this);
  }
  std::string TypeName() const override { return kTypeName; }

 protected:
  int m_Depth = 0;
};

}  // namespace platform

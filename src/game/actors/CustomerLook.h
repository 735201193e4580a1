#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
class Transform;
}  // namespace platform

namespace game {

/// Poses a passenger from its animator's state, since the renderer draws meshes and no
/// skeleton: an idle bob, a hopping walk with swinging feet, and on the seat a quick hop
/// up onto the cushion, then sitting low and leaning back. It moves the child "Model" (and
/// its "FootL" / "FootR"), never the passenger's own transform, which the walk owns. The
/// customer adds it at init when its template has a "Model" child.
class CustomerLook final : public platform::ComponentOf<CustomerLook> {
 public:
  static constexpr const char* kTypeName = "CustomerLook";

  CustomerLook() = default;
  /// A copy finds its parts again on its own object.
  CustomerLook(const CustomerLook& other);
  CustomerLook& operator=(const CustomerLook&) = delete;

  /// Shows the hair or hat of look variant id under "Model/Head/Looks" (child id modulo the
  /// number of variants) and hides the others.
  void SetVariant(int id);

  /// The pose offset of the model (local units) for a state at a time; public for tests.
  struct Pose {
    float lift = 0.0f;       ///< up from the standing height
    float back = 0.0f;       ///< toward the passenger's back (into the seat)
    float lean = 0.0f;       ///< degrees, positive leans back
    float roll = 0.0f;       ///< degrees of side to side sway
    float squash = 1.0f;     ///< height factor
    float footSwing = 0.0f;  ///< forward offset of the left foot (the right one opposite)
  };
  static Pose PoseAt(const char* state, float stateTime, float phase);

  void Awake() override;
  void OnEnable() override;
  void Update(float deltaSeconds) override;

 private:
  void FindParts();
  void Apply(const Pose& pose);

  platform::Animator* m_Animator = nullptr;
  platform::Transform* m_Model = nullptr;
  platform::Transform* m_FootL = nullptr;
  platform::Transform* m_FootR = nullptr;
  platform::Vec3 m_ModelRest{0.0f};
  platform::Vec3 m_FootLRest{0.0f};
  platform::Vec3 m_FootRRest{0.0f};
  float m_Phase = 0.0f;  ///< seconds that keep neighbours from bobbing in step
  bool m_Found = false;
};

}  // namespace game

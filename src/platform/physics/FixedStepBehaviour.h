#pragma once

namespace platform {

/// Mixed into a component that acts on each physics step (steering a body by its
/// velocity, say):
///   class Seat final : public ComponentOf<Seat>, public FixedStepBehaviour { ... };
/// The physics world calls FixedUpdate on every active and enabled such component before
/// each world step, in scene order, after the step hooks. It can run before the
/// component's Start when its object was made late in the previous frame.
class FixedStepBehaviour {
 public:
  virtual ~FixedStepBehaviour() = default;
  /// stepSeconds is the fixed step length in scaled seconds.
  virtual void FixedUpdate(float stepSeconds) = 0;
};

}  // namespace platform

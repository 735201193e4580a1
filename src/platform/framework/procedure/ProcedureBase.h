#pragma once

#include <string_view>

#include "platform/core/Object.h"

namespace platform {

class ProcedureManager;
/// The state machine a procedure runs in; the manager itself.
using ProcedureOwner = ProcedureManager;

/// One game-flow state. The manager creates nothing: every procedure is made once for the
/// run and handed to ProcedureManager::Initialize. Overrides call the base hook first.
class ProcedureBase : public Object {
 public:
  /// The procedure's name, by custom its class name ("ProcedureMain"): what logs, scripts
  /// and the state line show. Fixed for the class; unique among the procedures of a run.
  virtual std::string_view Name() const = 0;

  /// Once, from Initialize.
  virtual void OnInit(ProcedureOwner& owner) { (void)owner; }
  /// Each time the procedure becomes the current one.
  virtual void OnEnter(ProcedureOwner& owner) { (void)owner; }
  /// Every update while current. A state change made here takes effect at once; the rest
  /// of this call still runs, and nothing else of this procedure is called afterwards.
  virtual void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    (void)owner;
    (void)elapseSeconds;
    (void)realElapseSeconds;
  }
  /// When another procedure takes over (isShutdown false) or the machine shuts down (true).
  virtual void OnLeave(ProcedureOwner& owner, bool isShutdown) {
    (void)owner;
    (void)isShutdown;
  }
  /// Once, when the machine shuts down.
  virtual void OnDestroy(ProcedureOwner& owner) { (void)owner; }

 protected:
  /// Changes the owner's current procedure to T at once (include ProcedureManager.h).
  template <typename T, typename Owner = ProcedureOwner>
  void ChangeState(Owner& owner) {
    owner.template ChangeState<T>();
  }
};

}  // namespace platform

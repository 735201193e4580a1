#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/core/Object.h"
#include "platform/framework/procedure/ProcedureBase.h"

namespace platform {

/// A data slot shared by all procedures: an integer or an object variable (which may be
/// empty).
using ProcedureData = std::variant<int, std::shared_ptr<Object>>;

/// The procedure state machine: owns the procedures for the run, keeps the current one,
/// and holds the data slots the procedures pass values through. Main thread only.
class ProcedureManager {
 public:
  ProcedureManager() = default;
  /// Shuts down if that has not happened yet.
  ~ProcedureManager();
  ProcedureManager(const ProcedureManager&) = delete;
  ProcedureManager& operator=(const ProcedureManager&) = delete;

  /// Takes every procedure of the run and calls each OnInit once, in the given order.
  /// A null entry, a second procedure of the same class or of the same name is refused
  /// with an error.
  void Initialize(std::vector<std::shared_ptr<ProcedureBase>> procedures);

  /// Enters the first procedure. False (logged) if T is unknown or one is already running.
  template <typename T>
  bool StartProcedure() {
    return StartProcedure(typeid(T));
  }
  bool StartProcedure(const std::type_info& type);

  /// Synchronous: the current procedure's OnLeave, then T's OnEnter. False (logged, the
  /// current procedure stays) if T is unknown, nothing runs yet, or it is called from OnLeave.
  template <typename T>
  bool ChangeState() {
    return ChangeState(typeid(T));
  }
  bool ChangeState(const std::type_info& type);

  /// Runs the current procedure's OnUpdate; nothing before a procedure is started.
  void Update(float elapseSeconds, float realElapseSeconds);

  /// The current procedure's OnLeave(isShutdown = true), then every OnDestroy; the
  /// procedures are released. The data slots stay.
  void Shutdown();

  /// The running procedure, or null before the start and after the shutdown.
  ProcedureBase* CurrentProcedure() const { return m_Current.get(); }
  /// True while a procedure of class T runs (a type test, no names involved).
  template <typename T>
  bool IsCurrent() const {
    return m_Current && typeid(*m_Current) == typeid(T);
  }
  /// The procedure of that Name(), or null: for names that come from outside the code
  /// (scripts, command lines). Code asks by type.
  ProcedureBase* FindProcedure(std::string_view name) const;

  template <typename T>
  T* GetProcedure() const {
    return static_cast<T*>(Find(typeid(T)));
  }
  template <typename T>
  bool HasProcedure() const {
    return Find(typeid(T)) != nullptr;
  }

  // Data slots. A slot holds either kind; setting one replaces what it held.
  void SetData(std::string_view name, int value);
  void SetData(std::string_view name, std::shared_ptr<Object> value);
  /// The integer in the slot, or defaultValue if there is none (or it holds an object).
  int GetIntData(std::string_view name, int defaultValue = 0) const;
  /// The object in the slot, or null if there is none (or it holds an integer).
  std::shared_ptr<Object> GetObjectData(std::string_view name) const;
  bool HasData(std::string_view name) const;
  /// False if there was no such slot.
  bool RemoveData(std::string_view name);

 private:
  ProcedureBase* Find(const std::type_info& type) const;
  /// The Name() of the procedure of that class, for log lines.
  std::string_view NameOf(const std::type_info& type) const;
  std::shared_ptr<ProcedureBase> FindShared(const std::type_info& type) const;
  bool ValidDataName(std::string_view name) const;

  std::vector<std::shared_ptr<ProcedureBase>> m_Procedures;  // in Initialize order
  std::map<std::type_index, std::shared_ptr<ProcedureBase>> m_ByType;
  std::shared_ptr<ProcedureBase> m_Current;
  std::map<std::string, ProcedureData, std::less<>> m_Data;
  bool m_Leaving = false;
};

}  // namespace platform

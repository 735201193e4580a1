/*
 * Runs a state machine over a set of procedures, of which at most one is current. Initialize
 * registers them by exact class, StartProcedure enters the first, ChangeState moves from one to
 * the next, and Update passes each tick to whichever is current. Shutdown, which the destructor
 * also runs, leaves the current procedure, then destroys and forgets the whole set. The named data
 * slots sit beside the machine and are untouched by a change of state, so one procedure can leave
 * a value for the next.
 */
#include "platform/framework/procedure/ProcedureManager.h"

#include "platform/core/Log.h"

namespace platform {

ProcedureManager::~ProcedureManager() { Shutdown(); }

void ProcedureManager::Initialize(std::vector<std::shared_ptr<ProcedureBase>> procedures) {
  // The test looks at what was registered, so a call that kept nothing can be repeated, and
  // Shutdown, which empties the list, makes room for a new Initialize.
  if (!m_Procedures.empty()) {
    Log::Error("Procedure: Initialize was already called; the second call is ignored.");
    return;
  }
  for (auto& procedure : procedures) {
    if (!procedure) {
      Log::Error("Procedure: a null procedure was given to Initialize; it is skipped.");
      continue;
    }
    // Dereferencing gives the object's own class, so lookups match that class exactly: asking for
    // a base class of a registered procedure finds nothing.
    const std::type_index type(typeid(*procedure));
    if (m_ByType.contains(type) || FindProcedure(procedure->Name())) {
      Log::Error("Procedure: '{0}' was given twice; only the first is kept.", procedure->Name());
      continue;
    }
    // The map takes its copy first, because the move below leaves the local pointer empty.
    m_ByType.emplace(type, procedure);
    m_Procedures.push_back(std::move(procedure));
  }
  // A separate pass, so that each OnInit can already look up every other procedure, wherever it
  // stands in the list.
  for (const auto& procedure : m_Procedures) procedure->OnInit(*this);
}

bool ProcedureManager::StartProcedure(const std::type_info& type) {
  if (m_Current) {
    Log::Error("Procedure: can not start '{0}', the machine is already running '{1}'.",
               NameOf(type), m_Current->Name());
    return false;
  }
  auto procedure = FindShared(type);
  if (!procedure) {
    Log::Error("Procedure: can not start '{0}', which is not one of the initialised procedures.",
               NameOf(type));
    return false;
  }
  m_Current = std::move(procedure);
  m_Current->OnEnter(*this);
  return true;
}

bool ProcedureManager::ChangeState(const std::type_info& type) {
  if (!m_Current) {
    Log::Error("Procedure: can not change to '{0}' before a procedure is started.", NameOf(type));
    return false;
  }
  // The old procedure is still current during its OnLeave, so a nested change from there would
  // call the same OnLeave again from inside itself.
  if (m_Leaving) {
    Log::Error("Procedure: can not change to '{0}' while a procedure is leaving.", NameOf(type));
    return false;
  }
  // Looked up before anything is left, so an unknown class does not disturb the running procedure.
  // Naming the current class is accepted: it is left and entered again.
  auto next = FindShared(type);
  if (!next) {
    Log::Error(
        "Procedure: can not change to '{0}', which is not one of the initialised "
        "procedures; '{1}' stays.",
        NameOf(type), m_Current->Name());
    return false;
  }
  m_Leaving = true;
  m_Current->OnLeave(*this, false);
  m_Leaving = false;
  // Set before OnEnter, so that a change made inside OnEnter leaves the new procedure.
  m_Current = std::move(next);
  m_Current->OnEnter(*this);
  return true;
}

void ProcedureManager::Update(float elapseSeconds, float realElapseSeconds) {
  if (!m_Current) return;
  // Held for the call: the procedure may change state (and stop being current) inside it.
  const std::shared_ptr<ProcedureBase> current = m_Current;
  current->OnUpdate(*this, elapseSeconds, realElapseSeconds);
}

void ProcedureManager::Shutdown() {
  if (m_Current) {
    // During this last OnLeave the flag makes ChangeState refuse, and m_Current, still set, makes
    // StartProcedure refuse as well.
    m_Leaving = true;
    m_Current->OnLeave(*this, true);
    m_Leaving = false;
    m_Current.reset();
  }
  // After an earlier Shutdown the list is empty, so the destructor's call does not repeat any
  // OnDestroy.
  for (const auto& procedure : m_Procedures) procedure->OnDestroy(*this);
  m_Procedures.clear();
  m_ByType.clear();
}

ProcedureBase* ProcedureManager::FindProcedure(std::string_view name) const {
  for (const auto& procedure : m_Procedures)
    if (procedure->Name() == name) return procedure.get();
  return nullptr;
}

std::string_view ProcedureManager::NameOf(const std::type_info& type) const {
  // A class that was never initialised has no Name() to ask: its compiler name stands in.
  const ProcedureBase* procedure = Find(type);
  return procedure ? procedure->Name() : std::string_view(type.name());
}

ProcedureBase* ProcedureManager::Find(const std::type_info& type) const {
  auto it = m_ByType.find(std::type_index(type));
  return it == m_ByType.end() ? nullptr : it->second.get();
}

std::shared_ptr<ProcedureBase> ProcedureManager::FindShared(const std::type_info& type) const {
  auto it = m_ByType.find(std::type_index(type));
  return it == m_ByType.end() ? nullptr : it->second;
}

bool ProcedureManager::ValidDataName(std::string_view name) const {
  if (!name.empty()) return true;
  Log::Error("Procedure: a data slot needs a name.");
  return false;
}

void ProcedureManager::SetData(std::string_view name, int value) {
  if (!ValidDataName(name)) return;
  // The whole variant is replaced, so a slot that held an object becomes an integer slot and gives
  // up its share of that object.
  m_Data.insert_or_assign(std::string(name), ProcedureData(value));
}

void ProcedureManager::SetData(std::string_view name, std::shared_ptr<Object> value) {
  if (!ValidDataName(name)) return;
  m_Data.insert_or_assign(std::string(name), ProcedureData(std::move(value)));
}

int ProcedureManager::GetIntData(std::string_view name, int defaultValue) const {
  auto it = m_Data.find(name);
  if (it == m_Data.end()) return defaultValue;
  if (const int* value = std::get_if<int>(&it->second)) return *value;
  Log::Warning("Procedure: data '{0}' holds an object, not an integer.", name);
  return defaultValue;
}

std::shared_ptr<Object> ProcedureManager::GetObjectData(std::string_view name) const {
  auto it = m_Data.find(name);
  if (it == m_Data.end()) return nullptr;
  // An empty pointer stored in the slot comes back as null without a warning, just as a missing
  // slot does; HasData tells the two apart.
  if (const auto* value = std::get_if<std::shared_ptr<Object>>(&it->second)) return *value;
  Log::Warning("Procedure: data '{0}' holds an integer, not an object.", name);
  return nullptr;
}

bool ProcedureManager::HasData(std::string_view name) const {
  return m_Data.find(name) != m_Data.end();
}

bool ProcedureManager::RemoveData(std::string_view name) {
  auto it = m_Data.find(name);
  if (it == m_Data.end()) return false;
  m_Data.erase(it);
  return true;
}

}  // namespace platform

/*
 * Chooses a named state from parameter values and keeps the time spent in it. Setters and Update
 * end in Evaluate, which finds the first state whose conditions hold and passes it to Enter,
 * restarting the clock. Parameters are floats whatever their type, with 0 and 1 standing for false
 * and true, so Holds can test them uniformly. The current state is an index into a list that only
 * grows, with -1 meaning that none has been entered. The query methods read through ShownState,
 * which falls back to the default state.
 */
#include "platform/scene/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/Template.h"

namespace platform {
namespace {

// The return after the switch covers a value outside the enumerators.
const char* ParameterTypeName(Animator::ParameterType type) {
  switch (type) {
    case Animator::ParameterType::Bool:
      return "bool";
    case Animator::ParameterType::Float:
      return "float";
    case Animator::ParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

}  // namespace

// Parameters are read before states so that conditions can be checked against declared types.
// States go straight into the list, not through AddState, because a condition on an unknown name
// declares it here. Throwing drops the half-built animator.
std::unique_ptr<Animator> Animator::FromJson(const nlohmann::json& fields) {
  auto animator = std::make_unique<Animator>();
  if (auto it = fields.find("parameters"); it != fields.end()) {
    if (!it->is_object()) throw TemplateError("field 'parameters' must be an object");
    for (const auto& [name, value] : it->items()) {
      if (value.is_boolean()) {
        animator->AddParameter(name, ParameterType::Bool, value.get<bool>() ? 1.0f : 0.0f);
      } else if (value.is_number()) {
        animator->AddParameter(name, ParameterType::Float, value.get<float>());
      } else if (value.is_string() && value.get<std::string>() == "trigger") {
        animator->AddParameter(name, ParameterType::Trigger);
      } else {
        throw TemplateError("parameter '" + name +
                            "' must be true, false, a number or \"trigger\"");
      }
    }
  }

  if (auto it = fields.find("states"); it != fields.end()) {
    if (!it->is_array()) throw TemplateError("field 'states' must be an array");
    for (const nlohmann::json& node : *it) {
      if (!node.is_object()) throw TemplateError("each state must be an object");
      State state;
      state.name = json_fields::ReadString(node, "name", "");
      if (state.name.empty()) throw TemplateError("a state needs a 'name'");
      const std::string where = "state '" + state.name + "': ";
      for (const State& existing : animator->m_States)
        if (existing.name == state.name) throw TemplateError(where + "the name is used twice");
      // The field readers don't know which state they are reading, so their errors are rethrown
      // with its name in front.
      try {
        state.length = json_fields::ReadFloat(node, "length", 1.0f);
        state.loop = json_fields::ReadBool(node, "loop", true);
        state.waitForEnd = json_fields::ReadBool(node, "waitForEnd", false);
      } catch (const TemplateError& e) {
        throw TemplateError(where + e.what());
      }
      // NormalizedTime and CompletedLoops divide by the length. The negated test also rejects NaN.
      if (!(state.length > 0.0f) || !std::isfinite(state.length))
        throw TemplateError(where + "field 'length' must be above 0");
      if (auto when = node.find("when"); when != node.end()) {
        if (!when->is_object()) throw TemplateError(where + "field 'when' must be an object");
        for (const auto& [name, test] : when->items()) {
          Condition condition;
          condition.parameter = name;
          const Parameter* declared = animator->Find(name);
          if (test.is_boolean()) {
            if (!declared) animator->AddParameter(name, ParameterType::Bool);
            // Looked up again because AddParameter may have grown the vector, and the earlier
            // lookup gave null for a new name.
            declared = animator->Find(name);
            if (declared->type == ParameterType::Float)
              throw TemplateError(where + "float '" + name +
                                  "' needs {\"above\": x} or {\"below\": x}");
            if (declared->type == ParameterType::Trigger && !test.get<bool>())
              throw TemplateError(where + "trigger '" + name + "' can only be tested for true");
            condition.test = test.get<bool>() ? Condition::Test::IsTrue : Condition::Test::IsFalse;
          } else if (test.is_object() && test.size() == 1 &&
                     (test.contains("above") || test.contains("below"))) {
            if (declared && declared->type != ParameterType::Float)
              throw TemplateError(where + "'" + name + "' is not a float");
            if (!declared) animator->AddParameter(name, ParameterType::Float);
            const bool above = test.contains("above");
            // The object has a single entry, so its first value is the threshold whichever key was
            // used.
            const nlohmann::json& threshold = test.begin().value();
            if (!threshold.is_number())
              throw TemplateError(where + "the threshold of '" + name + "' must be a number");
            condition.test = above ? Condition::Test::Above : Condition::Test::Below;
            condition.threshold = threshold.get<float>();
          } else {
            throw TemplateError(where + "condition '" + name +
                                "' must be true, false, {\"above\": x} or {\"below\": x}");
          }
          state.when.push_back(std::move(condition));
        }
      }
      animator->m_States.push_back(std::move(state));
    }
  }

  // Left empty, the name matches no state read here, and DefaultIndex falls back to the first.
  const std::string defaultState = json_fields::ReadString(fields, "defaultState", "");
  if (!defaultState.empty()) {
    const bool known = std::any_of(animator->m_States.begin(), animator->m_States.end(),
                                   [&](const State& state) { return state.name == defaultState; });
    if (!known) throw TemplateError("field 'defaultState' names no state: '" + defaultState + "'");
    animator->m_DefaultState = defaultState;
  }
  // Speed 0 is allowed: time stands still, but parameters can still change the state. A negative
  // value is an error here, while SetSpeed turns it into 0.
  const float speed = json_fields::ReadFloat(fields, "speed", 1.0f);
  if (!(speed >= 0.0f) || !std::isfinite(speed))
    throw TemplateError("field 'speed' must be 0 or more");
  animator->m_Speed = speed;
  animator->m_KeepStateOnDisable = json_fields::ReadBool(fields, "keepStateOnDisable", false);
  // Parameters declared by conditions ran Evaluate while the list was incomplete, so a state may
  // already have been entered. This starts over with the full list and the chosen default.
  animator->ResetToInitial();
  return animator;
}

// Redeclaring replaces the entry in place, which keeps names unique and also sets the current
// value back to the new initial one. A new entry can move the vector, so pointers from Find must
// not be kept across this call.
void Animator::AddParameter(std::string name, ParameterType type, float initialValue) {
  if (type != ParameterType::Float) initialValue = initialValue != 0.0f ? 1.0f : 0.0f;
  if (Parameter* existing = Find(name)) {
    *existing = Parameter{std::move(name), type, initialValue, initialValue};
  } else {
    m_Parameters.push_back(Parameter{std::move(name), type, initialValue, initialValue});
  }
  Evaluate();
}

// A state with an unknown parameter is still added, since Holds counts a missing parameter as a
// failed condition. The first state added is entered at once, either by its rule or as the
// default.
void Animator::AddState(State state) {
  for (const Condition& condition : state.when)
    if (!Find(condition.parameter))
      Log::Warning(
          "Animator: state '{0}' tests '{1}', which is not a parameter; the state never holds.",
          state.name, condition.parameter);
  m_States.push_back(std::move(state));
  Evaluate();
}

// Dropping the current state lets the default take effect even during a waitForEnd state. A state
// whose conditions hold still comes before it. The name isn't checked; an unknown one means the
// first state.
void Animator::SetDefaultState(std::string_view name) {
  m_DefaultState = std::string(name);
  m_Current = -1;
  Evaluate();
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
  for (const Parameter& parameter : m_Parameters)
    if (parameter.name == name) return &parameter;
  return nullptr;
}

Animator::Parameter* Animator::Find(std::string_view name) {
  // Casting const away is fine because this overload runs on a non-const object.
  return const_cast<Parameter*>(std::as_const(*this).Find(name));
}

// The operation is the caller's name, used only in the warnings.
Animator::Parameter* Animator::FindTyped(std::string_view name, ParameterType type,
                                         const char* operation) {
  Parameter* parameter = Find(name);
  if (!parameter) {
    Log::Warning("Animator: {0}('{1}'): there is no parameter of that name.", operation, name);
    return nullptr;
  }
  if (parameter->type != type) {
    Log::Warning("Animator: {0}('{1}'): the parameter is a {2}.", operation, name,
                 ParameterTypeName(parameter->type));
    return nullptr;
  }
  return parameter;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Parameter* parameter = FindTyped(name, ParameterType::Bool, "SetBool")) {
    parameter->value = value ? 1.0f : 0.0f;
    Evaluate();
  }
}

// Getters stay silent on an unknown name or another type and return the neutral value, unlike the
// setters.
bool Animator::GetBool(std::string_view name) const {
  const Parameter* parameter = Find(name);
  return parameter && parameter->type == ParameterType::Bool && parameter->value != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (Parameter* parameter = FindTyped(name, ParameterType::Float, "SetFloat")) {
    parameter->value = value;
    Evaluate();
  }
}

float Animator::GetFloat(std::string_view name) const {
  const Parameter* parameter = Find(name);
  return parameter && parameter->type == ParameterType::Float ? parameter->value : 0.0f;
}

// Evaluate may use the trigger up before this returns, so GetTrigger can be false straight
// afterwards. If no state is entered through it, for example during a waitForEnd state, it stays
// set for a later evaluation.
void Animator::SetTrigger(std::string_view name) {
  if (Parameter* parameter = FindTyped(name, ParameterType::Trigger, "SetTrigger")) {
    parameter->value = 1.0f;
    Evaluate();
  }
}

// Doesn't evaluate; the state is next reconsidered on an evaluating setter or Update.
void Animator::ResetTrigger(std::string_view name) {
  if (Parameter* parameter = FindTyped(name, ParameterType::Trigger, "ResetTrigger"))
    parameter->value = 0.0f;
}

bool Animator::GetTrigger(std::string_view name) const {
  const Parameter* parameter = Find(name);
  return parameter && parameter->type == ParameterType::Trigger && parameter->value != 0.0f;
}

const std::string& Animator::CurrentState() const {
  // Static because the function returns a reference, which must stay valid when there is no state.
  static const std::string kNone;
  const State* state = ShownState();
  return state ? state->name : kNone;
}

float Animator::NormalizedTime() const {
  const State* state = ShownState();
  if (!state) return 0.0f;
  // With length 2 and 5 seconds spent, cycles is 2.5: a looping state reports 0.5, a non-looping
  // one 1.
  const float cycles = m_StateTime / state->length;
  return state->loop ? cycles - std::floor(cycles) : std::min(cycles, 1.0f);
}

int Animator::CompletedLoops() const {
  const State* state = ShownState();
  if (!state) return 0;
  const int loops = static_cast<int>(std::floor(m_StateTime / state->length));
  return state->loop ? loops : std::min(loops, 1);
}

// Values go back first so that Evaluate judges the initial ones. Clearing the index bypasses
// waitForEnd and allows the default, but a state that holds with the initial values is still
// preferred.
void Animator::ResetToInitial() {
  for (Parameter& parameter : m_Parameters) parameter.value = parameter.initial;
  m_Current = -1;
  m_StateTime = 0.0f;
  Evaluate();
}

// Time advances before evaluation, so a waitForEnd state can be left in the same update that
// completes it. The excess is dropped: with length 1, going from 0.95 to 1.05 starts the next
// state at 0, not 0.05.
void Animator::Update(float deltaSeconds) {
  if (deltaSeconds > 0.0f) m_StateTime += deltaSeconds * m_Speed;
  Evaluate();
}

void Animator::OnDisable() {
  if (!m_KeepStateOnDisable) ResetToInitial();
}

// A state without conditions always holds, so states listed after it are never picked by rule.
bool Animator::Holds(const State& state) const {
  for (const Condition& condition : state.when) {
    const Parameter* parameter = Find(condition.parameter);
    if (!parameter) return false;
    switch (condition.test) {
      case Condition::Test::IsTrue:
        if (parameter->value == 0.0f) return false;
        break;
      case Condition::Test::IsFalse:
        if (parameter->value != 0.0f) return false;
        break;
      case Condition::Test::Above:
        // Strict comparisons: a value equal to the threshold is neither above nor below, and NaN
        // fails both.
        if (!(parameter->value > condition.threshold)) return false;
        break;
      case Condition::Test::Below:
        if (!(parameter->value < condition.threshold)) return false;
        break;
    }
  }
  return true;
}

// With a state current, the default is out of play: if nothing holds, that state simply continues.
// The default is entered only when there is no current state.
void Animator::Evaluate() {
  if (m_States.empty()) return;
  int holding = -1;
  for (std::size_t i = 0; i < m_States.size() && holding < 0; ++i)
    if (Holds(m_States[i])) holding = static_cast<int>(i);
  if (m_Current >= 0) {
    const State& current = m_States[static_cast<std::size_t>(m_Current)];
    // Comes before the switch, so triggers set meanwhile are kept. With length 0.4, the state is
    // held at 0.3 and may be left at 0.4.
    if (current.waitForEnd && m_StateTime < current.length) return;
    if (holding < 0 || holding == m_Current) return;
  } else if (holding < 0) {
    Enter(DefaultIndex());
    return;
  }
  // Clearing the triggers means a state entered by one no longer holds at the next evaluation. If
  // an unconditional "Idle" follows a "Hop" state, the next Update moves on to it unless "Hop" has
  // waitForEnd.
  Enter(holding);
  // The triggers that led here are used up.
  for (const Condition& condition : m_States[static_cast<std::size_t>(holding)].when)
    if (Parameter* parameter = Find(condition.parameter);
        parameter && parameter->type == ParameterType::Trigger)
      parameter->value = 0.0f;
}

void Animator::Enter(int index) {
  m_Current = index;
  m_StateTime = 0.0f;
}

int Animator::DefaultIndex() const {
  if (m_States.empty()) return -1;
  for (std::size_t i = 0; i < m_States.size(); ++i)
    if (m_States[i].name == m_DefaultState) return static_cast<int>(i);
  return 0;
}

// The pointer goes into the state list, so it is good only until a state is added.
const Animator::State* Animator::ShownState() const {
  const int index = m_Current >= 0 ? m_Current : DefaultIndex();
  return index >= 0 ? &m_States[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace platform

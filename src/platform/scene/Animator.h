#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

/// Named parameters (bools, floats, triggers) and the pose state they select, for a
/// renderer that poses a model procedurally. States are rules tried in order; the first
/// whose conditions all hold is the current state, and the one named "defaultState" (or
/// the first) when none holds at the start.
///   {"type": "Animator",
///    "parameters": {"Walk": false, "Sit": false, "Speed": 0, "Hop": "trigger"},
///    "states": [{"name": "Sit", "when": {"Sit": true}, "length": 0.4, "loop": false},
///               {"name": "Walk", "when": {"Walk": true, "Sit": false}, "length": 0.6},
///               {"name": "Idle", "length": 2}]}
/// A condition is `true`/`false` for a bool, `true` for a trigger (it is used up when it
/// takes the animator into a state), or {"above": x} / {"below": x} for a float. A
/// parameter a condition names is declared by it when "parameters" does not. A state with
/// "waitForEnd": true is kept until it has played through once.
///
/// The state follows the parameters at once (each Set call) and in every Update, which
/// also advances the state's time. When its object is deactivated the animator returns to
/// its initial parameters and state, unless "keepStateOnDisable" is true, so that a pooled
/// object comes back at rest.
class Animator final : public ComponentOf<Animator> {
 public:
  static constexpr const char* kTypeName = "Animator";

  enum class ParameterType { Bool, Float, Trigger };

  struct Condition {
    enum class Test { IsTrue, IsFalse, Above, Below };
    std::string parameter;
    Test test = Test::IsTrue;
    float threshold = 0.0f;
  };

  struct State {
    std::string name;
    std::vector<Condition> when;
    /// Seconds of one play-through at speed 1.
    float length = 1.0f;
    bool loop = true;
    bool waitForEnd = false;
  };

  /// Throws TemplateError on a field it cannot read.
  static std::unique_ptr<Animator> FromJson(const nlohmann::json& fields);

  /// Declares a parameter (again: changes its type and initial value).
  void AddParameter(std::string name, ParameterType type, float initialValue = 0.0f);
  /// Adds a rule after the existing ones; its conditions must name declared parameters.
  void AddState(State state);
  /// The state taken at the start and after a reset; the first state when never set.
  void SetDefaultState(std::string_view name);

  bool HasParameter(std::string_view name) const { return Find(name) != nullptr; }
  /// Unknown names and parameters of another type log a warning and change nothing.
  void SetBool(std::string_view name, bool value);
  /// False for unknown names.
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  /// Sets a trigger; it stays set until a state entered because of it uses it up.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;

  /// Name of the current state; empty when there are no states.
  const std::string& CurrentState() const;
  bool IsInState(std::string_view name) const { return CurrentState() == name; }
  /// Place in the current play-through: [0, 1) for a looping state, 0 to 1 (held at 1)
  /// otherwise.
  float NormalizedTime() const;
  /// Seconds (times speed) spent in the current state.
  float StateTime() const { return m_StateTime; }
  /// Play-throughs completed in the current state.
  int CompletedLoops() const;

  float Speed() const { return m_Speed; }
  /// Negative speeds are taken as 0.
  void SetSpeed(float speed) { m_Speed = speed < 0.0f ? 0.0f : speed; }

  /// Back to the initial parameter values and the default state.
  void ResetToInitial();

  void Update(float deltaSeconds) override;
  void OnDisable() override;

 private:
  struct Parameter {
    std::string name;
    ParameterType type;
    float value;
    float initial;
  };
  const Parameter* Find(std::string_view name) const;
  Parameter* Find(std::string_view name);
  Parameter* FindTyped(std::string_view name, ParameterType type, const char* operation);
  bool Holds(const State& state) const;
  void Evaluate();
  void Enter(int index);
  int DefaultIndex() const;
  /// The current state, or the default one before any is entered; nullptr without states.
  const State* ShownState() const;

  std::vector<Parameter> m_Parameters;
  std::vector<State> m_States;
  std::string m_DefaultState;
  int m_Current = -1;
  float m_StateTime = 0.0f;
  float m_Speed = 1.0f;
  bool m_KeepStateOnDisable = false;
};

}  // namespace platform

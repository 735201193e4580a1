#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

/// A small CPU particle effect (exhaust smoke, confetti) for the renderer to draw. It emits
/// while playing: a steady rate per second plus bursts at set times of each cycle of
/// `duration` seconds; a cycle repeats when looping, else the system stops by itself.
/// Particles start on the emitter's shape (a cone or a box opening along the object's
/// +Z), fly at their start speed, fall with `gravity` and die at the end of their
/// lifetime. Random values come from the system's own generator, reseeded from `seed` at
/// every Play, so one system plays the same way each time.
///   {"type": "ParticleSystem", "duration": 1, "looping": true, "playOnEnable": false,
///    "emissionRate": 20, "bursts": [{"time": 0, "count": 30}],
///    "startLifetime": [0.8, 1.2], "startSpeed": [1, 2], "startSize": [0.2, 0.4],
///    "startColor": [[1, 1, 1, 0.8], [0.8, 0.8, 0.8, 0.6]], "gravity": [0, 0.5, 0],
///    "sizeOverLifetime": [1, 2.5], "alphaOverLifetime": [1, 0],
///    "shape": {"type": "cone", "angle": 15, "radius": 0.1}, "simulationSpace": "world",
///    "maxParticles": 200, "seed": 7}
/// A range is a number or [min, max]; a colour range one [r, g, b, a] or two of them.
class ParticleSystem final : public ComponentOf<ParticleSystem> {
 public:
  static constexpr const char* kTypeName = "ParticleSystem";

  struct Particle {
    /// World space, or the object's local space when simulating locally.
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    Vec4 startColor{1.0f};
    float startSize = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  struct Range {
    float min = 0.0f, max = 0.0f;
  };
  struct Burst {
    float time = 0.0f;
    int count = 0;
  };
  enum class ShapeType { Cone, Box };
  enum class Space { Local, World };

  struct Settings {
    float duration = 5.0f;
    bool looping = true;
    bool playOnEnable = true;
    float emissionRate = 10.0f;
    std::vector<Burst> bursts;  // sorted by time
    Range startLifetime{5.0f, 5.0f};
    Range startSpeed{5.0f, 5.0f};
    Range startSize{1.0f, 1.0f};
    Vec4 startColorMin{1.0f};
    Vec4 startColorMax{1.0f};
    Vec3 gravity{0.0f};
    Range sizeOverLifetime{1.0f, 1.0f};   // size factor at birth and at death
    Range alphaOverLifetime{1.0f, 1.0f};  // alpha factor at birth and at death
    ShapeType shape = ShapeType::Cone;
    float coneAngleDegrees = 25.0f;
    float coneRadius = 1.0f;
    Vec3 boxSize{1.0f};
    Space space = Space::Local;
    int maxParticles = 1000;
    std::uint32_t seed = 1;
  };

  ParticleSystem() = default;
  explicit ParticleSystem(Settings settings);

  /// Throws TemplateError on a field it cannot read or a value out of range.
  static std::unique_ptr<ParticleSystem> FromJson(const nlohmann::json& fields);

  const Settings& GetSettings() const { return m_Settings; }
  /// Replaces the settings; the bursts are sorted. Particles alive stay.
  void SetSettings(Settings settings);

  /// Starts emitting from the start of a cycle (nothing when already playing).
  void Play();
  /// Stops emitting; the particles alive live out their lifetime unless cleared.
  void Stop(bool clear = false);
  /// Removes every particle.
  void Clear() { m_Particles.clear(); }
  /// Emits count particles now, playing or not (up to maxParticles).
  void Emit(int count);

  bool IsPlaying() const { return m_Playing; }
  /// Playing, or particles still alive.
  bool IsAlive() const { return m_Playing || !m_Particles.empty(); }
  /// Seconds into the current cycle.
  float Time() const { return m_Time; }

  const std::vector<Particle>& Particles() const { return m_Particles; }
  std::size_t ParticleCount() const { return m_Particles.size(); }
  /// Size and colour of a particle at its age (the over-lifetime factors applied).
  float CurrentSize(const Particle& particle) const;
  Vec4 CurrentColor(const Particle& particle) const;

  /// Advances the effect by deltaSeconds of scaled time (Update does this each frame).
  void Simulate(float deltaSeconds);

  void OnEnable() override;
  void OnDisable() override;
  void Update(float deltaSeconds) override { Simulate(deltaSeconds); }

 private:
  float NextUnit();  // uniform in [0, 1)
  float InRange(const Range& range) { return range.min + (range.max - range.min) * NextUnit(); }
  void EmitOne();
  void EmitDue(float fromTime, float toTime);

  Settings m_Settings;
  std::vector<Particle> m_Particles;
  std::uint32_t m_RandomState = 1;
  bool m_Playing = false;
  float m_Time = 0.0f;
  float m_EmissionDebt = 0.0f;
  std::size_t m_NextBurst = 0;
  bool m_HasObject =
      false;  // set once enabled in a world; until then the emitter sits at the origin
};

}  // namespace platform

/*
 * Runs a CPU particle effect and builds one from checked JSON fields. Settings are validated on
 * reading, then stored with their bursts sorted by time, which lets emission walk them with a
 * single index. Each step ages and moves the living particles first and only then works out how
 * many new ones the elapsed time calls for, so a newborn does not move until the next step. The
 * clock, the fractional emission debt, the burst index and the random state carry over between
 * steps, and Play resets all four together.
 */
#include "platform/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

namespace platform {
namespace {

// Limits maxParticles as read from JSON; settings given directly to SetSettings are not held to
// it.
constexpr int kMostParticles = 100000;

using Range = ParticleSystem::Range;

[[noreturn]] void Fail(const std::string& key, const std::string& expected) {
  throw TemplateError("field '" + key + "' " + expected);
}

/// A number or [min, max]; with ordered false the pair is a start and an end value.
Range ReadRange(const nlohmann::json& fields, const char* key, Range fallback,
                bool ordered = true) {
  auto it = fields.find(key);
  if (it == fields.end()) return fallback;
  // A single number becomes a range with equal ends, so InRange gives that number whatever it
  // draws.
  if (it->is_number()) return {it->get<float>(), it->get<float>()};
  if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
    const Range range{(*it)[0].get<float>(), (*it)[1].get<float>()};
    if (ordered && range.min > range.max) Fail(key, "must be [min, max] with min not above max");
    return range;
  }
  Fail(key, "must be a number or [min, max]");
}

// Only min is held against the bound: the pairs passed here were read as ordered, so max cannot be
// lower.
void CheckRange(const char* key, const Range& range, float lowest, bool lowestAllowed) {
  const bool finite = std::isfinite(range.min) && std::isfinite(range.max);
  const bool ok = lowestAllowed ? range.min >= lowest : range.min > lowest;
  if (!finite || !ok)
    Fail(key, std::string("must be ") + (lowestAllowed ? "at least " : "above ") +
                  std::to_string(lowest));
}

void CheckFactors(const char* key, const Range& pair) {
  // Both ends need their own test because the pair may run downwards, as in [1, 0]. The negated
  // comparisons also reject NaN.
  if (!(pair.min >= 0.0f) || !(pair.max >= 0.0f) || !std::isfinite(pair.min) ||
      !std::isfinite(pair.max))
    Fail(key, "must be [start, end] factors of 0 or more");
}

bool IsColor(const nlohmann::json& value) {
  return value.is_array() && value.size() == 4 &&
         std::all_of(value.begin(), value.end(),
                     [](const nlohmann::json& v) { return v.is_number(); });
}

Vec4 ToColor(const nlohmann::json& value) {
  return Vec4(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
              value[3].get<float>());
}

/// An over-lifetime factor at the particle's age: min at birth, max at death.
float FactorAtAge(const Range& factor, const ParticleSystem::Particle& particle) {
  // A lifetime of 0 counts as fully aged, which avoids dividing by zero. With factors [1, 2.5], a
  // particle of age 0.5 and lifetime 1 gets 1 + 1.5 * 0.5 = 1.75.
  const float t =
      particle.lifetime > 0.0f ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
  return factor.min + (factor.max - factor.min) * t;
}

}  // namespace

ParticleSystem::ParticleSystem(Settings settings) { SetSettings(std::move(settings)); }

std::unique_ptr<ParticleSystem> ParticleSystem::FromJson(const nlohmann::json& fields) {
  using namespace json_fields;
  // Each read passes the current value as its fallback, so a missing field keeps the default from
  // Settings.
  Settings s;
  s.duration = ReadFloat(fields, "duration", s.duration);
  if (!(s.duration > 0.0f) || !std::isfinite(s.duration)) Fail("duration", "must be above 0");
  s.looping = ReadBool(fields, "looping", s.looping);
  s.playOnEnable = ReadBool(fields, "playOnEnable", s.playOnEnable);
  s.emissionRate = ReadFloat(fields, "emissionRate", s.emissionRate);
  if (!(s.emissionRate >= 0.0f) || !std::isfinite(s.emissionRate))
    Fail("emissionRate", "must be 0 or more");

  if (auto it = fields.find("bursts"); it != fields.end()) {
    if (!it->is_array()) Fail("bursts", "must be an array of {\"time\": t, \"count\": n}");
    for (const nlohmann::json& node : *it) {
      if (!node.is_object()) Fail("bursts", "must be an array of {\"time\": t, \"count\": n}");
      Burst burst{ReadFloat(node, "time", 0.0f), ReadInt(node, "count", 0)};
      // Needs the duration read above. A burst exactly at the duration is accepted and fires as
      // the cycle ends.
      if (!(burst.time >= 0.0f) || burst.time > s.duration)
        Fail("bursts", "times must lie within the duration");
      if (burst.count < 0) Fail("bursts", "counts must be 0 or more");
      s.bursts.push_back(burst);
    }
  }

  s.startLifetime = ReadRange(fields, "startLifetime", s.startLifetime);
  CheckRange("startLifetime", s.startLifetime, 0.0f, false);
  s.startSpeed = ReadRange(fields, "startSpeed", s.startSpeed);
  // The bound is low enough to let negative speeds through; such particles fly against their start
  // direction.
  CheckRange("startSpeed", s.startSpeed, -1e30f, true);
  s.startSize = ReadRange(fields, "startSize", s.startSize);
  CheckRange("startSize", s.startSize, 0.0f, true);
  // Over-lifetime pairs are the factors at birth and at death: either may be the larger.
  s.sizeOverLifetime = ReadRange(fields, "sizeOverLifetime", s.sizeOverLifetime, false);
  CheckFactors("sizeOverLifetime", s.sizeOverLifetime);
  s.alphaOverLifetime = ReadRange(fields, "alphaOverLifetime", s.alphaOverLifetime, false);
  CheckFactors("alphaOverLifetime", s.alphaOverLifetime);

  if (auto it = fields.find("startColor"); it != fields.end()) {
    if (IsColor(*it)) {
      // With both ends the same, the mix in EmitOne gives this one colour.
      s.startColorMin = s.startColorMax = ToColor(*it);
    } else if (it->is_array() && it->size() == 2 && IsColor((*it)[0]) && IsColor((*it)[1])) {
      s.startColorMin = ToColor((*it)[0]);
      s.startColorMax = ToColor((*it)[1]);
    } else {
      Fail("startColor", "must be [r, g, b, a] or two of them");
    }
  }
  s.gravity = ReadVec3(fields, "gravity", s.gravity);

  if (auto it = fields.find("shape"); it != fields.end()) {
    if (!it->is_object()) Fail("shape", "must be an object");
    const std::string type = ReadString(*it, "type", "cone");
    if (type == "cone") {
      s.shape = ShapeType::Cone;
      s.coneAngleDegrees = ReadFloat(*it, "angle", s.coneAngleDegrees);
      s.coneRadius = ReadFloat(*it, "radius", s.coneRadius);
      if (!(s.coneAngleDegrees >= 0.0f && s.coneAngleDegrees <= 90.0f))
        Fail("shape", "angle must be 0 to 90");
      if (!(s.coneRadius >= 0.0f) || !std::isfinite(s.coneRadius))
        Fail("shape", "radius must be 0 or more");
    } else if (type == "box") {
      s.shape = ShapeType::Box;
      s.boxSize = ReadVec3(*it, "size", s.boxSize);
      if (!(s.boxSize.x >= 0 && s.boxSize.y >= 0 && s.boxSize.z >= 0))
        Fail("shape", "size must not be negative");
    } else {
      Fail("shape", "type must be \"cone\" or \"box\", not '" + type + "'");
    }
  }
  const std::string space = ReadString(fields, "simulationSpace", "local");
  if (space == "local") {
    s.space = Space::Local;
  } else if (space == "world") {
    s.space = Space::World;
  } else {
    Fail("simulationSpace", "must be \"local\" or \"world\"");
  }
  s.maxParticles = ReadInt(fields, "maxParticles", s.maxParticles);
  if (s.maxParticles < 1 || s.maxParticles > kMostParticles)
    Fail("maxParticles", "must be 1 to " + std::to_string(kMostParticles));
  const int seed = ReadInt(fields, "seed", static_cast<int>(s.seed));
  // Tested while still signed: after the cast a negative seed would look like a large valid one.
  if (seed < 0) Fail("seed", "must be 0 or more");
  s.seed = static_cast<std::uint32_t>(seed);
  return std::make_unique<ParticleSystem>(std::move(s));
}

void ParticleSystem::SetSettings(Settings settings) {
  m_Settings = std::move(settings);
  // EmitDue stops at the first burst that is not yet due, so an unsorted list would hold back
  // earlier ones. The stable sort keeps bursts of equal time in their given order.
  std::stable_sort(m_Settings.bursts.begin(), m_Settings.bursts.end(),
                   [](const Burst& a, const Burst& b) { return a.time < b.time; });
  // Lowering the limit drops particles from the back, which are the latest emitted, since EmitOne
  // appends and erase_if keeps the order.
  if (m_Particles.size() > static_cast<std::size_t>(std::max(m_Settings.maxParticles, 0)))
    m_Particles.resize(static_cast<std::size_t>(std::max(m_Settings.maxParticles, 0)));
}

// Particles left from an earlier run are kept and still count towards maxParticles.
void ParticleSystem::Play() {
  if (m_Playing) return;
  m_Playing = true;
  m_Time = 0.0f;
  m_EmissionDebt = 0.0f;
  m_NextBurst = 0;
  m_RandomState = m_Settings.seed;
}

void ParticleSystem::Stop(bool clear) {
  m_Playing = false;
  if (clear) Clear();
}

// The limit is tested before each particle; what does not fit is dropped, not emitted later.
void ParticleSystem::Emit(int count) {
  for (int i = 0;
       i < count && m_Particles.size() < static_cast<std::size_t>(m_Settings.maxParticles); ++i)
    EmitOne();
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
  return particle.startSize * FactorAtAge(m_Settings.sizeOverLifetime, particle);
}

Vec4 ParticleSystem::CurrentColor(const Particle& particle) const {
  Vec4 color = particle.startColor;
  color.w *= FactorAtAge(m_Settings.alphaOverLifetime, particle);
  return color;
}

void ParticleSystem::Simulate(float deltaSeconds) {
  // A negative, NaN or infinite step is ignored. A step of 0 goes on and can still fire a burst
  // set at time 0.
  if (!(deltaSeconds >= 0.0f) || !std::isfinite(deltaSeconds)) return;
  // Gravity is given in world axes, but local particles move in the object's axes, so it is turned
  // back by the object's rotation. For an object turned 90 degrees about Z, (0, -1, 0) becomes
  // (-1, 0, 0).
  Vec3 gravity = m_Settings.gravity;
  if (m_Settings.space == Space::Local && m_HasObject)
    gravity = glm::inverse(GetTransform().Rotation()) * gravity;
  // Expired particles go before EmitDue counts the free places, so their slots can be refilled in
  // the same step. Velocity is updated before position: from rest, a gravity of -10 over 0.1 s
  // gives a speed of -1 and a move of -0.1.
  std::erase_if(m_Particles, [&](Particle& particle) {
    particle.age += deltaSeconds;
    if (particle.age >= particle.lifetime) return true;
    particle.velocity += gravity * deltaSeconds;
    particle.position += particle.velocity * deltaSeconds;
    return false;
  });
  // Particles already alive keep moving and ageing after a stop; only emission ends.
  if (!m_Playing) return;
  const float from = m_Time;
  m_Time += deltaSeconds;
  EmitDue(from, m_Time);
}

void ParticleSystem::EmitDue(float fromTime, float toTime) {
  // A one-shot of 5 s stepping from 4.9 to 5.2 emits at the steady rate for 0.1 s only.
  const float duration = m_Settings.duration;
  // The steady rate runs while playing; past the end of a one-shot cycle it stops.
  const float emittingTime = m_Settings.looping
                                 ? toTime - fromTime
                                 : std::max(0.0f, std::min(toTime, duration) - fromTime);
  // Fractions of a particle are carried over, so short steps still add up. At rate 10 and steps of
  // 0.016 s the debt grows by 0.16; the seventh step reaches 1.12, emits one and leaves 0.12.
  m_EmissionDebt += m_Settings.emissionRate * emittingTime;
  const float room =
      static_cast<float>(m_Settings.maxParticles) - static_cast<float>(m_Particles.size());
  const float due = std::floor(m_EmissionDebt);
  // The whole amount is taken off even when there is no room, so a full system does not save up
  // particles to release later.
  m_EmissionDebt -= due;
  // Clamping to the room left happens before the cast, which keeps a huge amount from overflowing
  // int.
  Emit(static_cast<int>(std::clamp(due, 0.0f, std::max(room, 0.0f))));

  // Each pass finishes one cycle. With a duration of 1 and a step from 0.9 to 1.1, bursts up to
  // time 1 fire, the clock wraps to 0.1, and the second pass fires a burst set at 0.
  while (true) {
    while (m_NextBurst < m_Settings.bursts.size() &&
           m_Settings.bursts[m_NextBurst].time <= std::min(m_Time, duration)) {
      Emit(m_Settings.bursts[m_NextBurst].count);
      ++m_NextBurst;
    }
    if (m_Time < duration) break;
    if (!m_Settings.looping) {
      m_Time = duration;
      m_Playing = false;
      break;
    }
    // Subtracting instead of setting 0 keeps the overshoot, so the cycles do not drift.
    m_Time -= duration;
    m_NextBurst = 0;
  }
}

// The NextUnit draws come from one sequence, so adding, removing or moving a draw changes the
// particles that follow for a given seed.
void ParticleSystem::EmitOne() {
  const Settings& s = m_Settings;
  Vec3 position(0.0f);
  Vec3 direction(0.0f, 0.0f, 1.0f);
  if (s.shape == ShapeType::Cone) {
    // The square root spreads particles evenly over the disc: half the radius covers a quarter of
    // the area, and a draw below 0.25 lands there.
    const float radial = std::sqrt(NextUnit());
    const float around = NextUnit() * glm::two_pi<float>();
    position = Vec3(std::cos(around), std::sin(around), 0.0f) * (radial * s.coneRadius);
    // Particles near the rim lean out to the cone's angle, as from a nozzle.
    const float lean =
        glm::radians(s.coneAngleDegrees) * (s.coneRadius > 0.0f ? radial : NextUnit());
    // A unit vector leaning away from +Z by lean, outward at the same angle as the position. With
    // a radius of 0 there is no rim distance to follow, so lean has its own draw.
    direction =
        Vec3(std::sin(lean) * std::cos(around), std::sin(lean) * std::sin(around), std::cos(lean));
  } else {
    // Centres the box on the emitter: a size of 2 gives -1 up to just below 1. The direction stays
    // +Z.
    position = (Vec3(NextUnit(), NextUnit(), NextUnit()) - 0.5f) * s.boxSize;
  }

  Particle particle;
  particle.lifetime = InRange(s.startLifetime);
  const float speed = InRange(s.startSpeed);
  particle.startSize = InRange(s.startSize);
  // One draw blends all four channels together, so the result lies on the line between the two
  // colours.
  particle.startColor = glm::mix(s.startColorMin, s.startColorMax, NextUnit());
  // World particles are converted once, at birth, and do not follow the object later. The position
  // takes the full transform but the velocity only the rotation, so the object's scale does not
  // change the speed.
  if (s.space == Space::World && m_HasObject) {
    const Transform& transform = GetTransform();
    particle.position = transform.TransformPoint(position);
    particle.velocity = transform.Rotation() * direction * speed;
  } else {
    particle.position = position;
    particle.velocity = direction * speed;
  }
  m_Particles.push_back(particle);
}

float ParticleSystem::NextUnit() {
  // A small counter-based generator: the same numbers on every compiler and platform.
  std::uint32_t z = (m_RandomState += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  z ^= z >> 16;
  // Keeps the top 24 bits, which a float holds exactly, so the largest result is
  // 16777215/16777216. Converting all 32 bits could round up to 1.
  return static_cast<float>(z >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::OnEnable() {
  // Lets Simulate and EmitOne use the transform; it stays set after OnDisable.
  m_HasObject = true;
  if (m_Settings.playOnEnable) Play();
}

// Clearing and stopping here means the next OnEnable starts empty and its Play is not skipped as
// already playing.
void ParticleSystem::OnDisable() { Stop(true); }

}  // namespace platform

/*
 * Drives particle systems with fixed time steps and checks counts, ranges and state, without
 * drawing. Some systems are stepped directly through Simulate and need no object, others sit on an
 * object and are updated by the world, which also brings showing and hiding into play. Most
 * settings start from one shared set whose fixed rate and lifetime make the counts predictable.
 * The last test reads settings from templates and checks that each refusal names its cause.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

using namespace platform;

namespace {

// Ten particles a second that live exactly one second, so half a second of play gives 5. Automatic
// play is off, which leaves the start to the test.
ParticleSystem::Settings Smoke() {
  ParticleSystem::Settings s;
  s.playOnEnable = false;
  s.emissionRate = 10;
  s.startLifetime = {1.0f, 1.0f};
  s.startSpeed = {1.0f, 2.0f};
  s.shape = ParticleSystem::ShapeType::Cone;
  s.coneAngleDegrees = 20;
  s.coneRadius = 0.1f;
  return s;
}

void RunFor(ParticleSystem& system, float seconds, float step = 0.05f) {
  // The margin absorbs rounding: ten steps of 0.05 may add up to slightly less than 0.5, and
  // without it an eleventh step would run.
  for (float t = 0; t + 1e-4f < seconds; t += step) system.Simulate(step);
}

}  // namespace

TEST(ParticleSystem, EmitsOnlyWhilePlayingAndLetsItsParticlesDieAfterStop) {
  World world;
  GameObject& exhaust = world.CreateRoot("Smoke");
  auto& smoke = exhaust.AddComponent<ParticleSystem>(Smoke());
  RunFor(smoke, 1.0f);
  EXPECT_FALSE(smoke.IsPlaying());
  EXPECT_EQ(smoke.ParticleCount(), 0u);

  smoke.Play();
  EXPECT_TRUE(smoke.IsPlaying());
  RunFor(smoke, 0.5f);
  EXPECT_EQ(smoke.ParticleCount(), 5u);

  smoke.Stop();
  EXPECT_FALSE(smoke.IsPlaying());
  EXPECT_TRUE(smoke.IsAlive());
  // Nothing is older than 0.9 s after this, so all five still live. Another 0.6 s makes even the
  // youngest at least 1 s old.
  RunFor(smoke, 0.4f);
  EXPECT_EQ(smoke.ParticleCount(), 5u);  // no new ones come
  RunFor(smoke, 0.6f);                   // and the old ones have lived their second
  EXPECT_EQ(smoke.ParticleCount(), 0u);
  EXPECT_FALSE(smoke.IsAlive());

  smoke.Play();
  RunFor(smoke, 0.3f);
  // With true, the living particles are removed at once instead of being left to run out.
  smoke.Stop(true);
  EXPECT_EQ(smoke.ParticleCount(), 0u);
}

TEST(ParticleSystem, PlaysWhenEnabledAndClearsWhenItsObjectIsHidden) {
  World world;
  GameObject& confetti = world.CreateRoot("Confetti");
  // Hidden before the component is added, so adding it can't start the effect; activating the
  // object does.
  confetti.SetActive(false);
  ParticleSystem::Settings s = Smoke();
  s.playOnEnable = true;
  s.looping = false;
  s.duration = 1.0f;
  s.emissionRate = 0;
  // The bursts are listed out of time order, yet the one at 0 must fire first: 40 particles, then
  // 7 more once 0.5 s has passed.
  s.bursts = {{0.5f, 7}, {0.0f, 40}};
  auto& effect = confetti.AddComponent<ParticleSystem>(s);
  EXPECT_FALSE(effect.IsPlaying());

  confetti.SetActive(true);
  EXPECT_TRUE(effect.IsPlaying());
  world.Update(0.05f);
  EXPECT_EQ(effect.ParticleCount(), 40u);
  // The time is now 0.55 s, past the second burst but within the one-second life of the first 40,
  // so the counts add up to 47.
  world.Update(0.5f);
  EXPECT_EQ(effect.ParticleCount(), 47u);
  world.Update(0.5f);  // a one-shot cycle ends by itself
  EXPECT_FALSE(effect.IsPlaying());

  confetti.SetActive(false);
  EXPECT_EQ(effect.ParticleCount(), 0u);
}

TEST(ParticleSystem, LoopingCyclesRepeatTheirBursts) {
  ParticleSystem::Settings s = Smoke();
  s.duration = 0.5f;
  s.emissionRate = 0;
  s.startLifetime = {10, 10};
  s.bursts = {{0.0f, 3}};
  ParticleSystem system(s);
  system.Play();
  RunFor(system, 1.2f, 0.1f);  // cycles start at 0, 0.5 and 1.0
  // Three cycles of 3 particles, and a life of 10 s means that none has died.
  EXPECT_EQ(system.ParticleCount(), 9u);
  // The time counts within the current cycle: 1.2 less two full cycles of 0.5 leaves 0.2.
  EXPECT_NEAR(system.Time(), 0.2f, 1e-4f);
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticlesEveryPlay) {
  // Flattens five values per particle into one list, so that whole runs can be compared exactly.
  auto snapshot = [](ParticleSystem& system) {
    std::vector<float> values;
    for (const auto& p : system.Particles()) {
      values.insert(values.end(),
                    {p.position.x, p.position.y, p.velocity.z, p.startSize, p.lifetime});
    }
    return values;
  };
  ParticleSystem::Settings s = Smoke();
  s.startSize = {0.1f, 0.5f};
  s.startLifetime = {2, 3};
  s.seed = 42;
  ParticleSystem a(s), b(s);
  a.Play();
  b.Play();
  RunFor(a, 1.0f);
  RunFor(b, 1.0f);
  const auto first = snapshot(a);
  // One second at 10 per second gives 10 particles of 5 values. Lifetimes start at 2 s, so none is
  // missing.
  ASSERT_EQ(first.size(), 50u);
  EXPECT_EQ(first, snapshot(b));

  a.Stop(true);
  // Playing again has to restart the random sequence from the seed; if it ran on, the values would
  // differ from the first run.
  a.Play();
  RunFor(a, 1.0f);
  EXPECT_EQ(first, snapshot(a));

  s.seed = 43;
  ParticleSystem c(s);
  c.Play();
  RunFor(c, 1.0f);
  EXPECT_NE(first, snapshot(c));
}

TEST(ParticleSystem, ParticlesStartInTheirRangesOnTheConeAndFallWithGravity) {
  World world;
  GameObject& exhaust = world.CreateRoot("Exhaust");
  exhaust.GetTransform().SetPosition({5, 1, 0});
  exhaust.GetTransform().SetLocalEulerAngles({0, 90, 0});  // the cone opens towards +X
  ParticleSystem::Settings s = Smoke();
  // In world space the particles carry the object's position and turn, so the checks below can use
  // world coordinates directly.
  s.space = ParticleSystem::Space::World;
  s.startSize = {0.2f, 0.4f};
  s.startColorMin = {1, 0, 0, 1};
  s.startColorMax = {1, 1, 0, 1};
  s.sizeOverLifetime = {1, 3};
  s.alphaOverLifetime = {1, 0};
  auto& smoke = exhaust.AddComponent<ParticleSystem>(s);
  // Emits at once although the system is not playing.
  smoke.Emit(200);
  ASSERT_EQ(smoke.ParticleCount(), 200u);
  const float cosAngle = std::cos(glm::radians(20.0f));
  for (const auto& p : smoke.Particles()) {
    EXPECT_LE(glm::distance(p.position, Vec3(5, 1, 0)), 0.1f + 1e-5f);
    const float speed = glm::length(p.velocity);
    EXPECT_GE(speed, 1.0f - 1e-5f);
    EXPECT_LE(speed, 2.0f + 1e-5f);
    // Velocity along X over speed is the cosine of the angle to the cone's axis. At 20 degrees
    // that is about 0.94, and a larger value means closer to the axis.
    EXPECT_GE(p.velocity.x / speed, cosAngle - 1e-5f);
    EXPECT_GE(p.startSize, 0.2f);
    EXPECT_LE(p.startSize, 0.4f);
    EXPECT_GE(p.startColor.y, 0.0f);
    EXPECT_LE(p.startColor.y, 1.0f);
  }

  ParticleSystem::Settings falling = Smoke();
  falling.space = ParticleSystem::Space::World;
  falling.startSpeed = {0, 0};
  falling.gravity = {0, -10, 0};
  falling.sizeOverLifetime = {1, 3};
  falling.alphaOverLifetime = {1, 0};
  ParticleSystem drop(falling);
  drop.Emit(1);
  // Half of the one-second life: the velocity reaches -10 * 0.5 = -5, the size factor is halfway
  // from 1 to 3, thus 2, and the alpha is halfway from 1 to 0.
  drop.Simulate(0.5f);
  const auto& p = drop.Particles().front();
  EXPECT_NEAR(p.velocity.y, -5.0f, 1e-5f);
  EXPECT_NEAR(drop.CurrentSize(p), p.startSize * 2.0f, 1e-5f);
  EXPECT_NEAR(drop.CurrentColor(p).w, 0.5f, 1e-5f);
}

TEST(ParticleSystem, NeverHoldsMoreThanMaxParticles) {
  ParticleSystem::Settings s = Smoke();
  s.emissionRate = 1000;
  s.maxParticles = 25;
  ParticleSystem system(s);
  system.Play();
  // The rate asks for 500 particles in this time, and none dies within it, so the limit alone
  // holds the count at 25.
  RunFor(system, 0.5f);
  EXPECT_EQ(system.ParticleCount(), 25u);
  // The limit also binds direct emission; the surplus is dropped without an error.
  system.Emit(10);
  EXPECT_EQ(system.ParticleCount(), 25u);
}

TEST(ParticleSystem, IsReadFromTemplatesAndRefusesBrokenOnes) {
  ComponentRegistry registry;
  registry.Register<ParticleSystem>();
  TemplateReader reader(registry);
  auto smoke = reader.ReadTemplate(R"({"name": "Smoke", "components": [{"type": "ParticleSystem",
      "duration": 2, "looping": false, "playOnEnable": false, "emissionRate": 20,
      "bursts": [{"time": 0.5, "count": 4}], "startLifetime": [0.8, 1.2], "startSpeed": 3,
      "startColor": [[1, 1, 1, 0.8], [0.5, 0.5, 0.5, 0.6]], "gravity": [0, 0.5, 0],
      "sizeOverLifetime": [1, 2.5], "alphaOverLifetime": [1, 0],
      "shape": {"type": "box", "size": [0.2, 0.1, 0.2]}, "simulationSpace": "world",
      "maxParticles": 64, "seed": 7}]})");
  const auto& s = smoke->GetComponent<ParticleSystem>()->GetSettings();
  EXPECT_FLOAT_EQ(s.duration, 2);
  EXPECT_FALSE(s.looping);
  EXPECT_FALSE(s.playOnEnable);
  ASSERT_EQ(s.bursts.size(), 1u);
  EXPECT_EQ(s.bursts[0].count, 4);
  EXPECT_FLOAT_EQ(s.startLifetime.max, 1.2f);
  // A single number is accepted where a range could stand.
  EXPECT_FLOAT_EQ(s.startSpeed.min, 3);
  // A pair of colours sets the two ends of the range, and this is the alpha of the second.
  EXPECT_FLOAT_EQ(s.startColorMax.w, 0.6f);
  EXPECT_FLOAT_EQ(s.alphaOverLifetime.max, 0.0f);
  EXPECT_EQ(s.shape, ParticleSystem::ShapeType::Box);
  EXPECT_EQ(s.space, ParticleSystem::Space::World);
  EXPECT_EQ(s.maxParticles, 64);
  EXPECT_EQ(s.seed, 7u);

  // The second text must occur in the error message, so a refusal for some other reason does not
  // pass. The burst at 9 fails against the default duration, as its node sets none.
  const std::pair<const char*, const char*> cases[] = {
      {R"("duration": 0)", "'duration'"},
      {R"("startLifetime": [2, 1])", "'startLifetime'"},
      {R"("startLifetime": 0)", "'startLifetime'"},
      {R"("bursts": [{"time": 9, "count": 1}])", "within the duration"},
      {R"("shape": {"type": "sphere"})", "'sphere'"},
      {R"("simulationSpace": "screen")", "'simulationSpace'"},
      {R"("maxParticles": 0)", "'maxParticles'"},
      {R"("startColor": [1, 1, 1])", "'startColor'"},
  };
  for (const auto& [fields, fault] : cases) {
    SCOPED_TRACE(fields);
    const std::string node =
        std::string(R"({"name": "S", "components": [{"type": "ParticleSystem", )") + fields + "}]}";
    try {
      reader.ReadTemplate(node);
      // Reached only if nothing was thrown, which means that the broken node was accepted.
      ADD_FAILURE() << "accepted";
    } catch (const TemplateError& e) {
      EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
    }
  }
}

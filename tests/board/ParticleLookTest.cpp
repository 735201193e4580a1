// Particles drawn as pooled meshes: one shown piece per live particle, placed and tinted.
#include <gtest/gtest.h>

#include "board/ActorsFixture.h"
#include "game/actors/Confetti.h"
#include "game/actors/ParticleLook.h"
#include "game/events/GameEvents.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace {

using platform::GameObject;
using platform::ParticleSystem;
using platform::Vec3;
using platform::Vec4;

// No particle appears unless a test calls Emit: playback on enable is off and the rate is 0. Each
// min and max pair is equal, so each particle lives exactly one second and starts in the same
// colour, and the tests can tell when particles die from elapsed time alone.
ParticleSystem::Settings Puffs() {
  ParticleSystem::Settings s;
  s.playOnEnable = false;
  s.emissionRate = 0.0f;
  s.startLifetime = {1.0f, 1.0f};
  s.startSpeed = {1.0f, 1.0f};
  s.startSize = {0.5f, 0.5f};
  s.startColorMin = s.startColorMax = Vec4(0.6f, 0.6f, 0.6f, 0.8f);
  s.alphaOverLifetime = {1.0f, 0.0f};
  s.space = ParticleSystem::Space::World;
  return s;
}

// Counts direct children by their own active flag. Hidden pool pieces remain children, so this
// number can be lower than ChildCount.
int ActiveChildren(const GameObject& object) {
  int active = 0;
  for (int i = 0; i < object.GetTransform().ChildCount(); ++i)
    active += object.GetTransform().GetChild(i)->GetGameObject().ActiveSelf() ? 1 : 0;
  return active;
}

TEST(ParticleLook, ShowsOnePieceAtEachLiveParticleAndHidesThemAsTheyDie) {
  platform::World world;
  GameObject& smoke = world.CreateRoot("Smoke");
  smoke.GetTransform().SetPosition(Vec3(2.0f, 0.0f, -3.0f));
  auto& system = smoke.AddComponent<ParticleSystem>(Puffs());
  platform::MeshDesc puff;
  puff.shape = platform::MeshShape::Sphere;
  platform::Material material;
  material.transparent = true;
  auto& look = smoke.AddComponent<game::ParticleLook>(puff, material);

  system.Emit(6);
  world.Update(0.25f);
  ASSERT_EQ(system.ParticleCount(), 6u);
  EXPECT_EQ(look.ShownCount(), 6);
  EXPECT_EQ(ActiveChildren(smoke), 6);
  // Piece and particle are paired by index: child 0 shows the front particle. Both positions can
  // be compared directly because the particles live in world space, although the object itself
  // stands at (2, 0, -3).
  const auto& first = system.Particles().front();
  const GameObject& piece = smoke.GetTransform().GetChild(0)->GetGameObject();
  const Vec3 at = piece.GetTransform().Position();
  EXPECT_NEAR(at.x, first.position.x, 1e-4f);
  EXPECT_NEAR(at.z, first.position.z, 1e-4f);
  const auto* renderer = piece.GetComponent<platform::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_NEAR(renderer->GetMaterial().baseColor.w, system.CurrentColor(first).w, 1e-4f)
      << "the piece fades with its particle";
  EXPECT_FALSE(renderer->CastShadows());

  world.Update(1.0f);  // every particle has lived its second
  EXPECT_EQ(system.ParticleCount(), 0u);
  EXPECT_EQ(look.ShownCount(), 0);
  EXPECT_EQ(ActiveChildren(smoke), 0);

  // Six pieces were created by the first burst and hidden, not destroyed, when it died. Three new
  // particles must therefore switch on three of them and leave the child count at 6.
  system.Emit(3);
  world.Update(0.1f);
  EXPECT_EQ(ActiveChildren(smoke), 3);
  EXPECT_EQ(smoke.GetTransform().ChildCount(), 6) << "the pool is reused";
}

TEST(ParticleLook, ConfettiPiecesKeepTheirPaletteColourWhileOthersDie) {
  platform::World world;
  GameObject& confetti = world.CreateRoot("Confetti");
  ParticleSystem::Settings s = Puffs();
  // Spread lifetimes make the particles die at different moments, so survivors move to lower
  // indices. With one shared lifetime nothing would shift and the test would show nothing.
  s.startLifetime = {0.5f, 2.0f};
  auto& system = confetti.AddComponent<ParticleSystem>(s);
  const std::vector<Vec4> palette = {Vec4(1, 0, 0, 1), Vec4(0, 1, 0, 1), Vec4(0, 0, 1, 1)};
  confetti.AddComponent<game::ParticleLook>(platform::MeshDesc{}, platform::Material{}, palette);
  system.Emit(40);
  world.Update(0.05f);
  // Looks a particle up by its lifetime, which stays the same while its index changes. The exact
  // float comparison works because the searched value was read from one of these same particles.
  auto colourOf = [&](float lifetime) {
    for (std::size_t i = 0; i < system.ParticleCount(); ++i)
      if (system.Particles()[i].lifetime == lifetime)
        return confetti.GetTransform()
            .GetChild(static_cast<int>(i))
            ->GetGameObject()
            .GetComponent<platform::MeshRenderer>()
            ->GetMaterial()
            .baseColor;
    // No palette entry has negative components, so a particle that is not found fails the checks
    // below instead of passing as some colour.
    return Vec4(-1.0f);
  };
  const float longest =
      std::max_element(system.Particles().begin(), system.Particles().end(),
                       [](const auto& a, const auto& b) { return a.lifetime < b.lifetime; })
          ->lifetime;
  // The match is exact although Puffs sets a grey start colour with fading alpha, so a palette
  // colour has to replace that tint entirely rather than multiply it.
  const Vec4 before = colourOf(longest);
  EXPECT_NE(std::find(palette.begin(), palette.end(), before), palette.end());
  // The total age is now 0.05 + 1.2 = 1.25 seconds, which ends lifetimes between 0.5 and 1.25 and
  // keeps the longer ones, up to 2.
  world.Update(1.2f);  // the short-lived ones are gone, the pieces shift in the pool
  ASSERT_LT(system.ParticleCount(), 40u);
  EXPECT_EQ(colourOf(longest), before);
}

// Gives null both for a path that does not exist and for an object without the component, so
// callers assert the result before using it.
const game::ParticleLook* LookAt(const platform::Transform& root, const char* path) {
  const platform::Transform* found = root.Find(path);
  return found ? found->GetGameObject().GetComponent<game::ParticleLook>() : nullptr;
}

TEST(ParticleLook, TheWinThrowsConfettiAndTheDepartingBusPuffsSmokeBehindIt) {
  actors_test::LevelFixture level{1};
  ASSERT_TRUE(level.Ready());
  game::SeatPanel& panel = *level.Panel();
  const game::ParticleLook* smoke = LookAt(panel.CachedTransform(), "Smoke");
  ASSERT_NE(smoke, nullptr);
  EXPECT_EQ(smoke->ShownCount(), 0);

  auto& events = game::GameEntry::Event();
  events.Fire(level.Queues(), game::LevelWinEvent::Create(events.Pool()));
  level.Frames(6);
  const auto confetti = level.Shown<game::Confetti>();
  ASSERT_EQ(confetti.size(), 1u);
  const game::ParticleLook* paper = LookAt(confetti.front()->CachedTransform(), "Burst");
  ASSERT_NE(paper, nullptr);
  EXPECT_GT(paper->ShownCount(), 50);

  level.Frames(150);  // the door has closed and the bus drives off
  // Besides proving that smoke appears, this guard keeps the loop below from passing with nothing
  // to check.
  ASSERT_GT(smoke->ShownCount(), 0);
  const platform::Transform& puffs =
      panel.CachedTransform().Find("Smoke")->GetGameObject().GetTransform();
  // The bus leaves toward larger z, so behind it means a smaller z; the limit lies 3 units behind
  // the bus's own position.
  const float busBack = panel.CachedTransform().Find("Bus")->Position().z - 3.0f;
  // Reading children 0 to ShownCount - 1 relies on the shown pieces coming first in the pool, with
  // the hidden ones after them.
  for (int i = 0; i < smoke->ShownCount(); ++i)
    EXPECT_LT(puffs.GetChild(i)->Position().z, busBack) << "puff " << i << " trails the bus";
}

}  // namespace

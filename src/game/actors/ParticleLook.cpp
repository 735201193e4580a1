/*
 * Update walks the live particles by index and pairs each with the pooled child of the same index,
 * creating children on demand through Piece. Children beyond the live count are hidden and kept
 * for later bursts, so the pool grows to the highest count seen and does not shrink. The pairing
 * is by index only, so anything that must stay with a particle has to be derived from the particle
 * itself.
 */
#include "game/actors/ParticleLook.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Transform.h"

namespace game {

using platform::Vec3;

ParticleLook::ParticleLook(platform::MeshDesc mesh, platform::Material material,
                           std::vector<platform::Vec4> palette)
    : m_Mesh(std::move(mesh)), m_Material(std::move(material)), m_Palette(std::move(palette)) {}

// The piece list is left empty, since its pointers refer to children of the source object.
ParticleLook::ParticleLook(const ParticleLook& other)
    : platform::ComponentOf<ParticleLook>(other),
      m_Mesh(other.m_Mesh),
      m_Material(other.m_Material),
      m_Palette(other.m_Palette) {}

platform::GameObject& ParticleLook::Piece(std::size_t index) {
  while (m_Pieces.size() <= index) {
    platform::GameObject& piece =
        GetGameObject().CreateChild(fmt::format("Particle{0}", m_Pieces.size()));
    auto& renderer = piece.AddComponent<platform::MeshRenderer>(m_Mesh, m_Material);
    renderer.SetCastShadows(false);
    renderer.SetReceiveShadows(false);
    m_Pieces.push_back(&piece);
  }
  return *m_Pieces[index];
}

void ParticleLook::Update(float /*deltaSeconds*/) {
  // Both branches are lvalues, so the particles are read in place, not copied each frame.
  static const std::vector<platform::ParticleSystem::Particle> kNoParticles;
  const auto* system = GetGameObject().GetComponent<platform::ParticleSystem>();
  const auto& particles = system ? system->Particles() : kNoParticles;
  // World-space positions are absolute; otherwise they are relative to this object, like the local
  // positions of its children.
  const bool world =
      system && system->GetSettings().space == platform::ParticleSystem::Space::World;
  for (std::size_t i = 0; i < particles.size(); ++i) {
    const auto& particle = particles[i];
    platform::GameObject& piece = Piece(i);
    if (!piece.ActiveSelf()) piece.SetActive(true);
    platform::Transform& transform = piece.GetTransform();
    if (world)
      transform.SetPosition(particle.position);
    else
      transform.SetLocalPosition(particle.position);
    // The system is non-null here, because without one the list is empty and the loop does not
    // run.
    transform.SetLocalScale(Vec3(system->CurrentSize(particle)));
    auto* renderer = piece.GetComponent<platform::MeshRenderer>();
    platform::Vec4 colour = system->CurrentColor(particle);
    if (!m_Palette.empty()) {
      // The particle's random lifetime picks its colour and spin, so that they stay with
      // the piece while others die around it.
      const float pick = particle.lifetime * 97.31f - std::floor(particle.lifetime * 97.31f);
      // A lifetime of 1.5 gives 145.965, so pick is 0.965; with 4 colours that is 3.86, index 3.
      // The modulo covers a product that rounds up to the size. The palette colour replaces the
      // particle's own, fading included.
      colour = m_Palette[static_cast<std::size_t>(pick * static_cast<float>(m_Palette.size())) %
                         m_Palette.size()];
      // Spin speed runs from 240 to just under 540 degrees per second, depending on pick.
      const float spin = particle.age * (240.0f + 300.0f * pick);
      transform.SetLocalEulerAngles(Vec3(spin, 360.0f * pick, spin * 0.6f));
    }
    renderer->SetColor(colour);
  }
  for (std::size_t i = particles.size(); i < m_Pieces.size(); ++i)
    if (m_Pieces[i]->ActiveSelf()) m_Pieces[i]->SetActive(false);
  m_Shown = static_cast<int>(particles.size());
}

// The pieces stay in the pool, and the next Update switches back on those it needs.
void ParticleLook::OnDisable() {
  for (platform::GameObject* piece : m_Pieces) piece->SetActive(false);
  m_Shown = 0;
}

}  // namespace game

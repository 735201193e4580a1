#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/MeshRenderer.h"

namespace platform {
class GameObject;
class ParticleSystem;
}  // namespace platform

namespace game {

/// Shows the particles of the ParticleSystem on its object as small meshes, one pooled
/// child object per live particle, placed, sized and tinted from the particle each frame.
/// With a palette the pieces take its colours in turn (confetti) and spin as they fall;
/// without one they take the particle's colour and fade (smoke). Add it in code to an
/// object that holds a ParticleSystem.
class ParticleLook final : public platform::ComponentOf<ParticleLook> {
 public:
  static constexpr const char* kTypeName = "ParticleLook";

  ParticleLook() = default;
  ParticleLook(platform::MeshDesc mesh, platform::Material material,
               std::vector<platform::Vec4> palette = {});
  /// A copy builds its own pool on its own object.
  ParticleLook(const ParticleLook& other);
  ParticleLook& operator=(const ParticleLook&) = delete;

  /// Child objects shown now (the live particles).
  int ShownCount() const { return m_Shown; }

  void Update(float deltaSeconds) override;
  void OnDisable() override;

 private:
  platform::GameObject& Piece(std::size_t index);

  platform::MeshDesc m_Mesh;
  platform::Material m_Material;
  std::vector<platform::Vec4> m_Palette;
  std::vector<platform::GameObject*> m_Pieces;
  int m_Shown = 0;
};

}  // namespace game

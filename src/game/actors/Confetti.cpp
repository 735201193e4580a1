/*
 * Gives the confetti's particle child a paper look when the object is initialised, then puts the
 * object at its fixed place and scale on every show.
 */
#include "game/actors/Confetti.h"

#include "game/actors/ParticleLook.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Transform.h"

namespace game {

void Confetti::OnInit(const platform::UserData& userData) {
  Entity::OnInit(userData);
  platform::Transform* burst = CachedTransform().Find("Burst");
  // Without the child or its particle system the template is left untouched.
  if (!burst || !burst->GetGameObject().GetComponent<platform::ParticleSystem>()) return;
  platform::MeshDesc paper;
  paper.shape = platform::MeshShape::RoundedBox;
  paper.size = platform::Vec3(1.0f, 0.12f, 0.6f);
  platform::Material material;
  material.name = "ConfettiPaper";
  // The seat colours, for a party in the bus's own palette.
  std::vector<platform::Vec4> palette;
  // The parse result is dereferenced unchecked, so a new entry must be a colour ParseHexColor
  // accepts.
  for (const char* hex :
       {"#E8502E", "#4FB3EA", "#F6D63A", "#1FA77C", "#F39A1E", "#C46BB0", "#F59AB9", "#FFFFFF"})
    palette.push_back(*platform::ParseHexColor(hex));
  platform::GameObject& object = burst->GetGameObject();
  // An object that already carries a ParticleLook keeps it.
  if (!object.GetComponent<ParticleLook>())
    object.AddComponent<ParticleLook>(paper, material, std::move(palette));
}

void Confetti::OnShow(const platform::UserData& userData) {
  Entity::OnShow(userData);
  auto& transform = CachedTransform();
  transform.SetPosition(Position());
  transform.SetLocalScale(platform::Vec3(kScale));
}

}  // namespace game

/*
 * Runs one passenger from show to hide. OnShow takes the record, attaches the passenger to its
 * queue controller and dresses it by colour and variant. Move then fills a list of points that
 * OnUpdate walks off frame by frame, and EndWalk seats the passenger or lets it stand, then runs
 * the callback. The found components and the material cache outlast a hide, while the record, the
 * points, the target seat and the callback belong to one show.
 */
#include "game/actors/Customer.h"

#include <fmt/format.h>

#include "game/actors/CustomerLook.h"
#include "game/data/AssetUtility.h"
#include "game/data/MaterialAsset.h"
#include "game/entry/GameEntry.h"
#include "game/level/EntityExtension.h"
#include "game/level/LevelComponent.h"
#include "game/ui/FeedbackCues.h"
#include "platform/core/Log.h"
#include "platform/framework/entity/EntityManager.h"
#include "platform/framework/resource/AssetLoader.h"
#include "platform/framework/resource/MaterialAsset.h"
#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"

namespace game {

using platform::Log;
using platform::Vec3;

void Customer::OnInit(const platform::UserData& userData) {
  Entity::OnInit(userData);
  // A template with a "Model/Dress" child keeps its skin, hair and shoes: only the clothes
  // under "Dress" take the passenger's colour and mark.
  platform::Transform* dress = CachedTransform().Find("Model/Dress");
  platform::GameObject& dressed = dress ? dress->GetGameObject() : CachedObject();
  m_SkinnedMeshRenderers = dressed.GetComponentsInChildren<platform::MeshRenderer>(true);
  // The variant component is fetched or added just for templates with a "Model" child; for the
  // others m_Look stays null and Dress skips the variant.
  if (CachedTransform().Find("Model")) m_Look = &CachedObject().GetOrAddComponent<CustomerLook>();
  m_Animator = CachedObject().GetComponentInChildren<platform::Animator>(true);
  if (!m_Animator)
    Log::Error("Customer: template '{0}' has no Animator.", GetEntity().EntityAssetName());
}

void Customer::OnShow(const platform::UserData& userData) {
  Entity::OnShow(userData);
  CachedTransform().SetLocalScale(Vec3(kShowScale));
  m_CustomerData = std::dynamic_pointer_cast<CustomerData>(userData);
  if (!m_CustomerData) {
    Log::Error("Customer: shown without a CustomerData record; it joins no queue.");
    return;
  }
  // The boxed list id travels with the attach and tells CustomerCtrl::OnAttached which queue to
  // append to: 1 is the first queue, another number the second. The record must be set before
  // this, since the parent id comes from it.
  const int listId = m_CustomerData->CustomerListId();
  EntityExtension::AttachEntity(GameEntry::Entity(), *this, m_CustomerData->ParentEntityId(),
                                fmt::format("Customer{0}", listId), platform::Box(listId));
  Dress();
}

void Customer::Dress() {
  const int look = m_CustomerData->CustomerId();
  const int colour = m_CustomerData->CustomerType();
  const CustomerConfig* config = GameEntry::Level().GetCustomerConfigByIdAndType(look, colour);
  if (!config) {
    Log::Error(
        "Customer: there is no passenger look for colour {0}, variant {1}; the passenger keeps the "
        "template's look.",
        colour, look);
    return;
  }
  if (m_Look) m_Look->SetVariant(look);
  const platform::Material* material = LookMaterial(config->Material);
  if (!material) return;
  for (platform::MeshRenderer* renderer : m_SkinnedMeshRenderers) renderer->SetMaterial(*material);
}

// Successes are cached by material name; a failed read is not, so the next Dress with that name
// tries and logs again.
const platform::Material* Customer::LookMaterial(const std::string& materialName) {
  if (auto found = m_Materials.find(materialName); found != m_Materials.end())
    return &found->second;
  const std::string assetName = AssetUtility::GetMaterialAsset(materialName);
  platform::LoadResourceStatus status{};
  std::string error;
  const auto asset = GameEntry::Resource().LoadNow(assetName, &status, &error);
  const auto* material = dynamic_cast<const platform::MaterialAsset*>(asset.get());
  if (!material) {
    Log::Error("Customer: can not read the material '{0}': {1}", assetName,
               !error.empty() ? error
               : asset        ? "not a material file"
                              : platform::ToString(status));
    return nullptr;
  }
  const std::vector<std::string> problems =
      LookMaterialProblems(materialName, material->GetMaterial());
  if (!problems.empty()) {
    for (const auto& problem : problems) Log::Error("{0}", problem);
    return nullptr;
  }
  // Map nodes do not move when others are added, so pointers handed out earlier stay valid.
  return &m_Materials.emplace(materialName, material->GetMaterial()).first->second;
}

void Customer::FaceHorizontally(const Vec3& point) {
  auto& transform = CachedTransform();
  transform.LookAt(Vec3(point.x, transform.Position().y, point.z));
}

// Points are appended, but the seat and the final facing replace those of a walk still pending. A
// passenger sent to a seat while still moving up therefore finishes its queue points first, then
// follows the new path, and ends once, on the seat. An empty path with nothing pending never
// reaches EndWalk.
void Customer::Move(std::span<const Vec3> path, std::shared_ptr<SeatData> seatData,
                    const Vec3& endForward) {
  if (m_Animator) m_Animator->SetBool("Walk", true);
  m_Points.insert(m_Points.end(), path.begin(), path.end());
  m_TargetSeatData = std::move(seatData);
  m_EndForward = endForward;
  if (!m_Points.empty()) FaceHorizontally(m_Points.front());
}

void Customer::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  Entity::OnUpdate(elapseSeconds, realElapseSeconds);
  if (m_Points.empty()) return;

  auto& transform = CachedTransform();
  const Vec3 target = m_Points.front();
  const Vec3 current = transform.Position();
  const float step = kWalkSpeed * elapseSeconds;
  const float distance = glm::distance(current, target);
  // A step that would reach or pass the point lands exactly on it, and the zero case keeps the
  // division below valid. At 6 units per second and 1/60 s a step is 0.1, so a point 0.25 away
  // takes three frames: 0.1, 0.1, then the remaining 0.05. What is left of the last step is not
  // carried on to the next point.
  const Vec3 next = (distance == 0.0f || distance <= step)
                        ? target
                        : current + step * (target - current) / distance;
  transform.SetPosition(next);

  const Vec3 left = target - next;
  if (glm::dot(left, left) >= kArriveSquaredDistance) return;
  m_Points.pop_front();
  if (!m_Points.empty()) {
    FaceHorizontally(m_Points.front());
    return;
  }
  EndWalk();
}

void Customer::EndWalk() {
  if (m_TargetSeatData) {
    GameEntry::Entity().AttachEntity(Id(), m_TargetSeatData->Id());
    if (m_Animator) m_Animator->SetBool("Sit", true);
    m_IsSeated = true;
    FeedbackCues::Play(Cue::PassengerSeated, this);
  } else if (m_Animator) {
    m_Animator->SetBool("Walk", false);
  }
  if (m_CB) {
    // A copy: the callback may hand this passenger a new one.
    auto callback = m_CB;
    callback();
  }
  // Checked after the callback, because that runs game code which may end this passenger's show.
  if (Available()) CachedTransform().SetForward(m_EndForward);
}

void Customer::OnHide(bool isShutdown, const platform::UserData& userData) {
  Entity::OnHide(isShutdown, userData);
  m_CustomerData.reset();
  m_Points.clear();
  m_TargetSeatData.reset();
  // Dropped with the show, so that a pooled passenger does not report its next walks to an earlier
  // controller.
  m_CB = nullptr;
  m_IsSeated = false;
}

}  // namespace game

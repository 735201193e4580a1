/*
 * Each frame the animator's current state and its time go through PoseAt, and Apply writes the
 * resulting pose to the model and feet as offsets from their rest positions. PoseAt reads no
 * members, so the same arguments give the same pose. FindParts has to run before a pose is
 * applied, because it records those rest positions; Awake calls it, and Update does so if that has
 * not happened yet.
 */
#include "game/actors/CustomerLook.h"

#include <cmath>
#include <cstring>

#include "platform/scene/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {

using platform::Vec3;

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kIdlePeriod = 1.8f;
constexpr float kIdleBob = 0.035f;
constexpr float kStepSeconds = 0.22f;  // one hop of the walk
constexpr float kStepHop = 0.14f;
constexpr float kStepRoll = 7.0f;
constexpr float kStepFoot = 0.16f;
constexpr float kSitHopSeconds = 0.3f;
constexpr float kSitHop = 0.45f;
constexpr float kSitLift = 0.3f;   // the body rests on the cushion, its legs hidden in it
constexpr float kSitBack = 0.12f;  // toward the backrest
constexpr float kSitLean = 8.0f;
constexpr float kSitSquash = 0.88f;

/// Golden-ratio steps spread the idle phases of the passengers over a cycle.
float NextPhase() {
  // Shared by all passengers: the first gets about 1.11 s, the second 2.22 - 1.8 = 0.42 s.
  static float phase = 0.0f;
  phase = std::fmod(phase + 0.618034f * kIdlePeriod, kIdlePeriod);
  return phase;
}

}  // namespace

// The part pointers and m_Found keep their defaults, so the copy never moves the source's model,
// and it gets a fresh phase.
CustomerLook::CustomerLook(const CustomerLook& other)
    : platform::ComponentOf<CustomerLook>(other), m_Phase(NextPhase()) {}

CustomerLook::Pose CustomerLook::PoseAt(const char* state, float stateTime, float phase) {
  Pose pose;
  if (state && std::strcmp(state, "Walk") == 0) {
    // One hop is half a sine wave. At 0.11 s the sine is 1, giving lift 0.14 and roll 7; at 0.33 s
    // it is -1, so roll and feet swap sides while abs keeps the lift upward.
    const float step = stateTime / kStepSeconds;
    pose.lift = kStepHop * std::abs(std::sin(step * kTwoPi * 0.5f));
    pose.roll = kStepRoll * std::sin(step * kTwoPi * 0.5f);
    pose.footSwing = kStepFoot * std::sin(step * kTwoPi * 0.5f);
    pose.squash = 1.0f - 0.05f * std::abs(std::cos(step * kTwoPi * 0.5f));
    return pose;
  }
  if (state && std::strcmp(state, "Sit") == 0) {
    // t stops at 1, where the hop term is zero and the body stays at lift 0.3. Halfway, at 0.15 s,
    // the lift is 0.15 + 0.45 = 0.6 before breathing, which t also fades in.
    const float t = stateTime < kSitHopSeconds ? stateTime / kSitHopSeconds : 1.0f;
    pose.lift = kSitLift * t + kSitHop * std::sin(t * kTwoPi * 0.5f);
    pose.back = kSitBack * t;
    pose.lean = kSitLean * t;
    pose.squash = 1.0f + (kSitSquash - 1.0f) * t;
    // Seated passengers still breathe a little.
    pose.lift += 0.5f * kIdleBob * t * std::sin((stateTime + phase) / kIdlePeriod * kTwoPi);
    return pose;
  }
  // Any other state, or none, idles. The sine is remapped to 0..1, so the bob never sinks below
  // the standing height.
  pose.lift = kIdleBob * (0.5f + 0.5f * std::sin((stateTime + phase) / kIdlePeriod * kTwoPi));
  return pose;
}

void CustomerLook::Awake() {
  if (m_Phase == 0.0f) m_Phase = NextPhase();
  FindParts();
}

void CustomerLook::FindParts() {
  platform::Transform& transform = GetTransform();
  m_Animator = GetGameObject().GetComponent<platform::Animator>();
  m_Model = transform.Find("Model");
  m_FootL = transform.Find("Model/FootL");
  m_FootR = transform.Find("Model/FootR");
  if (m_Model) m_ModelRest = m_Model->LocalPosition();
  if (m_FootL) m_FootLRest = m_FootL->LocalPosition();
  if (m_FootR) m_FootRRest = m_FootR->LocalPosition();
  m_Found = true;
}

void CustomerLook::OnEnable() {
  // Clears a pose left from before the object was disabled, such as the sitting one.
  if (m_Found) Apply(Pose{});
}

void CustomerLook::SetVariant(int id) {
  platform::Transform* looks = GetTransform().Find("Model/Head/Looks");
  if (!looks || looks->ChildCount() == 0) return;
  const int count = looks->ChildCount();
  // The second modulo keeps negative ids in range: with 4 variants, id -1 gives -1 + 4 = 3.
  const int shown = ((id % count) + count) % count;
  for (int i = 0; i < count; ++i) looks->GetChild(i)->GetGameObject().SetActive(i == shown);
}

void CustomerLook::Update(float /*deltaSeconds*/) {
  if (!m_Found) FindParts();
  if (!m_Model) return;
  const std::string* state = m_Animator ? &m_Animator->CurrentState() : nullptr;
  Apply(PoseAt(state ? state->c_str() : nullptr, m_Animator ? m_Animator->StateTime() : 0.0f,
               m_Phase));
}

void CustomerLook::Apply(const Pose& pose) {
  if (!m_Model) return;
  m_Model->SetLocalPosition(m_ModelRest + Vec3(0.0f, pose.lift, -pose.back));
  m_Model->SetLocalEulerAngles(Vec3(-pose.lean, 0.0f, pose.roll));
  m_Model->SetLocalScale(Vec3(1.0f, pose.squash, 1.0f));
  if (m_FootL) m_FootL->SetLocalPosition(m_FootLRest + Vec3(0.0f, 0.0f, pose.footSwing));
  if (m_FootR) m_FootR->SetLocalPosition(m_FootRRest + Vec3(0.0f, 0.0f, -pose.footSwing));
}

}  // namespace game

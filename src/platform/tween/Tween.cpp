/*
 * Steps one tween through its delay, start and loops, and turns elapsed time into Apply calls on
 * its value. Advance returns true when the tween has finished, and the manager then marks it
 * ended; Advance does not check m_Ended itself, so its caller must.
 */
#include "platform/tween/Tween.h"

#include <cmath>

namespace platform {

Tween::Tween(TweenId id, const void* target, std::optional<GameObjectRef> owner,
             std::unique_ptr<detail::TweenValue> value, float durationSeconds)
    : m_Id(id),
      m_Target(target),
      m_Owner(std::move(owner)),
      m_Value(std::move(value)),
      m_Duration(std::isfinite(durationSeconds) && durationSeconds > 0.0f ? durationSeconds
                                                                          : 0.0f) {}

Tween& Tween::SetEase(Ease ease) {
  m_Ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  m_Loops = count < 0 ? -1 : (count == 0 ? 1 : count);
  m_LoopType = type;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  m_DelayLeft = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::OnComplete(Callback callback) {
  m_OnComplete = std::move(callback);
  return *this;
}

bool Tween::TargetAlive() const {
  if (!m_Owner) return true;
  const GameObject* object = m_Owner->Get();
  return object && !object->IsDestroyed();
}

bool Tween::IsLastLoop() const { return m_Loops >= 0 && m_CompletedLoops >= m_Loops - 1; }

void Tween::ApplyLoop(std::int64_t loopIndex, float fraction) {
  const bool backwards = m_LoopType == LoopType::Yoyo && loopIndex % 2 == 1;
  m_Value->Apply(EaseValue(m_Ease, backwards ? 1.0f - fraction : fraction));
}

bool Tween::Advance(float seconds) {
  // The negated test also turns NaN into 0.
  if (!(seconds > 0.0f)) seconds = 0.0f;
  if (m_DelayLeft > 0.0f) {
    m_DelayLeft -= seconds;
    if (m_DelayLeft > 0.0f) return false;
    // The surplus of the step goes to the animation: a delay of 0.5 and a step of 0.75 leave 0.25
    // to play.
    seconds = -m_DelayLeft;
    m_DelayLeft = 0.0f;
  }
  if (!m_Started) {
    m_Started = true;
    m_Value->Begin();
  }
  // A tween without duration has nothing to show between start and end, whatever its loops.
  if (m_Duration <= 0.0f) {
    m_Value->Apply(1.0f);
    return true;
  }
  m_Elapsed += seconds;
  if (m_Elapsed >= m_Duration) {
    // A long step can finish several loops: with duration 1 and elapsed 2.25, whole is 2 and 0.25
    // remains. With three loops and none completed, left is 2, so the tween goes on; at elapsed 3
    // it ends.
    auto whole = static_cast<std::int64_t>(std::floor(m_Elapsed / m_Duration));
    if (m_Loops >= 0) {
      const std::int64_t left = m_Loops - 1 - m_CompletedLoops;
      if (whole > left) {
        m_CompletedLoops = m_Loops - 1;
        JumpToEnd();
        return true;
      }
    }
    m_CompletedLoops += whole;
    m_Elapsed -= static_cast<float>(whole) * m_Duration;
    // Rounding in the product can leave a tiny negative rest.
    if (m_Elapsed < 0.0f) m_Elapsed = 0.0f;
  }
  ApplyLoop(m_CompletedLoops, m_Elapsed / m_Duration);
  return false;
}

void Tween::JumpToEnd() {
  if (!m_Started) {
    m_Started = true;
    m_Value->Begin();
  }
  const std::int64_t lastLoop = m_Loops >= 0 ? m_Loops - 1 : m_CompletedLoops;
  // Yoyo with two loops ends on loop 1, which runs back, so the value lands on its start; with
  // three it lands on the target.
  const bool endsBackwards = m_LoopType == LoopType::Yoyo && lastLoop % 2 == 1;
  m_Value->Apply(endsBackwards ? 0.0f : 1.0f);
}

}  // namespace platform

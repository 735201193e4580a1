/*
 * Plays sounds through a fixed set of agents, each holding at most one device voice, with serial
 * id 0 marking a free one. Play picks an agent by priority and starts a voice, and Update, run
 * each frame, frees agents whose voice has ended, follows bound objects and advances fades. The
 * device only receives finished volumes: group volume, the sound's own volume and the fade
 * envelope are multiplied here. Stopping with a fade leaves the agent taken until Update has
 * brought the envelope to zero.
 */
#include "platform/framework/sound/SoundGroup.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// NaN and both infinities become 0, so a bad volume is silent rather than loud.
float Clamp01(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

/// Where a bound object is now, or nothing when it is gone or hidden.
std::optional<Vec3> BoundPosition(const std::optional<GameObjectRef>& binding) {
  // No binding yields the origin, so an empty result can only mean that a bound object is lost or
  // inactive; Update relies on this to decide when to stop a sound.
  if (!binding) return Vec3(0.0f);
  const GameObject* object = binding->Get();
  if (!object || !object->ActiveInHierarchy()) return std::nullopt;
  return object->GetTransform().Position();
}

}  // namespace

SoundGroup::SoundGroup(std::string name, bool avoidBeingReplacedBySamePriority, bool mute,
                       float volume, int agentCount, AudioDevice& device)
    : m_Name(std::move(name)),
      m_AvoidBeingReplacedBySamePriority(avoidBeingReplacedBySamePriority),
      m_Mute(mute),
      m_Volume(Clamp01(volume)),
      m_Device(device),
      m_Agents(static_cast<std::size_t>(std::max(agentCount, 0))) {}

void SoundGroup::SetMute(bool mute) {
  m_Mute = mute;
  // Must be sent at once, since Update sets volumes only for agents that are fading.
  RefreshVolumes();
}

void SoundGroup::SetVolume(float volume) {
  m_Volume = Clamp01(volume);
  RefreshVolumes();
}

int SoundGroup::PlayingCount() const {
  return static_cast<int>(std::count_if(m_Agents.begin(), m_Agents.end(),
                                        [](const Agent& a) { return a.serialId != 0; }));
}

float SoundGroup::EffectiveVolume(const Agent& agent) const {
  // Muting leaves the stored volumes and the envelope alone, so unmuting restores the right level.
  // Without mute, a group at 0.5, a sound at 0.8 and a fade halfway at 0.5 give 0.2.
  if (m_Mute) return 0.0f;
  return m_Volume * agent.volumeInGroup * agent.envelope;
}

void SoundGroup::RefreshVolumes() {
  for (const Agent& agent : m_Agents)
    if (agent.serialId != 0) m_Device.SetVolume(agent.voice, EffectiveVolume(agent));
}

// A free agent wins at once. Otherwise the lowest priority that may be replaced is taken, the
// first one on a tie: with agents at 3, 1 and 2, a request at 3 takes the one at 1. An equal
// priority gives way only when the group allows it. Null means that nothing may be replaced, or
// that the group has no agents.
SoundGroup::Agent* SoundGroup::Choose(int priority) {
  Agent* candidate = nullptr;
  for (Agent& agent : m_Agents) {
    if (agent.serialId == 0) return &agent;
    const bool replaceable = agent.priority < priority ||
                             (!m_AvoidBeingReplacedBySamePriority && agent.priority == priority);
    if (replaceable && (!candidate || agent.priority < candidate->priority)) candidate = &agent;
  }
  return candidate;
}

SoundGroup::PlayResult SoundGroup::Play(int serialId, const AudioClip& clip, int priority,
                                        const PlaySoundParams& params,
                                        const std::optional<GameObjectRef>& binding,
                                        const UserData& userData, bool paused) {
  Agent* agent = Choose(priority);
  if (!agent) return PlayResult::LowPriority;
  // The replaced sound stops at once, without a fade, before the new voice is requested.
  if (agent->serialId != 0) Release(*agent, true);

  Agent fresh;
  fresh.serialId = serialId;
  fresh.priority = priority;
  fresh.assetName = clip.assetName;
  fresh.volumeInGroup = Clamp01(params.volumeInSoundGroup);
  if (params.fadeInSeconds > 0.0f) {
    fresh.fade = Fade::In;
    fresh.fadeSeconds = params.fadeInSeconds;
    fresh.fadeFrom = 0.0f;
    // Set before EffectiveVolume is called below, so the voice starts silent and no loud first
    // frame is heard.
    fresh.envelope = 0.0f;
  }
  fresh.binding = binding;
  fresh.userData = userData;

  VoiceParams voice;
  voice.groupName = m_Name;
  voice.volume = EffectiveVolume(fresh);
  voice.loop = params.loop;
  voice.pitch = params.pitch;
  voice.spatialBlend = params.spatialBlend;
  voice.position = BoundPosition(binding).value_or(Vec3(0.0f));
  voice.startSeconds = params.time;
  fresh.voice = m_Device.Play(clip, voice);
  // The new state has been built aside, so a refusal by the device leaves the agent free.
  if (fresh.voice == 0) return PlayResult::DeviceFailed;
  if (paused) m_Device.SetPaused(fresh.voice, true);
  *agent = std::move(fresh);
  return PlayResult::Played;
}

// Pass false for stopVoice when the voice has already ended by itself. Resetting the whole agent
// also drops its binding and user data.
void SoundGroup::Release(Agent& agent, bool stopVoice) {
  if (stopVoice) m_Device.Stop(agent.voice);
  agent = Agent{};
}

void SoundGroup::StartFadeOut(Agent& agent, float seconds) {
  // Written as a negation so that NaN stops at once too. The fade lengths that reach the division
  // in Update are therefore above zero.
  if (!(seconds > 0.0f)) {
    Release(agent, true);
    return;
  }
  agent.fade = Fade::Out;
  agent.fadeElapsed = 0.0f;
  agent.fadeSeconds = seconds;
  // Starts from the present level to avoid a jump: a fade-in caught at 0.5 and faded out over 2 s
  // is at 0.25 after 1 s.
  agent.fadeFrom = agent.envelope;
}

bool SoundGroup::Stop(int serialId, float fadeOutSeconds) {
  for (Agent& agent : m_Agents) {
    // Free agents carry serial id 0, so a request for 0 must not match them.
    if (agent.serialId != serialId || serialId == 0) continue;
    StartFadeOut(agent, fadeOutSeconds);
    return true;
  }
  return false;
}

void SoundGroup::StopAll(float fadeOutSeconds) {
  for (Agent& agent : m_Agents)
    if (agent.serialId != 0) StartFadeOut(agent, fadeOutSeconds);
}

bool SoundGroup::IsPlaying(int serialId) const {
  return serialId != 0 && std::any_of(m_Agents.begin(), m_Agents.end(), [&](const Agent& agent) {
           return agent.serialId == serialId;
         });
}

void SoundGroup::SetPaused(bool paused) {
  for (const Agent& agent : m_Agents)
    if (agent.serialId != 0) m_Device.SetPaused(agent.voice, paused);
}

void SoundGroup::Update(float realDeltaSeconds, bool paused) {
  for (Agent& agent : m_Agents) {
    if (agent.serialId == 0) continue;
    // Comes first, so an ended voice is freed before anything else is sent to it. A paused voice
    // still counts as playing and keeps its agent.
    if (!m_Device.IsPlaying(agent.voice)) {
      Release(agent, false);
      continue;
    }
    const std::optional<Vec3> position = BoundPosition(agent.binding);
    if (!position) {
      // The object it follows is gone or hidden: the sound goes with it.
      Release(agent, true);
      continue;
    }
    if (agent.binding) m_Device.SetPosition(agent.voice, *position);
    // While paused, fades stand still, but the checks and the position update above go on.
    if (paused || agent.fade == Fade::None) continue;

    agent.fadeElapsed += std::max(realDeltaSeconds, 0.0f);
    const float progress = std::min(agent.fadeElapsed / agent.fadeSeconds, 1.0f);
    if (agent.fade == Fade::In) {
      agent.envelope = agent.fadeFrom + (1.0f - agent.fadeFrom) * progress;
      if (progress >= 1.0f) agent.fade = Fade::None;
    } else {
      agent.envelope = agent.fadeFrom * (1.0f - progress);
      if (progress >= 1.0f) {
        Release(agent, true);
        // The agent is already reset here, so the volume call below must be skipped.
        continue;
      }
    }
    m_Device.SetVolume(agent.voice, EffectiveVolume(agent));
  }
}

}  // namespace platform

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/framework/sound/AudioDevice.h"
#include "platform/scene/GameObject.h"

namespace platform {

/// How one sound plays inside its group.
struct PlaySoundParams {
  bool loop = false;
  float volumeInSoundGroup = 1.0f;  ///< 0..1, multiplied by the group volume
  float fadeInSeconds = 0.0f;
  float spatialBlend = 0.0f;  ///< 0 flat, 1 placed in the world
  float pitch = 1.0f;
  float time = 0.0f;  ///< seconds into the clip to start at
};

/// A named set of sound agents (channels) with one mute switch and one volume. Owned by
/// the SoundPlayer; a group's sound plays at group volume × volume in group, and at 0
/// while the group is muted.
class SoundGroup {
 public:
  SoundGroup(std::string name, bool avoidBeingReplacedBySamePriority, bool mute, float volume,
             int agentCount, AudioDevice& device);
  SoundGroup(const SoundGroup&) = delete;
  SoundGroup& operator=(const SoundGroup&) = delete;

  const std::string& Name() const { return m_Name; }
  bool AvoidBeingReplacedBySamePriority() const { return m_AvoidBeingReplacedBySamePriority; }
  bool Mute() const { return m_Mute; }
  /// Takes effect on the sounds playing now, too.
  void SetMute(bool mute);
  float Volume() const { return m_Volume; }
  /// Clamped to 0..1; takes effect on the sounds playing now, too.
  void SetVolume(float volume);
  int AgentCount() const { return static_cast<int>(m_Agents.size()); }
  /// Agents busy with a sound (fading out included).
  int PlayingCount() const;

 private:
  friend class SoundPlayer;

  enum class Fade { None, In, Out };
  struct Agent {
    int serialId = 0;  ///< 0 while free
    VoiceId voice = 0;
    int priority = 0;
    std::string assetName;
    float volumeInGroup = 1.0f;
    Fade fade = Fade::None;
    float fadeElapsed = 0.0f;
    float fadeSeconds = 0.0f;
    float fadeFrom = 1.0f;  ///< envelope when the fade began
    float envelope = 1.0f;  ///< 0..1, the fade's share of the volume
    std::optional<GameObjectRef> binding;
    UserData userData;
  };
  enum class PlayResult { Played, LowPriority, DeviceFailed };

  /// Starts the clip on a free agent, or on the lowest-priority busy one that it may
  /// replace; paused when the player is paused.
  PlayResult Play(int serialId, const AudioClip& clip, int priority, const PlaySoundParams& params,
                  const std::optional<GameObjectRef>& binding, const UserData& userData,
                  bool paused);
  /// True when a sound with that serial id was playing here.
  bool Stop(int serialId, float fadeOutSeconds);
  void StopAll(float fadeOutSeconds);
  bool IsPlaying(int serialId) const;
  void SetPaused(bool paused);
  /// Frees agents whose voice has ended, moves fades on, follows bound objects.
  void Update(float realDeltaSeconds, bool paused);

  Agent* Choose(int priority);
  void Release(Agent& agent, bool stopVoice);
  void StartFadeOut(Agent& agent, float seconds);
  float EffectiveVolume(const Agent& agent) const;
  void RefreshVolumes();

  std::string m_Name;
  bool m_AvoidBeingReplacedBySamePriority;
  bool m_Mute;
  float m_Volume;
  AudioDevice& m_Device;
  std::vector<Agent> m_Agents;
};

}  // namespace platform

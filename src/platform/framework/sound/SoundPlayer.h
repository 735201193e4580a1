#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/framework/resource/AssetLoader.h"
#include "platform/framework/sound/AudioDevice.h"
#include "platform/framework/sound/SoundGroup.h"
#include "platform/scene/GameObject.h"

namespace platform {

/// Plays sounds by asset name in named groups. PlaySound hands out a serial id at once;
/// the clip loads through the AssetLoader and starts when it arrives, on an agent of its
/// group: a free one, else the lowest-priority playing one of lower priority (or of
/// equal priority, unless the group avoids that), else the sound is refused. Both the
/// loader and the device must outlive the player.
class SoundPlayer {
 public:
  using SuccessCallback = std::function<void(int serialId, const std::string& assetName,
                                             float durationSeconds, const UserData& userData)>;
  using FailureCallback =
      std::function<void(int serialId, const std::string& assetName, const std::string& groupName,
                         const std::string& errorMessage, const UserData& userData)>;

  SoundPlayer(AssetLoader& assets, AudioDevice& device);
  /// Stops every voice it started.
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  /// False (with an error) for an empty or taken name or fewer than one agent.
  bool AddSoundGroup(const std::string& name, bool avoidBeingReplacedBySamePriority, bool mute,
                     float volume, int agentCount);
  bool HasSoundGroup(const std::string& name) const;
  /// nullptr when there is no such group; the group lives as long as the player.
  SoundGroup* GetSoundGroup(const std::string& name);
  const SoundGroup* GetSoundGroup(const std::string& name) const;
  std::vector<std::string> SoundGroupNames() const;

  /// Starts loading and returns the sound's serial id, or 0 (with a warning) when the
  /// group does not exist or the name is empty. A bound object carries the sound with
  /// it; the sound stops when that object is destroyed or hidden.
  int PlaySound(const std::string& assetName, const std::string& groupName, int priority,
                const PlaySoundParams& params = {}, GameObject* bindingObject = nullptr,
                UserData userData = {});
  /// Stops a playing sound (fading out over fadeOutSeconds) or drops a loading one.
  /// False when no sound has that id.
  bool StopSound(int serialId, float fadeOutSeconds = 0.0f);
  void StopAllLoadingSounds();
  void StopAllLoadedSounds(float fadeOutSeconds = 0.0f);
  bool IsLoadingSound(int serialId) const;
  bool IsPlayingSound(int serialId) const;

  /// Holds every voice and every fade where it is (focus loss); sounds that start
  /// meanwhile start paused.
  void PauseAll();
  void ResumeAll();
  bool IsPaused() const { return m_Paused; }

  /// Once a frame, on real time: advances the device, frees finished agents, moves
  /// fades on and follows bound objects.
  void Update(float realDeltaSeconds);

  /// Called when a loaded sound starts, with the seconds since PlaySound.
  void SetPlaySoundSuccessCallback(SuccessCallback callback) { m_OnSuccess = std::move(callback); }
  /// Called when a sound could not start (load failure, no agent it may take); the
  /// failure is logged as a warning either way.
  void SetPlaySoundFailureCallback(FailureCallback callback) { m_OnFailure = std::move(callback); }

 private:
  struct Loading {
    std::string assetName;
    std::string groupName;
    int priority = 0;
    PlaySoundParams params;
    std::optional<GameObjectRef> binding;
    UserData userData;
    std::chrono::steady_clock::time_point requested;
  };

  void OnLoaded(int serialId, const std::shared_ptr<const AssetObject>& asset);
  void OnLoadFailed(int serialId, const std::string& errorMessage);
  void Fail(int serialId, const Loading& request, const std::string& errorMessage);

  AssetLoader& m_Assets;
  AudioDevice& m_Device;
  std::vector<std::unique_ptr<SoundGroup>> m_Groups;
  std::map<int, Loading> m_Loading;
  int m_NextSerialId = 1;
  bool m_Paused = false;
  SuccessCallback m_OnSuccess;
  FailureCallback m_OnFailure;
  /// Load callbacks hold it weakly, so a load finishing after the player is gone is dropped.
  std::shared_ptr<SoundPlayer*> m_Alive = std::make_shared<SoundPlayer*>(this);
};

}  // namespace platform

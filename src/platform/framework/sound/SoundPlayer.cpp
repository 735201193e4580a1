/*
 * Carries a sound from request to voice in two stages joined by a serial id. PlaySound files the
 * request in m_Loading and starts the load; the load callback takes that entry out and either
 * hands the clip to the group or reports a failure. The entry is what keeps a request alive: once
 * a stop has erased it, the late callback finds nothing and returns silently. After loading, an id
 * is known only to the groups, so stop and query calls ask them. Update must run every frame for
 * fades and finished voices to move on.
 */
#include "platform/framework/sound/SoundPlayer.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

SoundPlayer::SoundPlayer(AssetLoader& assets, AudioDevice& device)
    : m_Assets(assets), m_Device(device) {}

// The fade is zero because no Update follows that could carry a fade to its end.
SoundPlayer::~SoundPlayer() {
  for (auto& group : m_Groups) group->StopAll(0.0f);
}

bool SoundPlayer::AddSoundGroup(const std::string& name, bool avoidBeingReplacedBySamePriority,
                                bool mute, float volume, int agentCount) {
  if (name.empty()) {
    Log::Error("Sound: a sound group needs a name.");
    return false;
  }
  // Names stay unique through this check, which lets GetSoundGroup return the first match.
  if (HasSoundGroup(name)) {
    Log::Error("Sound: sound group '{0}' already exists.", name);
    return false;
  }
  if (agentCount < 1) {
    Log::Error("Sound: sound group '{0}' needs at least one agent, not {1}.", name, agentCount);
    return false;
  }
  // Each group sits behind its own pointer, so addresses handed out by GetSoundGroup survive
  // growth of the vector.
  m_Groups.push_back(std::make_unique<SoundGroup>(name, avoidBeingReplacedBySamePriority, mute,
                                                  volume, agentCount, m_Device));
  return true;
}

bool SoundPlayer::HasSoundGroup(const std::string& name) const {
  return GetSoundGroup(name) != nullptr;
}

SoundGroup* SoundPlayer::GetSoundGroup(const std::string& name) {
  // The const overload does the search; casting the const away is legal because the groups are
  // created non-const.
  return const_cast<SoundGroup*>(std::as_const(*this).GetSoundGroup(name));
}

const SoundGroup* SoundPlayer::GetSoundGroup(const std::string& name) const {
  for (const auto& group : m_Groups)
    if (group->Name() == name) return group.get();
  return nullptr;
}

std::vector<std::string> SoundPlayer::SoundGroupNames() const {
  std::vector<std::string> names;
  for (const auto& group : m_Groups) names.push_back(group->Name());
  return names;
}

int SoundPlayer::PlaySound(const std::string& assetName, const std::string& groupName, int priority,
                           const PlaySoundParams& params, GameObject* bindingObject,
                           UserData userData) {
  if (assetName.empty()) {
    Log::Warning("Sound: can not play a sound without an asset name (sound group '{0}').",
                 groupName);
    return 0;
  }
  if (!HasSoundGroup(groupName)) {
    Log::Warning("Sound: can not play '{0}': sound group '{1}' does not exist.", assetName,
                 groupName);
    return 0;
  }
  // Ids start at 1, leaving 0 to mean refused. A refused request uses up no id: accepted, refused,
  // accepted gives 1, 0, 2.
  const int serialId = m_NextSerialId++;
  Loading request;
  request.assetName = assetName;
  request.groupName = groupName;
  request.priority = priority;
  request.params = params;
  // A reference is kept instead of the pointer, since the object may be destroyed while the clip
  // loads.
  if (bindingObject) request.binding = bindingObject->Ref();
  request.userData = std::move(userData);
  request.requested = std::chrono::steady_clock::now();
  // The entry must exist before LoadAsset is called: a callback arriving from inside that call
  // would otherwise look like one for a stopped sound.
  m_Loading.emplace(serialId, std::move(request));

  // Locking this keeps only the small cell with the player's address alive, not the player.
  // Nothing guards m_Loading either, so callbacks have to arrive on the thread that uses the
  // player.
  std::weak_ptr<SoundPlayer*> alive = m_Alive;
  LoadAssetCallbacks callbacks;
  callbacks.success = [alive, serialId](const std::string&,
                                        const std::shared_ptr<const AssetObject>& asset, float,
                                        const UserData&) {
    if (auto player = alive.lock()) (*player)->OnLoaded(serialId, asset);
  };
  callbacks.failure = [alive, serialId](const std::string&, LoadResourceStatus status,
                                        const std::string& message, const UserData&) {
    if (auto player = alive.lock())
      (*player)->OnLoadFailed(serialId, std::string(ToString(status)) + ": " + message);
  };
  m_Assets.LoadAsset(assetName, std::move(callbacks));
  return serialId;
}

// The request has already left m_Loading when this runs, so a failure callback may call PlaySound
// or StopSound without disturbing the data it was handed.
void SoundPlayer::Fail(int serialId, const Loading& request, const std::string& errorMessage) {
  Log::Warning("Play sound failure, asset name '{0}', sound group '{1}', error message '{2}'.",
               request.assetName, request.groupName, errorMessage);
  if (m_OnFailure)
    m_OnFailure(serialId, request.assetName, request.groupName, errorMessage, request.userData);
}

void SoundPlayer::OnLoadFailed(int serialId, const std::string& errorMessage) {
  auto it = m_Loading.find(serialId);
  if (it == m_Loading.end()) return;  // stopped while loading
  const Loading request = std::move(it->second);
  m_Loading.erase(it);
  Fail(serialId, request, errorMessage);
}

void SoundPlayer::OnLoaded(int serialId, const std::shared_ptr<const AssetObject>& asset) {
  auto it = m_Loading.find(serialId);
  if (it == m_Loading.end()) return;  // stopped while loading
  // Moved out before the erase, because the request is still needed for the messages and callbacks
  // below.
  const Loading request = std::move(it->second);
  m_Loading.erase(it);

  // A null asset also casts to null, so it is reported like an asset of the wrong type.
  const auto* bytes = dynamic_cast<const BytesAsset*>(asset.get());
  if (!bytes) {
    Fail(serialId, request, "the asset is not a sound clip");
    return;
  }
  SoundGroup* group = GetSoundGroup(request.groupName);
  if (!group) {
    Fail(serialId, request, "sound group '" + request.groupName + "' does not exist");
    return;
  }
  // Checked again here because the object could have been destroyed or hidden during the load; a
  // sound without a binding skips this.
  if (request.binding) {
    const GameObject* object = request.binding->Get();
    if (!object || !object->ActiveInHierarchy()) {
      Fail(serialId, request, "the object it follows is gone");
      return;
    }
  }
  // The clip's pointer aims at the bytes but shares ownership of the whole asset, so the data is
  // not copied and lives as long as a holder of the clip does.
  AudioClip clip{request.assetName,
                 std::shared_ptr<const std::vector<std::uint8_t>>(asset, &bytes->Bytes())};
  switch (group->Play(serialId, clip, request.priority, request.params, request.binding,
                      request.userData, m_Paused)) {
    case SoundGroup::PlayResult::Played:
      break;
    case SoundGroup::PlayResult::LowPriority:
      Fail(serialId, request,
           "every agent of sound group '" + request.groupName + "' plays a sound that priority " +
               std::to_string(request.priority) + " may not replace");
      return;
    case SoundGroup::PlayResult::DeviceFailed:
      Fail(serialId, request, "the audio device can not play it");
      return;
  }
  if (m_OnSuccess) {
    // A steady clock, so changes to the system time can't distort the duration; time spent paused
    // counts as well.
    const float duration =
        std::chrono::duration<float>(std::chrono::steady_clock::now() - request.requested).count();
    m_OnSuccess(serialId, request.assetName, duration, request.userData);
  }
}

bool SoundPlayer::StopSound(int serialId, float fadeOutSeconds) {
  // A loading sound has no voice yet, so the fade is ignored and neither callback will be called.
  // An id is never in both places, as OnLoaded erases the entry before it calls Play.
  if (m_Loading.erase(serialId) != 0) return true;
  for (auto& group : m_Groups)
    if (group->Stop(serialId, fadeOutSeconds)) return true;
  return false;
}

// The loads themselves run on; their results are dropped on arrival.
void SoundPlayer::StopAllLoadingSounds() { m_Loading.clear(); }

void SoundPlayer::StopAllLoadedSounds(float fadeOutSeconds) {
  for (auto& group : m_Groups) group->StopAll(fadeOutSeconds);
}

bool SoundPlayer::IsLoadingSound(int serialId) const { return m_Loading.count(serialId) != 0; }

bool SoundPlayer::IsPlayingSound(int serialId) const {
  return std::any_of(m_Groups.begin(), m_Groups.end(),
                     [&](const auto& group) { return group->IsPlaying(serialId); });
}

void SoundPlayer::PauseAll() {
  // Pauses are not counted: one ResumeAll ends the pause however often PauseAll was called.
  if (m_Paused) return;
  m_Paused = true;
  for (auto& group : m_Groups) group->SetPaused(true);
}

void SoundPlayer::ResumeAll() {
  if (!m_Paused) return;
  m_Paused = false;
  for (auto& group : m_Groups) group->SetPaused(false);
}

void SoundPlayer::Update(float realDeltaSeconds) {
  // The device goes first, so the groups look for ended voices after this frame's time has been
  // applied.
  m_Device.Update(realDeltaSeconds);
  for (auto& group : m_Groups) group->Update(realDeltaSeconds, m_Paused);
}

}  // namespace platform

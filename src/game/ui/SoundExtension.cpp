/*
 * Plays music, UI sounds and level sounds by table row id, and applies group mute and volume
 * together with their stored settings. Each play call finds its row, fills the play parameters
 * from it or from fixed values, and hands the asset to the sound player. A missing row or group is
 * logged as a warning and the call ends without throwing. Only music is remembered between calls,
 * through one shared serial id, so that the next track or StopMusic can fade it out.
 */
#include "game/ui/SoundExtension.h"

#include "game/data/AssetUtility.h"
#include "game/data/DataTableRows.h"
#include "game/entry/GameEntry.h"
#include "game/level/Entity.h"
#include "game/progress/Constant.h"
#include "platform/core/Log.h"
#include "platform/framework/datatable/DataTableStore.h"
#include "platform/framework/settings/Settings.h"
#include "platform/framework/sound/SoundPlayer.h"

namespace game {

// Empty when there is no music to stop; otherwise the serial id that StopMusic needs.
std::optional<int> SoundExtension::s_MusicSerialId;

namespace {

constexpr float kMusicFadeSeconds = 1.0f;

platform::SoundGroup* FindGroup(platform::SoundPlayer& sound, const std::string& name) {
  if (name.empty()) {
    platform::Log::Warning("Sound group is invalid.");
    return nullptr;
  }
  platform::SoundGroup* group = sound.GetSoundGroup(name);
  if (!group) platform::Log::Warning("Sound group '{0}' is invalid.", name);
  return group;
}

// Null covers both a table that is not there and an id without a row, so callers need a single
// check.
template <typename Row>
const Row* FindRow(int id) {
  const auto* table = GameEntry::DataTable().GetDataTable<Row>();
  return table ? table->GetDataRow(id) : nullptr;
}

// The player's serial id 0 counts as "nothing started": 0 becomes an empty optional, 7 stays 7.
std::optional<int> SerialOrNothing(int serialId) {
  if (serialId == 0) return std::nullopt;
  return serialId;
}

}  // namespace

// An unknown group returns before the settings are touched, so no key is written for it. With save
// false the flag is set in the settings, but the caller has to call Save itself.
void SoundExtension::Mute(platform::SoundPlayer& sound, const std::string& soundGroupName,
                          bool mute, bool save) {
  platform::SoundGroup* group = FindGroup(sound, soundGroupName);
  if (!group) return;
  group->SetMute(mute);
  auto& settings = GameEntry::Setting();
  settings.SetBool(Constant::Setting::SoundGroupMutedKey(soundGroupName), mute);
  if (save) settings.Save();
}

void SoundExtension::SetVolume(platform::SoundPlayer& sound, const std::string& soundGroupName,
                               float volume, bool save) {
  platform::SoundGroup* group = FindGroup(sound, soundGroupName);
  if (!group) return;
  group->SetVolume(volume);
  auto& settings = GameEntry::Setting();
  settings.SetFloat(Constant::Setting::SoundGroupVolumeKey(soundGroupName), volume);
  if (save) settings.Save();
}

void SoundExtension::StopMusic(platform::SoundPlayer& sound) {
  // Without this check the dereference below would read an empty optional.
  if (!s_MusicSerialId) return;
  sound.StopSound(*s_MusicSerialId, kMusicFadeSeconds);
  s_MusicSerialId.reset();
}

// The old track is stopped before the row is looked up, so an unknown musicId still ends the
// current music and leaves none playing.
void SoundExtension::PlayMusic(platform::SoundPlayer& sound, int musicId,
                               const platform::UserData& userData) {
  StopMusic(sound);
  const DRMusic* row = FindRow<DRMusic>(musicId);
  if (!row) {
    platform::Log::Warning("Can not load music '{0}' from data table.", musicId);
    return;
  }
  platform::PlaySoundParams params;
  params.loop = true;
  params.volumeInSoundGroup = 1.0f;
  params.fadeInSeconds = kMusicFadeSeconds;
  params.spatialBlend = 0.0f;
  // Overwrites the remembered id, which is why StopMusic has to run first: a looping track whose
  // id was lost could no longer be stopped from here.
  s_MusicSerialId = SerialOrNothing(sound.PlaySound(AssetUtility::GetMusicAsset(row->AssetName()),
                                                    "Music", 64, params, nullptr, userData));
}

std::optional<int> SoundExtension::PlayUISound(platform::SoundPlayer& sound, int uiSoundId,
                                               const platform::UserData& userData) {
  const DRUISound* row = FindRow<DRUISound>(uiSoundId);
  if (!row) {
    platform::Log::Warning("Can not load UI sound '{0}' from data table.", uiSoundId);
    return std::nullopt;
  }
  platform::PlaySoundParams params;
  // UI sounds always play once; the row supplies only the asset, volume and priority, whereas
  // level sounds also take looping and spatial blend from theirs.
  params.loop = false;
  params.volumeInSoundGroup = row->Volume();
  params.spatialBlend = 0.0f;
  return SerialOrNothing(sound.PlaySound(AssetUtility::GetUISoundAsset(row->AssetName()), "UISound",
                                         row->Priority(), params, nullptr, userData));
}

std::optional<int> SoundExtension::PlaySound(platform::SoundPlayer& sound, int soundId,
                                             Entity* bindingEntity,
                                             const platform::UserData& userData) {
  const DRSound* row = FindRow<DRSound>(soundId);
  if (!row) {
    platform::Log::Warning("Can not load sound '{0}' from data table.", soundId);
    return std::nullopt;
  }
  platform::PlaySoundParams params;
  params.loop = row->Loop();
  params.volumeInSoundGroup = row->Volume();
  params.spatialBlend = row->SpatialBlend();
  return SerialOrNothing(
      sound.PlaySound(AssetUtility::GetSoundAsset(row->AssetName()), "Sound", row->Priority(),
                      params, bindingEntity ? &bindingEntity->CachedObject() : nullptr, userData));
}

}  // namespace game

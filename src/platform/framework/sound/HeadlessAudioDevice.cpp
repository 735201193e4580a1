/*
 * Simulates sound output by bookkeeping alone: Play appends a record, and Update moves the device
 * clock and the play positions until a voice that does not loop reaches its end. Records are kept
 * after their voice stops, so a voice's number gives its place in m_Records, while m_Live narrows
 * the work in Update to voices that may still be playing. Time passes only through Update, so
 * results depend on the steps passed in and not on the real clock.
 */
#include "platform/framework/sound/HeadlessAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/framework/sound/ClipLength.h"

namespace platform {

// The length is cached by asset name, so a clip is decoded once and later clips of that name share
// the result, including the fallback for unreadable bytes. The bytes pointer must not be null;
// Play checks that first.
float HeadlessAudioDevice::LengthOf(const AudioClip& clip) {
  if (auto it = m_Lengths.find(clip.assetName); it != m_Lengths.end()) return it->second;
  float length = kUnknownLengthSeconds;
  if (auto seconds = OggVorbisLengthSeconds(*clip.bytes)) length = *seconds;
  m_Lengths.emplace(clip.assetName, length);
  return length;
}

VoiceId HeadlessAudioDevice::Play(const AudioClip& clip, const VoiceParams& params) {
  if (!clip.bytes) {
    Log::Warning("HeadlessAudio: clip '{0}' has no data.", clip.assetName);
    return 0;
  }
  Record record;
  // A number is taken only after the data check and is followed by one push_back, which keeps
  // voice - 1 equal to the record's index.
  record.voice = m_NextVoice++;
  record.assetName = clip.assetName;
  record.groupName = params.groupName;
  record.startVolume = record.volume = params.volume;
  record.loop = params.loop;
  record.pitch = params.pitch;
  record.spatialBlend = params.spatialBlend;
  record.position = params.position;
  record.startSeconds = record.clipSeconds = std::max(params.startSeconds, 0.0f);
  record.lengthSeconds = LengthOf(clip);
  record.startedAt = m_Now;
  m_Records.push_back(std::move(record));
  // An index is stored rather than a pointer because push_back may move the records. For the same
  // reason, pointers handed out by Find hold only until the next Play.
  m_Live.push_back(m_Records.size() - 1);
  return m_Records.back().voice;
}

HeadlessAudioDevice::Record* HeadlessAudioDevice::FindMutable(VoiceId voice) {
  // Voices are numbered in start order, so the record sits at voice - 1.
  if (voice == 0 || voice > m_Records.size()) return nullptr;
  return &m_Records[voice - 1];
}

const HeadlessAudioDevice::Record* HeadlessAudioDevice::Find(VoiceId voice) const {
  return const_cast<HeadlessAudioDevice*>(this)->FindMutable(voice);
}

void HeadlessAudioDevice::Stop(VoiceId voice) {
  Record* record = FindMutable(voice);
  // A second Stop, or one after the clip ran out, keeps the first stop time.
  if (!record || !record->Playing()) return;
  record->stoppedAt = m_Now;
}

void HeadlessAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (Record* record = FindMutable(voice); record && record->Playing()) record->volume = volume;
}

void HeadlessAudioDevice::SetPosition(VoiceId voice, const Vec3& position) {
  if (Record* record = FindMutable(voice); record && record->Playing()) record->position = position;
}

void HeadlessAudioDevice::SetPaused(VoiceId voice, bool paused) {
  if (Record* record = FindMutable(voice); record && record->Playing()) record->paused = paused;
}

bool HeadlessAudioDevice::IsPlaying(VoiceId voice) const {
  const Record* record = Find(voice);
  return record && record->Playing();
}

void HeadlessAudioDevice::Update(float realDeltaSeconds) {
  const float step = std::max(realDeltaSeconds, 0.0f);
  m_Now += step;
  for (std::size_t index : m_Live) {
    Record& record = m_Records[index];
    if (!record.Playing() || record.paused) continue;
    // With pitch 2 and a clip of 1 s, steps of 0.25 s move the position to 0.5 and then 1.0, so
    // the voice ends after 0.5 s. A negative pitch counts as 0 and holds the position.
    record.clipSeconds += step * std::max(record.pitch, 0.0f);
    if (record.loop) {
      // Wraps the position, so 1.25 in a clip of 1 s becomes 0.25; the check keeps fmod from
      // dividing by zero.
      if (record.lengthSeconds > 0.0f)
        record.clipSeconds = std::fmod(record.clipSeconds, record.lengthSeconds);
    } else if (record.clipSeconds >= record.lengthSeconds) {
      record.clipSeconds = record.lengthSeconds;
      record.stoppedAt = m_Now;
      record.ranOut = true;
    }
  }
  // Pruned after the loop, which is still walking m_Live. A voice ended by Stop stays listed until
  // then, which is why Playing filters again.
  std::erase_if(m_Live, [this](std::size_t index) { return !m_Records[index].Playing(); });
}

std::vector<const HeadlessAudioDevice::Record*> HeadlessAudioDevice::Playing() const {
  std::vector<const Record*> out;
  for (std::size_t index : m_Live)
    if (m_Records[index].Playing()) out.push_back(&m_Records[index]);
  return out;
}

std::vector<const HeadlessAudioDevice::Record*> HeadlessAudioDevice::OfAsset(
    const std::string& assetName) const {
  std::vector<const Record*> out;
  for (const Record& record : m_Records)
    if (record.assetName == assetName) out.push_back(&record);
  return out;
}

}  // namespace platform

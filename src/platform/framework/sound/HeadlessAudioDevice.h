#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/sound/AudioDevice.h"

namespace platform {

/// The device of tests and of the simulator: plays nothing and records every voice. A
/// voice that does not loop runs out after its clip's length (read from the Ogg Vorbis
/// header; 1 s when the length cannot be read) divided by its pitch.
class HeadlessAudioDevice final : public AudioDevice {
 public:
  static constexpr float kUnknownLengthSeconds = 1.0f;

  struct Record {
    VoiceId voice = 0;
    std::string assetName;
    std::string groupName;
    float startVolume = 0.0f;  ///< the volume it started with
    float volume = 0.0f;       ///< the volume now (or when it stopped)
    bool loop = false;
    float pitch = 1.0f;
    float spatialBlend = 0.0f;
    Vec3 position{0.0f};
    float startSeconds = 0.0f;
    float lengthSeconds = kUnknownLengthSeconds;
    double startedAt = 0.0;  ///< device time, seconds since the device was made
    std::optional<double> stoppedAt;
    bool ranOut = false;  ///< stopped by reaching the clip's end, not by Stop
    bool paused = false;
    float clipSeconds = 0.0f;  ///< play position inside the clip
    bool Playing() const { return !stoppedAt.has_value(); }
  };

  VoiceId Play(const AudioClip& clip, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPosition(VoiceId voice, const Vec3& position) override;
  void SetPaused(VoiceId voice, bool paused) override;
  bool IsPlaying(VoiceId voice) const override;
  void Update(float realDeltaSeconds) override;

  /// Every voice started so far, in start order.
  const std::vector<Record>& Records() const { return m_Records; }
  /// nullptr for an unknown voice.
  const Record* Find(VoiceId voice) const;
  /// The voices playing now (paused ones included), in start order.
  std::vector<const Record*> Playing() const;
  /// The voices of one asset, playing or not, in start order.
  std::vector<const Record*> OfAsset(const std::string& assetName) const;
  double Now() const { return m_Now; }

 private:
  Record* FindMutable(VoiceId voice);
  float LengthOf(const AudioClip& clip);

  std::vector<Record> m_Records;
  std::vector<std::size_t> m_Live;  ///< indices of the records still playing
  std::map<std::string, float, std::less<>> m_Lengths;
  VoiceId m_NextVoice = 1;
  double m_Now = 0.0;
};

}  // namespace platform

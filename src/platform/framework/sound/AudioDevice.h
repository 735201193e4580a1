#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

/// A handle to one sound the device plays; 0 is no voice.
using VoiceId = std::uint64_t;

/// A clip as loaded from the assets: its name and its encoded bytes (OGG, MP3, WAV).
struct AudioClip {
  std::string assetName;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;
};

/// How a voice starts. The volume is final (group, mute and fades applied by the caller).
struct VoiceParams {
  std::string groupName;  ///< for the device's own records; plays no part in mixing
  float volume = 1.0f;    ///< 0..1
  bool loop = false;
  float pitch = 1.0f;         ///< playback speed factor
  float spatialBlend = 0.0f;  ///< 0 flat, 1 fully placed at position
  Vec3 position{0.0f};        ///< world position, used as far as spatialBlend says
  float startSeconds = 0.0f;  ///< offset into the clip
};

/// The backend's sound output. One per backend; driven by the SoundPlayer, which calls
/// Update once a frame and owns every volume envelope (fades, mute, group volume).
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  /// Starts a voice; 0 when the clip cannot be played (the reason is logged).
  virtual VoiceId Play(const AudioClip& clip, const VoiceParams& params) = 0;
  /// Stops at once; a finished or unknown voice is ignored.
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPosition(VoiceId voice, const Vec3& position) = 0;
  /// A paused voice keeps its place and still counts as playing.
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  /// True from Play until the voice is stopped or, when not looping, has run out.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  /// Advances the device by a frame of real time.
  virtual void Update(float realDeltaSeconds) = 0;
};

}  // namespace platform

#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/framework/sound/AudioDevice.h"

namespace platform {

struct SdlMixerAudioOptions {
  int frequency = 44100;
  int chunkSamples = 1024;  ///< mixer buffer length in sample frames (latency)
  int channels = 32;        ///< mixing channels to start with; more are added when all are busy
  std::size_t clipCacheBytes = 32u << 20;  ///< decoded clips kept for replaying
  /// The output opens at Open() rather than in Create (a page opens it once its menu is
  /// up, since opening costs its main thread); voices played before then wait for it.
  bool openLater = false;
};

/// The desktop and browser sound output on SDL2_mixer: 16-bit stereo, one mixing channel
/// per voice. Clips are decoded whole into memory (OGG, MP3 or WAV), so any number of
/// voices of any clip may overlap, music cross-fades included; on the desktop an MP3 loop
/// played from its start at its own pitch is decoded as it plays instead (Mp3Loop.h). Mixing runs
/// on SDL's audio thread; this class only hands over work and never waits. A voice starts sounding
/// at the next Update, so a voice paused right after Play is never heard. Positions are kept but
/// not heard: every voice plays flat. At most one device exists at a time.
class SdlMixerAudioDevice final : public AudioDevice {
 public:
  /// Opens the sound output. When no sound device opens, falls back (with a warning) to
  /// SDL's silent "dummy" driver so that the game keeps running; nullptr (logged) only
  /// when even that fails or another device is open.
  static std::unique_ptr<SdlMixerAudioDevice> Create(const SdlMixerAudioOptions& options = {});
  /// Opens the output of a device created with openLater (the dummy driver standing in
  /// when no sound device opens) and starts the voices that waited for it. False (logged)
  /// when not even the dummy driver opens: the voices are dropped and the game plays
  /// silently. True at once when the output is open already.
  bool Open();
  /// True once the output is open.
  bool IsOpen() const;
  /// Stops every voice and closes the output.
  ~SdlMixerAudioDevice() override;
  SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
  SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

  VoiceId Play(const AudioClip& clip, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPosition(VoiceId voice, const Vec3& position) override;
  void SetPaused(VoiceId voice, bool paused) override;
  bool IsPlaying(VoiceId voice) const override;
  /// Reaps voices that ran out and starts the ones played since the last call.
  void Update(float realDeltaSeconds) override;

  /// Holds every voice where it is, or lets them go on (focus loss and return); each
  /// voice's own pause stays as it was set.
  void SetAllPaused(bool paused);
  bool AllPaused() const;

  /// The SDL audio driver in use ("alsa", "pulseaudio", "dummy", "disk", ...).
  std::string DriverName() const;
  /// True when no sound device opened and the silent driver stands in for it.
  bool IsSilentFallback() const;
  /// Voices playing now (paused and not yet started ones included).
  std::size_t PlayingCount() const;

 private:
  struct Impl;
  explicit SdlMixerAudioDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace platform

#include "platform/backend/sdl_audio/SdlMixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "platform/backend/sdl_audio/ClipCache.h"
#include "platform/backend/sdl_audio/MixChunks.h"
#include "platform/core/Log.h"
#ifdef SEATSHUFFLE_STREAMS_MP3
#include "platform/backend/sdl_audio/Mp3Loop.h"
#endif

namespace platform {
namespace {

// Both the size of the flag array and the ceiling for channel growth, so every channel in use has
// a flag.
constexpr int kMaxChannels = 256;
// The two limits bound the memory a resampled copy takes: at 0.125 a second of 44100 Hz 16-bit
// stereo grows from 176400 to 1411200 bytes.
constexpr float kMinPitch = 0.125f;
constexpr float kMaxPitch = 8.0f;

// Set from SDL's audio thread when a channel runs out (and from Mix_HaltChannel on ours);
// read on the main thread. The mixer is a process-wide singleton, so these are too.
std::array<std::atomic<bool>, kMaxChannels> g_ChannelDone{};
std::atomic<bool> g_DeviceOpen{false};

void SDLCALL OnChannelFinished(int channel) {
  if (channel >= 0 && channel < kMaxChannels)
    g_ChannelDone[static_cast<std::size_t>(channel)].store(true, std::memory_order_release);
}

#ifdef SEATSHUFFLE_STREAMS_MP3
// A streamed voice's channel plays a looping chunk of silence; this effect, run by the
// mixer on the audio thread before the channel's volume, puts the decoded loop in its place.
void SDLCALL FillFromLoop(int, void* stream, int length, void* loop) {
  if (length > 0)
    static_cast<sdl_audio::Mp3Loop*>(loop)->Fill(static_cast<std::uint8_t*>(stream),
                                                 static_cast<std::size_t>(length));
}
#endif

// Maps 0..1 onto 0..MIX_MAX_VOLUME (128), so 0.5 gives 64. NaN and infinities become silence
// first, since std::clamp would let NaN through.
int ToMixVolume(float volume) {
  if (!std::isfinite(volume)) volume = 0.0f;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

/// Brings up SDL's audio and the mixer on whatever driver SDL picks; on failure leaves
/// the audio subsystem as it found it.
bool OpenMixer(const SdlMixerAudioOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, 2, options.chunkSamples) != 0) {
    error = Mix_GetError();
    // Undoes the init above. SDL picks its driver when the subsystem starts, so Create's second
    // attempt sees the dummy hint only if the subsystem went down here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

struct SdlMixerAudioDevice::Impl {
  /// A voice played before the output opened: decoded once the output's format is known.
  struct Awaiting {
    AudioClip clip;
    VoiceParams params;
  };
  struct Voice {
    std::optional<Awaiting> awaiting;
    sdl_audio::ChunkPtr chunk;
#ifdef SEATSHUFFLE_STREAMS_MP3
    /// A music loop decoded as it plays (chunk is then the silence its channel loops).
    std::shared_ptr<sdl_audio::Mp3Loop> stream;
#endif
    int channel = -1;  ///< -1 until the voice has started
    bool loop = false;
    bool paused = false;
    float volume = 1.0f;
  };

  explicit Impl(const SdlMixerAudioOptions& given) : options(given), cache(given.clipCacheBytes) {}

  /// Brings the output up: the sound device, else SDL's silent dummy driver (with a
  /// warning); false (logged) when even that fails.
  bool OpenOutput() {
    const int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
    if ((Mix_Init(wanted) & wanted) != wanted)
      Log::Warning("SdlAudio: some decoders are missing ({0}); such clips will not play.",
                   Mix_GetError());

    std::string error;
    if (!OpenMixer(options, error)) {
      Log::Warning(
          "SdlAudio: no sound device ({0}); the game plays silently on SDL's dummy driver.", error);
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
      driverHintSet = true;
      if (!OpenMixer(options, error)) {
        Log::Error("SdlAudio: can not open the dummy audio driver either: {0}", error);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        driverHintSet = false;
        Mix_Quit();
        return false;
      }
      silentFallback = true;
    }

    int frequency = 0;
    Uint16 sampleFormat = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &sampleFormat, &channels);
    format = {frequency, sampleFormat, channels};
    const int mixChannels = std::clamp(options.channels, 1, kMaxChannels);
    Mix_AllocateChannels(mixChannels);
    channelOwner.assign(static_cast<std::size_t>(mixChannels), 0);
    Mix_ChannelFinished(OnChannelFinished);
    const char* name = SDL_GetCurrentAudioDriver();
    driver = name ? name : "";
    Log::Info("SdlAudio: '{0}' opened at {1} Hz, {2} channels.", driver, frequency, channels);
    open = true;
    return true;
  }

  enum class Prepared { Ready, Over, Failed };
  /// Readies a voice's sound for the open output: the decoded clip, cut to its start and
  /// shifted to its pitch, or the loop it streams. Over when it starts past its end;
  /// Failed (logged) when it can not play.
  Prepared Prepare(const AudioClip& clip, const VoiceParams& params, Voice& voice) {
    const float start =
        std::isfinite(params.startSeconds) ? std::max(params.startSeconds, 0.0f) : 0.0f;
    auto startFrame =
        static_cast<std::size_t>(std::llround(static_cast<double>(start) * format.frequency));
    float pitch = params.pitch;
    if (!std::isfinite(pitch) || pitch <= 0.0f) {
      Log::Warning("SdlAudio: clip '{0}' asked for pitch {1}; playing it at 1.", clip.assetName,
                   pitch);
      pitch = 1.0f;
    }
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (std::abs(pitch - 1.0f) <= 1e-3f) pitch = 1.0f;

    if (Stream(clip, params.loop, startFrame, pitch, voice)) return Prepared::Ready;

    sdl_audio::ChunkPtr chunk = cache.Get(clip);
    if (!chunk) return Prepared::Failed;
    const std::size_t frames = sdl_audio::FrameCount(*chunk, format);
    if (frames == 0) {
      Log::Warning("SdlAudio: clip '{0}' holds no samples.", clip.assetName);
      return Prepared::Failed;
    }
    if (!params.loop && startFrame >= frames) return Prepared::Over;
    startFrame %= frames;
    if (startFrame > 0) chunk = sdl_audio::StartingAt(chunk, startFrame, params.loop, format);
    if (chunk && pitch != 1.0f) {
      if (sdl_audio::ChunkPtr shifted = sdl_audio::Resampled(chunk, pitch, format)) {
        chunk = std::move(shifted);
      } else if (!warnedPitch) {
        Log::Warning("SdlAudio: this output can not change pitch; clips play at their own.");
        warnedPitch = true;
      }
    }
    if (!chunk) {
      Log::Error("SdlAudio: out of memory preparing '{0}'.", clip.assetName);
      return Prepared::Failed;
    }
    voice.chunk = std::move(chunk);
    return Prepared::Ready;
  }

  // A voice still waiting for a channel has not run out, which is why it counts as playing.
  bool RanOut(const Voice& voice) const {
    return voice.channel >= 0 &&
           g_ChannelDone[static_cast<std::size_t>(voice.channel)].load(std::memory_order_acquire);
  }
  bool Held(const Voice& voice) const { return voice.paused || allPaused; }

  // A waiting voice has no channel to pause; Update checks Held before starting it instead.
  void ApplyPause(const Voice& voice) const {
    if (voice.channel < 0) return;
    if (Held(voice)) {
      Mix_Pause(voice.channel);
    } else {
      Mix_Resume(voice.channel);
    }
  }

  // Finds a channel without an owner, or doubles the channel count and returns the first new one:
  // with 32 busy it grows to 64 and returns 32. At the ceiling it returns -1. The channel is not
  // reserved here; Start records the owner.
  int AcquireChannel() {
    auto free = std::find(channelOwner.begin(), channelOwner.end(), VoiceId{0});
    if (free != channelOwner.end()) return static_cast<int>(free - channelOwner.begin());
    const int count = static_cast<int>(channelOwner.size());
    const int grown = std::min(count * 2, kMaxChannels);
    if (grown <= count) return -1;
    Mix_AllocateChannels(grown);
    channelOwner.resize(static_cast<std::size_t>(grown), 0);
    return count;
  }

  // Only gives the slot back. It does not silence the channel, so a voice still sounding has to be
  // halted first.
  void Release(Voice& voice) {
    if (voice.channel >= 0) channelOwner[static_cast<std::size_t>(voice.channel)] = 0;
    voice.channel = -1;
  }

  /// Puts a voice on a free channel; false (logged) when it can not start.
  bool Start(VoiceId id, Voice& voice) {
    const int channel = AcquireChannel();
    if (channel < 0) {
      Log::Warning("SdlAudio: all {0} mixing channels are busy; a sound is dropped.", kMaxChannels);
      return false;
    }
    g_ChannelDone[static_cast<std::size_t>(channel)].store(false, std::memory_order_release);
    Mix_Volume(channel, ToMixVolume(voice.volume));
#ifdef SEATSHUFFLE_STREAMS_MP3
    // The stream's effect goes on before the channel starts, so that no block of plain
    // silence is mixed first; the channel's end (or a halt) removes it.
    if (voice.stream &&
        Mix_RegisterEffect(channel, FillFromLoop, nullptr, voice.stream.get()) == 0) {
      Log::Error("SdlAudio: can not stream on channel {0}: {1}", channel, Mix_GetError());
      return false;
    }
#endif
    const bool started = Mix_PlayChannel(channel, voice.chunk.get(), voice.loop ? -1 : 0) >= 0;
#ifdef SEATSHUFFLE_STREAMS_MP3
    if (!started && voice.stream) Mix_UnregisterAllEffects(channel);
#endif
    if (!started) {
      Log::Error("SdlAudio: can not play on channel {0}: {1}", channel, Mix_GetError());
      return false;
    }
    channelOwner[static_cast<std::size_t>(channel)] = id;
    voice.channel = channel;
    return true;
  }

  /// Sets the voice up to decode an MP3 loop as it plays; false where the clip is to be
  /// decoded whole (no loop, a start offset, another pitch, not an MP3 or one that does
  /// not open: the whole decode then reports why).
  bool Stream(const AudioClip& clip, bool loop, std::size_t startFrame, float pitch, Voice& voice) {
#ifdef SEATSHUFFLE_STREAMS_MP3
    if (!loop || startFrame != 0 || pitch != 1.0f || !sdl_audio::Mp3Loop::LooksLikeMp3(*clip.bytes))
      return false;
    std::string error;
    std::shared_ptr<sdl_audio::Mp3Loop> stream =
        sdl_audio::Mp3Loop::Open(clip.bytes, format, error);
    if (!stream) return false;
    if (!silence) {
      silence = sdl_audio::AllocateSilence(16384);
      if (!silence) return false;
    }
    voice.stream = std::move(stream);
    voice.chunk = silence;
    return true;
#else
    (void)clip, (void)loop, (void)startFrame, (void)pitch, (void)voice;
    return false;
#endif
  }

  SdlMixerAudioOptions options;
  sdl_audio::OutputFormat format;
  sdl_audio::ClipCache cache;
  sdl_audio::ChunkPtr silence;        ///< what a streamed voice's channel loops
  std::map<VoiceId, Voice> voices;    ///< the voices playing, in start order
  std::vector<VoiceId> channelOwner;  ///< per mixing channel, the voice on it or 0
  VoiceId nextVoice = 1;
  bool open = false;
  bool allPaused = false;
  bool silentFallback = false;
  bool driverHintSet = false;
  bool warnedPitch = false;
  std::string driver;
};

std::unique_ptr<SdlMixerAudioDevice> SdlMixerAudioDevice::Create(
    const SdlMixerAudioOptions& options) {
  if (g_DeviceOpen.exchange(true)) {
    Log::Error("SdlAudio: an audio device is open already; close it before opening another.");
    return nullptr;
  }
  auto impl = std::make_unique<Impl>(options);
  if (!options.openLater && !impl->OpenOutput()) {
    g_DeviceOpen = false;
    return nullptr;
  }
  return std::unique_ptr<SdlMixerAudioDevice>(new SdlMixerAudioDevice(std::move(impl)));
}

SdlMixerAudioDevice::SdlMixerAudioDevice(std::unique_ptr<Impl> impl) : m_Impl(std::move(impl)) {}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
  if (m_Impl->open) {
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
  }
  m_Impl->voices.clear();
  m_Impl->cache.Clear();
  if (m_Impl->open) {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (m_Impl->driverHintSet) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  g_DeviceOpen = false;
}

bool SdlMixerAudioDevice::Open() {
  Impl& impl = *m_Impl;
  if (impl.open) return true;
  if (!impl.OpenOutput()) {
    impl.voices.clear();
    return false;
  }
  for (auto it = impl.voices.begin(); it != impl.voices.end();) {
    Impl::Voice& voice = it->second;
    if (!voice.awaiting) {
      ++it;
      continue;
    }
    const Impl::Awaiting awaiting = std::move(*voice.awaiting);
    voice.awaiting.reset();
    if (impl.Prepare(awaiting.clip, awaiting.params, voice) == Impl::Prepared::Ready) {
      ++it;
    } else {
      it = impl.voices.erase(it);
    }
  }
  return true;
}

bool SdlMixerAudioDevice::IsOpen() const { return m_Impl->open; }

VoiceId SdlMixerAudioDevice::Play(const AudioClip& clip, const VoiceParams& params) {
  Impl& impl = *m_Impl;
  if (!clip.bytes) {
    Log::Warning("SdlAudio: clip '{0}' has no data.", clip.assetName);
    return 0;
  }
  Impl::Voice voice;
  voice.loop = params.loop;
  voice.volume = params.volume;
  if (!impl.open) {
    voice.awaiting = Impl::Awaiting{clip, params};
  } else {
    switch (impl.Prepare(clip, params, voice)) {
      case Impl::Prepared::Failed:
        return 0;
      case Impl::Prepared::Over:
        return impl.nextVoice++;  // starts past its end: already over
      case Impl::Prepared::Ready:
        break;
    }
  }
  const VoiceId id = impl.nextVoice++;
  impl.voices.emplace(id, std::move(voice));
  return id;
}

void SdlMixerAudioDevice::Stop(VoiceId voice) {
  auto it = m_Impl->voices.find(voice);
  if (it == m_Impl->voices.end()) return;
  // Halting comes before the erase, which may free the samples. It also raises the channel's
  // finished flag, which Start clears on the next use.
  if (it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
  m_Impl->Release(it->second);
  m_Impl->voices.erase(it);
}

void SdlMixerAudioDevice::SetVolume(VoiceId voice, float volume) {
  auto it = m_Impl->voices.find(voice);
  if (it == m_Impl->voices.end()) return;
  // Stored even when no channel is assigned, because Start reads it.
  it->second.volume = volume;
  if (it->second.channel >= 0) Mix_Volume(it->second.channel, ToMixVolume(volume));
}

void SdlMixerAudioDevice::SetPosition(VoiceId, const Vec3&) {}

void SdlMixerAudioDevice::SetPaused(VoiceId voice, bool paused) {
  auto it = m_Impl->voices.find(voice);
  if (it == m_Impl->voices.end()) return;
  it->second.paused = paused;
  m_Impl->ApplyPause(it->second);
}

bool SdlMixerAudioDevice::IsPlaying(VoiceId voice) const {
  auto it = m_Impl->voices.find(voice);
  // Reads the flag, so it turns false when the channel ends, before Update removes the voice.
  return it != m_Impl->voices.end() && !m_Impl->RanOut(it->second);
}

void SdlMixerAudioDevice::Update(float) {
  Impl& impl = *m_Impl;
  if (!impl.open) return;  // the voices wait for the output
  for (auto it = impl.voices.begin(); it != impl.voices.end();) {
    if (impl.RanOut(it->second)) {
      impl.Release(it->second);
      it = impl.voices.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = impl.voices.begin(); it != impl.voices.end();) {
    Impl::Voice& voice = it->second;
    if (voice.channel < 0 && !impl.Held(voice) && !impl.Start(it->first, voice)) {
      it = impl.voices.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlMixerAudioDevice::SetAllPaused(bool paused) {
  m_Impl->allPaused = paused;
  for (const auto& [id, voice] : m_Impl->voices) m_Impl->ApplyPause(voice);
}

bool SdlMixerAudioDevice::AllPaused() const { return m_Impl->allPaused; }

std::string SdlMixerAudioDevice::DriverName() const { return m_Impl->driver; }

bool SdlMixerAudioDevice::IsSilentFallback() const { return m_Impl->silentFallback; }

std::size_t SdlMixerAudioDevice::PlayingCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_Impl->voices.begin(), m_Impl->voices.end(),
                    [this](const auto& entry) { return !m_Impl->RanOut(entry.second); }));
}

}  // namespace platform

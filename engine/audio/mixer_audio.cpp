/*
 * Plays voices on SDL_mixer channels, on a sound device or, failing that, SDL's dummy driver. Play
 * loads a clip once per id, takes a free channel and hands back a voice id; the other voice calls
 * map that id to its channel through channelOwner_ and do nothing once the voice is gone. The game
 * thread gives the headroom each channel's peak times volume, and an effect on the audio thread
 * scales the samples before they are mixed.
 */
#include "engine/audio/mixer_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer_library.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

// Loaded by Open before any other use.
const MixerLibrary& Mix() { return *Mixer(); }

bool OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix().OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// A channel's effect: runs on the audio thread before the channel is added to the mix.
void ApplyHeadroom(int channel, void* stream, int bytes, void* headroom) {
  // The length arrives in bytes, two per sample. Left and right are interleaved in one span and
  // share the same gain ramp.
  static_cast<Headroom*>(headroom)->Apply(channel, std::span(static_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2));
}
// The channel's voice ended or was halted.
void EndHeadroom(int channel, void* headroom) { static_cast<Headroom*>(headroom)->SetLoudest(channel, 0); }

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open() {
  std::string problem;
  if (!Mixer(&problem)) {
    Log::Info("audio: no SDL_mixer (" + problem + "), so the game stays silent");
    return nullptr;
  }
  if (!OpenDevice()) {
    Log::Info(std::string("audio: no sound device (") + SDL_GetError() + "), using SDL's dummy driver");
    // The failed attempt has already shut the audio subsystem down, so the next initialisation
    // reads this hint.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!OpenDevice()) {
      Log::Info(std::string("audio: the dummy driver did not open either (") + SDL_GetError() + ")");
      return nullptr;
    }
  }
  std::unique_ptr<MixerAudio> audio(new MixerAudio());
  const int channels = Mix().AllocateChannels(kChannels);
  // Sized by the count the mixer really allocated, which Play also uses as its upper bound.
  audio->channelOwner_.assign(static_cast<std::size_t>(channels), 0);
  audio->channelPeaks_.assign(static_cast<std::size_t>(channels), 0);
  audio->volumes_.assign(static_cast<std::size_t>(channels), 0);
  Uint16 format = 0;
  if (Mix().QuerySpec(nullptr, &format, nullptr) && format == AUDIO_S16SYS)
    audio->headroom_ = std::make_unique<Headroom>(channels);
  else
    Log::Info("audio: the device's samples are not 16-bit, so sounds that play together may clip");
  if (const char* driver = SDL_GetCurrentAudioDriver()) audio->driver_ = driver;
  return audio;
}

MixerAudio::~MixerAudio() {
  // Halting comes first: it ends the voices while headroom_ still exists for EndHeadroom to write
  // to, and leaves no channel reading a chunk that is about to be freed.
  Mix().HaltChannel(-1);
  for (auto& [id, clip] : loaded_) Mix().FreeChunk(clip.chunk);
  Mix().CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudio::Description() const { return "SDL_mixer (" + driver_ + ")"; }

// Does the synthesis, conversion and peak scan ahead of Play, which then finds the clip in
// loaded_.
void MixerAudio::Preload(const AudioClip& clip) { Load(clip); }

const MixerAudio::Loaded* MixerAudio::Load(const AudioClip& clip) {
  if (auto it = loaded_.find(clip.Id()); it != loaded_.end()) return &it->second;
  const auto& wav = clip.Wav();
  Mix_Chunk* chunk = Mix().LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) {
    Log::Error("audio: cannot load the clip " + clip.GetName() + ": " + SDL_GetError());
    return nullptr;
  }
  // The peak of the samples as the device plays them: converting the rate overshoots sharp edges.
  float peak = 0;
  if (headroom_) {
    // headroom_ exists only when the device takes signed 16-bit samples, which is what makes this
    // cast valid.
    const std::span samples(reinterpret_cast<const std::int16_t*>(chunk->abuf), chunk->alen / 2);
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<float>(s)) / 32767.0f);
  }
  return &(loaded_[clip.Id()] = Loaded{chunk, peak});
}

// An owner entry outlives its voice, so a match counts only while the channel plays. Once a later
// voice takes the channel, the old id is no longer found at all.
int MixerAudio::Channel(VoiceId voice) const {
  if (voice == 0) return -1;
  auto it = std::find(channelOwner_.begin(), channelOwner_.end(), voice);
  if (it == channelOwner_.end()) return -1;
  const int channel = static_cast<int>(it - channelOwner_.begin());
  return Mix().Playing(channel) ? channel : -1;
}

VoiceId MixerAudio::Play(const AudioClip& clip, float volume, bool loop) {
  const Loaded* loaded = Load(clip);
  if (!loaded) return 0;
  // The volume is set before the channel starts, so a muted or quiet sound never begins loud.
  const int channel = Mix().GroupAvailable(-1);
  if (channel < 0 || channel >= static_cast<int>(channelOwner_.size())) return 0;  // every channel busy
  Mix().Volume(channel, MixerVolume(volume));
  channelPeaks_[static_cast<std::size_t>(channel)] = loaded->peak;
  if (headroom_) {
    // Registered before the voice starts, so not one buffer of it is mixed without; SDL_mixer drops a
    // channel's effects when its voice ends.
    headroom_->Start(channel, loaded->peak * std::clamp(volume, 0.0f, 1.0f));
    // Without the effect, nothing would reset this channel's loudness at the voice's end, and it
    // would go on turning the others down.
    if (!Mix().RegisterEffect(channel, ApplyHeadroom, EndHeadroom, headroom_.get())) headroom_->SetLoudest(channel, 0);
  }
  volumes_[static_cast<std::size_t>(channel)] = volume;
  if (Mix().PlayChannel(channel, loaded->chunk, loop ? -1 : 0) != channel) {
    // Removing the effect also calls EndHeadroom, which takes back the loudness entered by Start.
    Mix().UnregisterAllEffects(channel);
    return 0;
  }
  const VoiceId id = next_++;
  channelOwner_[static_cast<std::size_t>(channel)] = id;
  return id;
}

void MixerAudio::SetVolume(VoiceId voice, float volume) {
  if (int ch = Channel(voice); ch >= 0) {
    Mix().Volume(ch, MixerVolume(volume));
    volumes_[static_cast<std::size_t>(ch)] = volume;
    // A paused voice stays at loudness 0; its new volume waits in volumes_ for Resume.
    if (!Mix().Paused(ch)) SetLoudest(ch, volume);
  }
}

void MixerAudio::SetLoudest(int channel, float volume) {
  // A clip peaking at 0.5 played at volume 0.4 counts as 0.2.
  if (headroom_) headroom_->SetLoudest(channel, channelPeaks_[static_cast<std::size_t>(channel)] * std::clamp(volume, 0.0f, 1.0f));
}

void MixerAudio::OnAppPause(bool paused) {
  if (!paused) {
    for (int channel : appPaused_) Mix().Resume(channel);
    appPaused_.clear();
    return;
  }
  // Records only the channels it pauses itself, so voices the game had paused stay paused on
  // return, and a repeated pause adds no duplicates.
  for (int channel = 0; channel < static_cast<int>(channelOwner_.size()); ++channel)
    if (Mix().Playing(channel) && !Mix().Paused(channel)) {
      Mix().Pause(channel);
      appPaused_.push_back(channel);
    }
}

void MixerAudio::Pause(VoiceId voice) {
  if (int ch = Channel(voice); ch >= 0) {
    Mix().Pause(ch);
    // Leaves the sum only after the channel has stopped, so the others do not rise while it still
    // sounds. Resume keeps the reverse order.
    SetLoudest(ch, 0);
  }
}
void MixerAudio::Resume(VoiceId voice) {
  if (int ch = Channel(voice); ch >= 0) {
    SetLoudest(ch, volumes_[static_cast<std::size_t>(ch)]);
    Mix().Resume(ch);
  }
}
void MixerAudio::Stop(VoiceId voice) {
  if (int ch = Channel(voice); ch >= 0) Mix().HaltChannel(ch);
}
bool MixerAudio::IsPlaying(VoiceId voice) const {
  const int ch = Channel(voice);
  // SDL_mixer counts a paused channel as playing, hence the second test.
  return ch >= 0 && !Mix().Paused(ch);
}

}  // namespace engine

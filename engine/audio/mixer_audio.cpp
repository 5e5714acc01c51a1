#include "engine/audio/mixer_audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

bool OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open() {
  if (!OpenDevice()) {
    Log::Info(std::string("audio: no sound device (") + SDL_GetError() + "), using SDL's dummy driver");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!OpenDevice()) {
      Log::Info(std::string("audio: the dummy driver did not open either (") + SDL_GetError() + ")");
      return nullptr;
    }
  }
  std::unique_ptr<MixerAudio> audio(new MixerAudio());
  audio->channelOwner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
  if (const char* driver = SDL_GetCurrentAudioDriver()) audio->driver_ = driver;
  return audio;
}

MixerAudio::~MixerAudio() {
  Mix_HaltChannel(-1);
  for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudio::Description() const { return "SDL_mixer (" + driver_ + ")"; }

Mix_Chunk* MixerAudio::Chunk(const AudioClip& clip) {
  if (auto it = chunks_.find(clip.Id()); it != chunks_.end()) return it->second;
  const auto& wav = clip.Wav();
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunk) {
    Log::Error("audio: cannot load the clip " + clip.GetName() + ": " + Mix_GetError());
    return nullptr;
  }
  chunks_[clip.Id()] = chunk;
  return chunk;
}

int MixerAudio::Channel(VoiceId voice) const {
  if (voice == 0) return -1;
  auto it = std::find(channelOwner_.begin(), channelOwner_.end(), voice);
  if (it == channelOwner_.end()) return -1;
  const int channel = static_cast<int>(it - channelOwner_.begin());
  return Mix_Playing(channel) ? channel : -1;
}

VoiceId MixerAudio::Play(const AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return 0;
  // The volume is set before the channel starts, so a muted or quiet sound never begins loud.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0 || channel >= static_cast<int>(channelOwner_.size())) return 0;  // every channel busy
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) return 0;
  const VoiceId id = next_++;
  channelOwner_[static_cast<std::size_t>(channel)] = id;
  return id;
}

void MixerAudio::SetVolume(VoiceId voice, float volume) {
  if (int ch = Channel(voice); ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}
void MixerAudio::OnAppPause(bool paused) {
  if (!paused) {
    for (int channel : appPaused_) Mix_Resume(channel);
    appPaused_.clear();
    return;
  }
  for (int channel = 0; channel < static_cast<int>(channelOwner_.size()); ++channel)
    if (Mix_Playing(channel) && !Mix_Paused(channel)) {
      Mix_Pause(channel);
      appPaused_.push_back(channel);
    }
}

void MixerAudio::Pause(VoiceId voice) {
  if (int ch = Channel(voice); ch >= 0) Mix_Pause(ch);
}
void MixerAudio::Resume(VoiceId voice) {
  if (int ch = Channel(voice); ch >= 0) Mix_Resume(ch);
}
void MixerAudio::Stop(VoiceId voice) {
  if (int ch = Channel(voice); ch >= 0) Mix_HaltChannel(ch);
}
bool MixerAudio::IsPlaying(VoiceId voice) const {
  const int ch = Channel(voice);
  return ch >= 0 && !Mix_Paused(ch);
}

}  // namespace engine

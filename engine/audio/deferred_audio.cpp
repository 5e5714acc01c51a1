#include "engine/audio/deferred_audio.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer_audio.h"
#include "engine/core/log.h"

namespace engine {

DeferredAudio::DeferredAudio() = default;
DeferredAudio::~DeferredAudio() = default;

void DeferredAudio::Open() {
  if (opened_) return;
  opened_ = true;
#ifndef __EMSCRIPTEN__
  // SDL starts its audio on any thread; the frame loop meanwhile draws and polls, sharing nothing
  // with it but the event queue, which SDL locks.
  // The clips waiting to move onto the device are made ready on that thread too: synthesising and
  // converting them (the music above all) would otherwise stall the frame that takes the device.
  // They are our own copies, which nothing else reads meanwhile.
  std::vector<std::shared_ptr<const AudioClip>> clips;
  for (const auto& [voice, w] : waiting_) clips.push_back(w.clip);
  try {
    opening_ = std::async(std::launch::async, [clips = std::move(clips)] {
      auto device = MixerAudio::Open();
      if (device)
        for (const auto& clip : clips) device->Preload(*clip);
      SDL_TLSCleanup();  // SDL frees its per-thread state (the error text) only on threads it made
      return device;
    });
    return;
  } catch (const std::system_error&) {
  }
#endif
  TakeDevice(MixerAudio::Open());
}

void DeferredAudio::AwaitDevice() {
  if (opening_.valid()) TakeDevice(opening_.get());
}

void DeferredAudio::PollInput() {
  if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) TakeDevice(opening_.get());
}

void DeferredAudio::TakeDevice(std::unique_ptr<MixerAudio> device) {
  device_ = std::move(device);
  if (!device_) {
    waiting_.clear();
    Log::Info("audio: playing silently");
    return;
  }
  Log::Info("audio: " + device_->Description());
  for (const auto& [voice, w] : waiting_) {
    if (!w.paused && !silent_.IsPlaying(voice)) continue;  // over before the device opened
    const VoiceId inner = device_->Play(*w.clip, w.volume, w.loop);
    if (w.paused) device_->Pause(inner);
    moved_[voice] = inner;
  }
  waiting_.clear();
  offset_ = last_;
  live_ = device_.get();
  if (appPaused_) device_->OnAppPause(true);
}

void DeferredAudio::OnAppPause(bool paused) {
  appPaused_ = paused;
  if (device_) device_->OnAppPause(paused);
}

VoiceId DeferredAudio::Inner(VoiceId voice) const {
  if (voice > offset_) return voice - offset_;
  auto it = moved_.find(voice);
  return it == moved_.end() ? 0 : it->second;
}

VoiceId DeferredAudio::Play(const AudioClip& clip, float volume, bool loop) {
  if (DeviceToCome()) std::erase_if(waiting_, [this](const auto& entry) { return !entry.second.paused && !silent_.IsPlaying(entry.first); });
  const VoiceId inner = live_->Play(clip, volume, loop);
  if (inner == 0) return 0;
  const VoiceId voice = inner + offset_;
  last_ = std::max(last_, voice);
  if (DeviceToCome()) waiting_[voice] = Waiting{std::make_shared<const AudioClip>(clip), volume, loop, false};
  return voice;
}

void DeferredAudio::SetVolume(VoiceId voice, float volume) {
  if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.volume = volume;
  live_->SetVolume(Inner(voice), volume);
}

void DeferredAudio::Pause(VoiceId voice) {
  if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.paused = true;
  live_->Pause(Inner(voice));
}

void DeferredAudio::Resume(VoiceId voice) {
  if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.paused = false;
  live_->Resume(Inner(voice));
}

void DeferredAudio::Stop(VoiceId voice) {
  live_->Stop(Inner(voice));
  waiting_.erase(voice);
  moved_.erase(voice);
}

bool DeferredAudio::IsPlaying(VoiceId voice) const { return live_->IsPlaying(Inner(voice)); }

bool DeferredAudio::DeviceToCome() const { return !opened_ || opening_.valid(); }

std::string DeferredAudio::Description() const {
  if (!opened_) return "silent until the first frame";
  return opening_.valid() ? "silent while the device opens" : live_->Description();
}

}  // namespace engine

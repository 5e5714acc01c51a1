/*
 * Keeps each voice as a start time on the game clock and works out on request whether its clip is
 * over. Nothing ticks: an ended voice stays in the map until Stop or the next Play removes it.
 */
#include "engine/audio/silent_audio.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"

namespace engine {

double SilentAudio::Now() { return Runtime::Exists() ? Runtime::Current().GetClock().time : 0.0; }

bool SilentAudio::Ended(const Voice& v) const {
  if (v.loop) return false;
  // A paused voice is measured at its pause, so it can't end, or be swept out by Play, while it
  // waits.
  const double at = v.pausedAt >= 0 ? v.pausedAt : Now();
  return at - v.startedAt >= v.length;
}

VoiceId SilentAudio::Play(const AudioClip& clip, float /*volume*/, bool loop) {
  std::erase_if(voices_, [this](const auto& entry) { return Ended(entry.second); });
  const VoiceId id = next_++;
  voices_[id] = Voice{clip.Length(), loop, Now(), -1};
  return id;
}

void SilentAudio::Pause(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it != voices_.end() && it->second.pausedAt < 0) it->second.pausedAt = Now();
}

void SilentAudio::Resume(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.pausedAt < 0) return;
  // Moves the start by the pause's length: started at 2, paused at 5 and resumed at 9, it becomes
  // 6, still 3 seconds in.
  it->second.startedAt += Now() - it->second.pausedAt;
  it->second.pausedAt = -1;
}

void SilentAudio::Stop(VoiceId voice) { voices_.erase(voice); }

bool SilentAudio::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.pausedAt < 0 && !Ended(it->second);
}

}  // namespace engine

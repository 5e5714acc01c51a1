/*
 * Play appends one entry per call and returns the new list size as the voice id, which the other
 * methods turn back into an index by subtracting one. Stop only sets a flag, so entries keep their
 * positions and earlier ids stay valid.
 */
#pragma once
// An audio backend that records what was played, at which volume, and what was paused or stopped.
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"

class RecordingAudio : public engine::AudioBackend {
 public:
  struct Voice {
    // Points at the caller's clip and is matched by address in VolumesOf, so an equal copy of a
    // clip does not count.
    const engine::AudioClip* clip;
    float volume;
    bool loop;
    bool paused = false;
    bool stopped = false;
  };
  std::vector<Voice> voices;  // voice id - 1

  engine::VoiceId Play(const engine::AudioClip& clip, float volume, bool loop) override {
    voices.push_back({&clip, volume, loop});
    return voices.size();
  }
  // An id of 0 or one past the list makes at() throw std::out_of_range.
  void SetVolume(engine::VoiceId v, float volume) override { voices.at(v - 1).volume = volume; }
  void Pause(engine::VoiceId v) override { voices.at(v - 1).paused = true; }
  void Resume(engine::VoiceId v) override { voices.at(v - 1).paused = false; }
  void Stop(engine::VoiceId v) override { voices.at(v - 1).stopped = true; }
  bool IsPlaying(engine::VoiceId v) const override {
    return v > 0 && v <= voices.size() && !voices[v - 1].paused && !voices[v - 1].stopped;
  }
  std::string Description() const override { return "recording"; }

  std::vector<float> VolumesOf(const engine::AudioClip& clip) const {
    std::vector<float> volumes;
    for (const Voice& v : voices)
      if (v.clip == &clip) volumes.push_back(v.volume);
    return volumes;
  }
};

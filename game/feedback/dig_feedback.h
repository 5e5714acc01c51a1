#pragma once
// What digging sounds and looks like. While the finger digs the wall a scrape loops, louder and
// brighter the faster the finger moves (a dull and a bright loop crossfaded by speed), and dust
// flies from every cut. The scrape starts when the finger goes down on the wall and stops when it
// lifts, leaves the wall, the dig budget is spent or the run ends. On the touch clipper's object:
// it reads, after the frame's updates, what the clipper did in that frame.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/particle_system.h"

class RuntimeCircleClipper;

class DigFeedback : public engine::Component {
 public:
  engine::Ref<RuntimeCircleClipper> clipper;
  engine::Ref<engine::AudioSource> slowScrape;
  engine::Ref<engine::AudioSource> fastScrape;
  engine::Ref<engine::ParticleSystem> dust;
  // Finger speed, in screen heights per second, at which the scrape is loudest and brightest.
  float fullSpeed = 0.6f;
  float maxVolume = 0.8f;
  int dustPerCut = 6;

  bool IsScraping() const { return scraping_; }
  // The finger's smoothed speed as a share of fullSpeed, 0 to 1.
  float SpeedShare() const;

 protected:
  void OnAfterUpdate() override;
  void OnDeactivate() override;

 private:
  void SetScraping(bool scraping);
  void SetVolumes();

  bool scraping_ = false;
  float speed_ = 0;
  engine::Vec2 lastScreen_{0};
  engine::Vec2 lastCut_{0};
};

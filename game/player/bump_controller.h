#pragma once
// A sensor of the bump figure: remembers when a wall edge ("Obstacle"-tagged) last stayed inside
// its trigger, and is clear once more than half a second of wall-clock time has passed since. The
// platform's wall clock runs with simulated time headless, so a fast headless run plays the same.
#include "engine/core/component.h"
#include "engine/platform/date_time.h"

class BumpController : public engine::Component {
 public:
  // The earliest date: a sensor that never touched a wall is clear.
  engine::DateTime _triggerDate = engine::DateTime::FromUtcTicks(0);

  bool IsClear() const;
  void OnTriggerStay(engine::Collider& other) override;

  // The platform wall clock as a date.
  static engine::DateTime Now();
};

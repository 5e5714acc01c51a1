#pragma once
// A flying coin image: placed where a coin was collected, it grows and flies to the coin counter,
// where the counter's icon pulses as it lands, then goes back to its pool.
#include "engine/core/component.h"

class CoinImage : public engine::Component {
 protected:
  void OnActivate() override;

 private:
  static void PulseCounter();
};

#pragma once
// A flying coin image: placed where a coin was collected, it grows and flies to the coin counter,
// then goes back to its pool.
#include "engine/core/component.h"

class CoinImage : public engine::Component {
 protected:
  void OnActivate() override;
};

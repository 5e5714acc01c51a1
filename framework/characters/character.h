#pragma once
// A playable character's identity in the roster: its key name (upper case), place, price and colour.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace QuarnelEngine::Scripts::Characters {

class Character : public engine::Component {
 public:
  int CharacterSequenceNumber = 0;
  std::string CharacterName;  // upper-cased when the component is created
  int Price = 0;              // coins to unlock; 0 is free
  engine::Color CharColor{1, 1, 1, 1};

 protected:
  void OnCreate() override;
};

}  // namespace QuarnelEngine::Scripts::Characters

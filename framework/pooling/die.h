#pragma once
// Marks an obstacle group root; the pool destroys the root through it once its last member has
// been returned. It lives beside the pool because the pool must recognise it.
#include "engine/core/component.h"

class Die : public engine::Component {
 public:
  // Destroys this object with all its children.
  void Destroy();
};

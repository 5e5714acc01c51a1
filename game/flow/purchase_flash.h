#pragma once
// Shows what a purchase did: the item's new value pops up over it, holds, and fades away.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}
class Purchasable;

class PurchaseFlash : public engine::Component {
 public:
  engine::Ref<Purchasable> _item;
  // Hidden until a purchase; its colour is the flash's colour.
  engine::Ref<engine::ui::Text> _valueText;
  float Duration = 1.4f;

  // Call after the purchase: shows the value the item now has.
  void Flash();

 protected:
  void OnFrame() override;

 private:
  float elapsed_ = 0;
};

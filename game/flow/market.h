#pragma once
// The upgrade market of the loadout panel: the banked coins and the upgrade items.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::ui {
class Text;
}
class Purchasable;

class Market : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> CoinText;
  std::vector<engine::Ref<Purchasable>> PurchasableList;

  // The coins, then every item in order.
  void RefreshMarket();
  void RefreshCoins();

 protected:
  void OnFirstFrame() override { RefreshMarket(); }
};

/*
 * Writes the banked coins into the market's coin label and has the items in the list re-price
 * themselves from the player data. Purchasable::Purchase calls RefreshMarket after a sale, since
 * the new balance may change what the other items can offer.
 */
#include "game/flow/market.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "framework/managers/data_manager.h"
#include "game/flow/purchasable.h"

void Market::RefreshCoins() {
  if (CoinText) CoinText->text = std::to_string(QuarnelEngine::Scripts::Managers::DataManager::Instance()->Coins) + " ";
}

void Market::RefreshMarket() {
  RefreshCoins();
  for (const engine::Ref<Purchasable>& entry : PurchasableList) {
    if (!entry) continue;
    if (auto* item = entry->GetSceneObject().GetComponent<Purchasable>()) item->RefreshPurchasable();
  }
}

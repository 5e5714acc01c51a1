/*
 * Prices, previews and sells one upgrade. StageOf turns the stored values into a price, a preview
 * and a last-stage flag; RefreshPurchasable puts these on the labels and sets the button from the
 * coin balance. Purchase pays, raises the value in the player data, then refreshes this item and
 * the whole market, so the shown state is derived from the data again after a sale.
 */
#include "game/flow/purchasable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "game/flow/market.h"
#include "game/flow/number_format.h"

namespace {

using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Managers::GameManager;

// Prices of absurd stored values stay in range instead of overflowing.
int ClampToInt(double value) {
  // Written as a negated comparison so that NaN, which fails every comparison, also returns here
  // and never reaches the cast, where it would be undefined behaviour.
  if (!(value > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

template <class T>
void SetActive(const engine::Ref<T>& graphic, bool active) {
  if (graphic) graphic->GetSceneObject().SetActive(active);
}

}  // namespace

// Only the value that belongs to the type is read. Each ladder has one special price of 25: a
// count of 3 would otherwise cost 200, a cube value of 2 would cost 300 and an income of 1.0 would
// cost 100.
PurchaseStage StageOf(PurchaseType type, int s, int v, float f) {
  PurchaseStage stage;
  switch (type) {
    case PurchaseType::MaxCount:
      // The arithmetic is done in double so that a huge count cannot overflow int before the
      // clamp; a count of 4 costs 300.
      stage.price = s == 3 ? 25 : ClampToInt(100.0 * s - 100.0);
      stage.preview = std::to_string(s < 10 ? s + 1 : s);
      stage.atLastStage = s > 9;
      break;
    // The cube value doubles per stage up to 32: at 4 the price is 600 and the preview 8.
    case PurchaseType::FirstCubeValue:
      stage.price = v == 2 ? 25 : ClampToInt(150.0 * v);
      stage.preview = std::to_string(v < 32 ? 2 * v : v);
      stage.atLastStage = v > 31;
      break;
    case PurchaseType::Income: {
      // In single precision, rounded half to even, as the ladder was priced.
      const float steps = f * 10.0f - 9.0f;
      // Rounding to a whole step removes float error: an income of 1.4 gives about 5 steps and so
      // a price of 500.
      stage.price = f == 1.0f ? 25 : ClampToInt(100.0 * std::nearbyint(static_cast<double>(steps)));
      stage.preview = "x" + OneDecimal(f < 10.0f ? f + 0.1f : f);
      stage.atLastStage = f >= 10.0f;
      break;
    }
  }
  return stage;
}

std::string ValueText(PurchaseType type, int s, int v, float f) {
  switch (type) {
    case PurchaseType::MaxCount:
      return std::to_string(s);
    case PurchaseType::FirstCubeValue:
      return std::to_string(v);
    case PurchaseType::Income:
      return "x" + OneDecimal(f);
  }
  // Reached only by a value outside the enumerators.
  return {};
}

void Purchasable::RefreshPurchasable() {
  DataManager* data = DataManager::Instance();
  // Upgrades are hidden on level 1; the rest of the refresh still runs, so Price and the labels
  // are current either way.
  GetSceneObject().SetActive(data->Level > 1);
  bool atLastStage = false;
  // Any other type keeps the Price it already has and never counts as being at its last stage.
  if (Type == PurchaseType::MaxCount || Type == PurchaseType::FirstCubeValue || Type == PurchaseType::Income) {
    const PurchaseStage stage = StageOf(Type, data->MaxStackCount, data->FirstCubeValue, data->Income);
    Price = stage.price;
    if (_showNextStageText) _showNextStageText->text = stage.preview;
    atLastStage = stage.atLastStage;
  }
  if (_priceText) _priceText->text = std::to_string(Price);
  if (atLastStage) {
    // At the last stage the button is off whatever the balance, and the "max" label takes the
    // place of the gem and the price.
    ActivatePurchesable(false);
    SetActive(_maxText, true);
    SetActive(_gemImage, false);
    SetActive(_priceText, false);
  } else {
    ActivatePurchesable(data->Coins >= Price);
    SetActive(_maxText, false);
    SetActive(_gemImage, true);
    SetActive(_priceText, true);
  }
}

// Enables the button and tints the graphics white, at full alpha or at 80/255 (about 0.31) when
// off. This overwrites any colour they had; unset references are skipped.
void Purchasable::ActivatePurchesable(bool status) {
  if (PurchaseButton) PurchaseButton->interactable = status;
  const engine::Color color{1, 1, 1, status ? 1.0f : 80.0f / 255.0f};
  engine::ui::Graphic* const graphics[] = {_headerText.Get(), _priceText.Get(), _gemImage.Get(),
                                           _maxText.Get(),    _image.Get(),     _showNextStageText.Get()};
  for (engine::ui::Graphic* g : graphics)
    if (g) g->color = color;
}

Color32 Purchasable::ChangeOpacity(bool status) const { return {255, 255, 255, status ? 255 : 80}; }

void Purchasable::Purchase() {
  DataManager* data = DataManager::Instance();
  switch (Type) {
    case PurchaseType::MaxCount:
      // Price still holds the cost of the stage being bought, because only the refresh below moves
      // it to the next one.
      data->AddCoins(-Price, false);
      data->IncreaseMaxStackCount();
      break;
    case PurchaseType::FirstCubeValue:
      data->AddCoins(-Price, false);
      data->IncreaseFirstCubeValue();
      break;
    case PurchaseType::Income:
      data->AddCoins(-Price, false);
      data->IncreaseIncome();
      break;
  }
  RefreshPurchasable();
  // The market refresh updates the coin label and re-checks the other items against the reduced
  // balance.
  if (::Market* market = GameManager::Instance()->Market.Get()) market->RefreshMarket();
}

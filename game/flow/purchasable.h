#pragma once
// One item of the upgrade market: it prices the next stage of its value from the player data,
// previews it, greys itself out when the player cannot afford it and shows "max" at the last stage.
#include <string>

#include <glm/gtc/type_precision.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/flow/purchase_type.h"

namespace engine::ui {
class Text;
class Image;
class Button;
}  // namespace engine::ui

using Color32 = glm::u8vec4;

// The price, the preview text and whether the value is at its last stage, for the current data.
struct PurchaseStage {
  int price = 0;
  std::string preview;
  bool atLastStage = false;
};
PurchaseStage StageOf(PurchaseType type, int maxStackCount, int firstCubeValue, float income);
// The value an item raises as it stands now, written as its preview writes the next one.
std::string ValueText(PurchaseType type, int maxStackCount, int firstCubeValue, float income);

class Purchasable : public engine::Component {
 public:
  PurchaseType Type = PurchaseType::MaxCount;
  int Price = 0;
  engine::Ref<engine::ui::Text> _headerText;
  engine::Ref<engine::ui::Text> _showNextStageText;
  engine::Ref<engine::ui::Text> _priceText;
  engine::Ref<engine::ui::Text> _maxText;
  engine::Ref<engine::ui::Image> _gemImage;
  engine::Ref<engine::ui::Image> _image;
  engine::Ref<engine::ui::Text> CoinText;
  engine::Ref<engine::ui::Button> PurchaseButton;

  void RefreshPurchasable();
  void ActivatePurchesable(bool status);
  Color32 ChangeOpacity(bool status) const;
  // Pays and raises the value; the button is interactable only when that is allowed.
  void Purchase();

 protected:
  void OnFirstFrame() override { RefreshPurchasable(); }
};

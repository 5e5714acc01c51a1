/*
 * Builds the upgrade row: a panel stretched over its parent, with a coin counter near the top
 * right corner and a row of three item cards. BuildMarket walks a small table of looks, hands each
 * one to BuildItem and keeps the returned Purchasable in the Market's list, in the order shown
 * from left to right. BuildItem creates a card's texts and images and gives the Purchasable
 * pointers to them; of the texts, only the titles and MAX are written here.
 */
#include "game/scene/market_setup.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/flow/market.h"
#include "game/flow/purchasable.h"
#include "game/flow/purchase_flash.h"
#include "game/scene/ui_elements.h"

namespace scene {
namespace {

using engine::Vec2;
using namespace engine::ui;

struct ItemLook {
  PurchaseType type;
  const char* name;
  // What buying does, in two words.
  const char* title;
  engine::Color picture;
};

Purchasable* BuildItem(engine::Scene& s, engine::Transform* panel, const ItemLook& look, float x) {
  auto* item = Element(s, look.name, panel, {0.5f, 0}, {x, 150}, {160, 220});
  // Opaque: the character stands behind the row.
  item->AddComponent<Image>()->color = {0.13f, 0.15f, 0.24f, 1};
  auto* p = item->AddComponent<Purchasable>();
  p->Type = look.type;
  engine::Transform* t = &item->GetTransform();
  // Tall enough for a title of two lines: 2 x 22 is 44, within the height of 56.
  p->_headerText = Label(s, "Header", t, {0.5f, 1}, {0, -30}, {150, 56}, 22);
  p->_headerText->text = look.title;
  // An item tints its graphics white or grey by its state, so their colours live in sprites.
  p->_image = Element(s, "Picture", t, {0.5f, 0.5f}, {0, 15}, {64, 64})->AddComponent<Image>();
  p->_image->sprite = FlatSprite(look.picture, false);
  p->_image->raycastTarget = false;
  p->_showNextStageText = Label(s, "NextStage", t, {0.5f, 0.5f}, {0, -38}, {150, 30}, 26);
  p->_priceText = Label(s, "Price", t, {0.5f, 0}, {12, 24}, {110, 30}, 26);
  p->_gemImage = Element(s, "Coin", t, {0.5f, 0}, {-50, 24}, {24, 24})->AddComponent<Image>();
  p->_gemImage->sprite = FlatSprite({1.0f, 0.8f, 0.1f, 1}, true);
  p->_gemImage->raycastTarget = false;
  // Placed at the height of the price and the coin, so the two are alternatives; which one shows
  // is not decided here.
  p->_maxText = Label(s, "Max", t, {0.5f, 0}, {0, 24}, {150, 30}, 26);
  p->_maxText->text = "MAX";
  p->PurchaseButton = item->AddComponent<Button>();
  // Greyed out by its texts and picture; the card itself stays opaque.
  p->PurchaseButton->disabledColor = {0.7f, 0.7f, 0.7f, 1};
  auto* flash = item->AddComponent<PurchaseFlash>();
  flash->_item = p;
  flash->_valueText = Label(s, "Bought", t, {0.5f, 0.5f}, {0, 15}, {150, 70}, 54);
  flash->_valueText->color = {1.0f, 0.85f, 0.2f, 1};
  Outline(*flash->_valueText, 4);
  // Only the text's object is switched off. The PurchaseFlash sits on the card itself and stays
  // active, ready for the press.
  flash->_valueText->GetSceneObject().SetActive(false);
  // Purchase comes first, so the flash follows whatever the purchase changed. No result is tested
  // between them: Flash is called on every press that gets here.
  p->PurchaseButton->onClick.AddListener([ref = engine::Ref<Purchasable>(p), shown = engine::Ref<PurchaseFlash>(flash)] {
    if (ref) ref->Purchase();
    if (shown) shown->Flash();
  });
  return p;
}

}  // namespace

Market* BuildMarket(engine::Scene& s, engine::Transform* canvasParent) {
  auto* panel = s.CreateObject("Market", canvasParent);
  panel->AddComponent<UiRect>()->Stretch();
  auto* market = panel->AddComponent<Market>();
  market->CoinText = Label(s, "Coins", &panel->GetTransform(), {1, 1}, {-90, -40}, {160, 40}, 32);
  Outline(*market->CoinText, 3);
  const ItemLook looks[] = {
      {PurchaseType::MaxCount, "STACK", "TALLER\nSTACK", {0.3f, 0.7f, 1.0f, 1}},
      {PurchaseType::FirstCubeValue, "FIRST CUBE", "RICHER\nCUBES", {0.4f, 0.9f, 0.4f, 1}},
      {PurchaseType::Income, "INCOME", "MORE\nCOINS", {1.0f, 0.6f, 0.2f, 1}},
  };
  // Cards are 160 wide and 175 apart, so centres at -175, 0 and 175 leave 15 between neighbours
  // and keep the row centred. A fourth look would land at 350; the start has to move with the
  // count.
  float x = -175;
  for (const ItemLook& look : looks) {
    market->PurchasableList.emplace_back(BuildItem(s, &panel->GetTransform(), look, x));
    x += 175;
  }
  return market;
}

}  // namespace scene

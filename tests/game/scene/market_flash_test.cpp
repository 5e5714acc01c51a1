// The authored market, headless: each item says in two words what buying it does, and a purchase
// pops the item's new value up over it, which then fades away.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "game/flow/loadout_state.h"
#include "game/flow/market.h"
#include "game/flow/purchasable.h"
#include "game/flow/purchase_flash.h"
#include "game/tools/button_tap.h"
#include "support/headless_game.h"

namespace {

using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Managers::GameManager;

TEST(MarketFlash, EachItemSaysWhatItDoesAndABuyFlashesTheNewValue) {
  HeadlessGame game;
  game.Engine().Step();
  DataManager* data = DataManager::Instance();
  // Level and coins are set before the switch, so anything Loadout reads on entry already sees
  // these values.
  data->Level = 2;
  data->Coins = 1000;
  GameManager::Instance()->SwitchState("Loadout");
  game.Engine().Step();
  Market* market = GameManager::Instance()->Market.Get();
  ASSERT_EQ(market->PurchasableList.size(), 3u);
  for (const auto& item : market->PurchasableList) {
    // Stream extraction splits on any whitespace, so a line break between the two words counts the
    // same as a space.
    std::istringstream words(item->_headerText->text);
    int count = 0;
    for (std::string word; words >> word;) ++count;
    EXPECT_EQ(count, 2) << item->_headerText->text;
  }

  // Picked by type, so the order of the list does not matter; it stays null when no item matches,
  // and the assertion then stops the test before it is used.
  Purchasable* income = nullptr;
  for (const auto& item : market->PurchasableList)
    if (item->Type == PurchaseType::Income) income = item.Get();
  ASSERT_TRUE(income);
  const PurchaseFlash* flash = income->GetComponent<PurchaseFlash>();
  ASSERT_TRUE(flash);
  engine::ui::Text* value = flash->_valueText.Get();
  // Hidden before the purchase, so finding it active afterwards shows that the tap brought it up.
  EXPECT_FALSE(value->GetSceneObject().IsActiveSelf());
  const int frames = TapButton(*game.Engine().GetSystem<engine::ScriptedInput>(), *income->PurchaseButton);
  ASSERT_GT(frames, 0);
  // One frame past the tap's own length, early enough to catch the text while it is still
  // enlarged.
  game.Engine().RunFrames(frames + 1);
  EXPECT_FLOAT_EQ(data->Income, 1.1f);
  ASSERT_TRUE(value->GetSceneObject().IsActiveSelf());
  EXPECT_EQ(value->text, "x1.1");
  EXPECT_GT(value->GetTransform().GetLocalScale().x, 1.2f) << "it pops in large";
  // Counted from the check above: at 30 frames the scale has settled and the text is still opaque,
  // at 70 it is partly faded, and by 100 its object is inactive again.
  game.Engine().RunFrames(30);
  EXPECT_FLOAT_EQ(value->GetTransform().GetLocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(value->color.w, 1.0f);
  game.Engine().RunFrames(40);
  EXPECT_LT(value->color.w, 0.8f) << "and fades";
  game.Engine().RunFrames(30);
  EXPECT_FALSE(value->GetSceneObject().IsActiveSelf());
}

}  // namespace

/*
 * Checks the market's price ladder and then the market itself as a player meets it. The ladder
 * tests call StageOf with growing values until it reports the last stage, collecting the prices on
 * the way. The market tests write the level, coins and upgrades straight into the data manager and
 * then call Start, whose first frame brings the items up to date. Upgrades are bought by a
 * scripted tap or a direct Purchase, and the outcome is read from the data manager, the items'
 * texts and colours, and the save.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/files.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "framework/managers/helpers/save_load_manager.h"
#include "game/flow/market.h"
#include "game/flow/purchasable.h"
#include "game/scene/market_setup.h"
#include "support/temp_dir.h"

namespace {

using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Managers::GameData;
using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Managers::Helpers::SaveLoadManager;

// The alpha of a greyed-out item, the same 80 that ChangeOpacity(false) returns. Greyed compares
// colours exactly, so a rounded decimal here could fail to match.
constexpr float kGrey = 80.0f / 255.0f;

TEST(PriceLadder, MaxCountAndFirstCubeValue) {
  std::vector<int> prices;
  // The first step from 3 costs 25, and after that the price is (s - 1) * 100: 300 at 4, up to 800
  // at 9. The loop ends with s at 10, the highest count.
  int s = 3;
  for (; !StageOf(PurchaseType::MaxCount, s, 2, 1).atLastStage; ++s) prices.push_back(StageOf(PurchaseType::MaxCount, s, 2, 1).price);
  EXPECT_EQ(prices, (std::vector<int>{25, 300, 400, 500, 600, 700, 800}));
  EXPECT_EQ(s, 10);
  // The preview names the value a purchase would lead to; at the last stage there is none, so it
  // repeats the current value.
  EXPECT_EQ(StageOf(PurchaseType::MaxCount, 9, 2, 1).preview, "10");
  EXPECT_EQ(StageOf(PurchaseType::MaxCount, 10, 2, 1).preview, "10");

  prices.clear();
  // The value doubles with each purchase. After the first price of 25 the cost is 150 times the
  // value: 600 at 4, 1200 at 8, 2400 at 16.
  int v = 2;
  for (; !StageOf(PurchaseType::FirstCubeValue, 3, v, 1).atLastStage; v *= 2)
    prices.push_back(StageOf(PurchaseType::FirstCubeValue, 3, v, 1).price);
  EXPECT_EQ(prices, (std::vector<int>{25, 600, 1200, 2400}));
  EXPECT_EQ(v, 32);
  EXPECT_EQ(StageOf(PurchaseType::FirstCubeValue, 3, 32, 1).preview, "32");
}

TEST(PriceLadder, IncomeFollowsTheSinglePrecisionSum) {
  // The income is summed in single precision step by step, so the rounding errors pile up: after
  // 90 additions it is 10.000002, not 10. Computing it as 1 + 0.1 * n could give other values near
  // the last stage.
  float f = 1.0f;
  EXPECT_EQ(StageOf(PurchaseType::Income, 3, 2, f).price, 25);
  EXPECT_EQ(StageOf(PurchaseType::Income, 3, 2, f).preview, "x1.1");
  int purchases = 0;
  for (; !StageOf(PurchaseType::Income, 3, 2, f).atLastStage; ++purchases) {
    // The first purchase costs 25 and is checked above; from the second on the rule holds, with
    // 200 after one purchase and 300 after two.
    if (purchases >= 1) {
      EXPECT_EQ(StageOf(PurchaseType::Income, 3, 2, f).price, (purchases + 1) * 100) << purchases;
    }
    f += 0.1f;
  }
  EXPECT_EQ(purchases, 90);
  EXPECT_EQ(f, 10.000002f);
  EXPECT_EQ(StageOf(PurchaseType::Income, 3, 2, f).preview, "x10.0");
}

// The authored market over a data manager that starts from the given values.
class MarketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::platform::SetPersistentDataPath(dir.Path());
    engine::Screen::SetSize(540, 960);
    engine.GetScene().Load([&](engine::Scene& s) {
      data = s.CreateObject("DataManager")->AddComponent<DataManager>();
      game = s.CreateObject("GameManager")->AddComponent<GameManager>();
      auto* canvas = s.CreateObject("Canvas");
      canvas->AddComponent<engine::ui::Canvas>();
      market = scene::BuildMarket(s, &canvas->GetTransform());
      game->Market = market;
    });
  }
  // The values go in before the first frame, so other starting values, such as MaxStackCount, must
  // also be set before this call.
  void Start(int level, int coins) {
    data->Level = level;
    data->Coins = coins;
    engine.Step();
  }
  Purchasable* Item(PurchaseType type) const {
    for (const auto& p : market->PurchasableList)
      if (p->Type == type) return p.Get();
    return nullptr;
  }
  static bool Buyable(const Purchasable* p) { return p->PurchaseButton->interactable && p->_headerText->color.w == 1.0f; }
  // All six graphics must carry exactly the grey tint and the button must refuse input; one
  // graphic left bright is enough to fail.
  static bool Greyed(const Purchasable* p) {
    for (const engine::ui::Graphic* g : std::initializer_list<const engine::ui::Graphic*>{
             p->_headerText.Get(), p->_priceText.Get(), p->_gemImage.Get(), p->_maxText.Get(), p->_image.Get(), p->_showNextStageText.Get()})
      if (g->color != engine::Color(1, 1, 1, kGrey)) return false;
    return !p->PurchaseButton->interactable;
  }
  // A tap on the item's button through the input system, once the button is seen.
  void Tap(const Purchasable* p) {
    engine.RunFrames(p->PurchaseButton->FramesUntilPressable());
    // The touch is aimed at the item's rectangle whether or not its button is interactable, which
    // the tap on a greyed-out item depends on.
    input->Tap(0, p->GetComponent<engine::ui::UiRect>()->ScreenRect().Center());
    engine.RunFrames(3);
  }

  TempDir dir;
  engine::Engine engine;
  engine::ScriptedInput* input = engine.AddSystem(std::make_unique<engine::ScriptedInput>());
  DataManager* data = nullptr;
  GameManager* game = nullptr;
  Market* market = nullptr;
};

TEST_F(MarketTest, HiddenOnLevelOneAndShownFromLevelTwo) {
  // With 1000 coins every first upgrade is affordable, so only the level can be what hides the
  // items.
  Start(1, 1000);
  for (const auto& p : market->PurchasableList) EXPECT_FALSE(p->GetSceneObject().IsActiveSelf());
  data->Level = 2;
  // The level changed after the first frame, so the market is told to look at the data again.
  market->RefreshMarket();
  for (const auto& p : market->PurchasableList) EXPECT_TRUE(p->GetSceneObject().IsActiveSelf());
  EXPECT_EQ(market->CoinText->text, "1000 ");
}

TEST_F(MarketTest, PicturesAndCoinIconsKeepTheirColoursUnderTheStateTint) {
  Start(2, 1000);
  for (const auto& p : market->PurchasableList) {
    for (const engine::ui::Image* image : {p->_image.Get(), p->_gemImage.Get()}) {
      ASSERT_TRUE(image->sprite);
      // The tint times a pixel of the sprite is the colour on screen; the comparison leaves out
      // alpha and fails if the picture has turned plain white.
      const engine::Color drawn = image->DrawColor() * image->sprite->GetPixel(16, 16);
      EXPECT_NE(glm::vec3(drawn), glm::vec3(1)) << static_cast<int>(p->Type) << " is drawn white";
    }
  }
}

TEST_F(MarketTest, ATapWithExactlyThePriceBuysAndGreysOutTheRest) {
  // At a stack of 3 the price is 25, so the purchase leaves 0 coins, and the next step at 4 costs
  // (4 - 1) * 100 = 300.
  Start(2, 25);
  Purchasable* stack = Item(PurchaseType::MaxCount);
  EXPECT_TRUE(Buyable(stack));
  EXPECT_EQ(stack->_priceText->text, "25");
  EXPECT_EQ(stack->_showNextStageText->text, "4");
  Tap(stack);
  EXPECT_EQ(data->MaxStackCount, 4);
  EXPECT_EQ(data->Coins, 0);
  EXPECT_EQ(market->CoinText->text, "0 ");
  for (const auto& p : market->PurchasableList) EXPECT_TRUE(Greyed(p.Get())) << static_cast<int>(p->Type);
  EXPECT_EQ(stack->_priceText->text, "300");
  const auto saved = SaveLoadManager::Load<GameData>("Quarnel.dat", "/GD");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->MaxStackCount, 4);
  EXPECT_EQ(saved->Coins, 0) << "the payment is saved with the upgrade";
  Tap(stack);
  EXPECT_EQ(data->MaxStackCount, 4) << "a greyed-out item cannot be bought";
}

TEST_F(MarketTest, TheLastStageShowsMaxEvenWhenAffordable) {
  data->MaxStackCount = 9;
  data->FirstCubeValue = 32;
  // The step from 9 to 10 costs 800, which leaves 10000 coins, so a grey item here cannot come
  // from a lack of money.
  Start(3, 800 + 10000);
  Purchasable* stack = Item(PurchaseType::MaxCount);
  stack->Purchase();
  EXPECT_EQ(data->MaxStackCount, 10);
  // The stack reaches its last stage by the purchase, while the cube value was there from the
  // start; both must look the same.
  for (Purchasable* p : {stack, Item(PurchaseType::FirstCubeValue)}) {
    EXPECT_TRUE(p->_maxText->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(p->_priceText->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(p->_gemImage->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(Greyed(p));
  }
  EXPECT_EQ(Item(PurchaseType::FirstCubeValue)->_showNextStageText->text, "32");
  EXPECT_FALSE(Item(PurchaseType::Income)->_maxText->GetSceneObject().IsActiveSelf());
  EXPECT_EQ(stack->ChangeOpacity(false), Color32(255, 255, 255, 80));
}

}  // namespace

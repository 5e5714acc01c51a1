/*
 * Checks buying a character with the coins and player list of a DataManager in the same scene.
 * Unlock compares the price with the coins, spends them and lists the upper-case name; tests read
 * the results back from the manager.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/files.h"
#include "framework/characters/character.h"
#include "framework/managers/data_manager.h"
#include "support/temp_dir.h"

namespace {

using QuarnelEngine::Scripts::Characters::Character;
using QuarnelEngine::Scripts::Managers::DataManager;

class CharacterTest : public ::testing::Test {
 protected:
  CharacterTest() {
    engine::platform::SetPersistentDataPath(dir.Path());
    engine.GetScene().Load([this](engine::Scene& s) {
      data = s.CreateObject("Data")->AddComponent<DataManager>();
      // Set before the awake handler runs, so the coins come from the tests and not from saved
      // data.
      data->_getSavedDataOnAwake = false;
      character = s.CreateObject("Character")->AddComponent<Character>();
      character->CharacterName = "Robo";
      character->Price = 100;
    });
  }

  TempDir dir;
  engine::Engine engine;
  DataManager* data = nullptr;
  Character* character = nullptr;
};

TEST_F(CharacterTest, UnlockSpendsThePriceOnceAndKeepsTheUpperCaseName) {
  EXPECT_EQ(character->CharacterName, "ROBO");
  // One coin short of the price of 100: the purchase must fail without spending or listing
  // anything. With 150 it succeeds and leaves 50.
  data->Coins = 99;
  EXPECT_FALSE(character->IsUnlocked());
  EXPECT_FALSE(character->Unlock());
  EXPECT_EQ(data->Coins, 99);
  EXPECT_FALSE(data->CheckPlayer("ROBO"));
  data->Coins = 150;
  EXPECT_TRUE(character->Unlock());
  EXPECT_EQ(data->Coins, 50);
  EXPECT_TRUE(data->CheckPlayer("ROBO"));
  EXPECT_TRUE(character->Unlock());  // already unlocked: nothing more is spent
  EXPECT_EQ(data->Coins, 50);
}

TEST_F(CharacterTest, AFreeCharacterIsUnlockedWithoutBeingListed) {
  // A price of 0 alone makes the character unlocked, so Unlock succeeds without touching the coins
  // or the list.
  character->Price = 0;
  data->Coins = 0;
  EXPECT_TRUE(character->IsUnlocked());
  EXPECT_TRUE(character->Unlock());
  EXPECT_EQ(data->Coins, 0);
  EXPECT_FALSE(data->CheckPlayer("ROBO"));
}

TEST_F(CharacterTest, DieDisablesTheCharacter) {
  character->Die();
  EXPECT_FALSE(character->GetSceneObject().IsActiveSelf());
}

}  // namespace

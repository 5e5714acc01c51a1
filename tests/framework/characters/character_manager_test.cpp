/*
 * Checks how the chosen character's name is kept in the preferences and matched against a roster.
 * The fixture redirects persistent data to a temporary directory, and BuildRoster loads two
 * characters whose names are turned to upper case on start-up. Tests then write a choice and look
 * at both the name and the character it resolves to.
 */
#include <gtest/gtest.h>

#include "engine/engine/engine.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "framework/characters/character_manager.h"
#include "support/temp_dir.h"

namespace {

using engine::Preferences;
using QuarnelEngine::Scripts::Characters::Character;
using QuarnelEngine::Scripts::Managers::CharacterManager;

class CharacterManagerTest : public ::testing::Test {
 protected:
  CharacterManagerTest() {
    // The path must change before the reload, or the preferences would be read from the previous
    // place.
    engine::platform::SetPersistentDataPath(dir.Path());
    Preferences::Reload();
    engine::Log::Clear();
  }
  // Runs while the temporary directory still exists, because members are destroyed after this
  // body.
  ~CharacterManagerTest() override { Preferences::Reload(); }

  Character* AddCharacter(const char* name) {
    auto* c = engine.GetScene().CreateObject(name)->AddComponent<Character>();
    c->CharacterName = name;
    return c;
  }
  void BuildRoster() {
    engine::Scene& scene = engine.GetScene();
    // Names and list are filled in between BeginLoad and EndLoad, so the start-up handlers see the
    // finished roster.
    scene.BeginLoad();
    roster = scene.CreateObject("Roster")->AddComponent<CharacterManager>();
    dancer = AddCharacter("Dancer");
    robot = AddCharacter("robot");
    roster->Characters = {dancer, robot};
    scene.EndLoad();
  }

  TempDir dir;
  engine::Engine engine;
  CharacterManager* roster = nullptr;
  Character* dancer = nullptr;
  Character* robot = nullptr;
};

TEST_F(CharacterManagerTest, TheFirstCharacterIsTheDefaultByItsUpperCaseName) {
  BuildRoster();
  EXPECT_EQ(dancer->CharacterName, "DANCER");
  EXPECT_EQ(roster->CurrentCharacterName(), "DANCER");
  EXPECT_EQ(roster->CurrentCharacter(), dancer);
}

TEST_F(CharacterManagerTest, AChoiceIsWrittenToDiskAtOnce) {
  BuildRoster();
  roster->SetCurrentCharacterName("ROBOT");
  // Rereads the store from disk, so a choice held only in memory would be lost here.
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetString("CURRENT_CHARACTER"), "ROBOT");
  EXPECT_EQ(roster->CurrentCharacter(), robot);
}

TEST_F(CharacterManagerTest, AStoredNameOutsideTheRosterGivesNoCharacter) {
  BuildRoster();
  // Matching is exact: "robot" finds nothing because the roster holds "ROBOT".
  for (const char* name : {"robot", "GHOST", ""}) {
    Preferences::SetString("CURRENT_CHARACTER", name);
    EXPECT_EQ(roster->CurrentCharacterName(), name);
    EXPECT_EQ(roster->CurrentCharacter(), nullptr) << name;
  }
}

TEST_F(CharacterManagerTest, AnEmptyRosterHasNoDefaultAndSaysSo) {
  // An error is expected, so its echo is silenced; it is still recorded in the log.
  engine::Log::SetEcho(false);
  CharacterManager* empty = CharacterManager::Instance();
  EXPECT_EQ(empty->CurrentCharacterName(), "");
  EXPECT_EQ(empty->CurrentCharacter(), nullptr);
  engine::Log::SetEcho(true);
  EXPECT_FALSE(engine::Log::Errors().empty());
}

}  // namespace

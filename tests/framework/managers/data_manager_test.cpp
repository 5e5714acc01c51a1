/*
 * Drives DataManager through its life in a scene: it loads the save when created, changes values
 * in memory and writes GD/Quarnel.dat on request, on pause and on quit. Tests put files into a
 * temporary data folder, or make file steps fail, before Create() or Restart() triggers the load.
 * Stored() decodes what is on disk, so file and memory can be compared separately. A file with bad
 * content is renamed and the game starts from defaults, while a file that could not be read stays
 * in place and blocks saving.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/engine/engine.h"
#include "engine/core/log.h"
#include "engine/platform/file_faults.h"
#include "engine/platform/files.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "framework/managers/helpers/game_data_stream.h"
#include "framework/managers/helpers/save_load_manager.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using namespace QuarnelEngine::Scripts::Managers;
using Helpers::DecodeGameData;
using Helpers::EncodeGameData;
using Helpers::SaveLoadManager;

class DataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Clear();
    engine::platform::SetPersistentDataPath(dir.Path());
  }

  fs::path File() const { return dir.Path() / "GD" / "Quarnel.dat"; }
  void WriteFile(const std::string& bytes) const { ASSERT_TRUE(engine::platform::WriteFileAtomically(File(), bytes)); }
  GameData Stored() const {
    const auto bytes = FileBytes(File());
    // A missing file yields a plain GameData without a failure, so a caller has to compare with a
    // value that differs from it to prove that something was saved.
    if (!bytes) return {};
    const auto decoded = DecodeGameData(*bytes);
    EXPECT_TRUE(decoded.data) << decoded.error;
    return decoded.data.value_or(GameData{});
  }

  // A data manager made the way the scene makes it: it loads on creation.
  DataManager* Create() {
    DataManager* manager = nullptr;
    engine->GetScene().Load([&](engine::Scene& s) { manager = s.CreateObject("DataManager")->AddComponent<DataManager>(); });
    return manager;
  }
  // The app quits and starts again.
  DataManager* Restart() {
    // Quit() runs first because quitting saves. The old engine is destroyed before the new one is
    // built, so two never overlap, and pointers into the old scene must not be used afterwards.
    engine->Quit();
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    return Create();
  }

  // Declared before the engine and therefore destroyed after it, so the folder still exists while
  // the engine shuts down.
  TempDir dir;
  std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
};

TEST_F(DataManagerTest, FirstStartHasTheDefaultsAndTheFirstPauseWritesTheFile) {
  DataManager* data = Create();
  EXPECT_EQ(data->Level, 1);
  EXPECT_EQ(data->Coins, 0);
  EXPECT_EQ(data->MaxStackCount, 3);
  EXPECT_EQ(data->FirstCubeValue, 2);
  EXPECT_EQ(data->Income, 1.0f);
  ASSERT_TRUE(data->UnlockedPlayers);
  EXPECT_EQ(data->UnlockedPlayers->Count(), 0);
  EXPECT_FALSE(fs::exists(dir.Path() / "GD"));
  engine->SetPaused(true);
  EXPECT_TRUE(fs::exists(File()));
  // Deleting the file first makes its existence afterwards a sign of a new write.
  fs::remove(File());
  engine->SetPaused(false);
  EXPECT_FALSE(fs::exists(File())) << "resuming saves nothing";
  EXPECT_TRUE(engine::Log::Errors().empty());
}

TEST_F(DataManagerTest, ProgressSurvivesQuitAndRestart) {
  DataManager* data = Create();
  data->Level = 5;
  data->AddCoins(70, false);
  data->IncreaseMaxStackCount();
  for (const char* name : {"A", "B", "C", "D", "E"}) data->UnlockPlayer(name, false);
  DataManager* again = Restart();

  GameData expected;
  expected.Level = 5;
  expected.Coins = 70;
  expected.MaxStackCount = 4;
  // The five names were added one at a time: the capacity goes to 4 with the first and to 8 with
  // the fifth, and the version counts 5 additions.
  expected.UnlockedPlayers = StringList({"A", "B", "C", "D", "E"}, 8, 5);
  EXPECT_EQ(Stored(), expected);

  EXPECT_EQ(again->Level, 5);
  EXPECT_EQ(again->Coins, 70);
  EXPECT_EQ(*again->UnlockedPlayers, *expected.UnlockedPlayers) << "capacity and modification count carry over";
  again->UnlockPlayer("F", true);
  EXPECT_EQ(Stored().UnlockedPlayers->Version(), 6);
}

TEST_F(DataManagerTest, ValuesFromAFileAreBroughtIntoTheRangeTheGamePlays) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Adds 0.1f ninety times, because the rounding errors add up and a literal 10.0f could differ
  // from the largest income the game reaches.
  float lastIncome = 1.0f;
  for (int i = 0; i < 90; ++i) lastIncome += 0.1f;
  struct Values {
    int level, coins, maxStackCount, firstCubeValue;
    float income;
  };
  // Values below the range go to its lower end and values above it to the upper end: a stack count
  // of 2 loads as 3 and 11 as 10, a cube value of 1 as 2 and 128 as 64. NaN fails every ordered
  // comparison, so a plain clamp may let it through; it has to load as 1.0f. Values inside the
  // range are not rounded to a step, as the cube value of 7 shows.
  const struct {
    Values stored, loaded;
  } cases[] = {
      {{0, -4, 0, -8, 0}, {1, 0, 3, 2, 1.0f}},
      {{-1, kMin, kMin, kMin, -kInf}, {1, 0, 3, 2, 1.0f}},
      {{kMax, kMax, kMax, kMax, kInf}, {DataManager::MaxLevel, kMax, 10, 64, lastIncome}},
      {{kMax - 1, 5, 11, 128, 0.5f}, {DataManager::MaxLevel, 5, 10, 64, 1.0f}},
      {{1, 0, 2, 1, kNan}, {1, 0, 3, 2, 1.0f}},
      // Every stage the game itself reaches is kept as it is.
      {{DataManager::MaxLevel, 7, 10, 64, lastIncome}, {DataManager::MaxLevel, 7, 10, 64, lastIncome}},
      {{42, 900, 7, 7, 1.1f}, {42, 900, 7, 7, 1.1f}},
  };
  for (const auto& c : cases) {
    GameData stored;
    stored.Level = c.stored.level;
    stored.Coins = c.stored.coins;
    stored.MaxStackCount = c.stored.maxStackCount;
    stored.FirstCubeValue = c.stored.firstCubeValue;
    stored.Income = c.stored.income;
    engine.reset();  // a new start, without the last one's quit
    engine = std::make_unique<engine::Engine>();
    // The file is put in place after the old engine is gone, so nothing from the last round can
    // write over it, and before Create(), which reads it.
    WriteFile(EncodeGameData(stored));
    const DataManager* data = Create();
    EXPECT_EQ(data->Level, c.loaded.level) << c.stored.level;
    EXPECT_EQ(data->Coins, c.loaded.coins) << c.stored.coins;
    EXPECT_EQ(data->MaxStackCount, c.loaded.maxStackCount) << c.stored.maxStackCount;
    EXPECT_EQ(data->FirstCubeValue, c.loaded.firstCubeValue) << c.stored.firstCubeValue;
    EXPECT_EQ(data->Income, c.loaded.income) << c.stored.income;
    EXPECT_TRUE(data->UnlockedPlayers) << "an absent list loads as an empty one";
  }
}

TEST_F(DataManagerTest, LoadsOnce) {
  GameData stored;
  stored.Coins = 4;
  WriteFile(EncodeGameData(stored));
  DataManager* data = Create();
  stored.Coins = 999;
  WriteFile(EncodeGameData(stored));
  data->LoadData();
  EXPECT_EQ(data->Coins, 4) << "later loads never re-read the file";
}

TEST_F(DataManagerTest, UpgradesFollowTheirRules) {
  DataManager* data = Create();
  data->FirstCubeValue = 32;
  data->IncreaseFirstCubeValue();
  EXPECT_EQ(data->FirstCubeValue, 64);
  fs::remove(File());
  data->IncreaseFirstCubeValue();
  EXPECT_EQ(data->FirstCubeValue, 64);
  EXPECT_FALSE(fs::exists(File())) << "no change, no save";

  // Repeats the additions in float, since ten steps of 0.1f from 1.0f do not land exactly on 2.0f.
  float expected = 1.0f;
  for (int i = 0; i < 10; ++i) {
    data->IncreaseIncome();
    expected += 0.1f;
  }
  EXPECT_EQ(data->Income, expected);
  EXPECT_NE(data->Income, 2.0f);
  EXPECT_EQ(Stored().Income, expected);

  data->UnlockPlayer("ROBOT", false);
  fs::remove(File());
  data->UnlockPlayer("ROBOT", true);
  EXPECT_EQ(data->UnlockedPlayers->Count(), 1);
  EXPECT_TRUE(fs::exists(File())) << "saves even when the name was there";
  EXPECT_TRUE(data->CheckPlayer("ROBOT"));
  EXPECT_FALSE(data->CheckPlayer("robot"));

  data->_initialCoins = 10;
  data->ResetCoins(false);
  EXPECT_EQ(data->Coins, 10);
  data->AddCoins(5, false);
  data->RemoveCoins(2, false);
  EXPECT_EQ(data->Coins, 13);
  // 13 plus the largest int would overflow, which is undefined for signed numbers, so the addition
  // cannot be a plain int sum.
  data->AddCoins(std::numeric_limits<int>::max(), false);
  EXPECT_EQ(data->Coins, std::numeric_limits<int>::max()) << "saturates, never wraps";
}

TEST_F(DataManagerTest, ADamagedFileIsSetAsideAndTheGameGoesOnWithDefaults) {
  // Errors are expected here. With the echo off they are still recorded, which the count below
  // relies on.
  engine::Log::SetEcho(false);
  WriteFile("not a save file");
  DataManager* data = Create();
  engine::Log::SetEcho(true);
  EXPECT_EQ(data->Level, 1);
  EXPECT_EQ(data->MaxStackCount, 3);
  EXPECT_TRUE(data->UnlockedPlayers);
  ASSERT_EQ(engine::Log::Errors().size(), 1u);
  EXPECT_NE(engine::Log::Errors()[0].find("The save file is damaged"), std::string::npos) << engine::Log::Errors()[0];
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_EQ(FileBytes(File().string() + ".damaged"), "not a save file");

  data->Level = 3;
  EXPECT_TRUE(data->SaveData());
  EXPECT_EQ(Stored().Level, 3) << "the next save writes a good file";

  // A second damaged file keeps the first one beside it.
  WriteFile("damaged again");
  engine::Log::SetEcho(false);
  EXPECT_FALSE(SaveLoadManager::Load<GameData>("Quarnel.dat", "/GD"));
  engine::Log::SetEcho(true);
  // The newest damaged file takes the plain .damaged name and the older one moves to .damaged.1,
  // so neither is lost.
  EXPECT_EQ(FileBytes(File().string() + ".damaged"), "damaged again");
  EXPECT_EQ(FileBytes(File().string() + ".damaged.1"), "not a save file");
}

TEST_F(DataManagerTest, AFailedSaveLeavesTheOldFile) {
  DataManager* data = Create();
  data->Level = 2;
  ASSERT_TRUE(data->SaveData());
  // Lets the write step fail as on a full disk (ENOSPC); the call with nullopt below takes the
  // fault away again.
  engine::platform::InjectFileFault(engine::platform::FileFault{engine::platform::FileStep::Write, ENOSPC, "Quarnel.dat"});
  data->Level = 9;
  engine::Log::SetEcho(false);
  EXPECT_FALSE(data->SaveData());
  engine::platform::InjectFileFault(std::nullopt);
  engine::Log::SetEcho(true);
  // A save that wrote straight into the target could have left it cut short; Level 2 still decodes
  // from the whole old file.
  EXPECT_EQ(Stored().Level, 2);
  EXPECT_EQ(data->Level, 9) << "the data in memory stays usable";
  EXPECT_EQ(engine::Log::Errors().size(), 1u);
}

TEST_F(DataManagerTest, ASaveOfAnotherKindOrTooLargeIsSetAside) {
  engine::Log::SetEcho(false);
  // The first string is given its length, 25, because it holds zero bytes that would end a plain
  // literal early. The second is one byte over MaxFileSize. Load() has to move each away, so the
  // next round starts without a file.
  for (const std::string& bytes : {std::string("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00\x06\x01\x00\x00\x00\x01x\x0b", 25),
                                   std::string(SaveLoadManager::MaxFileSize + 1, 'x')}) {
    WriteFile(bytes);
    EXPECT_FALSE(SaveLoadManager::Load<GameData>("Quarnel.dat", "/GD"));
    EXPECT_FALSE(fs::exists(File()));
  }
  engine::Log::SetEcho(true);
  EXPECT_EQ(engine::Log::Errors().size(), 2u);
}

TEST_F(DataManagerTest, AnUnreadableSaveIsKeptAsItIsAndNeverWrittenOver) {
  GameData progress;
  progress.Level = 7;
  progress.Coins = 900;
  WriteFile(EncodeGameData(progress));
  const auto before = FileBytes(File());
  for (const auto& [step, error] : {std::pair{engine::platform::FileStep::Open, EACCES}, {engine::platform::FileStep::Read, EIO}}) {
    engine::Log::Clear();
    engine::Log::SetEcho(false);
    // Set before Restart(), since the load happens while the manager is created.
    engine::platform::InjectFileFault(engine::platform::FileFault{step, error, "Quarnel.dat"});
    DataManager* data = Restart();
    // The fault is gone before SaveData() is called, so the refusal below comes from the failed
    // load being remembered and not from a write that fails.
    engine::platform::InjectFileFault(std::nullopt);
    EXPECT_EQ(data->Level, 1) << "the game plays on with the defaults";
    EXPECT_EQ(data->Coins, 0);
    data->Level = 2;
    EXPECT_FALSE(data->SaveData()) << "the held file is not written over";
    // Quitting is another way to save and must leave the file alone too.
    engine->Quit();
    engine::Log::SetEcho(true);
    EXPECT_EQ(FileBytes(File()), before);
    EXPECT_FALSE(fs::exists(File().string() + ".damaged")) << "an error that says nothing about the bytes is not damage";
    const auto errors = engine::Log::Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find(File().string() + " could not be read (" + std::strerror(error) + ")"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("not written during this run"), std::string::npos) << errors[0];
    engine::platform::SetPersistentDataPath(dir.Path());  // the next run
  }
  EXPECT_EQ(Restart()->Level, 7) << "once readable, the progress is all there";
}

TEST_F(DataManagerTest, SomethingThatIsNotAFolderWhereTheSaveFolderMustBeIsSetAside) {
  const fs::path folder = dir.Path() / "GD";
  for (const bool link : {false, true}) {
    // The link points to a name that does not exist, so the folder's path is taken although
    // following it finds nothing.
    if (link)
      fs::create_symlink(dir.Path() / "nowhere", folder);
    else
      std::ofstream(folder) << "a file";
    engine::Log::Clear();
    engine::Log::SetEcho(false);
    DataManager* data = Restart();
    engine::Log::SetEcho(true);
    // symlink_status looks at the link itself; plain exists() follows it and would report false
    // for the link to nowhere.
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir.Path() / "GD.damaged"))) << link;
    ASSERT_EQ(engine::Log::Errors().size(), 1u) << link;
    data->Level = 5;
    EXPECT_TRUE(data->SaveData()) << "the next save makes the folder";
    EXPECT_EQ(Stored().Level, 5);
    // Quits before the clean-up, because quitting saves and could bring the folder back.
    engine->Quit();
    fs::remove_all(folder);
    fs::remove(dir.Path() / "GD.damaged");
  }
}

TEST_F(DataManagerTest, ASaveWhoseNameIsNotUtf8IsDamagedAndNeverWrittenBack) {
  GameData progress;
  progress.Level = 4;
  progress.UnlockedPlayers = StringList({"ROBOT"}, 4, 1);
  std::string bytes = EncodeGameData(progress);
  // Five bytes replace five, so the stored length still fits and just the encoding is wrong: 0xff
  // never occurs in UTF-8.
  bytes.replace(bytes.find("ROBOT"), 5, "RO\xffOT");
  WriteFile(bytes);
  engine::Log::SetEcho(false);
  DataManager* data = Create();
  engine::Log::SetEcho(true);
  // The file is refused as a whole: the Level of 4 in it is not taken over.
  EXPECT_EQ(data->Level, 1);
  EXPECT_EQ(FileBytes(File().string() + ".damaged"), bytes) << "kept as it was for inspection";
  ASSERT_EQ(engine::Log::Errors().size(), 1u);
  EXPECT_NE(engine::Log::Errors()[0].find("not valid UTF-8"), std::string::npos) << engine::Log::Errors()[0];
}

TEST_F(DataManagerTest, DeletesTheSaveAndItsFolder) {
  WriteFile("x");
  fs::create_directories(dir.Path() / "GD" / "sub");
  engine::platform::WriteFileAtomically(dir.Path() / "GD" / "sub" / "ro", "x");
  // A read-only file must not stop the removal of the folder around it.
  fs::permissions(dir.Path() / "GD" / "sub" / "ro", fs::perms::owner_read);
  fs::create_directories(dir.Path() / "outside");
  fs::create_directory_symlink(dir.Path() / "outside", dir.Path() / "GD" / "link");
  SaveLoadManager::DeleteSave("Quarnel.dat", "/GD");
  EXPECT_FALSE(fs::exists(File()));
  SaveLoadManager::DeleteSaveFolder("/GD");
  EXPECT_FALSE(fs::exists(dir.Path() / "GD"));
  EXPECT_TRUE(fs::exists(dir.Path() / "outside")) << "a link is removed, not followed";
}

TEST_F(DataManagerTest, TheGameManagerForwardsSaveAndLoad) {
  DataManager* data = Create();
  GameManager* game = nullptr;
  // data is used after this second Load(), so its object has to stay alive across scene loads.
  engine->GetScene().Load([&](engine::Scene& s) { game = s.CreateObject("GameManager")->AddComponent<GameManager>(); });
  data->Level = 4;
  game->Save();
  EXPECT_EQ(Stored().Level, 4);
}

}  // namespace

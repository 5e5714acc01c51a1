/*
 * Holds the player's progress in memory and moves it to and from the save file as one GameData
 * record. Loading fills the fields from the file or from defaults and then pulls them into the
 * playable range, while saving copies them out as they stand. Coin changes and player unlocks save
 * only when the caller asks for it, but an upgrade that takes effect is saved at once. Pausing and
 * quitting save again, which catches the changes made without a save.
 */
#include "framework/managers/data_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/managers/helpers/save_load_manager.h"

namespace QuarnelEngine::Scripts::Managers {
namespace {

using Helpers::SaveLoadManager;

// Counts saturate instead of overflowing.
int ClampToInt(long long value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// The last stages of the market's ladders. The data manager doubles a first cube value of 32 once
// more, to 64, but the market never offers that step.
constexpr int kLastStackCount = 10;
constexpr int kLastFirstCubeValue = 64;
// Ninety steps of 0.1 in single precision, as the market adds them: 10.000002.
constexpr float LastIncome() {
  // Each addition rounds, so the sum ends slightly above 10. Clamping to a plain 10.0f would lower
  // an income that the market itself had reached.
  float income = 1.0f;
  for (int i = 0; i < 90; ++i) income += 0.1f;
  return income;
}

}  // namespace

void DataManager::OnCreate() {
  PersistentSingleton::OnCreate();
  if (_instance.Get() != this) return;  // a duplicate, already on its way out
  if (_getSavedDataOnAwake) LoadData();
}

void DataManager::LoadData() {
  if (_loaded) return;
  if (const auto data = SaveLoadManager::Load<GameData>(_fileName, SaveLoadManager::DefaultFolderName)) {
    Coins = data->Coins;
    Level = data->Level;
    HighScore = data->HighScore;
    MaxStackCount = data->MaxStackCount;
    FirstCubeValue = data->FirstCubeValue;
    Income = data->Income;
    UnlockedPlayers = data->UnlockedPlayers ? *data->UnlockedPlayers : StringList();
  } else {
    // Coins, Level and HighScore are not set here and keep what they held before the load.
    MaxStackCount = 3;
    FirstCubeValue = 2;
    Income = 1.0f;
    UnlockedPlayers = StringList();
  }
  // Runs after both branches, so the defaults pass through the same limits as the values from a
  // file.
  KeepPlayable();
  _loaded = true;
}

void DataManager::KeepPlayable() {
  Level = std::clamp(Level, 1, MaxLevel);
  Coins = std::max(Coins, 0);
  // A stored count of 50 becomes 10 and a count of 0 becomes 3.
  MaxStackCount = std::clamp(MaxStackCount, 3, kLastStackCount);
  FirstCubeValue = std::clamp(FirstCubeValue, 2, kLastFirstCubeValue);
  // A NaN fails every comparison and would pass through clamp unchanged, so it is replaced by the
  // first stage.
  Income = std::isnan(Income) ? 1.0f : std::clamp(Income, 1.0f, LastIncome());
}

bool DataManager::SaveData() {
  GameData record;
  record.Coins = Coins;
  record.Level = Level;
  record.HighScore = HighScore;
  record.UnlockedPlayers = UnlockedPlayers;
  record.MaxStackCount = MaxStackCount;
  record.FirstCubeValue = FirstCubeValue;
  record.Income = Income;
  return SaveLoadManager::Save(record, _fileName, SaveLoadManager::DefaultFolderName);
}

void DataManager::ResetCoins(bool save) {
  Coins = _initialCoins;
  if (save) SaveData();
}

void DataManager::AddCoins(int amount, bool save) {
  // The sum is formed in 64 bits, so two large ints cannot overflow before the clamp.
  Coins = ClampToInt(static_cast<long long>(Coins) + amount);
  if (save) SaveData();
}

void DataManager::RemoveCoins(int amount, bool save) {
  // Subtracting in 64 bits also covers the smallest int as the amount, whose negation does not fit
  // in an int.
  Coins = ClampToInt(static_cast<long long>(Coins) - amount);
  if (save) SaveData();
}

void DataManager::IncreaseMaxStackCount() {
  MaxStackCount = ClampToInt(static_cast<long long>(MaxStackCount) + 1);
  SaveData();
}

void DataManager::IncreaseFirstCubeValue() {
  // Above 32 nothing changes and nothing is saved, so the doubling from 2 ends at 64.
  if (FirstCubeValue > 32) return;
  FirstCubeValue = ClampToInt(2LL * FirstCubeValue);
  SaveData();
}

void DataManager::IncreaseIncome() {
  Income += 0.1f;
  SaveData();
}

void DataManager::UnlockPlayer(std::string_view player, bool save) {
  if (!UnlockedPlayers) UnlockedPlayers = StringList();
  // A name is added only when absent, so unlocking a player twice leaves one entry.
  if (!UnlockedPlayers->Contains(player)) UnlockedPlayers->Add(std::string(player));
  if (save) SaveData();
}

bool DataManager::CheckPlayer(std::string_view player) const { return UnlockedPlayers && UnlockedPlayers->Contains(player); }

void DataManager::OnAppPause(bool paused) {
  if (paused) SaveData();
}

void DataManager::OnAppQuit() { SaveData(); }

}  // namespace QuarnelEngine::Scripts::Managers

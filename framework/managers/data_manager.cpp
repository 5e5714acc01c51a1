#include "framework/managers/data_manager.h"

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
    MaxStackCount = data->MaxStackCount > 0 ? data->MaxStackCount : 3;
    FirstCubeValue = data->FirstCubeValue > 0 ? data->FirstCubeValue : 2;
    Income = data->Income > 0 ? data->Income : 1.0f;
    UnlockedPlayers = data->UnlockedPlayers ? *data->UnlockedPlayers : StringList();
  } else {
    MaxStackCount = 3;
    FirstCubeValue = 2;
    Income = 1.0f;
    UnlockedPlayers = StringList();
  }
  if (Level == 0) Level = 1;
  _loaded = true;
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
  Coins = ClampToInt(static_cast<long long>(Coins) + amount);
  if (save) SaveData();
}

void DataManager::RemoveCoins(int amount, bool save) {
  Coins = ClampToInt(static_cast<long long>(Coins) - amount);
  if (save) SaveData();
}

void DataManager::IncreaseMaxStackCount() {
  MaxStackCount = ClampToInt(static_cast<long long>(MaxStackCount) + 1);
  SaveData();
}

void DataManager::IncreaseFirstCubeValue() {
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
  if (!UnlockedPlayers->Contains(player)) UnlockedPlayers->Add(std::string(player));
  if (save) SaveData();
}

bool DataManager::CheckPlayer(std::string_view player) const { return UnlockedPlayers && UnlockedPlayers->Contains(player); }

void DataManager::OnAppPause(bool paused) {
  if (paused) SaveData();
}

void DataManager::OnAppQuit() { SaveData(); }

}  // namespace QuarnelEngine::Scripts::Managers

#pragma once
// The player's progress in memory, loaded once from the save file and saved whenever progress
// that matters changes and when the app is paused or quits.
#include <optional>
#include <string>
#include <string_view>

#include "framework/managers/helpers/string_list.h"
#include "framework/tools/persistent_singleton.h"

namespace QuarnelEngine::Scripts::Managers {

class DataManager : public Tools::PersistentSingleton<DataManager> {
 public:
  // The last level: winning it plays it again. A level read from a file is kept within 1..MaxLevel.
  static constexpr int MaxLevel = 999999;

  static constexpr std::string_view DefaultFileName = "Quarnel.dat";

  bool _getSavedDataOnAwake = true;
  std::string _fileName = std::string(DefaultFileName);
  int _initialCoins = 0;
  int Coins = 0;
  int Level = 1;
  int HighScore = 0;
  int MaxStackCount = 3;
  int FirstCubeValue = 2;
  float Income = 1.0f;
  // None until the first load, which always leaves a list.
  std::optional<StringList> UnlockedPlayers;
  bool _loaded = false;

  // Reads the save file once; later calls do nothing. Whatever the file holds, the values that
  // the game plays with end up in its range (see KeepPlayable).
  void LoadData();
  // Writes the whole record; false when the file could not be written (the data stays as it is).
  bool SaveData();
  void ResetCoins(bool save);
  void AddCoins(int amount, bool save);
  void RemoveCoins(int amount, bool save);
  void IncreaseMaxStackCount();
  void IncreaseFirstCubeValue();
  void IncreaseIncome();
  void UnlockPlayer(std::string_view player, bool save);
  bool CheckPlayer(std::string_view player) const;

 protected:
  void OnCreate() override;
  // Level 1..MaxLevel, coins not negative, each upgrade between its first and last stage (an income
  // below 1 would make its price negative).
  void KeepPlayable();
  void OnAppPause(bool paused) override;
  void OnAppQuit() override;
};

}  // namespace QuarnelEngine::Scripts::Managers

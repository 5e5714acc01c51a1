#pragma once
// Which value of the player data a market item raises.
enum class PurchaseType : int {
  MaxCount = 0,        // DataManager::MaxStackCount
  FirstCubeValue = 1,  // DataManager::FirstCubeValue
  Income = 2,          // DataManager::Income
};

/*
 * Spreads rising multipliers over the wall list and shows walls and gems again on activation.
 * Refresh restarts the running value and group size, SetMultiplier labels one group and advances
 * both, and SetLastObject finishes the list.
 */
#include "game/finish/finish_walls_parent.h"

#include "engine/core/scene_object.h"
#include "game/finish/finish_wall.h"

void FinishWallsParent::SetStartMultiply(float start) {
  _startMultipyCount = start;
  Refresh();
}

void FinishWallsParent::Refresh() {
  _nextMultiply = 1;
  _multiply = _startMultipyCount;
  const int walls = static_cast<int>(_finishWallList.size());
  // With start 1 and seven walls: wall 0 gets 1.2, walls 1-2 get 1.4, walls 3-5 get 1.6, and
  // SetLastObject gives wall 6 1.8.
  for (int index = 0; index < walls - 1;) index = SetMultiplier(static_cast<float>(_nextMultiply), index) + 1;
  SetLastObject();
}

int FinishWallsParent::SetMultiplier(float multiplyCount, int index) {
  // Summed in single precision, shown to one decimal.
  _multiply += 0.2f;
  const int walls = static_cast<int>(_finishWallList.size());
  int last = -1;
  for (int j = 0; static_cast<float>(j) < multiplyCount && index + j < walls; ++j) {
    if (FinishWall* wall = _finishWallList[static_cast<std::size_t>(index + j)].Get()) {
      wall->MultiplierCount = _multiply;
      wall->SetText();
    }
    last = j;
  }
  ++_nextMultiply;
  // An empty group returns its own index, so the caller's + 1 still moves forward and the loop
  // ends.
  return last < 0 ? index : index + last;
}

void FinishWallsParent::SetLastObject() {
  if (_finishWallList.empty() || !_finishWallList.back()) return;
  FinishWall& wall = *_finishWallList.back();
  // Overwrites the group's label if that group already reached the last wall: with six walls, wall
  // 5 goes from 1.6 to 1.8.
  wall.MultiplierCount = _multiply + 0.2f;
  wall.SetText();
}

void FinishWallsParent::OnActivate() {
  Refresh();
  for (const auto& wall : _finishWallList)
    if (wall) wall->GetSceneObject().SetActive(true);
  for (const auto& gem : _finishGem)
    if (gem) gem->SetActive(true);
}

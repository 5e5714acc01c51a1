/*
 * Fills its own image straight from DigBudget's live points, leaving DigBudget unchanged.
 */
#include "game/wall/erase_bar.h"

#include "game/wall/dig_budget.h"

void EraseBar::FillBar() {
  const DigBudget* budget = DigBudget::Instance();
  if (_eraseBar) _eraseBar->SetFillAmount(static_cast<float>(budget->BlockTouchPoints.size()) / budget->MaxTouchAmount);
}

#include "game/props/position_record_follower.h"

#include <algorithm>

#include "engine/core/transform.h"

void PositionRecordFollower::OnFrame() {
  PositionRecorder* recorder = Target.Get();
  if (!recorder) return;
  const auto& history = recorder->PositionHistory();
  const int n = static_cast<int>(history.size());
  // A negative delay would index before the newest entry; it lags by nothing.
  const int delay = std::max(Delay, 0);
  // Before the recorder has recorded anything there is no past to replay: stay put.
  if (n == 0 && delay != 0) return;
  const int d = n == 0 ? 0 : delay % n;
  engine::Vec3 p = d != 0 ? history[static_cast<std::size_t>(d - 1)] : recorder->GetTransform().GetPosition();
  engine::Transform& own = GetTransform();
  const engine::Vec3 current = own.GetPosition();
  if (!_followPositionX) p.x = current.x;
  if (!_followPositionY) p.y = current.y;
  if (!_followPositionZ) p.z = current.z;
  own.SetPosition(p);
}

/*
 * Checks a recorder that stores its object's position every frame and followers that replay it
 * some frames late. The recorded object moves to x = frame number, so an x coordinate tells
 * directly which frame a follower is showing. Results depend on the order in which components run
 * within a frame, which is the order of their creation, so the tests choose that order
 * deliberately.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine/engine.h"
#include "game/props/position_record_follower.h"
#include "game/props/position_recorder.h"

namespace {

using engine::Vec3;

// Puts its object at x = the frame number (1, 2, ...) every frame, before the recorder records.
class FrameCounterPath : public engine::Component {
 protected:
  // Incremented before use, so the first frame gives x = 1.
  void OnFrame() override { GetTransform().SetPosition({static_cast<float>(++frame_), 5, 6}); }

 private:
  int frame_ = 0;
};

class PositionRecorderTest : public ::testing::Test {
 protected:
  PositionRecorder* MakeRecorder() {
    auto* object = engine.GetScene().CreateObject("Recorded");
    // Added before the recorder so that each entry holds the position of the current frame, not
    // the one before.
    object->AddComponent<FrameCounterPath>();
    return object->AddComponent<PositionRecorder>();
  }
  PositionRecordFollower* MakeFollower(PositionRecorder* recorder, int delay, bool x = true, bool y = true, bool z = true) {
    auto* object = engine.GetScene().CreateObject("Follower");
    // The recorded paths never touch -1, so a coordinate still at -1 was not written by the
    // follower.
    object->GetTransform().SetPosition({-1, -1, -1});
    auto* f = object->AddComponent<PositionRecordFollower>();
    f->Target = recorder;
    f->Delay = delay;
    f->_followPositionX = x;
    f->_followPositionY = y;
    f->_followPositionZ = z;
    return f;
  }
  static Vec3 Position(const engine::Component* c) { return c->GetTransform().GetPosition(); }

  engine::Engine engine;
};

TEST_F(PositionRecorderTest, KeepsTheNewestFirstAndNeverMoreThan200) {
  PositionRecorder* recorder = MakeRecorder();
  engine.RunFrames(199);
  EXPECT_EQ(recorder->PositionHistory().size(), 199u);
  engine.Step();
  ASSERT_EQ(recorder->PositionHistory().size(), 200u);
  engine.RunFrames(50);
  const auto& history = recorder->PositionHistory();
  ASSERT_EQ(history.size(), 200u);
  EXPECT_EQ(history.front(), Vec3(250, 5, 6));
  EXPECT_EQ(history[1].x, 249);
  // After 250 frames the 200 newest remain, 250 down to 51. The oldest entries drop off the back.
  EXPECT_EQ(history.back().x, 51);
  EXPECT_EQ(&recorder->PositionHistory(), &recorder->_positionHistory) << "the history itself, not a copy";
}

TEST_F(PositionRecorderTest, ReactivationStartsTheHistoryOver) {
  PositionRecorder* recorder = MakeRecorder();
  engine.RunFrames(5);
  recorder->GetSceneObject().SetActive(false);
  recorder->GetSceneObject().SetActive(true);
  // The history is emptied by the reactivation itself, before another frame runs.
  EXPECT_TRUE(recorder->PositionHistory().empty());
  engine.Step();
  EXPECT_EQ(recorder->PositionHistory().size(), 1u);
}

TEST_F(PositionRecorderTest, DelayedFollowerReplaysTheRecordedFrame) {
  struct Case {
    int delay;
    // A delay is first reduced by the history length, and a remainder of n above 0 picks entry n -
    // 1. With 10 entries, 13 becomes 3 and picks the third newest, x = 8. Delays of 0 or less use
    // the current position.
    float expectedX;  // after 10 frames; the recorded object is at x = 10
  };
  // Delay 1 is the newest entry; a whole multiple of the length (10 entries) wraps to the current
  // position; beyond it the delay wraps around.
  const Case cases[] = {{0, 10}, {1, 10}, {3, 8}, {10, 10}, {13, 8}, {-2, 10}};
  std::vector<PositionRecordFollower*> followers;
  // Each recorder is created before its follower, so the follower already finds this frame's entry
  // in the history.
  for (const Case& c : cases) followers.push_back(MakeFollower(MakeRecorder(), c.delay));
  engine.RunFrames(10);
  for (std::size_t i = 0; i < followers.size(); ++i)
    EXPECT_EQ(Position(followers[i]), Vec3(cases[i].expectedX, 5, 6)) << "delay " << cases[i].delay;
}

TEST_F(PositionRecorderTest, UnfollowedAxesKeepTheFollowersOwnCoordinate) {
  PositionRecorder* recorder = MakeRecorder();
  PositionRecordFollower* follower = MakeFollower(recorder, 2, true, false, true);
  // The entries are 4, 3, 2, 1, so delay 2 gives x = 3, while y stays at the follower's own -1.
  engine.RunFrames(4);
  EXPECT_EQ(Position(follower), Vec3(3, -1, 6));
}

TEST_F(PositionRecorderTest, BeforeAnythingIsRecordedTheDelayedFollowerStaysPut) {
  // The follower is created first, so in the first frame it runs before the recorder has recorded.
  auto* recorderObject = engine.GetScene().CreateObject("Recorded");
  recorderObject->GetTransform().SetPosition({7, 7, 7});
  PositionRecordFollower* delayed = MakeFollower(nullptr, 3);
  PositionRecordFollower* current = MakeFollower(nullptr, 0);
  PositionRecorder* recorder = recorderObject->AddComponent<PositionRecorder>();
  // The targets can be set only now, since the recorder had to be created after both followers to
  // run after them.
  delayed->Target = current->Target = recorder;
  engine.Step();
  EXPECT_EQ(Position(delayed), Vec3(-1, -1, -1));
  EXPECT_EQ(Position(current), Vec3(7, 7, 7)) << "a delay of 0 follows the current position";
  // In this frame the followers find the single entry recorded at the end of the previous one.
  engine.Step();
  EXPECT_EQ(Position(delayed), Vec3(7, 7, 7)) << "one entry: the delay wraps to it";
}

TEST_F(PositionRecorderTest, FollowerWithoutATargetDoesNothing) {
  PositionRecordFollower* follower = MakeFollower(nullptr, 1);
  engine.RunFrames(3);
  EXPECT_EQ(Position(follower), Vec3(-1, -1, -1));
}

}  // namespace

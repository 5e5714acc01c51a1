/*
 * Covers the finish: walls labelled with multipliers, score planes, and a line whose blocks burst
 * when the player enters it. Triggers are not left to physics contacts: the tests call
 * OnTriggerEnter themselves with a body made for the purpose, then count how often the "Win" state
 * was entered. What takes time, such as the rise of the line or the delay before the win, is
 * played out with Seconds, with waits chosen to fall just before or just after the moment in
 * question.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/virtual_camera.h"
#include "engine/ui/text_3d.h"
#include "finish_scene.h"
#include "framework/helpers/auto_mover.h"
#include "game/finish/finish_line.h"
#include "game/finish/finish_wall.h"
#include "game/finish/finish_walls_parent.h"
#include "game/finish/score_plane.h"
#include "game/level/level_manager.h"
#include "game/player/player_character.h"

namespace {

using finish_test::FinishScene;

// The labels are listed in wall order, one for each wall.
struct LabelCase {
  int walls;
  std::vector<std::string> labels;
};

TEST_F(FinishScene, MultiplierWallsAreLabelledInGrowingGroups) {
  // From a start of 1, the first wall gets 1.2 and the labels climb in steps of 0.2. Inner steps
  // may cover two walls, while the last wall stands alone on the highest: six walls split 1, 2, 2,
  // 1 and five split 1, 2, 1, 1.
  const LabelCase cases[] = {
      {6, {"X1.2", "X1.4", "X1.4", "X1.6", "X1.6", "X1.8"}},
      {5, {"X1.2", "X1.4", "X1.4", "X1.6", "X1.8"}},
      {1, {"X1.2"}},
      {2, {"X1.2", "X1.4"}},
  };
  for (const LabelCase& c : cases) {
    auto* parent = engine.GetScene().CreateObject("FinishWalls")->AddComponent<FinishWallsParent>();
    std::vector<FinishWall*> walls;
    for (int i = 0; i < c.walls; ++i) {
      auto* wall = engine.GetScene().CreateObject("Wall", &parent->GetTransform())->AddComponent<FinishWall>();
      // SetStartMultiply writes into this text, so it has to be in place before the call; the
      // order of _finishWallList decides which wall gets which label.
      wall->_text = wall->GetSceneObject().AddComponent<engine::ui::Text3D>();
      walls.push_back(wall);
      parent->_finishWallList.emplace_back(wall);
    }
    parent->SetStartMultiply(1);
    std::vector<std::string> labels;
    for (FinishWall* wall : walls) labels.push_back(wall->_text->text);
    EXPECT_EQ(labels, c.labels) << c.walls << " walls";
  }
}

TEST_F(FinishScene, ActivationRelabelsAndShowsTheWallsAndGems) {
  auto* holder = engine.GetScene().CreateObject("Holder");
  // The inactive holder keeps the parent from becoming active until its start value, wall and gem
  // are all set. Switching the holder on is then the one event under test.
  holder->SetActive(false);
  auto* parent = engine.GetScene().CreateObject("FinishWalls", &holder->GetTransform())->AddComponent<FinishWallsParent>();
  parent->_startMultipyCount = 2;
  auto* wall = engine.GetScene().CreateObject("Wall", &parent->GetTransform())->AddComponent<FinishWall>();
  wall->_text = wall->GetSceneObject().AddComponent<engine::ui::Text3D>();
  wall->GetSceneObject().SetActive(false);
  auto* gem = engine.GetScene().CreateObject("Gem", &parent->GetTransform());
  gem->SetActive(false);
  parent->_finishWallList.emplace_back(wall);
  parent->_finishGem.emplace_back(gem);
  holder->SetActive(true);
  // The start of 2 plus the first step of 0.2.
  EXPECT_EQ(wall->_text->text, "X2.2");
  EXPECT_TRUE(wall->GetSceneObject().IsActiveSelf());
  EXPECT_TRUE(gem->IsActiveSelf());
}

TEST_F(FinishScene, AMultiplierWallWinsAtOnceForThePlayerOnly) {
  auto* wall = engine.GetScene().CreateObject("Wall")->AddComponent<FinishWall>();
  wall->OnTriggerEnter(*Body("GameCube"));
  EXPECT_EQ(Entries("Win"), 0);
  wall->OnTriggerEnter(*Body("Player"));
  // No frame is run in between: the switch happens within the trigger call itself.
  EXPECT_EQ(Entries("Win"), 1);
  EXPECT_EQ(manager->CurrentState->GetName(), "Win");
}

TEST_F(FinishScene, AScorePlaneTakesItsLineColourAndShowsItsMultiplier) {
  manager->Colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  manager->Numbers = {2, 4, 8};
  engine::MeshRenderer* renderer = nullptr;
  engine::ui::Text3D* label = nullptr;
  engine.GetScene().Load([&](engine::Scene& s) {
    auto* plane = s.CreateObject("Plane");
    renderer = plane->AddComponent<engine::MeshRenderer>();
    label = s.CreateObject("Label", &plane->GetTransform())->AddComponent<engine::ui::Text3D>();
    auto* score = plane->AddComponent<ScorePlane>();
    // Line numbers wrap around the list of colours: 4 modulo 3 is 1, the second entry, green. The
    // label comes from Multiplier and not from Numbers.
    score->LineNumber = 4;
    score->Multiplier = 3;
  });
  EXPECT_EQ(renderer->GetMaterial()->GetColor(), engine::Color(0, 1, 0, 1));
  EXPECT_EQ(label->text, "3x");
}

// A finish line with three blocks on rigid bodies, and the win camera of the level manager.
class FinishLineTest : public FinishScene {
 protected:
  FinishLineTest() {
    camera = engine.GetScene().CreateObject("WinCamera")->AddComponent<engine::VirtualCamera>();
    // The resting priority; the tests take a rise to 11 as the sign that the win camera was
    // chosen.
    camera->Priority = 9;
    LevelManager::Instance()->WinCamera = camera;
    engine.GetScene().Load([this](engine::Scene& s) {
      auto* player = s.CreateObject("PlayerCharacter")->AddComponent<PlayerCharacter>();
      player->ZintarCharacter = model = s.CreateObject("Model", &player->GetTransform());
      manager->PlayerCharacter = player;
      auto* object = s.CreateObject("FinishLine");
      line = object->AddComponent<FinishLine>();
      // Created before the blocks so that it is child 0 of the line, which is where Ribbon() looks
      // for it.
      s.CreateObject("Ribbon", &object->GetTransform());
      for (int i = 0; i < 3; ++i) {
        auto* cube = s.CreateObject("Cube", &object->GetTransform());
        // The blocks sit at x -0.5, 0 and 0.5. Being 0.4 wide they leave gaps of 0.1, so they do
        // not touch while at rest.
        cube->GetTransform().SetLocalPosition({-0.5f + 0.5f * static_cast<float>(i), 0.25f, 0});
        cube->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3(0.4f));
        cube->AddComponent<engine::Rigidbody>();
        line->_cubes.emplace_back(cube);
      }
    });
  }
  engine::Rigidbody* Block(int i) const { return line->_cubes[static_cast<std::size_t>(i)]->GetComponent<engine::Rigidbody>(); }
  engine::SceneObject& Ribbon() const { return line->GetTransform().GetChild(0)->GetSceneObject(); }

  engine::VirtualCamera* camera = nullptr;
  engine::SceneObject* model = nullptr;
  FinishLine* line = nullptr;
};

TEST_F(FinishLineTest, ItRisesFromFlatOverThreeQuartersOfASecond) {
  // The ribbon is hidden as soon as the scene is built and shows on the first frame, while the
  // line is still tilted by more than 45 degrees.
  EXPECT_FALSE(Ribbon().IsActiveSelf());
  engine.Step();
  EXPECT_TRUE(Ribbon().IsActiveSelf());
  EXPECT_FLOAT_EQ(line->GetTransform().GetLocalPosition().y, 1);
  EXPECT_GT(line->GetTransform().GetEulerAngles().x, 45);
  // Slightly longer than the rise of 0.75 s, so the tilt has come down to 0.
  Seconds(0.8f);
  EXPECT_NEAR(line->GetTransform().GetEulerAngles().x, 0, 1e-3f);
}

TEST_F(FinishLineTest, ThePlayerBurstsTheBlocksAndWinsTwoSecondsLater) {
  engine.Step();
  // Another kind of body must leave the blocks kinematic and the camera at rest.
  line->OnTriggerEnter(*Body("GameCube"));
  EXPECT_TRUE(Block(0)->IsKinematic());
  EXPECT_EQ(camera->Priority, 9);

  const engine::Vec3 before = line->_cubes[0]->GetTransform().GetPosition();
  line->OnTriggerEnter(*Body("Player", line->GetTransform().GetPosition()));
  EXPECT_FALSE(Block(0)->IsKinematic());
  EXPECT_EQ(camera->Priority, 11);
  // Just short of the two-second delay, so the win must not have come yet.
  Seconds(1.9f);
  // The character has turned to face the camera.
  EXPECT_NEAR(std::abs(model->GetTransform().GetEulerAngles().y), 180, 1e-2f);
  EXPECT_EQ(Entries("Win"), 0);
  EXPECT_GT(glm::length(line->_cubes[0]->GetTransform().GetPosition() - before), 0.1f);
  // A second entry before the delay is out waits its own two seconds but does not switch again.
  line->OnTriggerEnter(*Body("Player"));
  // Now 2.1 s after the first entry but only 0.2 s after the second, so this win belongs to the
  // first. By then the blocks are kinematic again.
  Seconds(0.2f);
  EXPECT_EQ(Entries("Win"), 1);
  EXPECT_TRUE(line->_triggerred);
  EXPECT_TRUE(Block(0)->IsKinematic());
  // At 4.1 s the delay of the second entry, due at 3.9 s, has run out as well, and the count must
  // stay at 1.
  Seconds(2);
  EXPECT_EQ(Entries("Win"), 1);
}

TEST_F(FinishLineTest, TheBlocksOfAMovingLineBurstAwayFromThePlayerItStopsAt) {
  auto* mover = line->GetSceneObject().AddComponent<QuarnelEngine::Scripts::Helpers::AutoMover>();
  mover->Speed = 60;
  // The line travels toward negative z, so its blocks approach the player and the burst has to
  // send them back the other way.
  mover->Direction = engine::Vec3(0, 0, -1);
  line->_autoMover = mover;
  line->GetTransform().SetPosition(engine::Vec3(0, 0, 6));
  // Long enough for the rise to end, so the blocks are upright when the player meets them.
  Seconds(0.8f);
  // The player stands just short of the blocks, on the side the line came toward.
  const engine::Vec3 centre = line->GetTransform().GetPosition() - engine::Vec3(0, 0.5f, 0.6f);
  std::vector<float> before;
  for (int i = 0; i < 3; ++i) before.push_back(line->_cubes[static_cast<std::size_t>(i)]->GetTransform().GetPosition().z);
  line->OnTriggerEnter(*Body("Player", centre));
  Seconds(0.3f);
  // A larger z than at the trigger means the block flew away from the player, against the travel
  // of the line.
  for (int i = 0; i < 3; ++i) EXPECT_GT(line->_cubes[static_cast<std::size_t>(i)]->GetTransform().GetPosition().z, before[static_cast<std::size_t>(i)]) << i;
}

TEST_F(FinishLineTest, ReactivationPutsTheBlocksBack) {
  engine.Step();
  line->OnTriggerEnter(*Body("Player", line->GetTransform().GetPosition()));
  // Runs past the two-second delay, so the line is spent and has to be made ready again.
  Seconds(2.1f);
  ASSERT_TRUE(line->_triggerred);
  // Turned by hand, so that at least one block is surely askew, however the burst left it.
  line->_cubes[1]->GetTransform().SetLocalRotation(engine::EulerToQuat({0, 45, 0}));
  // Switching the object off and on is what resets the trigger flag and the blocks.
  line->GetSceneObject().SetActive(false);
  line->GetSceneObject().SetActive(true);
  EXPECT_FALSE(line->_triggerred);
  for (int i = 0; i < 3; ++i) {
    const auto& t = line->_cubes[static_cast<std::size_t>(i)]->GetTransform();
    // The expected places are the ones the fixture gave the blocks, in the line's local space: x
    // -0.5, 0 and 0.5 at height 0.25.
    EXPECT_NEAR(glm::length(t.GetLocalPosition() - engine::Vec3(-0.5f + 0.5f * static_cast<float>(i), 0.25f, 0)), 0, 1e-5f) << i;
    EXPECT_NEAR(glm::length(t.GetLocalEulerAngles()), 0, 1e-3f) << i;
    EXPECT_TRUE(Block(i)->IsKinematic());
  }
}

}  // namespace

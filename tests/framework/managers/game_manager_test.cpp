/*
 * Checks the game manager's state machine, its single instance and the praise text. Build()
 * creates a manager inside a scene load, so its states are in place when it is activated, and
 * activation enters the first one. The states write their Enter and Exit calls into the fixture's
 * calls list, which tests clear after Build() to see just their own transitions. Switching
 * replaces the top of the stack and CurrentState, while pushing and popping change the stack
 * alone.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/engine/engine.h"
#include "engine/core/random.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "framework/managers/game_manager.h"

namespace {

using QuarnelEngine::Scripts::Managers::GameManager;
using Calls = std::vector<std::string>;

// Records Enter/Exit with the argument's name ("-" for none).
class RecordingState : public GameManager::GameState {
 public:
  RecordingState(std::string name, Calls* calls) : name_(std::move(name)), calls_(calls) {}
  void Enter(GameState* from) override { calls_->push_back(name_ + ".Enter(" + (from ? from->GetName() : "-") + ")"); }
  void Exit(GameState* to) override { calls_->push_back(name_ + ".Exit(" + (to ? to->GetName() : "-") + ")"); }
  void Tick() override {}
  std::string GetName() const override { return name_; }

 private:
  std::string name_;
  Calls* calls_;
};

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::Clear(); }

  // Builds the manager the way the scene does: fields set before its handlers run.
  GameManager* Build(std::vector<std::string> names) {
    GameManager* gm = nullptr;
    engine.GetScene().Load([&](engine::Scene& s) {
      auto* object = s.CreateObject("GameManager");
      gm = object->AddComponent<GameManager>();
      for (auto& n : names) gm->states.emplace_back(object->AddComponent<RecordingState>(n, &calls));
      gm->IsPassedParticle = object->AddComponent<engine::ParticleSystem>();
      // Started here so that a test can tell whether activation stopped them.
      gm->IsPassedParticle->Play();
    });
    return gm;
  }
  std::vector<std::string> Stack(GameManager* gm) {
    std::vector<std::string> names;
    for (auto& s : gm->m_StateStack) names.push_back(s->GetName());
    return names;
  }

  // Declared before engine and so destroyed after it, because the states in the scene hold a
  // pointer to this list.
  Calls calls;
  engine::Engine engine;
};

TEST_F(GameManagerTest, ActivationEntersTheFirstStateAndStopsTheParticles) {
  GameManager* gm = Build({"Loadout", "GameInProgress"});
  EXPECT_EQ(calls, (Calls{"Loadout.Enter(-)"}));
  EXPECT_EQ(gm->CurrentState->GetName(), "Loadout");
  EXPECT_FALSE(gm->IsPassedParticle->IsPlaying());
  EXPECT_EQ(GameManager::Instance(), gm);
  EXPECT_TRUE(gm->GetSceneObject().IsPersistent());
  EXPECT_FALSE(gm->IsGameInProgress());
  engine.Step();
  EXPECT_EQ(engine.GetTargetFrameRate(), 60) << "the first frame asks for the target frame rate";
}

TEST_F(GameManagerTest, SwitchReplacesTheTopAndSetsTheCurrentState) {
  GameManager* gm = Build({"Loadout", "GameInProgress", "Win"});
  calls.clear();
  gm->SwitchState("GameInProgress");
  // The old state leaves before the new one enters, and each is told about the other.
  EXPECT_EQ(calls, (Calls{"Loadout.Exit(GameInProgress)", "GameInProgress.Enter(Loadout)"}));
  EXPECT_TRUE(gm->IsGameInProgress());
  EXPECT_EQ(Stack(gm), (std::vector<std::string>{"GameInProgress"}));

  calls.clear();
  gm->SwitchState("GameInProgress");
  EXPECT_EQ(calls, (Calls{"GameInProgress.Exit(GameInProgress)", "GameInProgress.Enter(GameInProgress)"}))
      << "switching to the top state runs its exit and entry again";
  EXPECT_EQ(Stack(gm).size(), 1u);
}

TEST_F(GameManagerTest, PushAndPopLeaveTheCurrentState) {
  GameManager* gm = Build({"Loadout", "Win"});
  calls.clear();
  gm->PushState("Win");
  EXPECT_EQ(calls, (Calls{"Loadout.Exit(Win)", "Win.Enter(Loadout)"}));
  // Win is on top of the stack now, yet CurrentState still names Loadout, so code that needs the
  // top state cannot rely on it after a push.
  EXPECT_EQ(gm->CurrentState->GetName(), "Loadout");
  calls.clear();
  gm->PopState();
  EXPECT_EQ(calls, (Calls{"Win.Exit(Loadout)", "Loadout.Enter(Win)"}));
  EXPECT_EQ(Stack(gm), (std::vector<std::string>{"Loadout"}));
  calls.clear();
  // With one state left the pop is refused with an error, so the stack does not run empty.
  gm->PopState();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(engine::Log::HasError("Can't pop states, only one in stack."));
}

TEST_F(GameManagerTest, UnknownStatesAreLoggedAndChangeNothing) {
  GameManager* gm = Build({"Loadout"});
  calls.clear();
  gm->SwitchState("Nowhere");
  gm->PushState("Nowhere");
  // The name is looked up before any state is left, so a wrong one does not cause an Exit.
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(engine::Log::Errors(), (std::vector<std::string>{"Can't find the state named Nowhere", "Can't find the state named Nowhere"}));
  EXPECT_EQ(gm->CurrentState->GetName(), "Loadout");
  EXPECT_EQ(gm->FindState("Nowhere"), nullptr);
}

TEST_F(GameManagerTest, ActivationWithNoStatesOnlyClearsTheTable) {
  GameManager* gm = Build({});
  EXPECT_TRUE(gm->m_StateDict.empty());
  // With no states, activation ends before the step that stops the particles.
  EXPECT_TRUE(gm->IsPassedParticle->IsPlaying()) << "the particles are not stopped";
  EXPECT_FALSE(gm->CurrentState);
}

TEST_F(GameManagerTest, ReactivationRestartsFromTheFirstStateWithoutExits) {
  GameManager* gm = Build({"Loadout", "Win"});
  gm->SwitchState("Win");
  calls.clear();
  // Win gets no Exit here, and reactivation builds the stack anew, so a state that gives something
  // back in Exit() does not get to do so on this path.
  gm->SetEnabled(false);
  gm->SetEnabled(true);
  EXPECT_EQ(calls, (Calls{"Loadout.Enter(-)"}));
  EXPECT_EQ(Stack(gm), (std::vector<std::string>{"Loadout"}));
}

TEST_F(GameManagerTest, ASecondInstanceDestroysItsOwnObject) {
  GameManager* first = Build({"Loadout"});
  auto* second = engine.GetScene().CreateObject("Another");
  second->AddComponent<GameManager>();
  // The object goes away by the end of Step(). The reference then reads as null, whereas the raw
  // pointer second must not be used any more.
  engine::Ref<engine::SceneObject> secondRef(second);
  engine.Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(GameManager::Instance(), first);
}

TEST_F(GameManagerTest, InstanceCreatesAManagerWhenNoneExists) {
  GameManager* made = GameManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetSceneObject().GetName(), "");
  // The second call has to find the manager made by the first and not make another.
  EXPECT_EQ(GameManager::Instance(), made);
}

TEST_F(GameManagerTest, ShowPerfectTextPicksOneAndPlaysThePopIn) {
  GameManager* gm = Build({"Loadout"});
  auto* ui = engine.GetScene().CreateObject("Perfect");
  gm->_perfectText = ui->AddComponent<engine::ui::Text>();
  gm->_perfectTextAnimator = ui->AddComponent<engine::Animator>();
  // With a single text the pick is certain, so it can be compared directly.
  gm->_perfectTexts = {"Perfect!"};
  gm->ShowPerfectText();
  EXPECT_EQ(gm->_perfectText->text, "Perfect!");
  EXPECT_EQ(gm->_perfectTextAnimator->CurrentState(), "TextPopIn");
  gm->_perfectTexts = {"A", "B", "C"};
  engine::Random::Seed(1);
  std::set<std::string> seen;
  // If the pick is even, 60 draws miss one of three texts with a chance of about 3 * (2/3)^60,
  // below one in a billion; the seed makes the run repeatable.
  for (int i = 0; i < 60; ++i) {
    gm->ShowPerfectText();
    seen.insert(gm->_perfectText->text);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"A", "B", "C"}));
}

}  // namespace

#pragma once
// The game manager: a table of named game states and a stack of active ones, switched by name,
// plus the run data that other parts of the game read and write directly.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "framework/managers/run_part.h"
#include "framework/tools/persistent_singleton.h"

namespace engine {
class ParticleSystem;
class Animator;
namespace ui {
class Text;
}
}  // namespace engine
class PlayerCharacter;
class BumpManager;
class Market;

namespace QuarnelEngine::Scripts::Managers {

class RunSteps;

class GameManager : public Tools::PersistentSingleton<GameManager> {
 public:
  // A game state; the manager calls Enter when it becomes the top of the stack and Exit when it leaves.
  class GameState : public engine::Component {
   public:
    engine::Ref<GameManager> manager;

    virtual void Enter(GameState* from) = 0;
    virtual void Exit(GameState* to) = 0;
    virtual void Tick() = 0;
    virtual std::string GetName() const = 0;
  };

  int TargetFrameRate = 60;
  std::vector<engine::Ref<GameState>> states;
  engine::Ref<GameState> CurrentState;
  std::vector<engine::Ref<GameState>> m_StateStack;
  std::unordered_map<std::string, engine::Ref<GameState>> m_StateDict;
  // The spawners, and below the character's controller, are held as what the manager does with them.
  engine::Ref<RunPart> RoadSpawner;
  engine::Ref<RunPart> ObstacleSpawner;
  engine::Ref<::PlayerCharacter> PlayerCharacter;
  engine::Ref<engine::SceneObject> ShadowCharacter;
  engine::Ref<::BumpManager> BumpCharacter;
  bool IsBump = false;
  engine::Ref<engine::ParticleSystem> IsPassedParticle;
  std::vector<std::string> _perfectTexts;
  engine::Ref<engine::ui::Text> _perfectText;
  engine::Ref<engine::Animator> _perfectTextAnimator;
  float RigTriggerCount = 0;
  float AnimationDuration = 0.1f;
  std::vector<engine::Color> Colors;
  std::vector<int> Numbers{2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048};
  engine::Ref<::Market> Market;
  engine::Ref<RunPart> _characterController;

  GameState* FindState(std::string_view stateName) const;
  void PushState(std::string_view name);
  void PopState();
  void SwitchState(std::string_view newState);
  bool IsGameInProgress() const;
  void ShowPerfectText();
  // A run's life: the in-progress state starts it, the end states pause it, the menu stops it and
  // clears the scene for the next one. The game's own steps come from the RunSteps next to this.
  void StartGame();
  void PauseGame();
  void StopGame();
  void ResetCharacterPosition();
  // Forward to the data manager, if there is one.
  virtual void Save();
  virtual void Load();

 protected:
  void OnActivate() override;
  void OnFirstFrame() override;

 private:
  // Finds the state (logging when it is missing) and runs the top's exit and its entry.
  GameState* EnterOverTop(std::string_view name);
  RunSteps* Steps() const;
};

}  // namespace QuarnelEngine::Scripts::Managers

#include "game/scene/game_scene.h"

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "framework/managers/data_manager.h"
#include "framework/managers/game_manager.h"
#include "framework/services/app_info.h"
#include "game/finish/score_manager.h"
#include "game/flow/game_in_progress_state.h"
#include "game/flow/game_over_state.h"
#include "game/flow/game_run_steps.h"
#include "game/flow/loadout_state.h"
#include "game/flow/market.h"
#include "game/flow/win_state.h"
#include "framework/spawner/spawner.h"
#include "game/level/level_manager.h"
#include "game/wall/clipper_depth.h"
#include "game/scene/coin_setup.h"
#include "game/scene/decoration_props.h"
#include "game/player/lane_follower.h"
#include "game/scene/run_effects.h"
#include "game/scene/run_feedback_setup.h"
#include "game/player/humanoid_figure.h"
#include "game/player/player_character.h"
#include "game/player/bump_manager.h"
#include "game/player/player_figures.h"
#include "game/player/strike_view.h"
#include "framework/managers/input_manager.h"
#include "framework/managers/sound_manager.h"
#include "game/scene/developer_tools_setup.h"
#include "game/wall/dig_budget.h"
#include "game/wall/dig_while_running.h"
#include "game/scene/finish_line_template.h"
#include "game/scene/first_run_guide_setup.h"
#include "game/scene/level_setup.h"
#include "game/scene/market_setup.h"
#include "game/scene/sound_setup.h"
#include "game/scene/state_panels.h"
#include "game/scene/world_setup.h"
#include "game/wall/runtime_circle_clipper.h"

namespace scene {

using QuarnelEngine::Scripts::Managers::DataManager;
using QuarnelEngine::Scripts::Managers::GameManager;
using QuarnelEngine::Scripts::Managers::InputManager;
using QuarnelEngine::Scripts::Services::AppInfo;

namespace {

// A little narrower than the body, a finger's width on a phone as the frozen pose is seen: a stroke
// along a limb clears it only when it keeps to the limb, a careless one leaves bits of the silhouette
// standing. An exact dig of any pose takes under thirty dig points, inside the smallest budget (35);
// a rough one wastes some on its wobble and touch-ups.
constexpr float kBrushDiameter = 0.6f;
// Level 1's: about a body's width, so that a newcomer's first strokes clear what they aim at.
constexpr float kFirstLevelBrushDiameter = 0.75f;
// Pixels of drag in a frame for a full input; the character does not steer by drags in this game.
constexpr float kDragSensitivity = 200;
// Where the shadow figure waits, out of sight, for the first wall.
constexpr engine::Vec3 kShadowWaitingPosition{0, 0, 80};

// The finger's cut; kept at the depth of the newest wall's face.
RuntimeCircleClipper* BuildTouchClipper(engine::Scene& s) {
  auto* object = s.CreateObject("Touch Clipper");
  object->AddComponent<ClipperDepth>();
  object->AddComponent<DigWhileRunning>();
  auto* clipper = object->AddComponent<RuntimeCircleClipper>();
  clipper->diameter = kBrushDiameter;
  return clipper;
}

}  // namespace

void BuildGameScene(engine::Scene& scene, bool developerTools) {
  scene.Load([developerTools](engine::Scene& s) {
    auto* managers = s.CreateObject("Managers");
    // Before the game manager: entering the first state reads the player's level.
    s.CreateObject("DataManager", &managers->GetTransform())->AddComponent<DataManager>();
    auto* gameManagerObject = s.CreateObject("GameManager", &managers->GetTransform());
    auto* gameManager = gameManagerObject->AddComponent<GameManager>();

    gameManagerObject->AddComponent<GameRunSteps>();
    auto* score = s.CreateObject("ScoreManager", &managers->GetTransform())->AddComponent<ScoreManager>();
    gameManager->_perfectTexts = {"Perfect!", "Great!", "Awesome!"};
    gameManager->Colors = ScorePalette();

    LevelManager* level = BuildLevelManager(s, &managers->GetTransform(), BuildFinishLineTemplate(s), engine::Layers::NameToLayer(player::kShadowFigureLayer));
    auto* budget = s.CreateObject("DigBudget", &managers->GetTransform())->AddComponent<DigBudget>();
    BuildDecorationProps(s, *level);
    s.CreateObject("InputManager", &managers->GetTransform())->AddComponent<InputManager>()->SensitivityX = kDragSensitivity;
    s.FindFirstOfType<InputManager>()->SensitivityY = kDragSensitivity;
    const player::PlayerFigures figures = player::BuildPlayerFigures(s, nullptr, kShadowWaitingPosition, gameManager, level);
    engine::Transform* character = &figures.character->GetTransform();
    character->GetSceneObject().AddComponent<LaneFollower>();
    character->GetSceneObject().AddComponent<StrikeView>();
    BuildCoins(s, *figures.bump, *level);

    const WorldCameras cameras = BuildWorld(s, character);
    level->WinCamera = cameras.win;
    BuildVerges(s);
    RuntimeCircleClipper* clipper = BuildTouchClipper(s);
    level->Brush = clipper;
    level->BrushDiameter = kBrushDiameter;
    level->FirstLevelBrushDiameter = kFirstLevelBrushDiameter;
    const LevelSpawners spawners = BuildSpawners(s, *level);
    gameManager->RoadSpawner = spawners.road;
    gameManager->ObstacleSpawner = spawners.obstacles;
    BuildDestroyer(s);

    auto* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::Transform* ui = &canvas->GetTransform();
    // The loadout state first: it is the state the game starts in.
    auto* loadout = BuildLoadoutPanel(s, ui);
    gameManager->Market = BuildMarket(s, &loadout->GetTransform());
    BuildSoundSwitches(s, &loadout->GetTransform());
    GameOverState* gameOver = BuildGameOverPanel(s, ui);
    WinState* win = BuildWinPanel(s, ui);
    gameManager->states = {loadout, BuildInProgressPanel(s, ui, *score), win, gameOver};
    BuildRunEffects(s, ui, character, *gameManager, *budget);
    BuildFirstRunGuide(s, ui, *gameOver);
    if (developerTools) BuildDeveloperTools(s, ui);

    BuildSoundManager(s, &managers->GetTransform());
    BuildRunFeedback(s, ui, *clipper, *figures.bump, *budget, *win, *s.FindFirstOfType<QuarnelEngine::Scripts::Managers::SoundManager>());
    AddClickSounds(*ui);
    s.CreateObject("AppInfo", &managers->GetTransform())->AddComponent<AppInfo>();
  });
}

}  // namespace scene

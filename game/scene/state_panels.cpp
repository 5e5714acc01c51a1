#include "game/scene/state_panels.h"

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "framework/pooling/poolable_object.h"
#include "framework/spawner/spawner.h"
#include "game/finish/coin_image.h"
#include "game/finish/progress_bar.h"
#include "game/finish/score_manager.h"
#include "game/flow/game_in_progress_state.h"
#include "game/flow/game_over_state.h"
#include "game/flow/loadout_state.h"
#include "game/flow/win_state.h"
#include "game/flow/menu_mode_switch_look.h"
#include "game/scene/ui_elements.h"
#include "game/flow/world_labels_hidden.h"

namespace scene {
namespace {

using engine::Color;
using engine::Vec2;
using namespace engine::ui;

// Deep enough that their white captions read (at least 4.5:1).
const Color kStartColor{0.08f, 0.48f, 0.2f, 1};
const Color kMenuColor{0.18f, 0.36f, 0.78f, 1};
const Color kCoinColor{1.0f, 0.8f, 0.1f, 1};
const Color kDim{0.05f, 0.05f, 0.1f, 0.75f};
const Color kCardColor{0.1f, 0.14f, 0.27f, 1};

// A full-screen panel, hidden until its state is entered.
engine::SceneObject* Panel(engine::Scene& s, const char* name, engine::Transform* canvas) {
  auto* panel = s.CreateObject(name, canvas);
  panel->AddComponent<UiRect>()->Stretch();
  panel->SetActive(false);
  return panel;
}

// Dims the game behind an end screen (and keeps presses from reaching it).
void Backdrop(engine::Scene& s, engine::Transform* panel) {
  auto* backdrop = s.CreateObject("Backdrop", panel);
  backdrop->AddComponent<UiRect>()->Stretch();
  backdrop->AddComponent<Image>()->color = kDim;
}

// A coloured button with a caption filling it; `action` runs on a click.
template <class State>
Button* CaptionButton(engine::Scene& s, const char* name, engine::Transform* parent, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                      const char* caption, float fontSize, State* state, void (State::*action)()) {
  auto* object = Element(s, name, parent, anchor, position, size);
  object->AddComponent<Image>()->color = color;
  auto* button = object->AddComponent<Button>();
  button->onClick.AddListener([ref = engine::Ref<State>(state), action] {
    if (ref) (ref.Get()->*action)();
  });
  auto* text = Label(s, "Caption", &object->GetTransform(), {0.5f, 0.5f}, {0, 0}, size, fontSize);
  text->text = caption;
  return button;
}

// The win screen's title and numbers stand on an opaque card from near the top down to just above
// the character's head: through the dimmed backdrop alone, the obstacles the run passed (a punch
// trap's swinging arm) crossed the coin count.
void ResultCard(engine::Scene& s, engine::Transform* panel) {
  auto* card = s.CreateObject("ResultCard", panel);
  auto* rect = card->AddComponent<UiRect>();
  rect->anchorMin = {0.5f, 0.5f};
  rect->anchorMax = {0.5f, 1};
  rect->pivot = {0.5f, 0};
  rect->position = {0, 5};
  rect->size = {500, -115};
  card->AddComponent<Image>()->color = kCardColor;
}

Image* CoinIcon(engine::Scene& s, engine::Transform* parent, Vec2 anchor, Vec2 position, float size) {
  auto* icon = Element(s, "CoinIcon", parent, anchor, position, {size, size})->AddComponent<Image>();
  icon->sprite = FlatSprite(kCoinColor, true);
  icon->raycastTarget = false;
  return icon;
}

// Hands out the coin images that fly from a collected coin to the counter, from a pool.
QuarnelEngine::Scripts::Spawner::Spawner* CoinImageSpawner(engine::Scene& s, engine::Transform* panel) {
  using namespace QuarnelEngine::Scripts;
  auto* image = s.CreateTemplate("CoinImage");
  auto* rect = image->AddComponent<UiRect>();
  rect->size = {40, 40};
  auto* picture = image->AddComponent<Image>();
  picture->sprite = FlatSprite(kCoinColor, true);
  picture->raycastTarget = false;
  image->AddComponent<CoinImage>();
  // Named like the spawner's pool, so a landed image goes back to the pool it came from.
  image->AddComponent<Pooling::PoolableObject>()->PoolName = "CoinImage";
  auto* spawner = s.CreateObject("CoinImageSpawner", panel)->AddComponent<Spawner::Spawner>();
  spawner->Type = Spawner::SpawnerType::Custom;
  Spawner::PoolSettings pool;
  pool.ObjectToPool = image;
  spawner->Pools.push_back(pool);
  return spawner;
}

}  // namespace

LoadoutState* BuildLoadoutPanel(engine::Scene& s, engine::Transform* canvas) {
  auto* panel = Panel(s, "LoadoutPanel", canvas);
  engine::Transform* t = &panel->GetTransform();
  auto* state = panel->AddComponent<LoadoutState>();
  state->LevelText = Label(s, "LevelText", t, {0.5f, 1}, {0, -150}, {480, 90}, 72);
  Outline(*state->LevelText, 4);
  // Its two heights: below the level in normal mode, in the level's place in endless mode.
  state->InfiniteText = Label(s, "InfiniteText", t, {0.5f, 1}, {0, -242}, {480, 60}, 44);
  state->InfiniteText->text = "ENDLESS";
  // A deep violet with a white rim: it reads on the pale sky and on the road alike.
  state->InfiniteText->color = {0.38f, 0.1f, 0.68f, 1};
  Outline(*state->InfiniteText, 3, {1, 1, 1, 1});
  state->InfiniteText->SetEnabled(false);

  auto* infinitePanel = Element(s, "InfinitePanel", t, {1, 0.5f}, {-95, 150}, {160, 100});
  state->InfinitePanel = infinitePanel;
  state->_imageList = {FlatSprite({0.30f, 0.35f, 0.55f, 1}, false), FlatSprite({0.55f, 0.30f, 0.85f, 1}, false)};
  state->InfiniteButton = infinitePanel->AddComponent<Image>();
  state->InfiniteButton->sprite = state->_imageList[0];
  infinitePanel->AddComponent<Button>()->onClick.AddListener([ref = engine::Ref<LoadoutState>(state)] {
    if (ref) ref->InfiniteMode();
  });
  state->EndlessModeText = Label(s, "EndlessModeText", &infinitePanel->GetTransform(), {0.5f, 0.5f}, {0, 0}, {160, 100}, 28);
  state->EndlessModeText->text = "ENDLESS\nMODE";

  state->StartZone = Element(s, "StartZone", t, {0.5f, 0.5f}, {0, -50}, {380, 120});
  state->StartButton = CaptionButton(s, "StartButton", &state->StartZone->GetTransform(), {0.5f, 0.5f}, {0, 0}, {380, 120}, kStartColor,
                                     "", 48, state, &LoadoutState::StartGame);
  state->StartText = state->StartButton->GetSceneObject().GetTransform().GetChild(0)->GetSceneObject().GetComponent<Text>();
  state->StartText->text = state->PlayText;
  panel->AddComponent<MenuModeSwitchLook>();
  return state;
}

GameInProgressState* BuildInProgressPanel(engine::Scene& s, engine::Transform* canvas, ScoreManager& score) {
  auto* panel = Panel(s, "InProgressPanel", canvas);
  engine::Transform* t = &panel->GetTransform();
  auto* state = panel->AddComponent<GameInProgressState>();

  auto* bar = Element(s, "ProgressBar", t, {0.5f, 1}, {-20, -50}, {300, 26});
  bar->AddComponent<Image>()->color = {0.1f, 0.1f, 0.15f, 0.7f};
  auto* fill = s.CreateObject("Fill", &bar->GetTransform());
  fill->AddComponent<UiRect>()->Stretch();
  auto* fillImage = fill->AddComponent<Image>();
  fillImage->color = kStartColor;
  fillImage->type = ImageType::Filled;
  fillImage->SetFillAmount(0);
  auto* badge = Element(s, "LevelBadge", &bar->GetTransform(), {0, 0.5f}, {-30, 0}, {52, 52});
  badge->AddComponent<Image>()->sprite = FlatSprite(kMenuColor, true);
  auto* progress = bar->AddComponent<ProgressBar>();
  progress->_progressImage = fillImage;
  progress->_levelText = Label(s, "LevelNumber", &badge->GetTransform(), {0.5f, 0.5f}, {0, 0}, {52, 52}, 28);
  state->_progressBar = progress;

  auto* counter = Element(s, "CoinCounter", t, {1, 1}, {-80, -50}, {130, 44});
  counter->AddComponent<Image>()->color = {0.1f, 0.1f, 0.15f, 0.7f};
  score.CoinPosition = CoinIcon(s, &counter->GetTransform(), {0, 0.5f}, {22, 0}, 32)->GetComponent<UiRect>();
  score._currentLevelCoinText = Label(s, "Coins", &counter->GetTransform(), {0.5f, 0.5f}, {18, 0}, {90, 44}, 30);
  score.MainCanvas = &canvas->GetSceneObject();
  score.CoinSpawner = CoinImageSpawner(s, t);
  return state;
}

WinState* BuildWinPanel(engine::Scene& s, engine::Transform* canvas) {
  auto* panel = Panel(s, "WinPanel", canvas);
  engine::Transform* t = &panel->GetTransform();
  Backdrop(s, t);
  // The finish line's numbers would show through the dimmed backdrop behind the coin count.
  panel->AddComponent<WorldLabelsHidden>();
  ResultCard(s, t);
  auto* state = panel->AddComponent<WinState>();
  state->LevelComplate = Label(s, "LevelComplete", t, {0.5f, 1}, {0, -200}, {500, 150}, 60);
  state->MultiplyText = Label(s, "MultiplyText", t, {0.5f, 0.5f}, {0, 150}, {300, 90}, 80);
  state->MultiplyText->color = Color(231, 208, 23, 255) / 255.0f;
  state->MultiplyText->GetTransform().SetLocalScale(engine::Vec3(0));
  state->MultiplyText->GetSceneObject().SetActive(false);

  auto* coins = Element(s, "CoinRow", t, {0.5f, 0.5f}, {0, 50}, {300, 80});
  CoinIcon(s, &coins->GetTransform(), {0, 0.5f}, {70, 0}, 56);
  state->CoinText = Label(s, "CoinText", &coins->GetTransform(), {0.5f, 0.5f}, {30, 0}, {220, 80}, 64);
  state->CoinText->text = "0";

  state->NextLevelButton = CaptionButton(s, "NextLevelButton", t, {0.5f, 0.5f}, {0, -180}, {380, 110}, kStartColor, "NEXT LEVEL", 44, state,
                                         &WinState::NextLevel);
  state->NextLevelButton->GetSceneObject().SetActive(false);
  state->GoLoadoutButton = CaptionButton(s, "GoLoadoutButton", t, {0.5f, 0}, {0, 120}, {220, 70}, kMenuColor, "MENU", 32, state,
                                         &WinState::GoLoadout);
  // The win state shows the next-level button at the end of its coin sequence and never hides it:
  // leaving the screen by either button hides it, so the next win shows it only once the coins are in.
  for (Button* leave : {state->NextLevelButton.Get(), state->GoLoadoutButton.Get()})
    leave->onClick.AddListener([next = engine::Ref<engine::SceneObject>(&state->NextLevelButton->GetSceneObject())] {
      if (next) next->SetActive(false);
    });
  return state;
}

GameOverState* BuildGameOverPanel(engine::Scene& s, engine::Transform* canvas) {
  auto* panel = Panel(s, "GameOverPanel", canvas);
  engine::Transform* t = &panel->GetTransform();
  Backdrop(s, t);
  auto* state = panel->AddComponent<GameOverState>();
  state->GameOverText = Label(s, "GameOverText", t, {0.5f, 0.5f}, {0, 150}, {500, 100}, 80);
  state->GameOverText->text = "GAME OVER";
  state->GameOverText->color = {1.0f, 0.35f, 0.3f, 1};
  Outline(*state->GameOverText, 4);
  state->RestartButton = CaptionButton(s, "RestartButton", t, {0.5f, 0.5f}, {0, -80}, {380, 110}, kStartColor, "RESTART", 44, state,
                                       &GameOverState::Restart);
  return state;
}

}  // namespace scene

// The end and menu screens drawn by the real GL renderer (offscreen, software GL) with the built-in
// player: nothing of the world's 3D labels shows through the win panel, nothing of the world behind
// its title and numbers, and nothing of the character through the market's cards. Each is checked by drawing the same moment again without
// the thing that must not show: the screen's pixels stay the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "app/autoplay.h"
#include "app/systems.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/text_3d.h"
#include "engine/ui/ui_rect.h"
#include "framework/managers/game_manager.h"
#include "game/flow/market.h"
#include "game/flow/purchasable.h"
#include "game/flow/win_state.h"
#include "game/player/player_character.h"
#include "game/scene/game_scene.h"
#include "support/offscreen_window.h"

namespace {

using QuarnelEngine::Scripts::Managers::GameManager;

class PanelsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::platform::SetPersistentDataPath(dir.Path());
    engine::Preferences::Reload();
    std::string error;
    window = OpenOffscreenWindow(engine, &error);
    if (!window) GTEST_SKIP() << "no offscreen GL window here: " << error;
    app::Options options;
    options.autoplay = app::Autoplay::Win;
    app::InstallSystems(engine, options);
    scene::BuildGameScene(engine.GetScene(), false);
    player = std::make_unique<app::Autoplayer>(app::Autoplay::Win, *engine.GetSystem<engine::ScriptedInput>());
  }
  void TearDown() override {
    engine::SystemInfo::SetGraphicsDeviceName(headlessDevice);
    engine::Preferences::Reload();
  }

  // Plays until `done` holds, at most `frames` frames of 0.05 s.
  bool PlayUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) {
      player->BeforeFrame(engine.GetScene());
      engine.Step(0.05f);
    }
    return done();
  }
  // The same moment drawn again (no time passes).
  Screenshot Draw(const char* name) {
    engine.Step(0);
    Screenshot shot;
    EXPECT_TRUE(shot.Take(*window, dir.Path() / name));
    return shot;
  }
  // The largest difference of a colour channel between two shots inside the rectangle.
  static float Difference(const Screenshot& a, const Screenshot& b, const engine::ui::Rect& r) {
    float most = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
      for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x) {
        const engine::Color d = glm::abs(a.At(x, y) - b.At(x, y));
        most = std::max({most, d.x, d.y, d.z});
      }
    return most;
  }
  void SetLabels(bool on) {
    for (const auto& object : engine.GetScene().Objects())
      if (object->IsActiveInHierarchy())
        for (engine::ui::Text3D* label : object->GetComponents<engine::ui::Text3D>()) label->SetEnabled(on);
  }
  void SetMeshes(bool on) {
    for (const auto& object : engine.GetScene().Objects())
      if (object->IsActiveInHierarchy())
        for (engine::MeshRenderer* mesh : object->GetComponents<engine::MeshRenderer>()) mesh->SetEnabled(on);
  }
  std::string State() const { return GameManager::Instance()->CurrentState->GetName(); }

  const std::string headlessDevice = engine::SystemInfo::GraphicsDeviceName();
  TempDir dir;
  engine::Engine engine;
  engine::Window* window = nullptr;
  std::unique_ptr<app::Autoplayer> player;
};

TEST_F(PanelsWindowTest, NothingOfTheWorldShowsThroughTheWinPanelOrTheMarketCards) {
  ASSERT_TRUE(PlayUntil([&] { return State() == "Win"; }, 2000));
  // The coin sequence ends; the player looks at the screen.
  for (int i = 0; i < 70; ++i) engine.Step(0.05f);
  auto* win = dynamic_cast<WinState*>(GameManager::Instance()->FindState("Win"));
  const engine::ui::Rect panel = win->GetComponent<engine::ui::UiRect>()->ScreenRect();
  const Screenshot shown = Draw("win.png");
  SetLabels(false);
  const Screenshot without = Draw("win_without_labels.png");
  EXPECT_LE(Difference(shown, without, panel), 2 / 255.0f) << "a finish line's number shows through the panel";
  // They are in view behind it: forced on, with the card over the numbers taken away.
  engine::SceneObject* card = engine.GetScene().FindObject("ResultCard");
  ASSERT_TRUE(card);
  card->SetActive(false);
  const Screenshot withoutCard = Draw("win_without_card.png");
  SetLabels(true);
  const Screenshot forced = Draw("win_labels_forced_on.png");
  card->SetActive(true);
  EXPECT_GT(Difference(forced, withoutCard, panel), 0.1f) << "the finish line's numbers are not in view behind the panel";

  // Nor is the world seen behind the title and the numbers, from the title's top to the coin row's
  // bottom: the obstacles passed stand there (a punch trap swings its arm at the coin count's height).
  const engine::ui::Rect title = win->LevelComplate->GetComponent<engine::ui::UiRect>()->ScreenRect();
  const engine::ui::Rect coins = win->CoinText->GetTransform().GetParent()->GetSceneObject().GetComponent<engine::ui::UiRect>()->ScreenRect();
  const engine::ui::Rect numbers{{title.min.x, coins.min.y}, {title.max.x, title.max.y}};
  SetMeshes(false);
  const Screenshot noWorld = Draw("win_without_world.png");
  SetMeshes(true);
  EXPECT_GT(Difference(shown, noWorld, panel), 0.1f) << "the world is in view behind the panel";
  EXPECT_LE(Difference(shown, noWorld, numbers), 2 / 255.0f) << "and it crosses the title or the numbers";

  // To the menu, level 2: the market's cards stand in front of the character's legs.
  win->GoLoadout();
  for (int i = 0; i < 20; ++i) engine.Step(0.05f);
  const Screenshot menu = Draw("menu.png");
  std::vector<engine::MeshRenderer*> body;
  for (engine::Transform* t : {&GameManager::Instance()->PlayerCharacter->GetTransform()}) {
    std::function<void(engine::Transform&)> walk = [&](engine::Transform& node) {
      for (auto* r : node.GetSceneObject().GetComponents<engine::MeshRenderer>()) body.push_back(r);
      for (engine::Transform* child : node.Children()) walk(*child);
    };
    walk(*t);
  }
  ASSERT_FALSE(body.empty());
  for (auto* r : body) r->SetEnabled(false);
  const Screenshot noBody = Draw("menu_without_character.png");
  for (auto* r : body) r->SetEnabled(true);
  EXPECT_GT(Difference(menu, noBody, panel), 0.2f) << "the character is in view";
  for (const auto& item : GameManager::Instance()->Market->PurchasableList) {
    ASSERT_TRUE(item->GetSceneObject().IsActiveInHierarchy());
    EXPECT_LE(Difference(menu, noBody, item->GetComponent<engine::ui::UiRect>()->ScreenRect()), 2 / 255.0f) << item->GetSceneObject().GetName();
  }
}

}  // namespace

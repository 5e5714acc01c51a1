/*
 * Sets up the plane once, at creation: it copies the game manager's palette, colours its own
 * material by line number, and writes the multiplier on its first child.
 */
#include "game/finish/score_plane.h"

#include <algorithm>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text_3d.h"
#include "framework/managers/game_manager.h"

using QuarnelEngine::Scripts::Managers::GameManager;

void ScorePlane::OnCreate() {
  const GameManager* manager = GameManager::Instance();
  _colors = manager->Colors;
  _numbers = manager->Numbers;
  // A line number outside the palette leaves the plane's colour as it is.
  const auto found = std::find(_numbers.begin(), _numbers.end(), LineNumber);
  // The two lists are matched by position: with numbers 1, 2, 3, line number 2 gives index 1 and
  // takes _colors[1]. The size check covers a colour list shorter than the number list.
  const auto index = static_cast<std::size_t>(found - _numbers.begin());
  if (found != _numbers.end() && index < _colors.size()) {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->GetMaterial()->SetColor(_colors[index]);
  }
  engine::Transform& t = GetTransform();
  if (t.GetChildCount() > 0) {
    if (auto* text = t.GetChild(0)->GetSceneObject().GetComponent<engine::ui::Text3D>()) text->text = std::to_string(Multiplier) + "x";
  }
}

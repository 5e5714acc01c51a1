/*
 * Puts the bomb back to its whole look on each activation, but draws a size just while Size is 0,
 * so a nonzero size set beforehand or drawn earlier is kept.
 */
#include "game/props/bomb.h"

#include <string>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/props/own_collider.h"

void Bomb::OnActivate() {
  SetOwnColliderEnabled(*this, true);
  if (engine::ParticleSystem* explosion = _explosion.Get()) explosion->GetSceneObject().SetActive(false);
  if (engine::SceneObject* group = _bombGroup.Get()) group->SetActive(true);
  // An empty list has nothing to draw from; the size stays unchosen.
  if (Size == 0 && !_possibleSizes.empty())
    Size = _possibleSizes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(_possibleSizes.size())))];
  // Comes after the draw so the text shows the chosen size; with no sizes to draw from it reads 0.
  RefreshText();
}

void Bomb::RefreshText() {
  if (engine::ui::Text3D* text = _text.Get()) text->text = std::to_string(Size);
}

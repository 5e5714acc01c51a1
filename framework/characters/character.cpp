#include "framework/characters/character.h"

#include <algorithm>
#include <cctype>

namespace QuarnelEngine::Scripts::Characters {

void Character::OnCreate() {
  std::transform(CharacterName.begin(), CharacterName.end(), CharacterName.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

}  // namespace QuarnelEngine::Scripts::Characters

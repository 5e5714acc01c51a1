#pragma once
// The roster of playable characters and the player's current choice, remembered by name in the
// preferences.
#include <string>
#include <string_view>
#include <vector>

#include "framework/characters/character.h"
#include "framework/tools/persistent_singleton.h"

namespace QuarnelEngine::Scripts::Managers {

class CharacterManager : public Tools::PersistentSingleton<CharacterManager> {
 public:
  // In display order; the first is the default choice.
  std::vector<engine::Ref<::QuarnelEngine::Scripts::Characters::Character>> Characters;
  static constexpr std::string_view PpkCharacter = "CURRENT_CHARACTER";

  // The stored name, else the first character's name ("" with an error when the roster is empty).
  std::string CurrentCharacterName() const;
  // Stores the name and writes the preferences to disk at once.
  void SetCurrentCharacterName(std::string_view name);
  // The first character whose name equals the current name exactly, or null.
  ::QuarnelEngine::Scripts::Characters::Character* CurrentCharacter() const;
};

}  // namespace QuarnelEngine::Scripts::Managers

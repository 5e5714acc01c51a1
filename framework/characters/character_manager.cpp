/*
 * Resolves the chosen character from a stored name, falling back to the first in the roster.
 */
#include "framework/characters/character_manager.h"

#include "engine/core/log.h"
#include "engine/platform/preferences.h"

namespace QuarnelEngine::Scripts::Managers {

std::string CharacterManager::CurrentCharacterName() const {
  // A stored name wins even when no character in the roster carries it; CurrentCharacter then
  // returns null.
  if (engine::Preferences::HasKey(PpkCharacter)) return engine::Preferences::GetString(PpkCharacter);
  if (Characters.empty() || !Characters.front()) {
    engine::Log::Error("CharacterManager: the roster has no first character");
    return "";
  }
  return Characters.front()->CharacterName;
}

void CharacterManager::SetCurrentCharacterName(std::string_view name) {
  engine::Preferences::SetString(PpkCharacter, name);
  engine::Preferences::Save();
}

::QuarnelEngine::Scripts::Characters::Character* CharacterManager::CurrentCharacter() const {
  const std::string name = CurrentCharacterName();
  // Empty references are skipped. Characters upper-case their names on creation, so a name stored
  // in lower case would not match them.
  for (const auto& character : Characters)
    if (character && character->CharacterName == name) return character.Get();
  return nullptr;
}

}  // namespace QuarnelEngine::Scripts::Managers

/*
 * Gives each object an id and a life block, and keeps the active clone map through which copies
 * find the blocks prepared for them.
 */
#include "engine/core/object.h"

namespace engine {
namespace detail {
namespace {
CloneMap* g_cloneMap = nullptr;
std::uint64_t g_nextId = 1;
}  // namespace

void SetActiveCloneMap(CloneMap* map) { g_cloneMap = map; }

std::shared_ptr<Life> Remap(const std::shared_ptr<Life>& life) {
  if (!g_cloneMap || !life) return life;
  auto it = g_cloneMap->lives.find(life.get());
  return it == g_cloneMap->lives.end() ? life : it->second;
}

std::uint64_t NextId() { return g_nextId++; }
}  // namespace detail

Object::Object() : life_(std::make_shared<detail::Life>()), id_(detail::NextId()) { life_->target = this; }

Object::Object(const Object& other) : id_(detail::NextId()) {
  auto remapped = detail::Remap(other.life_);
  // Remap returns the same block when the map has no entry for it; the copy then needs a fresh
  // one, since sharing would point the source's references at the copy.
  life_ = remapped != other.life_ ? remapped : std::make_shared<detail::Life>();
  life_->target = this;
}

Object::~Object() { life_->target = nullptr; }

}  // namespace engine

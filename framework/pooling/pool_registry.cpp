/*
 * Holds the one registered registry; a later registration replaces the earlier one.
 */
#include "framework/pooling/pool_registry.h"

#include "engine/core/component.h"

namespace QuarnelEngine::Scripts::Pooling {
namespace {

engine::Ref<engine::Component> currentOwner;
PoolRegistry* current = nullptr;

}  // namespace

// The raw pointer is returned only while the owner reference is still set.
PoolRegistry* PoolRegistry::Current() { return currentOwner ? current : nullptr; }

void PoolRegistry::MakeCurrent(engine::Component& owner, PoolRegistry& registry) {
  currentOwner = &owner;
  current = &registry;
}

}  // namespace QuarnelEngine::Scripts::Pooling

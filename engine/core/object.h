#pragma once
// Base of everything the scene owns (scene objects, transforms, components) and the weak
// reference `Ref<T>` through which game code holds them.
//
// Every object has a shared life block; a Ref holds the block, never the object, and reads empty
// once the object is gone. While a hierarchy is being cloned, copying an object or a Ref maps the
// source's life block to its clone's, which is how references inside a cloned hierarchy end up
// pointing into the clone.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace engine {

class Object;

namespace detail {

struct Life {
  Object* target = nullptr;
};

// Source life block -> the clone's life block, for the duration of one clone.
struct CloneMap {
  std::unordered_map<const Life*, std::shared_ptr<Life>> lives;
};

void SetActiveCloneMap(CloneMap* map);
std::shared_ptr<Life> Remap(const std::shared_ptr<Life>& life);
std::uint64_t NextId();

}  // namespace detail

class Object {
 public:
  Object();
  // Copies nothing but gives the copy its own identity (the pre-made one while cloning).
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::shared_ptr<detail::Life>& Life() const { return life_; }
  std::uint64_t InstanceId() const { return id_; }

 private:
  std::shared_ptr<detail::Life> life_;
  std::uint64_t id_;
};

// A weak reference to a scene-owned object. Empty when never set or when the target was destroyed.
// The pointer it returns is valid until the end of the current frame at least (destruction is deferred).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : life_(target ? static_cast<const Object*>(target)->Life() : nullptr) {}
  Ref(const Ref& other) : life_(detail::Remap(other.life_)) {}
  Ref& operator=(const Ref& other) {
    life_ = detail::Remap(other.life_);
    return *this;
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return life_ && life_->target ? static_cast<T*>(life_->target) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { life_.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  std::shared_ptr<detail::Life> life_;
};

}  // namespace engine

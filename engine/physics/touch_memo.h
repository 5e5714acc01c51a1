#pragma once
// What a convex trigger touched on another object, kept while neither of the two has moved or
// changed shape: a step tests again only the pairs where something changed since the last one.
// The test's answer depends on nothing but the two shapes and their poses, so a kept answer is the
// one a new test would give. Poses are compared bit for bit.
#include <LinearMath/btTransform.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class Collider;
}

namespace engine::physics {

class TouchMemo {
 public:
  // One side of a pair as the test sees it: its shape's stamp (new with every change of the shape,
  // or of a compound's children) and its pose.
  struct Side {
    std::uint64_t stamp = 0;
    btTransform pose;
  };

  // The colliders `trigger` touches on `other`: kept from an earlier step when both sides are as
  // they were then, else found by `test(touched)` and kept.
  template <class Test>
  const std::vector<Collider*>& Touching(const void* trigger, const void* other, const Side& triggerSide,
                                         const Side& otherSide, Test&& test) {
    Entry& entry = entries_[Key{trigger, other}];
    entry.used = true;
    if (!entry.filled || !Same(entry.trigger, triggerSide) || !Same(entry.other, otherSide)) {
      entry.trigger = triggerSide;
      entry.other = otherSide;
      entry.filled = true;
      entry.touched.clear();
      test(entry.touched);
    }
    return entry.touched;
  }

  // Forgets the pairs not asked about since the last call: they may name colliders that are gone.
  void DropUnused();

 private:
  struct Key {
    const void* trigger;
    const void* other;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Entry {
    Side trigger, other;
    bool filled = false;
    bool used = false;
    std::vector<Collider*> touched;
  };
  static bool Same(const Side& a, const Side& b);

  std::unordered_map<Key, Entry, KeyHash> entries_;
};

}  // namespace engine::physics

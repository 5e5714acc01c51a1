#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the hierarchy itself.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class SceneObject;

enum class Space { World, Self };

class Transform : public Object {
 public:
  explicit Transform(SceneObject& owner);
  // Copies the local pose only; the clone's hierarchy is wired by the scene.
  Transform(const Transform& other);

  SceneObject& GetSceneObject() const { return *owner_; }

  // Local pose.
  const Vec3& GetLocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p) {
    if (SameBits(localPosition_, p)) return;
    localPosition_ = p;
    Moved(kStaleMatrix);
  }
  const Quat& GetLocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q) {
    const Quat unit = glm::normalize(q);
    if (SameBits(localRotation_, unit)) return;
    localRotation_ = unit;
    Moved(kStaleMatrix | kStaleRotation);
  }
  Vec3 GetLocalEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) {
    localRotation_ = EulerToQuat(degrees);
    Moved(kStaleMatrix | kStaleRotation);
  }
  const Vec3& GetLocalScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s) {
    if (SameBits(localScale_, s)) return;
    localScale_ = s;
    Moved(kStaleMatrix | kStaleScale);
  }

  // World pose.
  Vec3 GetPosition() const;
  void SetPosition(const Vec3& p);
  Quat GetRotation() const;
  void SetRotation(const Quat& q);
  Vec3 GetEulerAngles() const { return QuatToEuler(GetRotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
  // World scale as far as a scale can describe it (exact without skewed parents).
  Vec3 GetLossyScale() const;
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  Mat4 LocalToWorldMatrix() const;
  Mat4 WorldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return GetRotation() * d; }
  Vec3 Forward() const { return GetRotation() * kForward; }
  Vec3 Right() const { return GetRotation() * kRight; }
  Vec3 Up() const { return GetRotation() * kUp; }

  void Translate(const Vec3& delta, Space space = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void LookAt(const Vec3& worldPoint, const Vec3& up = kUp);

  // Hierarchy.
  Transform* GetParent() const { return parent_; }
  // keepWorldPose: the object stays where it is in the world; otherwise its local pose is kept.
  void SetParent(Transform* parent, bool keepWorldPose = true);
  std::size_t GetChildCount() const { return children_.size(); }
  Transform* GetChild(std::size_t index) const { return children_.at(index); }
  const std::vector<Transform*>& Children() const { return children_; }
  // Direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);

 private:
  friend class Scene;
  friend class SceneObject;
  void DetachFromParent();
  // What of the world pose a change makes stale. A move leaves the world rotation and scale of the
  // subtree as they are, so the many moving objects that are only asked for those (colliders' scales,
  // rotations) compute no matrix.
  static constexpr std::uint8_t kStaleMatrix = 1, kStaleRotation = 2, kStaleScale = 4, kStaleAll = 7;
  // The local pose or the parent changed: those parts of this subtree's world pose are computed
  // again when asked.
  void Moved(std::uint8_t stale = kStaleAll);
  // Setting a local value to the very bits it holds (an animation pose held still) moves nothing:
  // the subtree keeps its matrices.
  template <class T>
  static bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
  void RefreshMatrix() const;
  void RefreshRotation() const;
  void RefreshScale() const;

  SceneObject* owner_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // The world pose, kept until the subtree moves; for each part, a transform whose part is up to date
  // has a parent whose part is up to date.
  mutable std::uint8_t stale_ = kStaleAll;
  mutable Mat4 world_{1};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldScale_{1};
};

}  // namespace engine

/*
 * Turns local poses into world poses on demand and keeps the links between parents and children. A
 * change marks the affected world parts stale down the subtree; a later read brings the parent up
 * to date first, then this transform. World setters convert their value into the parent's space
 * and store only the local result. The caches are mutable, so even const reads may write to this
 * transform and its ancestors.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

Transform::Transform(SceneObject& owner) : owner_(&owner) {}

Transform::Transform(const Transform& other)
    : Object(other),
      owner_(nullptr),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::Moved(std::uint8_t stale) {
  // With only the matrix stale (1), Moved(1) stops here, but Moved(3) goes on to mark rotation as
  // well.
  if ((stale_ & stale) == stale) return;  // its subtree is stale in these parts already
  stale_ |= stale;
  for (Transform* child : children_) child->Moved(stale);
}

void Transform::RefreshMatrix() const {
  if (!(stale_ & kStaleMatrix)) return;
  // Translation * rotation * scale, written out.
  Mat4 local = glm::mat4_cast(localRotation_);
  // The first three columns are the rotated axes, so scaling them applies the scale before the
  // rotation.
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = Vec4(localPosition_, 1);
  if (parent_) {
    parent_->RefreshMatrix();
    world_ = parent_->world_ * local;
  } else {
    world_ = local;
  }
  stale_ &= static_cast<std::uint8_t>(~kStaleMatrix);
}

void Transform::RefreshRotation() const {
  if (!(stale_ & kStaleRotation)) return;
  if (parent_) {
    parent_->RefreshRotation();
    // Normalized at each level so that rounding errors do not build up down a deep chain.
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
  } else {
    worldRotation_ = localRotation_;
  }
  stale_ &= static_cast<std::uint8_t>(~kStaleRotation);
}

void Transform::RefreshScale() const {
  if (!(stale_ & kStaleScale)) return;
  if (parent_) {
    parent_->RefreshScale();
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    worldScale_ = localScale_;
  }
  stale_ &= static_cast<std::uint8_t>(~kStaleScale);
}

Mat4 Transform::LocalToWorldMatrix() const {
  RefreshMatrix();
  return world_;
}

Mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

// Needs only the parent's matrix, so asking a moving leaf for its position leaves its own matrix
// uncomputed.
Vec3 Transform::GetPosition() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vec3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Moved(kStaleMatrix);
}

Quat Transform::GetRotation() const {
  RefreshRotation();
  return worldRotation_;
}

void Transform::SetRotation(const Quat& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->GetRotation()) * q : q);
  Moved(kStaleMatrix | kStaleRotation);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::GetLossyScale() const {
  RefreshScale();
  return worldScale_;
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
  RefreshMatrix();
  return Vec3(world_ * Vec4(p, 1));
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(WorldToLocalMatrix() * Vec4(p, 1)); }

void Transform::Translate(const Vec3& delta, Space space) {
  // Self turns delta by the world rotation only; scale does not stretch the distance.
  SetPosition(GetPosition() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  const Quat r = EulerToQuat(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * r);
  else
    SetRotation(r * GetRotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) { SetRotation(LookRotation(worldPoint - GetPosition(), up)); }

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  Moved();
  SceneObject::HierarchyChanged();
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  // A cycle would leave the walks up the parent chain without an end.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log::Error("Transform::SetParent: a transform cannot become a child of itself or of its descendants");
    return;
  }
  // World pose and active state are read before the detach, which clears the parent they depend
  // on.
  const Vec3 position = GetPosition();
  const Quat rotation = GetRotation();
  const Vec3 scale = GetLossyScale();
  SceneObject& object = GetSceneObject();
  const bool wasActive = object.IsActiveInHierarchy();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Moved();
  SceneObject::HierarchyChanged();
  if (keepWorldPose) {
    SetPosition(position);
    SetRotation(rotation);
    const Vec3 parentScale = parent_ ? parent_->GetLossyScale() : Vec3(1);
    // World scale 6 under a parent scale of -2 gives 6 / 2 * -1 = -3. A zero parent scale gives 0
    // instead of a division by zero.
    localScale_ = scale / glm::max(glm::abs(parentScale), Vec3(1e-12f)) * glm::sign(parentScale);
    Moved();
  }
  // Under an inactive parent, or into or out of a template: the handlers follow.
  if (object.IsActiveInHierarchy() != wasActive) object.GetScene().OnActiveChanged(object, !wasActive);
}

Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->GetSceneObject().GetName() != head) continue;
    if (slash == std::string_view::npos) return child;
    // For "a/b", a child "a" without a "b" does not end the search; the next child named "a" is
    // tried.
    if (Transform* found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

std::size_t Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  // Removed first, so index counts among the other siblings: in A, B, C, moving A to 2 gives B, C,
  // A. A larger index also means last.
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
}

}  // namespace engine

/*
 * Stores each node's local pose and derives world values from the parent chain. SetPosition and
 * SetRotation write local values and call MarkDirty, which flags the whole subtree;
 * localToWorldMatrix rebuilds a flagged matrix on the next read. SetParent keeps parent_ and the
 * parent's children_ in agreement, then lets the game object follow its new parent's scene and
 * activity.
 */
#include "platform/scene/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace zv {

// Takes degrees; a vector is turned about z first, then x, then y.
glm::quat EulerToQuat(const glm::vec3& d) {
  const glm::vec3 r = glm::radians(d);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
  // Inverse of EulerToQuat: R = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(q);
  float x, y, z;
  const float sx = -m[2][1];  // row 1, column 2 of the rotation
  if (std::abs(sx) < 0.99999f) {
    x = std::asin(std::clamp(sx, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = 90 or -90 degrees, y and z turn about the same axis, so z is set to 0 and y takes
    // both: (90, 30, 10) comes back as about (90, 20, 0).
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  // Brings angles into the range 0 to 360, so -30 becomes 330.
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

// Parent and children are not copied, so the copy starts outside the hierarchy.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform* Transform::Find(const std::string& childName) const {
  for (Transform* c : children_)
    if (c->name() == childName) return c;
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  // Needs no check for end(): a set parent_ means this node is in that parent's children_.
  sib.erase(std::find(sib.begin(), sib.end(), this));
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // The world pose must be read before the parent changes, as it is computed through parent_.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  const bool wasRoot = parent_ == nullptr;
  DetachFromParent();
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  if (worldPositionStays) {
    const glm::quat parentRot = newParent ? newParent->rotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1);
    localPosition_ = newParent ? newParent->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ = glm::inverse(parentRot) * worldRot;
    localScale_ = worldScale / parentScale;
  }
  MarkDirty();
  // Comes after the relinking because the game object reads the new parent.
  if (GameObject* go = gameObject()) go->OnParentChanged(wasRoot);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  // The index counts positions after removal: moving a to 1 in a, b, c gives b, a, c. An index
  // that is too large is clamped to the end, which SetAsLastSibling relies on.
  sib.erase(std::find(sib.begin(), sib.end(), this));
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::SetPosition(const glm::vec3& world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  MarkDirty();
}

glm::quat Transform::rotation() const {
  glm::quat r = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) r = p->localRotation_ * r;
  return r;
}

void Transform::SetRotation(const glm::quat& world) {
  localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
  MarkDirty();
}

glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
  if (worldSpace)
    SetPosition(position() + delta);
  else
    SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
  const glm::quat q = EulerToQuat(eulerDegrees);
  // World turns multiply on the left; local ones go on the right and so turn about the object's
  // own axes.
  if (worldSpace)
    SetRotation(q * rotation());
  else
    SetLocalRotation(localRotation_ * q);
}

const glm::mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    // Scale applies first, then rotation, then translation; the call on the parent refreshes its
    // matrix too if needed.
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

// Does not stop at a node that is already dirty, so version_ rises across the subtree on every
// change.
void Transform::MarkDirty() {
  ++version_;
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

}  // namespace zv

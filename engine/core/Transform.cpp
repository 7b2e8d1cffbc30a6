/*
 * Works out world placement from local values by walking up the parents, and edits the hierarchy
 * held in the game objects. The world matrix is cached per transform: reading it fills the
 * parent's cache first, and a changed local value marks the transform and its descendants stale
 * through PlacementChanged. World x and y come from the matrices, while z, rotation and scale are
 * combined separately along the chain. World setters convert with the current parent, so SetParent
 * must read the world values before it moves the object and write them back after.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::core {

namespace {

// A zero divisor gives the value back undivided: world scale 6 under a parent scale of 2 becomes
// 3, under 0 it stays 6.
float SafeDivide(float value, float by) { return by == 0 ? value : value / by; }

}  // namespace

Transform::Transform() = default;

Transform::~Transform() = default;

Vector3 Transform::position() const {
    Matrix2D world = localToWorldMatrix();
    float z = 0;
    for (const Transform* at = this; at; at = at->parent()) z += at->localPositionValue.z;
    return {world.tx, world.ty, z};
}

void Transform::SetPosition(Vector3 value) {
    Transform* above = parent();
    SetLocalPosition(above ? above->InverseTransformPoint(value) : value);
}

// Only z is inherited: 20 under a parent at 350 reads 370, and x and y are this transform's own.
Vector3 Transform::eulerAngles() const {
    Transform* above = parent();
    if (!above) return localEuler;
    return {localEuler.x, localEuler.y, above->eulerAngles().z + localEuler.z};
}

// Asking for 10 under a parent at 350 stores -340, which adds up to 10 again.
void Transform::SetEulerAngles(Vector3 value) {
    Transform* above = parent();
    SetLocalEulerAngles({value.x, value.y, above ? value.z - above->eulerAngles().z : value.z});
}

// Multiplied axis by axis without regard to rotation, so it can differ from the stretch in the
// world matrix when a turned child sits under an uneven scale.
Vector3 Transform::lossyScale() const {
    Transform* above = parent();
    if (!above) return localScaleValue;
    Vector3 outer = above->lossyScale();
    return {outer.x * localScaleValue.x, outer.y * localScaleValue.y, outer.z * localScaleValue.z};
}

Matrix2D Transform::localMatrix() const {
    return Matrix2D::TRS(localPosition().XY(), localEuler.z, localScaleValue.XY());
}

Matrix2D Transform::localToWorldMatrix() const {
    if (!worldStale) return world;
    // The parent's own cache makes a walk down a tree linear rather than quadratic in its depth.
    Transform* above = parent();
    // The local matrix applies first: a child at x 1 under an unrotated parent at x 5 with scale 2
    // lands at x 7.
    world = above ? above->localToWorldMatrix() * localMatrix() : localMatrix();
    worldStale = false;
    return world;
}

Matrix2D Transform::worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

Vector3 Transform::TransformPoint(Vector3 point) const {
    Vector2 placed = localToWorldMatrix().MultiplyPoint(point.XY());
    return {placed.x, placed.y, position().z + point.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    Vector2 placed = worldToLocalMatrix().MultiplyPoint(point.XY());
    return {placed.x, placed.y, point.z - position().z};
}

Transform* Transform::parent() const {
    GameObject* above = gameObject().parentObject.Get();
    return above ? &above->transform() : nullptr;
}

Transform& Transform::root() const {
    const Transform* top = this;
    while (Transform* above = top->parent()) top = above;
    return const_cast<Transform&>(*top);
}

// The walk starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse an object as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->parent())
        if (at == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // The sibling order stays as it is too.
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SetParent: '" + newParent->name() + "' is inside '" + name() + "'; the parent stays");
        return;
    }
    Vector3 worldPosition, worldScale;
    float worldRotation = 0;
    if (worldPositionStays) {
        worldPosition = position();
        worldRotation = eulerAngles().z;
        worldScale = lossyScale();
    }
    GameObject& self = gameObject();
    self.Reparent(newParent ? &newParent->gameObject() : nullptr, &self.scene());
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetEulerAngles({localEuler.x, localEuler.y, worldRotation});
        Vector3 outer = newParent ? newParent->lossyScale() : Vector3::One();
        SetLocalScale({SafeDivide(worldScale.x, outer.x), SafeDivide(worldScale.y, outer.y),
                       SafeDivide(worldScale.z, outer.z)});
    }
    self.RefreshActivation();
}

int Transform::childCount() const { return static_cast<int>(gameObject().children.size()); }

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject().children;
    if (index < 0 || index >= static_cast<int>(children.size())) {
        Log::Error("GetChild: index " + std::to_string(index) + " out of range on '" + name() + "' with " +
                   std::to_string(children.size()) + " children");
        return nullptr;
    }
    return &children[static_cast<std::size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    const GameObject& self = gameObject();
    const auto& siblings = self.Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &self) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = gameObject().Siblings();
    int from = GetSiblingIndex();
    // Past this check the list holds at least this object, so last is not negative and the clamp
    // has a proper range.
    if (from < 0) return;
    int last = static_cast<int>(siblings.size()) - 1;
    int to = std::clamp(index, 0, last);
    auto begin = siblings.begin();
    // Moving one element shifts those between: in A B C D, index 3 to 1 gives A D B C, and 0 to 2
    // gives B C A D.
    if (to < from)
        std::rotate(begin + to, begin + from, begin + from + 1);
    else if (to > from)
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(gameObject().Siblings().size()) - 1); }

// Each step takes the first child of that name and does not go back to try a later namesake. An
// empty path gives null, and "A/" finds the same child as "A".
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : at->gameObject().children) {
            if (child->name() == part) {
                next = &child->transform();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

void Transform::PlacementChanged() {
    // A stale transform has only stale ones below it (a cache is filled only after its parent's), so
    // the walk stops there. A plain transform's rectangle means nothing and is never filled.
    if (worldStale && (rectStale || !isRectTransform)) return;
    worldStale = true;
    rectStale = true;
    for (const auto& child : gameObject().children) child->transform().PlacementChanged();
}

// Goes through the setters so that an overridden SetLocalPosition applies and changed values mark
// the caches stale.
void Transform::CopyLocalFrom(const Transform& other) {
    SetLocalPosition(other.localPosition());
    SetLocalEulerAngles(other.localEuler);
    SetLocalScale(other.localScaleValue);
}

}  // namespace engine::core

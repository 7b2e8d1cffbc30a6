#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"

namespace engine::core {

namespace {

float SafeDivide(float value, float by) { return by == 0 ? value : value / by; }

// Deeper hierarchies fall back to asking each parent in turn.
constexpr int MaxWalkDepth = 64;

struct RectPlacement {
    Rect rect;
    Vector2 position;
};

// A rect transform's rectangle and local position within its parent's rectangle, the same sums as
// RectTransform's own, so a walk down from the root works out each rectangle once.
RectPlacement PlaceIn(const RectTransform& placed, Rect area) {
    const Vector2 min = placed.anchorMin(), max = placed.anchorMax(), pivot = placed.pivot();
    const Vector2 size = placed.sizeDelta();
    const float width = (max.x - min.x) * area.width + size.x;
    const float height = (max.y - min.y) * area.height + size.y;
    const float fractionX = min.x + (max.x - min.x) * pivot.x;
    const float fractionY = min.y + (max.y - min.y) * pivot.y;
    const Vector2 reference{area.x + area.width * fractionX, area.y + area.height * fractionY};
    return {{-pivot.x * width, -pivot.y * height, width, height}, reference + placed.anchoredPosition()};
}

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

Vector3 Transform::eulerAngles() const {
    Transform* above = parent();
    if (!above) return localEuler;
    return {localEuler.x, localEuler.y, above->eulerAngles().z + localEuler.z};
}

void Transform::SetEulerAngles(Vector3 value) {
    Transform* above = parent();
    localEuler = {value.x, value.y, above ? value.z - above->eulerAngles().z : value.z};
}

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
    // From the root down: asked of each parent in turn, a rect transform's rectangle would be worked
    // out again for every descendant, quadratic in the depth.
    const Transform* chain[MaxWalkDepth];
    int depth = 0;
    for (const Transform* at = this; at; at = at->parent()) {
        if (depth == MaxWalkDepth) {
            Transform* above = parent();
            return above ? above->localToWorldMatrix() * localMatrix() : localMatrix();
        }
        chain[depth++] = at;
    }
    Matrix2D world;
    Rect area;
    for (int i = depth - 1; i >= 0; --i) {
        const Transform& at = *chain[i];
        Vector2 local = at.localPositionValue.XY();
        if (at.isRectTransform) {
            const RectPlacement placed = PlaceIn(static_cast<const RectTransform&>(at), area);
            local = placed.position;
            area = placed.rect;
        } else {
            area = {};
        }
        const Matrix2D own = Matrix2D::TRS(local, at.localEuler.z, at.localScaleValue.XY());
        world = i == depth - 1 ? own : world * own;
    }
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

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->parent())
        if (at == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SetParent: '" + newParent->name() + "' is inside '" + name() + "'; the parent stays");
        return;
    }
    Vector3 worldPosition = position();
    float worldRotation = eulerAngles().z;
    Vector3 worldScale = lossyScale();
    GameObject& self = gameObject();
    self.Reparent(newParent ? &newParent->gameObject() : nullptr, &self.scene());
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetEulerAngles({localEuler.x, localEuler.y, worldRotation});
        Vector3 outer = newParent ? newParent->lossyScale() : Vector3::One();
        localScaleValue = {SafeDivide(worldScale.x, outer.x), SafeDivide(worldScale.y, outer.y),
                           SafeDivide(worldScale.z, outer.z)};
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
    if (from < 0) return;
    int last = static_cast<int>(siblings.size()) - 1;
    int to = std::clamp(index, 0, last);
    auto begin = siblings.begin();
    if (to < from)
        std::rotate(begin + to, begin + from, begin + from + 1);
    else if (to > from)
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(gameObject().Siblings().size()) - 1); }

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

void Transform::CopyLocalFrom(const Transform& other) {
    SetLocalPosition(other.localPosition());
    localEuler = other.localEuler;
    localScaleValue = other.localScaleValue;
}

}  // namespace engine::core

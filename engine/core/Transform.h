#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Matrix2D.h"

namespace engine::core {

// Placement of an object in the plane, y up: local position, Euler angles (only z turns the
// object; x and y are kept as given), local scale. The hierarchy (parent, ordered children) is
// reached through here. Rotations are kept as set, never wrapped to [0, 360).
class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    virtual Vector3 localPosition() const { return localPositionValue; }
    virtual void SetLocalPosition(Vector3 value) { Assign(localPositionValue, value); }
    Vector3 localEulerAngles() const { return localEuler; }
    void SetLocalEulerAngles(Vector3 value) { Assign(localEuler, value); }
    Vector3 localScale() const { return localScaleValue; }
    void SetLocalScale(Vector3 value) { Assign(localScaleValue, value); }

    // World placement. z adds up along the parents and is not scaled.
    Vector3 position() const;
    void SetPosition(Vector3 value);
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 value);
    // The product of the local scales up to the root.
    Vector3 lossyScale() const;

    Matrix2D localMatrix() const;
    Matrix2D localToWorldMatrix() const;
    Matrix2D worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;

    Transform* parent() const;
    Transform& root() const;
    // Whether this is a RectTransform; world placements ask it of every ancestor, so it must be
    // cheaper than a cast.
    bool IsRectTransform() const { return isRectTransform; }
    // Puts this object under parent (null: a root of its scene) as the last child. With
    // worldPositionStays the world position, rotation and scale are kept, else the local ones.
    // A parent inside this object's own subtree is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;

    int childCount() const;
    // Null, with an error, when index is out of range.
    Transform* GetChild(int index) const;
    // The position among the siblings (or among the scene's roots); it is the draw order.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path of names below this one: "Content/Buttons/Ok".
    Transform* Find(std::string_view path) const;

protected:
    bool isRectTransform = false;

    // The world placement of this transform and of everything below it changed: their caches (the world
    // matrix, a rect transform's rectangle) are worked out again when next asked.
    void PlacementChanged();

    template <class T>
    void Assign(T& field, T value) {
        if (field == value) return;
        field = value;
        PlacementChanged();
    }

    // A rect transform's cached rectangle is good while this is false.
    mutable bool rectStale = true;

    // Copies the local placement of another transform (used when one kind replaces another).
    void CopyLocalFrom(const Transform& other);

private:
    friend class GameObject;

    Vector3 localPositionValue;
    Vector3 localEuler;
    Vector3 localScaleValue = Vector3::One();

    mutable bool worldStale = true;
    mutable Matrix2D world;
};

}  // namespace engine::core

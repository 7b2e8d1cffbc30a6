#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/ugui/TextAnchor.h"

namespace engine::ugui {

// Places the active children of its object (those with rect transforms) in sibling order inside its
// rect less the padding, and aligns the block they make by childAlignment. Children are anchored to
// the top left as they are placed. The layout runs when the group is enabled, after every frame's
// LateUpdate, and whenever Rebuild is called.
class LayoutGroup : public core::Behaviour {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    ~LayoutGroup() override;

    const Padding& padding() const { return pad; }
    void SetPadding(const Padding& value) { pad = value; }
    TextAnchor childAlignment() const { return alignment; }
    void SetChildAlignment(TextAnchor value) { alignment = value; }

    void Rebuild();

protected:
    LayoutGroup();

    void OnEnable() override;
    void LateUpdate() override;

    // Places the children; `inner` is the rect less the padding, in the group's local space.
    virtual void Place(const std::vector<core::RectTransform*>& children, core::Rect inner) = 0;
    // Puts the child's rect of that size with its top-left corner at topLeft (the group's local space).
    void PlaceChild(core::RectTransform& child, core::Vector2 topLeft, core::Vector2 size) const;
    core::RectTransform& rectTransform() const;

private:
    Padding pad;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace engine::ugui

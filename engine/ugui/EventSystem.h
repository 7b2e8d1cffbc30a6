#pragma once

#include <functional>
#include <map>
#include <set>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvent.h"
#include "engine/ugui/PointerEventData.h"

namespace engine::ugui {

// Routes the input layer's pointer events to the built-in UI, once a frame at the input stage
// (BuiltInUi calls Process), and the keys to the selected object. The current event system is the
// one enabled last; a disabled one sends nothing.
//
// Routing: a press goes to the nearest object, from the top-most hit up through its parents, that
// handles presses (else to the nearest that handles clicks): the press target. Its up follows
// wherever the pointer is released; a click follows only when the release hits an object whose
// nearest click handler is the press target. The nearest drag handler above the hit takes the drag
// once the pointer has moved more than DragThreshold pixels from the press; when that is not the press
// target, the press target gets its up at once and no click follows. Enter and exit follow the
// pointer. Another layer (the UI toolkit) may claim a press before it is routed here; a claimed
// press, its moves and its release never reach this system, and a press begun here stays here.
class EventSystem : public core::Behaviour {
public:
    // Asked at each press, before routing it: true when another layer took it.
    using PressFilter = std::function<bool(const input::PointerEvent&)>;

    static constexpr float DragThreshold = 10;

    EventSystem();
    ~EventSystem() override;

    static EventSystem* current();
    // Installed once at start by the composition root; an empty filter claims nothing.
    static void SetPressTakenElsewhere(PressFilter filter);

    core::GameObject* currentSelectedGameObject() const { return selected.Get(); }
    // The old selection hears OnDeselect, the new one OnSelect (see Selectable). A change asked for
    // while one is being made is refused with a warning.
    void SetSelectedGameObject(core::GameObject* object);

    // This frame's pointer events and keys.
    void Process(const input::Input& input);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(int pointerId, core::Vector2 point);
    void Move(PointerEventData& data, core::Vector2 point);
    void Release(PointerEventData data, core::Vector2 point);
    void Hover(PointerEventData& data);
    RaycastResult Hit(core::Vector2 point) const;

    static PressFilter& Filter();

    std::map<int, PointerEventData> pointers;
    // Presses another layer claimed, until they lift.
    std::set<int> claimed;
    core::Ref<core::GameObject> hovered;
    core::Ref<core::GameObject> selected;
    bool selecting = false;
};

}  // namespace engine::ugui

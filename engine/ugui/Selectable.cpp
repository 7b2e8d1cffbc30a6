/*
 * Keeps the pressed and hovered flags from the pointer events and turns them, with the
 * interactable state, into a tint on the target graphic. Each change of state ends in ApplyTint,
 * which works the tint out afresh, so handlers only set flags and then call it.
 */
#include "engine/ugui/Selectable.h"

#include "engine/ugui/CanvasGroup.h"
#include "engine/ugui/EventSystem.h"

namespace engine::ugui {

Selectable::Selectable() { gameObject().AddComponent<core::RectTransform>(); }

Selectable::~Selectable() = default;

void Selectable::SetInteractable(bool value) {
    interactableFlag = value;
    // Without this, a control made interactable again could still show the old press.
    if (!value) pressed = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const { return interactableFlag && CanvasGroup::StateAt(gameObject()).interactable; }

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // ApplyTint reaches only the current target, so the old graphic would keep its last tint.
    if (Graphic* old = target.Get(); old && old != graphic) old->SetStateTint(core::Color::White());
    target = graphic;
    ApplyTint();
}

void Selectable::SetColors(const ColorBlock& value) {
    colorBlock = value;
    ApplyTint();
}

// The order decides: a disabled control outranks a press. A press dragged off the control shows
// the normal colour, and the pressed one again if the pointer comes back before the release.
void Selectable::ApplyTint() {
    Graphic* graphic = target.Get();
    if (!graphic) return;
    if (!isActiveAndEnabled())
        graphic->SetStateTint(core::Color::White());
    else if (!IsInteractable())
        graphic->SetStateTint(colorBlock.disabledColor);
    else if (pressed && hovered)
        graphic->SetStateTint(colorBlock.pressedColor);
    else
        graphic->SetStateTint(colorBlock.normalColor);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed = true;
    // The pressed colour needs both flags, so the press shows even if no enter event came first.
    hovered = true;
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(&gameObject());
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered = false;
    ApplyTint();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
    pressed = false;
    hovered = false;
    ApplyTint();
}

void Selectable::LateUpdate() { ApplyTint(); }

}  // namespace engine::ugui

/*
 * Passes a click on to the onClick listeners if the button is interactable at that moment.
 */
#include "engine/ugui/Button.h"

namespace engine::ugui {

Button::Button() = default;

Button::~Button() = default;

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) clicked.Invoke();
}

}  // namespace engine::ugui

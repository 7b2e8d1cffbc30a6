#pragma once

#include "engine/ugui/PointerClickHandler.h"
#include "engine/ugui/Selectable.h"
#include "engine/ugui/UiEvent.h"

namespace engine::ugui {

// A control that calls onClick when a press it took is released over it, while interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    Button();
    ~Button() override;

    UiEvent<>& onClick() { return clicked; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    UiEvent<> clicked;
};

}  // namespace engine::ugui

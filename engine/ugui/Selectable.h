#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ugui/Graphic.h"
#include "engine/ugui/PointerDownHandler.h"
#include "engine/ugui/PointerEnterHandler.h"
#include "engine/ugui/PointerExitHandler.h"
#include "engine/ugui/PointerUpHandler.h"

namespace engine::ugui {

// The base of the controls: interactable (with the canvas groups above), a target graphic tinted by
// the state (normal, pressed, disabled) so a press shows, and selection by the event system: a press
// selects the control, a press elsewhere deselects it.
class Selectable : public core::Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    struct ColorBlock {
        core::Color normalColor = core::Color::White();
        core::Color pressedColor{0.784f, 0.784f, 0.784f, 1};
        core::Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    };

    ~Selectable() override;

    bool interactable() const { return interactableFlag; }
    void SetInteractable(bool value);
    // Interactable here and in every canvas group above.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return target.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return colorBlock; }
    void SetColors(const ColorBlock& value);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    // Called by the event system when the selection changes to or from this object.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

protected:
    Selectable();

    void OnEnable() override;
    void OnDisable() override;
    // Canvas groups change without telling: the tint follows them each frame.
    void LateUpdate() override;
    void ApplyTint();

private:
    core::Ref<Graphic> target;
    ColorBlock colorBlock;
    bool interactableFlag = true;
    bool pressed = false;
    bool hovered = false;
};

}  // namespace engine::ugui

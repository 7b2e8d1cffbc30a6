#pragma once

#include "engine/core/Ref.h"
#include "engine/toolkit/Controller.h"
#include "engine/toolkit/GearDescription.h"

namespace engine::toolkit {

class Element;

// One property of a child driven by a controller of its component: shown or hidden by page (display),
// or given a value per page. On pages without a value the child gets back the value it was built with.
class Gear {
public:
    // Reads the child's present value of the property as the value for pages without one.
    Gear(Element& owner, Controller& controller, GearDescription description);

    GearType type() const { return description.type; }
    const Controller* controller() const { return controllerRef.Get(); }
    // Brings the child to the controller's present page.
    void Apply();

private:
    GearValue Read() const;
    void Write(const GearValue& value);

    Element& owner;
    core::Ref<Controller> controllerRef;
    GearDescription description;
    GearValue builtValue;
};

}  // namespace engine::toolkit

#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "app/BaseUIView.h"
#include "engine/core/NamedRegistry.h"
#include "engine/framework/TypeNames.h"

namespace GameMain {

// The home screens by class name ("MainUI_UIView"): the manager opens a screen by the name alone, so
// no module includes another module's screen classes.
using UIViewClasses =
    engine::core::NamedRegistry<std::function<std::unique_ptr<BaseUIView>()>, struct UIViewClassesTag>;

// The class name of T without its namespaces: the name T registers under and the typed forms of the
// manager look up.
template <class T>
std::string UIViewName() {
    const std::string full = engine::framework::TypeNames::Readable(typeid(T));
    const auto colons = full.rfind("::");
    return colons == std::string::npos ? full : full.substr(colons + 2);
}

// Registers T under UIViewName<T>(). Next to the screen class, at namespace scope:
//   const GameMain::UIViewRegistration<TipUI_UIView> registerTipUI;
template <std::derived_from<BaseUIView> T>
class UIViewRegistration {
public:
    UIViewRegistration() {
        UIViewClasses::Global().Register(UIViewName<T>(),
                                         []() -> std::unique_ptr<BaseUIView> { return std::make_unique<T>(); });
    }
};

}  // namespace GameMain

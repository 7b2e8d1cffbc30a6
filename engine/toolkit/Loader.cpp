/*
 * Holds at most one built item and fits it into its own box. SetUrl finds and builds the item,
 * replaces the old one and passes on the tint; Layout then scales and places it, and runs again
 * when the fill, an alignment, the auto size or the box changes. The size the content had when
 * built is kept in naturalSize, so each layout starts from the same numbers.
 */
#include "engine/toolkit/Loader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/toolkit/Component.h"
#include "engine/toolkit/ObjectFactory.h"
#include "engine/toolkit/Package.h"

namespace engine::toolkit {

Loader::Loader() = default;

Loader::~Loader() = default;

void Loader::SetUrl(std::string value) {
    if (value == address) return;
    if (value.empty()) {
        ClearContent();
        address.clear();
        return;
    }
    const auto found = Package::FindItem(value);
    if (!found) {
        core::Log::Warning("toolkit: loader \"" + name() + "\": no package item at \"" + value +
                           "\"; it keeps what it shows");
        return;
    }
    // Built before the old content goes, so if the build throws, the old content and address both
    // stay.
    std::unique_ptr<Element> built = ObjectFactory::Build(*found->package, *found->item);
    ClearContent();
    address = std::move(value);
    if (!built) return;
    held = std::move(built);
    held->SetContainer(this);
    held->SetColor(tint);
    naturalSize = held->size();
    Layout();
}

void Loader::ClearContent() {
    if (!held) return;
    held->Dispose();
}

Component* Loader::component() const { return dynamic_cast<Component*>(held.get()); }

void Loader::SetFill(LoaderFill value) {
    fillMode = value;
    Layout();
}

void Loader::SetAlign(HorizontalAlign value) {
    horizontal = value;
    Layout();
}

void Loader::SetVerticalAlign(VerticalAlign value) {
    vertical = value;
    Layout();
}

void Loader::SetAutoSize(bool value) {
    autoSizing = value;
    Layout();
}

void Loader::SetColor(core::Color value) {
    tint = value;
    if (held) held->SetColor(value);
}

void Loader::ApplySettings(const LoaderSettings& settings) {
    fillMode = settings.fill;
    horizontal = settings.align;
    vertical = settings.verticalAlign;
    autoSizing = settings.autoSize;
    tint = settings.color;
    SetUrl(settings.url);
    // SetUrl can return before its own layout, for an unchanged or unknown url, and the fields
    // above were set without one.
    Layout();
}

void Loader::Layout() {
    if (!held) return;
    if (autoSizing) {
        // SetSize leads back to OnSizeChanged; the flag keeps that from starting a second Layout
        // inside this one.
        fitting = true;
        SetSize(naturalSize);
        fitting = false;
    }
    // An axis without a natural size keeps scale 1 instead of dividing by zero. For content of 100
    // by 100 in a box of 200 by 100, w is 2 and h is 1: Scale takes 1 and ScaleNoBorder takes 2.
    const float w = naturalSize.x > 0 ? width() / naturalSize.x : 1;
    const float h = naturalSize.y > 0 ? height() / naturalSize.y : 1;
    core::Vector2 scale{1, 1};
    switch (fillMode) {
        case LoaderFill::None: break;
        case LoaderFill::Scale: scale = {std::min(w, h), std::min(w, h)}; break;
        case LoaderFill::ScaleMatchHeight: scale = {h, h}; break;
        case LoaderFill::ScaleMatchWidth: scale = {w, w}; break;
        case LoaderFill::ScaleFree: scale = {w, h}; break;
        case LoaderFill::ScaleNoBorder: scale = {std::max(w, h), std::max(w, h)}; break;
    }
    const core::Vector2 shown{naturalSize.x * scale.x, naturalSize.y * scale.y};
    const float alignX = horizontal == HorizontalAlign::Center ? 0.5f : horizontal == HorizontalAlign::Right ? 1 : 0;
    const float alignY = vertical == VerticalAlign::Middle ? 0.5f : vertical == VerticalAlign::Bottom ? 1 : 0;
    held->SetPivot({0, 0});
    held->SetScale(scale);
    // The space left over is negative when the content overflows: 200 high in a box of 100, Middle
    // gives y = -50, so it sticks out equally above and below.
    held->SetPosition((width() - shown.x) * alignX, (height() - shown.y) * alignY);
}

void Loader::OnSizeChanged(core::Vector2) {
    if (!fitting) Layout();
}

Element* Loader::HitTestLocal(core::Vector2 local) {
    if (held)
        if (Element* hit = held->HitTest(local)) return hit;
    return Element::HitTestLocal(local);
}

void Loader::Draw(render::Renderer& renderer, const DrawState& state) const {
    if (held) held->Render(renderer, state);
}

// Hands ownership of the content to the caller and leaves the loader empty; any other element
// gives null.
std::unique_ptr<Element> Loader::Release(Element& element) {
    if (held.get() != &element) return nullptr;
    return std::move(held);
}

void Loader::VisitHeld(const std::function<void(Element&)>& visit) {
    if (held) visit(*held);
}

}  // namespace engine::toolkit

#pragma once

#include <memory>
#include <string>

#include "engine/toolkit/ChildDescription.h"
#include "engine/toolkit/DescriptionKinds.h"
#include "engine/toolkit/Element.h"

namespace engine::toolkit {

class Component;

// Shows a package item given by its address: an image or movie clip, or a component built through the
// object factory (so a registered class is what it holds). Setting the url it already has rebuilds
// nothing; "" disposes the content; an address that names no item is logged and changes nothing. The
// fill fits the content into the box (matching its width or height, keeping its aspect or not), and
// the alignment places what is left over.
class Loader final : public Element {
public:
    Loader();
    ~Loader() override;

    const std::string& url() const { return address; }
    void SetUrl(std::string value);
    std::string icon() const override { return address; }
    void SetIcon(std::string value) override { SetUrl(std::move(value)); }

    LoaderFill fill() const { return fillMode; }
    void SetFill(LoaderFill value);
    HorizontalAlign align() const { return horizontal; }
    void SetAlign(HorizontalAlign value);
    VerticalAlign verticalAlign() const { return vertical; }
    void SetVerticalAlign(VerticalAlign value);
    // The loader takes its content's size.
    bool autoSize() const { return autoSizing; }
    void SetAutoSize(bool value);
    // Tints image and movie clip content.
    core::Color color() const override { return tint; }
    void SetColor(core::Color value) override;

    Element* content() const { return held.get(); }
    // The content when it is a component; null otherwise.
    Component* component() const;

    void ApplySettings(const LoaderSettings& settings);

protected:
    Element* HitTestLocal(core::Vector2 local) override;
    void Draw(render::Renderer& renderer, const DrawState& state) const override;
    void OnSizeChanged(core::Vector2 previous) override;
    std::unique_ptr<Element> Release(Element& element) override;
    void VisitHeld(const std::function<void(Element&)>& visit) override;

private:
    void Layout();
    void ClearContent();

    std::string address;
    std::unique_ptr<Element> held;
    core::Vector2 naturalSize;
    LoaderFill fillMode = LoaderFill::None;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool autoSizing = false;
    bool fitting = false;
    core::Color tint = core::Color::White();
};

}  // namespace engine::toolkit

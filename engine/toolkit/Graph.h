#pragma once

#include "engine/core/Ref.h"
#include "engine/toolkit/ChildDescription.h"
#include "engine/toolkit/DescriptionKinds.h"
#include "engine/toolkit/Element.h"

namespace engine::core {
class GameObject;
}
namespace engine::render {
class ObjectRenderer;
}

namespace engine::toolkit {

// A shape (a rectangle, an ellipse, or nothing but its box for hits), or a host for an engine object:
// the object's renderers then draw in the graph's space (world units as design units, y up, the
// graph's top left the origin), and the world pass leaves them alone (IsHosted). The graph owns what
// it hosts: replacing it or disposing the graph destroys the object.
class Graph final : public Element {
public:
    Graph();
    ~Graph() override;

    GraphShape shape() const { return shapeKind; }
    void DrawRect(float lineSize, core::Color lineColor, core::Color fillColor);
    void DrawEllipse(core::Color fillColor);
    void Clear() { shapeKind = GraphShape::Empty; }
    core::Color color() const override { return fill; }
    void SetColor(core::Color value) override { fill = value; }
    float lineSize() const { return line; }
    core::Color lineColor() const { return lineTint; }

    void SetNativeObject(core::GameObject* object);
    core::GameObject* nativeObject() const { return native.Get(); }
    // Whether a graph draws this renderer, so nobody else should.
    static bool IsHosted(const render::ObjectRenderer& renderer);

    void ApplySettings(const GraphSettings& settings);

protected:
    Element* HitTestLocal(core::Vector2 local) override;
    void Draw(render::Renderer& renderer, const DrawState& state) const override;
    void OnDispose() override;

private:
    void DestroyNative();

    GraphShape shapeKind = GraphShape::Empty;
    core::Color fill = core::Color::White();
    float line = 0;
    core::Color lineTint = core::Color::Black();
    core::Ref<core::GameObject> native;
};

}  // namespace engine::toolkit

/*
 * Draws a flat shape and, on top of it, the renderers of an engine object the graph hosts.
 * SetNativeObject takes the object over and enters the graph in a list shared by all graphs, which
 * IsHosted searches to tell whether a renderer belongs to one of them. Replacement, disposal and
 * destruction all release the object through DestroyNative.
 */
#include "engine/toolkit/Graph.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ObjectRenderer.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"

namespace engine::toolkit {

namespace {

// Ellipses are drawn as this many horizontal strips.
constexpr int EllipseStrips = 48;

// Entries are references that can go empty, so a destroyed graph need not remove itself; readers
// skip empty ones and SetNativeObject prunes them.
std::vector<core::Ref<Graph>>& Hosts() {
    static std::vector<core::Ref<Graph>> hosts;
    return hosts;
}

}  // namespace

Graph::Graph() = default;

Graph::~Graph() { DestroyNative(); }

void Graph::DrawRect(float size, core::Color lineColorValue, core::Color fillColor) {
    shapeKind = GraphShape::Rect;
    line = std::max(0.0f, size);
    lineTint = lineColorValue;
    fill = fillColor;
}

void Graph::DrawEllipse(core::Color fillColor) {
    shapeKind = GraphShape::Ellipse;
    fill = fillColor;
}

void Graph::ApplySettings(const GraphSettings& settings) {
    shapeKind = settings.shape;
    fill = settings.fillColor;
    line = settings.lineSize;
    lineTint = settings.lineColor;
}

void Graph::SetNativeObject(core::GameObject* object) {
    // Setting the same object again must stop here, or the next step would destroy the object
    // about to be hosted.
    if (native.Get() == object) return;
    DestroyNative();
    native = object;
    if (!object) return;
    auto& hosts = Hosts();
    std::erase_if(hosts, [](const auto& host) { return !host; });
    hosts.emplace_back(this);
}

void Graph::DestroyNative() {
    if (core::GameObject* object = native.Get()) core::Object::Destroy(object);
    // Clearing the reference makes a second call harmless, as when the destructor follows
    // OnDispose.
    native.Reset();
}

bool Graph::IsHosted(const render::ObjectRenderer& renderer) {
    const core::Transform& drawn = renderer.transform();
    for (const auto& host : Hosts()) {
        const Graph* graph = host.Get();
        // A graph whose object was taken away stays listed, so both the graph and its object are
        // checked.
        if (!graph) continue;
        const core::GameObject* object = graph->native.Get();
        if (object && drawn.IsChildOf(object->transform())) return true;
    }
    return false;
}

void Graph::OnDispose() { DestroyNative(); }

Element* Graph::HitTestLocal(core::Vector2 local) {
    if (shapeKind != GraphShape::Ellipse) return Element::HitTestLocal(local);
    if (width() <= 0 || height() <= 0) return nullptr;
    // Offsets from the centre are scaled to the radii, so the edge lies at distance 1. In a 200 by
    // 100 box, (150, 50) gives 0.25 and hits, while the corner (0, 0) gives 2 and misses. The size
    // check above prevents division by zero.
    const float dx = (local.x - width() / 2) / (width() / 2), dy = (local.y - height() / 2) / (height() / 2);
    return dx * dx + dy * dy <= 1 ? this : nullptr;
}

void Graph::Draw(render::Renderer& renderer, const DrawState& state) const {
    const render::Affine placement = state.Placement();
    if (shapeKind == GraphShape::Rect) {
        const render::Quad quad = render::Quad::FromRect({0, 0, width(), height()}).Transformed(placement);
        renderer.FillRect(quad, state.Tint(fill));
        if (line > 0) renderer.DrawRect(quad, state.Tint(lineTint), line);
    } else if (shapeKind == GraphShape::Ellipse && width() > 0 && height() > 0) {
        const float radiusX = width() / 2, radiusY = height() / 2;
        for (int i = 0; i < EllipseStrips; ++i) {
            const float top = height() * static_cast<float>(i) / EllipseStrips;
            const float bottom = height() * static_cast<float>(i + 1) / EllipseStrips;
            // Each strip takes its width from the ellipse at its middle height. For the first of
            // 48 strips this is -47/48, so half is about 0.2 of radiusX. The clamp below keeps the
            // square root's argument from going negative.
            const float middle = ((top + bottom) / 2 - radiusY) / radiusY;
            const float half = radiusX * std::sqrt(std::max(0.0f, 1 - middle * middle));
            const render::Quad strip =
                render::Quad::FromRect({radiusX - half, top, 2 * half, bottom - top}).Transformed(placement);
            renderer.FillRect(strip, state.Tint(fill));
        }
    }
    const core::GameObject* object = native.Get();
    if (!object || !object->activeInHierarchy()) return;
    std::vector<render::ObjectRenderer*> renderers = object->GetComponentsInChildren<render::ObjectRenderer>();
    // A stable sort keeps renderers with equal sorting order in the order they were collected.
    std::stable_sort(renderers.begin(), renderers.end(),
                     [](const auto* a, const auto* b) { return a->sortingOrder() < b->sortingOrder(); });
    // World space is y up; the graph's space is y down.
    const render::Affine worldToGraph{1, 0, 0, -1, 0, 0};
    // The flip comes before the placement: world point (3, -2) becomes (3, 2) in the graph, below
    // its top edge.
    for (const render::ObjectRenderer* drawn : renderers) drawn->Draw(renderer, placement * worldToGraph);
}

}  // namespace engine::toolkit

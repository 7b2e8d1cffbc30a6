/*
 * Flattens a start point and the given points into a polyline with a running length per vertex,
 * then finds the point at a fraction of that length. Both constructors seed one vertex at distance
 * 0, and AddVertex grows the two vectors together, so they stay equally long and never empty,
 * which PointAt and the header's accessors rely on. Curves are sampled once, at construction; a
 * lookup only searches and interpolates.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine::tween {

namespace {

core::Vector3 CubicPoint(core::Vector3 p0, core::Vector3 c1, core::Vector3 c2, core::Vector3 p3, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t);
}

}  // namespace

TweenPath::TweenPath() : vertices{core::Vector3()}, distances{0} {}

TweenPath::TweenPath(core::Vector3 start, const std::vector<core::Vector3>& points, PathType type, int resolution)
    : vertices{start}, distances{0} {
    if (type == PathType::CubicBezier && points.size() % 3 != 0) {
        core::Log::Error("Tween path: " + std::to_string(points.size()) +
                         " points do not make cubic Bezier segments (three each); they are joined straight");
        type = PathType::Linear;
    }
    if (type == PathType::Linear) {
        for (core::Vector3 point : points) AddVertex(point);
        return;
    }
    const int pieces = std::max(resolution, 1);
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
        const core::Vector3 from = vertices.back();
        // The loop stops one short and the given end point is added as it is, so rounding cannot
        // move a joint. With 4 pieces it samples t = 0.25, 0.5 and 0.75.
        for (int piece = 1; piece < pieces; ++piece)
            AddVertex(CubicPoint(from, points[i], points[i + 1], points[i + 2], static_cast<float>(piece) / pieces));
        AddVertex(points[i + 2]);
    }
}

void TweenPath::AddVertex(core::Vector3 point) {
    distances.push_back(distances.back() + core::Vector3::Distance(vertices.back(), point));
    vertices.push_back(point);
}

core::Vector3 TweenPath::PointAt(float fraction) const {
    // Negated so that NaN gives the start too.
    if (!(fraction > 0)) return vertices.front();
    if (fraction >= 1 || Length() <= 0) return vertices.back();
    // With distances {0, 3, 7} and fraction 0.5, the distance is 3.5, the search stops at index 2,
    // and t = (3.5 - 3) / 4 = 0.125.
    const float distance = fraction * Length();
    // The first vertex at or beyond the distance ends the segment that holds it.
    const auto after = std::lower_bound(distances.begin() + 1, distances.end(), distance);
    if (after == distances.end()) return vertices.back();
    const auto index = static_cast<std::size_t>(after - distances.begin());
    const float span = distances[index] - distances[index - 1];
    const float t = span > 0 ? (distance - distances[index - 1]) / span : 1;
    return core::Vector3::Lerp(vertices[index - 1], vertices[index], t);
}

}  // namespace engine::tween

/*
 * Turns a table of numbers into particle templates registered by path. Register gives each row a
 * builder under the folder's name, and the builder calls Build, which adds a ParticleSystem to the
 * object it is handed and fills it from the row. The builders refer to the rows in place, which
 * works because the table lives as long as the program.
 */
#include "meta/EffectTemplates.h"

#include <string>

#include "engine/anim/ColorRange.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace {

using engine::anim::ParticleShape;
using engine::core::Color;

// The designer's numbers of one burst.
struct Burst {
    const char* name;
    Color from;
    Color to;
    int count;
    float lifetime;
    float speed;
    float size;
    ParticleShape shape;
    float radius;
};

// No lifetime in the table is longer than this.
constexpr float BurstSeconds = 0.6f;

// Rows are filled by position, so they must follow the order of Burst's fields.
const Burst Bursts[] = {
    {"CoinFX", {1.0f, 0.82f, 0.2f, 1}, {1.0f, 0.95f, 0.55f, 1}, 16, 0.5f, 320, 18, ParticleShape::Circle, 20},
    {"FlyTrial", {0.55f, 0.85f, 1.0f, 1}, {0.85f, 0.95f, 1.0f, 0.6f}, 10, 0.4f, 60, 12, ParticleShape::Point, 0},
    {"CircleFireStarFX", {1.0f, 0.45f, 0.15f, 1}, {1.0f, 0.7f, 0.3f, 1}, 20, 0.6f, 260, 16, ParticleShape::Circle, 40},
    {"Star", {1.0f, 1.0f, 0.75f, 1}, {1.0f, 1.0f, 1.0f, 1}, 8, 0.5f, 180, 22, ParticleShape::Point, 0},
    {"HomeFX", {0.95f, 0.45f, 0.7f, 1}, {1.0f, 0.7f, 0.85f, 1}, 14, 0.6f, 220, 16, ParticleShape::Circle, 30},
    {"TopFX", {0.45f, 0.9f, 0.45f, 1}, {0.75f, 1.0f, 0.7f, 1}, 12, 0.5f, 240, 14, ParticleShape::Cone, 30},
    {"HomeShineFX", {0.7f, 0.55f, 1.0f, 1}, {0.9f, 0.8f, 1.0f, 1}, 10, 0.6f, 120, 26, ParticleShape::Circle, 50},
    {"ScreenStar", {0.3f, 0.75f, 0.95f, 1}, {0.95f, 0.95f, 1.0f, 1}, 24, 0.6f, 400, 12, ParticleShape::Box, 0},
};

void Build(const Burst& burst, engine::core::GameObject& root) {
    auto& effect = root.AddComponent<engine::anim::ParticleSystem>();
    effect.main.duration = BurstSeconds;
    effect.main.looping = false;
    // The row holds the upper ends. CoinFX, with 0.5, 320 and 18, gets lifetimes of 0.3 to 0.5,
    // speeds of 160 to 320 and sizes of 10.8 to 18.
    effect.main.startLifetime = {burst.lifetime * 0.6f, burst.lifetime};
    effect.main.startSpeed = {burst.speed * 0.5f, burst.speed};
    effect.main.startSize = {burst.size * 0.6f, burst.size};
    effect.main.startColor = engine::anim::ColorRange(burst.from, burst.to);
    // With no steady emission, the particles come from the burst below alone.
    effect.emission.rateOverTime = 0;
    effect.emission.bursts = {engine::anim::ParticleBurst{0, burst.count, 1, 0.01f}};
    effect.shape.shape = burst.shape;
    effect.shape.radius = burst.radius;
    // Set for every row, though only ScreenStar uses the box shape.
    effect.shape.boxSize = {1080, 40};
}

}  // namespace

void EffectTemplates::Register() {
    // The loop variable must stay a reference: the builder captures it by reference, and a copy
    // would be gone when the builder runs.
    for (const Burst& burst : Bursts)
        engine::core::Templates::Register(std::string(Folder) + "/" + burst.name,
                                          [&burst](engine::core::GameObject& root) { Build(burst, root); });
}

/*
 * Builds the flying gold cube and runs its flight. BuildGoldEffect, registered under TemplatePath,
 * makes a root with two particle trails and an icon and stores references to them in the
 * component. MoveTo then resets the object and starts three things side by side: the RotateCo
 * coroutine that spins the icon, a tween that moves the root, and a sequence that waits out the
 * flight, shrinks the cube, rests, hides the object and calls back. They share no state but the
 * transforms and are kept in step by FlightSeconds alone, so a change to one timing must suit the
 * others.
 */
#include "play/GoldEffect.h"

#include <string>
#include <utility>

#include "app/ResourceManager.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ugui/Image.h"

using engine::core::GameObject;
using engine::core::Ref;
using engine::core::Vector2;
using engine::core::Vector3;
using engine::tween::TransformTweens;

namespace {

constexpr Vector2 CubeSize{80, 80};
// The 80-unit cube ends about 72.7 units wide, since 80 x 0.909 = 72.72.
constexpr Vector3 ArrivalScale{0.909f, 0.909f, 1};
constexpr float ShrinkSeconds = 0.2f;
constexpr float RestSeconds = 0.5f;
constexpr int TrailCount = 2;

// Reuses the object's RectTransform and adds one only when it is missing, so it serves both the
// root handed in by the template system and the children made here.
engine::core::RectTransform& Centred(GameObject& object, Vector2 size) {
    auto* rect = object.GetComponent<engine::core::RectTransform>();
    if (!rect) rect = &object.AddComponent<engine::core::RectTransform>();
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    return *rect;
}

// Two trails behind the cube: a dense bright one and a sparse wide one.
engine::anim::ParticleSystem& Trail(GameObject& root, int index) {
    GameObject& child = GameObject::CreateWithRectTransform("Trail" + std::to_string(index), &root.transform());
    Centred(child, CubeSize);
    auto& trail = child.AddComponent<engine::anim::ParticleSystem>();
    // The system loops, so emission doesn't end by itself with the duration: MoveTo starts it and
    // the move tween's completion stops it.
    trail.main.duration = GoldEffect::FlightSeconds;
    trail.main.looping = true;
    trail.main.playOnAwake = false;
    trail.main.startLifetime = {0.2f, 0.45f};
    trail.main.startSpeed = {20, index == 0 ? 60.0f : 140.0f};
    trail.main.startSize = {index == 0 ? 10.0f : 6.0f, index == 0 ? 20.0f : 12.0f};
    trail.main.startColor = engine::anim::ColorRange({1, 0.8f, 0.25f, 1}, {1, 1, 0.7f, 1});
    trail.emission.rateOverTime = index == 0 ? 40.0f : 15.0f;
    trail.shape.shape = engine::anim::ParticleShape::Circle;
    trail.shape.radius = index == 0 ? 12.0f : 28.0f;
    // Without a renderer or the spark sprite the trail is still returned and keeps whatever look
    // it has by default.
    if (auto* renderer = child.GetComponent<engine::anim::ParticleSystemRenderer>()) {
        if (auto spark = ResourceManager::LoadResource<engine::render::Sprite>("Sprites/Play/Spark", true))
            renderer->SetSprite(*spark);
    }
    return trail;
}

void BuildGoldEffect(GameObject& root) {
    Centred(root, CubeSize);
    auto& effect = root.AddComponent<GoldEffect>();
    // The trails are created before the icon, so they come first among the root's children and the
    // icon is drawn over them.
    for (int i = 0; i < TrailCount; ++i) effect.particleSystems.emplace_back(Trail(root, i));
    GameObject& icon = GameObject::CreateWithRectTransform("trIcon", &root.transform());
    Centred(icon, CubeSize);
    auto& image = icon.AddComponent<engine::ugui::Image>();
    // The cube flies over the board, so its image must not catch taps meant for what lies below.
    image.SetRaycastTarget(false);
    if (auto sprite = ResourceManager::LoadResource<engine::render::Sprite>("Sprites/Play/IconGold", true))
        image.SetSprite(*sprite);
    effect.trIcon = Ref<engine::core::Transform>(icon.transform());
}

}  // namespace

GoldEffect::GoldEffect() = default;

void GoldEffect::RegisterTemplate() { engine::core::Templates::Register(TemplatePath, BuildGoldEffect); }

void GoldEffect::MoveTo(Vector3 source, Vector3 target, std::function<void()> callback) {
    // Set before RotateCo starts, because the coroutine reads its starting angle from the icon.
    if (trIcon) trIcon->SetLocalEulerAngles({0, 0, StartAngle});
    // The previous flight ended by switching the object off, so a reused one has to be switched on
    // before its trails and coroutine start.
    gameObject().SetActive(true);
    for (const auto& trail : particleSystems)
        if (trail) trail->Play();
    engine::core::Transform& self = transform();
    self.SetPosition(source);
    // Undoes the 0.909 scale left by an earlier flight.
    self.SetLocalScale(Vector3::One());
    StartRoutine(RotateCo());

    // The tween callbacks can outlast the component, so they hold this reference and test it
    // instead of using a bare this.
    Ref<GoldEffect> alive(*this);
    // Must come before the new tweens are made: it clears those still bound to this transform, and
    // later it would remove the new ones too.
    TransformTweens::Kill(self, false);
    // Timeline: flight until 0.7 s, shrink until 0.9 s, rest until 1.4 s, then the callback.
    engine::tween::MakeSequence()
        .AppendInterval(FlightSeconds)
        .Append(TransformTweens::ScaleTo(self, ArrivalScale, ShrinkSeconds))
        .AppendInterval(RestSeconds)
        .AppendCallback([alive, callback = std::move(callback)] {
            // If the effect was destroyed meanwhile, the caller's callback is not called either.
            if (!alive) return;
            // Hidden before the callback runs, so a callback that starts the next flight at once
            // is not undone by a late switch-off.
            alive->gameObject().SetActive(false);
            if (callback) callback();
        })
        .SetTarget(self);
    // Runs beside the sequence, not inside it. The trails stop on arrival, 0.7 s before the object
    // is hidden, which is longer than the longest particle life of 0.45 s.
    TransformTweens::MoveTo(self, target, FlightSeconds).OnComplete([alive] {
        if (!alive) return;
        for (const auto& trail : alive->particleSystems)
            if (trail) trail->Stop();
    });
}

engine::core::Routine GoldEffect::RotateCo() {
    if (!trIcon) co_return;
    const float start = trIcon->localEulerAngles().z;
    // From a start of 20 degrees, 340 remain, giving about 486 degrees per second over 0.7 s.
    const float total = 360 - start;
    const float speed = total / FlightSeconds;
    float turned = 0;
    float angle = start;
    while (true) {
        co_await engine::core::EndOfFrame{};
        // The icon may have been destroyed while the coroutine was waiting, so it is tested again
        // after each frame.
        if (!trIcon) co_return;
        const float step = engine::core::Time::deltaTime() * speed;
        turned += step;
        angle += step;
        // The last step usually overshoots, so the angle is set to exactly 0 instead of the sum.
        if (turned >= total) {
            trIcon->SetLocalEulerAngles({0, 0, 0});
            co_return;
        }
        trIcon->SetLocalEulerAngles({0, 0, angle});
    }
}

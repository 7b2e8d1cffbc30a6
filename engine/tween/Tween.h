#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/ValueTween.h"

// Tweens drive a value over time through a getter and a setter. The pieces:
//   MakeTween<T>    a tween of a float, Vector2, Vector3 or Color (this file);
//   Tween           the handle that sets it up and ends it (this file);
//   Sequence        a timeline of tweens, intervals and callbacks (Sequence.h);
//   Ease            the curves, default OutQuad (Ease.h);
//   TweenTarget     what a tween drives, for Kill and for ending silently (TweenTarget.h);
//   Tweens          kill or find running tweens by target or id (Tweens.h);
//   TransformTweens moves, scales, turns, paths and shakes of transforms (TransformTweens.h).
// Shortcuts of other layers (image fades, canvas-group alphas, toolkit objects) are MakeTween
// with a getter, a setter and SetTarget on their object; a kind that is not a plain value
// derives from TweenCore and goes through Tween::Run.
//
// Timing: tweens run in the Tweens stage of the frame, scaled ones on Time::deltaTime, unscaled ones
// on Time::unscaledDeltaTime. A tween first moves in the frame after the one it was made in; its
// start value is read when its delay ends; it completes when its time reaches delay + duration x
// loops (within 1e-5 s), showing exactly its end value. So a 0.2 s tween made at 30 frames a second
// completes on the sixth frame after.
//
// Callbacks: OnStart when the delay ends; OnUpdate after every value shown; OnComplete once at the
// end; OnKill once when it ends by completing or by a kill. Kill without completing calls only
// OnKill. A tween whose target is destroyed ends without any callback. Making or killing tweens in
// a callback is safe; a callback that throws is logged and the rest goes on.
namespace engine::tween {

// A weak handle to a tween: every call is safe, and does nothing, once the tween has ended (or when
// the handle is empty). The setters return the handle, so a tween is set up in one expression:
//   MakeTween<float>(getter, setter, 1, 0.3f).SetEase(Ease::OutQuint).SetTarget(image).OnComplete(...);
// Settings are read as the tween runs; set them in the frame the tween is made.
class Tween {
public:
    Tween() = default;

    // Hands a tween made by hand (a kind of another layer) to the tween manager of the running
    // Application. Without one it is logged and dropped, and the handle is empty.
    static Tween Run(std::unique_ptr<TweenCore> tween);

    // Seconds before the tween begins; the start values are read when they are over.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // An unknown name is logged as a warning and gives the default ease.
    Tween& SetEase(std::string_view easeName);
    // loops: how many times the tween plays, -1 without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled time (not stopped by a time scale of 0).
    Tween& SetUnscaled(bool unscaled = true);
    // The end is taken as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // The tween dies silently when its target is gone, and Kill by target finds it.
    Tween& SetTarget(TweenTarget target);
    Tween& SetTarget(core::Object& target);
    Tween& SetId(std::string id);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    // Called once when the tween ends by completing or by Kill, not when its target is gone.
    Tween& OnKill(std::function<void()> callback);

    // Ends the tween: with complete it first jumps to its end (OnUpdate, OnComplete); then OnKill.
    void Kill(bool complete = false);
    // Kill(true).
    void Complete();
    bool IsActive() const;

protected:
    explicit Tween(TweenCore* core);
    // The tween while it lives, else null.
    TweenCore* Core() const;

private:
    friend class Sequence;

    core::Ref<TweenCore> core;
};

// A tween of a float, Vector2, Vector3 or Color from its current value (read through getter when
// the delay ends) to end over duration seconds, shown through setter. Default ease OutQuad. A
// negative or NaN duration is logged and taken as 0. T may be given or taken from end.
template <Tweenable T>
Tween MakeTween(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                T end, float duration) {
    if (!getter || !setter) {
        core::Log::Error("MakeTween: a tween needs both a getter and a setter; none is made");
        return {};
    }
    return Tween::Run(std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
}

}  // namespace engine::tween

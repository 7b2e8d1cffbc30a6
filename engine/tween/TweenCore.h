#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenTarget.h"

namespace engine::tween {

class SequenceCore;

// One tween. The tween manager of the running Application owns it while it runs on its own, a
// sequence once it is added there; everything else holds a Tween handle. A kind says how the start
// values are read (Begin) and how a point of the tween is shown (Render).
//
// Time: elapsed is the tween's own clock (scaled or unscaled) counted from the frame after the one
// it was made in. The delay runs first; when it ends the start values are read and OnStart is
// called. Each loop then plays the duration once. The tween completes when elapsed reaches
// delay + duration x loops within timeTolerance, showing its exact end values: OnUpdate, then
// OnComplete, then OnKill. Killed without completing it calls only OnKill; when its target is gone
// it ends without any callback. A callback that throws is logged and the tween goes on; a getter or
// setter that throws is logged and stops the tween without callbacks.
class TweenCore : public core::Object {
public:
    // Sums of frame lengths drift in the last bits; a point of the timeline is reached within this.
    static constexpr double timeTolerance = 1e-5;

    ~TweenCore() override;

    // A negative or NaN time is logged and taken as 0. Delay and loops of a tween inside a sequence
    // cannot change.
    void SetDelay(float seconds);
    void SetEase(Ease value) { ease = value; }
    // -1 loops without end; 0 is taken as 1; below -1 is logged and taken as 1.
    void SetLoops(int count, LoopType type);
    void SetUnscaled(bool value) { unscaled = value; }
    // A relative tween's end is an offset from its start value.
    void SetRelative(bool value) { relative = value; }
    void SetTarget(TweenTarget value);
    void SetId(std::string value) { Details().id = std::move(value); }
    void SetOnStart(std::function<void()> callback) { Details().onStart = std::move(callback); }
    void SetOnUpdate(std::function<void()> callback) { Details().onUpdate = std::move(callback); }
    void SetOnComplete(std::function<void()> callback) { Details().onComplete = std::move(callback); }
    void SetOnKill(std::function<void()> callback) { Details().onKill = std::move(callback); }

    bool IsAlive() const { return alive; }
    bool IsNested() const { return nested; }
    bool HasBegun() const { return begun; }
    bool IsUnscaled() const { return unscaled; }
    bool IsEndless() const { return loops < 0; }
    int CreatedFrame() const { return createdFrame; }
    // delay + duration x loops; endless tweens answer infinity.
    double FullLength() const;

    // Takes a time given by the caller: a negative, infinite or NaN one is logged and taken as 0.
    static double ValidTime(float seconds, std::string_view what);

    // Moves a tween running on its own on by seconds of its clock; it ends silently when a target
    // is gone.
    void Advance(double seconds);
    // With complete, first shows the end (an endless tween: the end of its current loop) with
    // OnUpdate and OnComplete; then OnKill. Refused, with a warning, inside a sequence.
    void Kill(bool complete);

    // Whether this tween, or one inside it, drives the target with that identity / has that id.
    virtual bool Involves(const void* identity) const;
    virtual bool HasId(std::string_view value) const;
    // False once the target of this tween, or of one inside it, is gone.
    virtual bool TargetsAlive() const;

protected:
    TweenCore(float duration, Ease ease);

    // Ends; OnKill when callOnKill. Tweens inside a sequence end with it, silently.
    virtual void Die(bool callOnKill);

    // Reads the start values; called once, when the delay first ends.
    virtual void Begin() = 0;
    // Shows point `progress` (0 to 1) of loop number `loop` (from 0).
    virtual void Render(int loop, float progress) = 0;
    // The sequence around this tween starts a pass over its timeline; reversed when the pass runs
    // from the end back to the start.
    virtual void ResetPass(bool reversed);

    // The point of the loop shown, after yoyo: every odd loop runs backwards.
    float Directed(int loop, float progress) const {
        return loopType == LoopType::Yoyo && loop % 2 == 1 ? 1 - progress : progress;
    }
    // How many whole changes an incremental loop adds.
    int LoopOffset(int loop) const { return loopType == LoopType::Incremental ? loop : 0; }
    void SetDuration(double seconds);
    double Duration() const { return duration; }
    // Calls a callback; what it throws is logged.
    static void Call(const std::function<void()>& callback, std::string_view name);

    LoopType loopType = LoopType::Restart;
    Ease ease;
    bool unscaled = false;
    bool relative = false;
    // Set when a sequence's pass runs this tween backwards.
    bool reversedByParent = false;
    // A sequence: its steps always take the long way, which looks at the pieces.
    bool holdsPieces = false;

private:
    friend class SequenceCore;

    // What most steps never read.
    struct Extras {
        std::string id;
        std::function<void()> onStart;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
        std::function<void()> onKill;
        // The sequence holding this tween.
        core::Ref<TweenCore> parent;
    };
    using Callback = std::function<void()> Extras::*;

    Extras& Details();
    bool Has(Callback callback) const { return extras && extras.get()->*callback; }
    // Calls one of the callbacks, if set; what it throws is logged.
    void Call(Callback callback, std::string_view name) const;

    // Shows the tween `time` seconds after its beginning (delay included), or at its end; reads
    // the start values, calls OnStart, OnUpdate and OnComplete as the point is reached.
    void GotoTime(double time, bool toEnd);
    // The end, shown from inside one of the tween's own callbacks.
    void ShowEnd();
    // The loop running `active` seconds after the delay, and how far into it (0 to 1).
    int LoopAt(double active, float* progress = nullptr) const;
    // Runs a getter or setter; what it throws stops the tween.
    template <class Action>
    bool Guarded(Action&& action);
    // This tween, or the outermost sequence holding it.
    TweenCore& Outermost();

    // Keeps quickUntil in step with the timing.
    void TimingChanged();
    // A tween inside a sequence keeps the length it had when it was placed: true, with a warning.
    bool TimingFixed(std::string_view setting) const;

    // What every step reads comes first.
    double elapsed = 0;
    double delay = 0;
    double duration = 0;
    double loopsPerSecond = 0;
    // Before this much elapsed time a begun tween is in the middle of its run: a step only shows
    // it. Never for sequences and tweens without duration.
    double quickUntil = 0;
    int loops = 1;
    int createdFrame = 0;
    // How deep the tween is in its own GotoTime: its callbacks run there.
    int gotoDepth = 0;
    bool alive = true;
    bool begun = false;
    bool nested = false;
    // OnComplete has run in this pass (a tween running on its own has one pass).
    bool completedPass = false;
    bool reachedEnd = false;
    // Kill(true) is showing the end; a second Kill from a callback only ends the tween.
    bool completing = false;
    TweenTarget target;
    // Made when first needed, so the fields a step reads stay close together.
    std::unique_ptr<Extras> extras;
};

}  // namespace engine::tween

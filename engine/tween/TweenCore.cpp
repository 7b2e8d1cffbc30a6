/*
 * Moves a tween along its clock, shows it and ends it. Advance adds the step to elapsed, then
 * either renders at once, while the tween has begun and elapsed is below quickUntil, or hands over
 * to GotoTime, which runs Begin once, renders and calls the callbacks in order. Getters and
 * setters run inside Guarded and user callbacks inside Call; since these can end the tween, alive
 * is checked again before more is done. Die marks the end but deletes nothing. Changes to delay,
 * duration or loops must go through TimingChanged, or quickUntil goes stale.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::tween {

namespace {

class DepthGuard {
public:
    // Counts by scope, so the depth is restored on each early return of GotoTime and Advance.
    explicit DepthGuard(int& depth_) : depth(depth_) { ++depth; }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth;
};

}  // namespace

TweenCore::TweenCore(float duration_, Ease ease_) : ease(ease_), createdFrame(core::Time::frameCount()) {
    SetDuration(ValidTime(duration_, "duration"));
}

TweenCore::~TweenCore() = default;

double TweenCore::ValidTime(float seconds, std::string_view what) {
    // NaN fails the first comparison, so it needs no test of its own.
    if (seconds >= 0 && std::isfinite(seconds)) return seconds;
    core::Log::Error("Tween: a " + std::string(what) + " of " + std::to_string(seconds) +
                     " s is not valid; it is taken as 0");
    return 0;
}

bool TweenCore::TimingFixed(std::string_view setting) const {
    if (!nested) return false;
    core::Log::Warning("Tween: the " + std::string(setting) +
                       " of a tween inside a sequence is fixed when it is added; the change is ignored");
    return true;
}

void TweenCore::SetDelay(float seconds) {
    if (TimingFixed("delay")) return;
    delay = ValidTime(seconds, "delay");
    TimingChanged();
}

void TweenCore::SetDuration(double seconds) {
    duration = seconds;
    // Kept so that each step multiplies instead of dividing. The 0 for an empty duration is never
    // used, as LoopAt returns before reaching it.
    loopsPerSecond = seconds > 0 ? 1 / seconds : 0;
    TimingChanged();
}

void TweenCore::TimingChanged() {
    // A delay of 0.2 with three loops of 0.5 gives 1.69999: from there on GotoTime must decide
    // whether the end is reached. Endless tweens get infinity and stay on the quick path once
    // begun; minus infinity rules it out.
    if (holdsPieces || duration <= 0)
        quickUntil = -std::numeric_limits<double>::infinity();
    else
        quickUntil = FullLength() - timeTolerance;
}

void TweenCore::SetLoops(int count, LoopType type) {
    if (TimingFixed("loops")) return;
    if (count < -1) {
        core::Log::Error("Tween: " + std::to_string(count) + " loops is not valid; the tween plays once");
        count = 1;
    }
    loops = count == 0 ? 1 : count;
    loopType = type;
    TimingChanged();
}

void TweenCore::SetTarget(TweenTarget value) { target = std::move(value); }

double TweenCore::FullLength() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + duration * loops;
}

int TweenCore::LoopAt(double active, float* progress) const {
    // Without a duration there is no middle, so the tween is wholly at its end.
    if (duration <= 0) {
        if (progress) *progress = 1;
        return 0;
    }
    // With a duration of 0.5, 0.8 active seconds are 1.6 loops played: loop 1 at progress 0.6. The
    // cap below avoids an out-of-range conversion to int, which would be undefined.
    const double played = active * loopsPerSecond;
    // Truncating floors: active is never below -timeTolerance, which still is loop 0.
    const int loop =
        played < std::numeric_limits<int>::max() ? static_cast<int>(played) : std::numeric_limits<int>::max();
    if (progress) *progress = std::clamp(static_cast<float>(played - loop), 0.0f, 1.0f);
    return loop;
}

void TweenCore::Call(const std::function<void()>& callback, std::string_view name) {
    if (!callback) return;
    // A copy, so the callback may replace itself.
    std::function<void()> call = callback;
    try {
        call();
    } catch (const std::exception& error) {
        core::Log::Error("Tween " + std::string(name) + " callback threw: " + error.what());
    } catch (...) {
        core::Log::Error("Tween " + std::string(name) + " callback threw an unknown exception");
    }
}

TweenCore::Extras& TweenCore::Details() {
    if (!extras) extras = std::make_unique<Extras>();
    return *extras;
}

void TweenCore::Call(Callback callback, std::string_view name) const {
    if (extras) Call(extras.get()->*callback, name);
}

template <class Action>
bool TweenCore::Guarded(Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        core::Log::Error(std::string("Tween stopped: its getter or setter threw: ") + error.what());
    } catch (...) {
        core::Log::Error("Tween stopped: its getter or setter threw an unknown exception");
    }
    // A failing piece takes the whole sequence down, and OnKill is not called. Callers must return
    // at once when this gives false.
    Outermost().Die(false);
    return false;
}

TweenCore& TweenCore::Outermost() {
    TweenCore* outermost = this;
    while (TweenCore* holder = outermost->extras ? outermost->extras->parent.Get() : nullptr) outermost = holder;
    return *outermost;
}

void TweenCore::Advance(double seconds) {
    elapsed += seconds;
    // Most steps fall in the middle of a plain tween: shown without the checks of GotoTime.
    if (begun && elapsed < quickUntil && target.IsAlive()) {
        DepthGuard guard(gotoDepth);
        float progress = 0;
        const int loop = LoopAt(elapsed - delay, &progress);
        if (!Guarded([&] { Render(loop, progress); })) return;
        // The setter itself may have killed the tween, in which case OnUpdate must stay silent.
        if (alive && Has(&Extras::onUpdate)) Call(&Extras::onUpdate, "OnUpdate");
        return;
    }
    if (!TargetsAlive()) {
        Die(false);
        return;
    }
    GotoTime(elapsed, false);
    // OnKill comes from here, after GotoTime has already called OnComplete.
    if (alive && reachedEnd) Die(true);
}

void TweenCore::GotoTime(double time, bool toEnd) {
    if (!alive) return;
    // A tween that has begun can be sent back before its delay ends when a sequence plays in
    // reverse; it is then held at its start value. With a delay of 1, time 0.4 shows loop 0 at
    // progress 0.
    if (!toEnd && time < delay - timeTolerance) {
        if (!begun) return;
        time = delay;
    }
    DepthGuard guard(gotoDepth);
    // Advance and Kill have just checked the targets of a tween on its own; a piece of a sequence
    // may follow callbacks that destroyed its target at once, and so may a tween after its OnStart.
    bool checkTarget = nested;
    if (!begun) {
        // Set before Begin and OnStart run, so nothing they call can start the tween twice.
        begun = true;
        if (!Guarded([this] { Begin(); })) return;
        Call(&Extras::onStart, "OnStart");
        if (!alive) return;
        checkTarget = true;
    }
    if (checkTarget && !target.IsAlive()) {
        Outermost().Die(false);
        return;
    }
    const double active = std::max(0.0, time - delay);
    // The tolerance lets six steps of a thirtieth of a second finish a 0.2 s tween even if their
    // sum falls a few bits short.
    const bool ended = toEnd || (loops >= 0 && active >= duration * loops - timeTolerance);
    float progress = 1;
    // At the end of three loops LoopAt would answer loop 3 at progress 0, the start of a loop that
    // never plays, so the last loop, 2, is shown at progress 1 instead. An endless tween gets here
    // with ended set only through Kill, and finishes its current loop.
    const int loop = !ended ? LoopAt(active, &progress) : loops > 0 ? loops - 1 : LoopAt(active);
    if (!Guarded([&] { Render(loop, progress); })) return;
    if (!alive) return;
    if (Has(&Extras::onUpdate)) {
        Call(&Extras::onUpdate, "OnUpdate");
        if (!alive) return;
    }
    reachedEnd = ended;
    if (ended && !completedPass) {
        // Set before the call, so completing the tween from inside OnComplete does not call it
        // again.
        completedPass = true;
        Call(&Extras::onComplete, "OnComplete");
    }
}

// Leaves out OnStart and OnUpdate, so a Kill(true) made inside OnUpdate does not call OnUpdate
// again.
void TweenCore::ShowEnd() {
    const int loop = loops > 0 ? loops - 1 : LoopAt(std::max(0.0, elapsed - delay));
    if (!Guarded([&] { Render(loop, 1); })) return;
    if (alive && !completedPass) {
        completedPass = true;
        Call(&Extras::onComplete, "OnComplete");
    }
}

void TweenCore::Kill(bool complete) {
    if (!alive) return;
    if (nested) {
        core::Log::Warning("Tween: a tween inside a sequence cannot be killed on its own; kill the sequence");
        return;
    }
    if (complete && !completing) {
        // Nothing is shown on a target that is gone.
        if (!TargetsAlive()) {
            Die(false);
            return;
        }
        // If OnUpdate or OnComplete calls Kill(true) while the end is being shown, that inner call
        // skips this block and dies with OnKill; the check below then stops the outer one.
        completing = true;
        // From one of its own callbacks the tween is already being shown: only the end is left.
        if (gotoDepth > 0)
            ShowEnd();
        else
            GotoTime(elapsed, true);
        if (!alive) return;
    }
    Die(true);
}

void TweenCore::Die(bool callOnKill) {
    if (!alive) return;
    // Cleared before OnKill, so a Kill from inside that callback returns at once and OnKill runs
    // at most once.
    alive = false;
    if (callOnKill) Call(&Extras::onKill, "OnKill");
}

// A null identity matches nothing, so tweens without a target are not caught by such a search.
bool TweenCore::Involves(const void* identity) const { return identity && target.Identity() == identity; }

bool TweenCore::HasId(std::string_view value) const { return extras && !extras->id.empty() && extras->id == value; }

bool TweenCore::TargetsAlive() const { return target.IsAlive(); }

void TweenCore::ResetPass(bool reversed) {
    // A reversed pass starts out as completed, which keeps OnComplete quiet while it runs back; a
    // forward pass clears the flag so it can be called again.
    completedPass = reversed;
    reversedByParent = reversed;
}

}  // namespace engine::tween

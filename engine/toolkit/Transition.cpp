/*
 * Plays a timeline of property changes on a component and its children, forwards or backwards.
 * Every play goes through Start, which sets the number of passes, and StartPass, which puts the
 * items at one end of the timeline and starts a linear tween. Each tween update calls Advance,
 * which applies what lies between the old and the new cursor and then runs the label hooks.
 * FinishPass begins the next pass or ends the play with its completion. `cursor` follows the items
 * and `hookCursor` the labels, both in the direction given by `reversed`.
 */
#include "engine/toolkit/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/toolkit/Component.h"
#include "engine/toolkit/MovieClip.h"
#include "engine/tween/TweenTarget.h"

namespace engine::toolkit {

namespace {

// Frame lengths add up with rounding; a point of the timeline counts as reached within this.
constexpr float Tolerance = 1e-5f;

// The start is excluded and the end included, so successive frames meet a point once: 0.2 is
// crossed going from 0.1 to 0.2, but not from 0.2 to 0.3.
bool CrossedForward(float point, float from, float to) { return point > from + Tolerance && point <= to + Tolerance; }
bool CrossedBackward(float point, float from, float to) { return point < from - Tolerance && point >= to - Tolerance; }

}  // namespace

Transition::Transition(Component& owner, const TransitionDescription& description)
    : component(owner),
      transitionName(description.name),
      labels(description.labels),
      autoplayFlag(description.autoplay),
      autoplayTimes(description.times),
      autoplayDelay(description.delay) {
    for (const TransitionItemDescription& item : description.items) {
        // An empty target name means the component itself. An item whose child is not found is
        // dropped, and its time does not lengthen the timeline.
        Element* target = item.target.empty() ? &owner : owner.GetChild(item.target);
        if (!target) continue;
        items.push_back({item, core::Ref<Element>(target)});
        total = std::max(total, item.time + (item.tweened ? item.duration : 0));
    }
    // ShowStart and Revert rely on the order by time. The stable sort keeps items of equal time in
    // description order, so the later one is applied last.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.description.time < b.description.time; });
    // A label after the last item lengthens the timeline, otherwise its hook would not be reached.
    for (const TransitionLabel& label : labels) total = std::max(total, label.time);
}

// The driver's callbacks hold `this`, so the tween must not outlive the transition.
Transition::~Transition() { driver.Kill(false); }

void Transition::Play(std::function<void()> onComplete) { Start(1, 0, false, std::move(onComplete)); }

void Transition::Play(int times, float delay, std::function<void()> onComplete) {
    Start(times, delay, false, std::move(onComplete));
}

void Transition::PlayReverse(std::function<void()> onComplete) { Start(1, 0, true, std::move(onComplete)); }

void Transition::PlayReverse(int times, float delay, std::function<void()> onComplete) {
    Start(times, delay, true, std::move(onComplete));
}

void Transition::Start(int times, float delay, bool reverse, std::function<void()> onComplete) {
    if (component.isDisposed()) return;
    driver.Kill(false);
    isPlaying = true;
    reversed = reverse;
    // -1 repeats without end; 0 and anything below -1 play once.
    passesLeft = times == 0 ? 1 : times < -1 ? 1 : times;
    // Starting over replaces the completion of an interrupted play without running it.
    completion = std::move(onComplete);
    // A NaN, infinite or negative delay becomes 0.
    StartPass(std::isfinite(delay) ? std::max(0.0f, delay) : 0);
}

void Transition::StartPass(float delay) {
    if (reversed) {
        ShowEnd();
        cursor = total;
        // Starting beyond the end lets a label placed exactly at `total` count as crossed on the
        // first update.
        hookCursor = total + 1;
    } else {
        ShowStart();
        cursor = 0;
        // Before 0, so a label at 0 still runs its hook. The item cursor starts at 0 itself
        // because ShowStart has already applied the items there.
        hookCursor = -1;
    }
    driverValue = reversed ? total : 0;
    const core::Ref<Component> owner(&component);
    // The duration equals the distance covered, so driverValue is the timeline's time in seconds.
    // The target check lets the tween notice that the component is gone.
    driver = tween::MakeTween<float>([this] { return driverValue; }, [this](float value) { driverValue = value; },
                                     reversed ? 0.0f : total, total)
                 .SetEase(tween::Ease::Linear)
                 .SetDelay(delay)
                 .SetTarget(tween::TweenTarget(this, [owner] { return owner.Get() != nullptr; }))
                 .OnUpdate([this] { Advance(driverValue, true); })
                 .OnComplete([this] { FinishPass(); });
    // A tween that is not active right after its creation will not call back, so the play is
    // undone here. Its completion is dropped without running.
    if (!driver.IsActive()) {
        core::Log::Error("toolkit: transition \"" + transitionName + "\" of \"" + component.name() +
                         "\" cannot play without a running frame loop");
        isPlaying = false;
        completion = {};
    }
}

void Transition::FinishPass() {
    // A negative count is never lowered, so it repeats until stopped. With 3, the count goes 3, 2,
    // 1 and three passes run; the delay applies only to the first.
    if (passesLeft < 0 || passesLeft > 1) {
        if (passesLeft > 1) --passesLeft;
        StartPass(0);
        return;
    }
    isPlaying = false;
    driver = {};
    // The completion is taken out and the state cleared before the call, so that the callback may
    // start the transition again without its new state being overwritten.
    const auto done = std::move(completion);
    completion = {};
    if (done) done();
}

void Transition::Stop(bool jumpToEnd, bool runCompletion) {
    if (!isPlaying) return;
    isPlaying = false;
    const auto done = std::move(completion);
    completion = {};
    driver.Kill(false);
    driver = {};
    // Applies everything left in the direction of play, without hooks. This may start nested
    // transitions, which is why StopNested comes after it.
    if (jumpToEnd) Advance(reversed ? 0 : total, false);
    StopNested(jumpToEnd);
    if (runCompletion && done) done();
}

// Unlike Stop, this also forgets the hooks, and it leaves nested transitions as they are.
void Transition::Cancel() {
    driver.Kill(false);
    driver = {};
    isPlaying = false;
    completion = {};
    hooks.clear();
}

void Transition::SetHook(std::string_view label, std::function<void()> callback) {
    if (std::none_of(labels.begin(), labels.end(), [&](const TransitionLabel& l) { return l.name == label; })) {
        core::Log::Warning("toolkit: transition \"" + transitionName + "\" has no label \"" + std::string(label) +
                           "\"");
        return;
    }
    // A label has at most one hook: a new one replaces the old, and an empty callback just removes
    // it.
    std::erase_if(hooks, [&](const auto& hook) { return hook.first == label; });
    if (callback) hooks.emplace_back(std::string(label), std::move(callback));
}

void Transition::SetAutoPlay(bool value, int times, float delay) {
    autoplayFlag = value;
    autoplayTimes = times;
    autoplayDelay = delay;
}

// Leaving the stage stops the play where it is and drops its completion; coming back starts it
// from the beginning.
void Transition::OnOwnerStageChanged() {
    if (!autoplayFlag) return;
    if (component.onStage())
        Play(autoplayTimes, autoplayDelay);
    else
        Stop(false, false);
}

void Transition::ShowStart() {
    for (const Item& item : items) {
        // The items are sorted by time, so the first one after 0 ends the search. Later tweens do
        // not show their start value until the cursor reaches them.
        if (item.description.time > Tolerance) break;
        if (item.description.tweened)
            ApplyTweened(item, 0);
        else
            ApplyInstant(item, item.description.to, false);
    }
}

void Transition::ShowEnd() {
    for (const Item& item : items) {
        if (item.description.tweened)
            ApplyTweened(item, 1);
        else if (item.description.property != TransitionProperty::Transition)
            ApplyInstant(item, item.description.to, false);
    }
}

// Moves the cursor to `time` and applies each item touched on the way, so a long frame skips none.
// Items go in time order, and a later one on the same property wins.
void Transition::Advance(float time, bool runHooks) {
    const float from = cursor;
    cursor = time;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const TransitionItemDescription& d = item.description;
        if (!reversed) {
            if (!d.tweened) {
                if (CrossedForward(d.time, from, time)) ApplyInstant(item, d.to, false);
            } else if (d.time <= time + Tolerance && d.time + d.duration > from + Tolerance) {
                // A tween that ended since the last frame is set to exactly 1: one running from 1
                // to 1.5 gets its end value in a frame from 1.4 to 1.6. This branch also catches a
                // duration of 0 before the division.
                ApplyTweened(item, time + Tolerance >= d.time + d.duration ? 1 : (time - d.time) / d.duration);
            }
        } else {
            if (!d.tweened) {
                // An instant item still holds at its own time and is undone only below it: one at
                // 1 survives a step from 1.2 to 1.0 and is reverted from 1.0 to 0.9. One at 0
                // therefore stays applied.
                if (d.time > time + Tolerance && d.time <= from + Tolerance) Revert(i);
            } else if (d.time + d.duration >= time - Tolerance && d.time < from - Tolerance) {
                ApplyTweened(item, time <= d.time + Tolerance ? 0 : (time - d.time) / d.duration);
            }
        }
    }
    if (!runHooks) return;
    const float hookFrom = hookCursor;
    // Updated before the hooks run, because a hook may restart the transition and set hookCursor
    // anew.
    hookCursor = time;
    RunHooks(hookFrom, time);
}

void Transition::RunHooks(float from, float to) {
    for (const TransitionLabel& label : labels) {
        const bool crossed = reversed ? CrossedBackward(label.time, from, to) : CrossedForward(label.time, from, to);
        if (!crossed) continue;
        const auto hook =
            std::find_if(hooks.begin(), hooks.end(), [&](const auto& h) { return h.first == label.name; });
        if (hook == hooks.end()) continue;
        // Called through a copy, since the hook may call SetHook and so remove its own entry.
        const auto callback = hook->second;
        callback();
        // A hook may stop or restart the transition; the rest of this pass is then not ours to run.
        if (!isPlaying || cursor != to) return;
    }
}

// Backwards over an instant item: the property gets back what the item before it (on the same target
// and property) gave; a nested transition plays backwards.
void Transition::Revert(std::size_t index) {
    const Item& item = items[index];
    if (item.description.property == TransitionProperty::Transition) {
        ApplyInstant(item, item.description.to, true);
        return;
    }
    // If alpha becomes 0.5 at 1 s and 1 at 2 s, going back past 2 s restores 0.5. With no earlier
    // item the property keeps its value, as the one from before the play is not recorded.
    for (std::size_t j = index; j-- > 0;) {
        const Item& earlier = items[j];
        if (earlier.target == item.target && earlier.description.property == item.description.property) {
            if (earlier.description.tweened)
                ApplyTweened(earlier, 1);
            else
                ApplyInstant(earlier, earlier.description.to, false);
            return;
        }
    }
}

void Transition::ApplyInstant(const Item& item, const TransitionValue& value, bool reverse) {
    Element* target = item.target.Get();
    if (!target) return;
    switch (item.description.property) {
        case TransitionProperty::Position: target->SetPosition(value.pair); break;
        case TransitionProperty::Size: target->SetSize(value.pair); break;
        case TransitionProperty::Scale: target->SetScale(value.pair); break;
        case TransitionProperty::Pivot: target->SetPivot(value.pair, target->pivotAsAnchor()); break;
        case TransitionProperty::Alpha: target->SetAlpha(value.number); break;
        case TransitionProperty::Rotation: target->SetRotation(value.number); break;
        case TransitionProperty::Visible: target->SetVisible(value.flag); break;
        case TransitionProperty::Color: target->SetColor(value.color); break;
        case TransitionProperty::Animation:
            if (auto* clip = dynamic_cast<MovieClip*>(target)) {
                // A negative frame keeps the current one and changes only whether the clip plays.
                if (value.frame >= 0) clip->SetFrame(value.frame);
                clip->SetPlaying(value.flag);
            }
            break;
        case TransitionProperty::Transition:
            if (auto* nestedOwner = dynamic_cast<Component*>(target)) {
                Transition* nested = nestedOwner->GetTransition(value.transition);
                // A transition that names itself would restart itself in the middle of its own
                // pass.
                if (!nested || nested == this) break;
                if (reverse)
                    nested->PlayReverse(value.times, 0);
                else
                    nested->Play(value.times, 0);
            }
            break;
    }
}

// Sets the value at `progress`, from 0 to 1 of the item's duration, after easing. Going backwards
// uses the same curve, so both directions show the same value at the same time.
void Transition::ApplyTweened(const Item& item, float progress) {
    Element* target = item.target.Get();
    if (!target) return;
    const TransitionItemDescription& d = item.description;
    const float t = tween::EaseValue(d.ease, std::clamp(progress, 0.0f, 1.0f));
    const auto pair = [&] { return core::Vector2::Lerp(d.from.pair, d.to.pair, t); };
    const float number = d.from.number + (d.to.number - d.from.number) * t;
    switch (d.property) {
        case TransitionProperty::Position: target->SetPosition(pair()); break;
        case TransitionProperty::Size: target->SetSize(pair()); break;
        case TransitionProperty::Scale: target->SetScale(pair()); break;
        case TransitionProperty::Pivot: target->SetPivot(pair(), target->pivotAsAnchor()); break;
        case TransitionProperty::Alpha: target->SetAlpha(number); break;
        case TransitionProperty::Rotation: target->SetRotation(number); break;
        case TransitionProperty::Color: target->SetColor(core::Color::Lerp(d.from.color, d.to.color, t)); break;
        // These have no values in between, so a tweened item of this kind changes nothing.
        case TransitionProperty::Visible:
        case TransitionProperty::Animation:
        case TransitionProperty::Transition: break;
    }
}

// Stops the transitions this one's items refer to, without running their completions. Stop returns
// at once for those not playing.
void Transition::StopNested(bool jumpToEnd) {
    for (const Item& item : items) {
        if (item.description.property != TransitionProperty::Transition) continue;
        if (auto* nestedOwner = dynamic_cast<Component*>(item.target.Get()))
            if (Transition* nested = nestedOwner->GetTransition(item.description.to.transition);
                nested && nested != this)
                nested->Stop(jumpToEnd, false);
    }
}

}  // namespace engine::toolkit

/*
 * Keeps one offset, `position`, and moves it from three sources: a dragging press, the coasting
 * after it, and a tween. All of them write through Move, which clamps the value and fires onScroll
 * only when it really changes. A press runs BeginPress, then DragTo for each movement, then
 * EndPress, which may hand over to Tick until that returns false. Halt ends tween and coasting
 * before a press or a new scroll takes over.
 */
#include "engine/toolkit/ScrollPane.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/toolkit/List.h"

namespace engine::toolkit {

namespace {

// A release this long after the last move starts no coasting: the finger had stopped.
constexpr double StillSeconds = 0.1;

}  // namespace

ScrollPane::ScrollPane(List& owner, ScrollDirection direction, float decelerationRate)
    : list(owner), axis(direction), deceleration(std::clamp(decelerationRate, 0.0f, 0.999f)) {}

// The tween's callbacks hold `this`, so it has to end before the pane does.
ScrollPane::~ScrollPane() { animation.Kill(false); }

float ScrollPane::viewWidth() const { return list.width(); }
float ScrollPane::viewHeight() const { return list.height(); }
float ScrollPane::contentWidth() const { return list.contentSize().x; }
float ScrollPane::contentHeight() const { return list.contentSize().y; }

float ScrollPane::maxPosition() const {
    const float range =
        axis == ScrollDirection::Horizontal ? contentWidth() - viewWidth() : contentHeight() - viewHeight();
    // Content shorter than the view gives a negative range, such as 200 - 300 = -100. Raising it
    // to 0 pins the content and keeps the bounds in order for std::clamp.
    return std::max(0.0f, range);
}

// Staying below 1 makes every coasting step slower than the last, so coasting comes to an end.
void ScrollPane::SetDecelerationRate(float value) { deceleration = std::clamp(value, 0.0f, 0.999f); }

void ScrollPane::Fire(EventListener& listener) {
    EventContext context;
    context.sender = &list;
    context.initiator = &list;
    listener.Call(context);
}

void ScrollPane::Move(float value) {
    const float next = std::clamp(value, 0.0f, maxPosition());
    if (next == position) return;
    position = next;
    Fire(onScroll);
}

void ScrollPane::Halt() {
    animation.Kill(false);
    coasting = false;
    velocity = 0;
}

void ScrollPane::ScrollTo(float value, bool animated) {
    Halt();
    const float target = std::clamp(value, 0.0f, maxPosition());
    // A scroll to the present position makes no tween, and so no onScrollEnd either.
    if (!animated || target == position) {
        Move(target);
        return;
    }
    animation =
        tween::MakeTween<float>([this] { return position; }, [this](float v) { Move(v); }, target, AnimationSeconds)
            .SetEase(tween::Ease::OutCubic)
            .SetTarget(list)
            .OnComplete([this] { Fire(onScrollEnd); });
}

void ScrollPane::SetPosX(float value, bool animated) {
    if (axis == ScrollDirection::Horizontal) ScrollTo(value, animated);
}

void ScrollPane::SetPosY(float value, bool animated) {
    if (axis == ScrollDirection::Vertical) ScrollTo(value, animated);
}

void ScrollPane::ScrollToItem(int index, bool animated) {
    if (index < 0 || index >= list.numItems()) return;
    const Element& item = list.GetChildAt(index);
    const bool horizontal = axis == ScrollDirection::Horizontal;
    // With the pivot as anchor, x and y name the pivot point, so its offset is taken off to get
    // the item's leading edge.
    const core::Vector2 anchor = item.pivotAsAnchor()
                                     ? core::Vector2{item.pivot().x * item.width(), item.pivot().y * item.height()}
                                     : core::Vector2{};
    const float start = horizontal ? item.x() - anchor.x : item.y() - anchor.y;
    const float length = horizontal ? item.width() : item.height();
    const float view = horizontal ? viewWidth() : viewHeight();
    // An item already in view leaves the target unchanged. With position 100 and view 200, an item
    // at 280 of length 50 ends at 330, past 300, so the target is 130.
    float target = position;
    if (start < position)
        target = start;
    else if (start + length > position + view)
        target = start + length - view;
    ScrollTo(target, animated);
}

float ScrollPane::Along(core::Vector2 rootPoint) const {
    const core::Vector2 local = list.RootToLocal(rootPoint);
    return axis == ScrollDirection::Horizontal ? local.x : local.y;
}

void ScrollPane::BeginPress(core::Vector2 rootPoint) {
    // A press stops the content where it is.
    const bool wasMoving = coasting || animation.IsActive();
    // Halt clears `coasting`, which is why wasMoving is read before it.
    Halt();
    if (wasMoving) Fire(onScrollEnd);
    pressing = true;
    dragging = false;
    pressAlong = lastAlong = Along(rootPoint);
    pressPosition = position;
    lastMoveTime = core::Time::unscaledTimeAsDouble();
}

bool ScrollPane::DragTo(core::Vector2 rootPoint) {
    if (!pressing) return false;
    const float along = Along(rootPoint);
    if (!dragging) {
        // A travel of exactly DragThreshold already starts the drag.
        if (std::abs(along - pressAlong) < DragThreshold) return false;
        dragging = true;
    }
    const double now = core::Time::unscaledTimeAsDouble();
    // Two moves at the same time would divide by zero. The second leaves lastAlong alone, so its
    // distance counts in the next sample.
    if (now > lastMoveTime) {
        // The position runs against the finger: going from 100 to 88 in 0.016 s gives +750 per
        // second.
        velocity = static_cast<float>(-(along - lastAlong) / (now - lastMoveTime));
        lastAlong = along;
        lastMoveTime = now;
    }
    // Measured from the press point rather than summed per move, so rounding and clamping at the
    // ends do not build up.
    Move(pressPosition - (along - pressAlong));
    return true;
}

void ScrollPane::EndPress() {
    if (!pressing) return;
    pressing = false;
    if (!dragging) return;
    dragging = false;
    if (core::Time::unscaledTimeAsDouble() - lastMoveTime > StillSeconds) velocity = 0;
    if (std::abs(velocity) < StopSpeed) {
        velocity = 0;
        Fire(onScrollEnd);
        return;
    }
    coasting = true;
    carried = 0;
    list.StartTicking();
}

bool ScrollPane::Tick() {
    if (!coasting) return false;
    carried += core::Time::unscaledDeltaTime();
    float next = position;
    // Fixed steps make the slowdown independent of the frame rate, and the small margin absorbs
    // rounding in the sum. At velocity 600 and rate 0.9, a frame of 0.05 s runs three steps of 10,
    // 9 and 8.1.
    while (carried >= Step - 1e-6f && coasting) {
        carried -= Step;
        next += velocity * Step;
        velocity *= deceleration;
        if (std::abs(velocity) < StopSpeed || next <= 0 || next >= maxPosition()) coasting = false;
    }
    // `next` may have passed an end by part of a step; Move brings it back to the limit.
    Move(next);
    if (!coasting) {
        velocity = 0;
        Fire(onScrollEnd);
    }
    return coasting;
}

void ScrollPane::OnContentChanged() {
    if (position > maxPosition()) Move(maxPosition());
}

}  // namespace engine::toolkit
